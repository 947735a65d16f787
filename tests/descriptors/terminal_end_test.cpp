// A program reading from a terminal: the end of input typed there (Ctrl-D at
// the start of a line) lasts, and a hangup of the terminal ends the program
// without a hang or a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "child.hpp"

namespace {

struct terminal {
  int master = -1;
  int slave = -1;
  terminal() {
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) master = slave = -1;
  }
};

// Starts program in a session of its own, with the terminal as its
// controlling terminal, standard input and standard output; standard error
// goes to err.
pid_t start_at(const terminal& t, const test::pipe_ends& err, const std::string& program,
               bool ignore_hangup) {
  const pid_t child = test::start_child(
      [&] {
        close(t.master);
        if (setsid() < 0 || ioctl(t.slave, TIOCSCTTY, 0) != 0) _exit(127);
        test::put_at(t.slave, 0);
        test::put_at(t.slave, 1);
        test::put_at(err.write, 2);
        if (ignore_hangup) std::signal(SIGHUP, SIG_IGN);
      },
      program);
  close(t.slave);
  close(err.write);
  return child;
}

// What the terminal shows, read until it ends with want or ten seconds pass.
std::string read_screen(int master, const std::string& want) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string screen;
  while (!screen.ends_with(want) && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char block[4096];
    const ssize_t got = read(master, block, sizeof block);
    if (got <= 0) break;
    screen.append(block, got);
  }
  return screen;
}

void type(int master, const std::string& keys) {
  ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

// tally reads two words, then meets the end for its third ballot. Its last
// four reads must meet that end again: a read of the terminal would wait
// for more typing that never comes.
TEST(TerminalEnd, CtrlDLasts) {
  const terminal t;
  ASSERT_GE(t.master, 0);
  const test::pipe_ends err = test::make_pipe();
  const pid_t child = start_at(t, err, test::program_path("tally"), false);
  type(t.master, "Ko Dag\n");
  ASSERT_TRUE(test::wait_until_blocked(child));
  type(t.master, "\x04");
  const std::string report = "\r\n   Ko:1\r\nOrlun:0\r\n  Dag:5\r\n";
  EXPECT_EQ(read_screen(t.master, report), "Ko Dag\r\n" + report);
  EXPECT_EQ(test::wait_for(child), 0);
  EXPECT_EQ(test::read_all(err.read), "");
  close(t.master);
  close(err.read);
}

// The terminal hangs up while the program waits for a ballot. By default
// SIGHUP ends it. With SIGHUP ignored the read meets the end of input, and
// the report cannot be written to a terminal that is gone: that failure is
// reported and the status is 1.
TEST(TerminalEnd, HangupEndsTheProgram) {
  for (const bool ignore_hangup : {false, true}) {
    SCOPED_TRACE(ignore_hangup ? "SIGHUP ignored" : "SIGHUP by default");
    const terminal t;
    ASSERT_GE(t.master, 0);
    const test::pipe_ends err = test::make_pipe();
    const pid_t child = start_at(t, err, test::program_path("tally"), ignore_hangup);
    type(t.master, "Ko\n");
    ASSERT_TRUE(test::wait_until_blocked(child));
    close(t.master);
    if (ignore_hangup) {
      EXPECT_EQ(test::wait_for(child), 1) << "-1: it hung";
      EXPECT_EQ(test::read_all(err.read),
                "tally: cannot write standard output: Input/output error\n");
    } else {
      EXPECT_EQ(test::wait_for(child), 128 + SIGHUP);
      EXPECT_EQ(test::read_all(err.read), "");
    }
    close(err.read);
  }
}

}  // namespace
