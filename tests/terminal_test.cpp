// Programs at a real terminal. staffreg typed at it: "input" must be on the
// screen as soon as a row with another job letter has been read, before the
// next row is typed. A program that crashes after a line: the line is on the
// screen, as each line is written there as it ends.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "process.hpp"

namespace {

// Reads from the terminal until the screen ends with want (with no want,
// until the program ends), the program closes the terminal, or thirty seconds
// pass (a loaded machine may be slow; a passing run waits only as long as the
// program takes).
std::string read_screen(int terminal, std::string screen, const std::string& want) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((want.empty() || !screen.ends_with(want)) && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{terminal, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char block[4096];
    const ssize_t got = read(terminal, block, sizeof block);
    if (got <= 0) break;  // the program has ended and closed the terminal
    screen.append(block, got);
  }
  return screen;
}

void type(int terminal, const std::string& line) {
  ASSERT_EQ(write(terminal, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

// Starts command on a new pseudo-terminal, set as a terminal starts, or raw:
// each byte as the program writes it.
pid_t start_at_terminal(std::vector<std::string> command, int& terminal, bool raw = false) {
  const std::vector<char*> arguments = test::arguments_of(command);
  termios settings{};
  cfmakeraw(&settings);
  const pid_t pid = forkpty(&terminal, nullptr, raw ? &settings : nullptr, nullptr);
  if (pid == 0) {
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  return pid;
}

TEST(Terminal, InputMessageAppearsBeforeTheNextRowIsTyped) {
  int terminal;
  const pid_t pid = start_at_terminal(test::command_for(STAFFREG), terminal);
  ASSERT_GE(pid, 0);

  // The terminal echoes what is typed, and shows each line end as CR LF.
  type(terminal, "1001 Ko f x\n");
  std::string screen = read_screen(terminal, "", "input");
  EXPECT_EQ(screen, "1001 Ko f x\r\ninput");

  type(terminal, "1002 Vek m t prof\n");
  const std::string table =
      "\r\n"
      "no       name      sex         class\r\n"
      "1001   Ko         f   x         \r\n"
      "1002   Vek        m   t   prof  \r\n";
  screen = read_screen(terminal, screen, table);
  EXPECT_EQ(screen, "1001 Ko f x\r\ninput1002 Vek m t prof\r\n" + table);

  int status;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(terminal);
}

// The line is written by a format, or by puts, each a way of its own into
// the buffer.
TEST(Terminal, LineIsOnTheScreenBeforeTheProgramCrashes) {
  for (const std::string way : {"printf", "puts"}) {
    std::vector<std::string> command = test::command_for(LINE_THEN_CRASH);
    command.push_back(way);
    int terminal;
    const pid_t pid = start_at_terminal(command, terminal, true);
    ASSERT_GE(pid, 0);
    // A sanitizer's report of the crash may follow the line.
    const std::string screen = read_screen(terminal, "", "");
    EXPECT_TRUE(screen.starts_with(DOS_LINE_ENDS ? "first 1\r\n" : "first 1\n"))
        << way << ": " << test::visible(screen);
    int status;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << way;
    close(terminal);
  }
}

}  // namespace
