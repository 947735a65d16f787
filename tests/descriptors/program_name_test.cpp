// A program reports a failure under the name it was started by: through a
// link of another name, or with another name as its first argument (as the
// shell's `exec -a` starts it), that name, not its file's. A program started
// with no name at all goes by the name of its file. Either way it exits 1.
// An empty argument list leaves the name empty on a current kernel and null
// on an older one.
#include <errno.h>  // program_invocation_short_name
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <con/console.hpp>
#include "child.hpp"
#include "process.hpp"

namespace {

// The failure report of this test program, whose file is descriptor_tests,
// with standard output on a full device.
void fail_to_write_as(char* name) {
  program_invocation_short_name = name;
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0 || dup2(full, 1) != 1) _exit(127);
  con::printf("x");
  con::standard_output().flush();
  _exit(0);
}

// Starts a program with standard output on a full device, and returns its
// exit status and what it wrote on standard error.
std::pair<int, std::string> failure_of(const std::function<void()>& exec) {
  const test::pipe_ends err = test::make_pipe();
  const pid_t child = test::start_child(
      [&] {
        const int in = open("/dev/null", O_RDONLY);
        const int full = open("/dev/full", O_WRONLY);
        if (in < 0 || full < 0) _exit(127);
        test::put_at(in, 0);
        test::put_at(full, 1);
        test::put_at(err.write, 2);
      },
      exec);
  close(err.write);
  const int status = test::wait_for(child);
  std::string report = test::read_all(err.read);
  close(err.read);
  return {status, report};
}

const char* const report_of_this_test =
    "^descriptor_tests: cannot write standard output: No space left on device\n$";

TEST(NoProgramName, NullNameReportsTheFileName) {
  EXPECT_EXIT(fail_to_write_as(nullptr), testing::ExitedWithCode(1), report_of_this_test);
}

TEST(NoProgramName, EmptyNameReportsTheFileName) {
  static char empty[] = "";
  EXPECT_EXIT(fail_to_write_as(empty), testing::ExitedWithCode(1), report_of_this_test);
}

TEST(NoProgramName, ProgramStartedWithNoArguments) {
  const std::string program = test::program_path("tally");
  const auto [status, report] = failure_of([&] {
    char* no_arguments[] = {nullptr};
    execve(program.c_str(), no_arguments, environ);
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(report, "tally: cannot write standard output: No space left on device\n");
}

const char* const report_as_vote = "vote: cannot write standard output: No space left on device\n";

TEST(ProgramName, StartedThroughALinkOfAnotherName) {
  char scratch[] = "/tmp/program_name_XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string link = std::string(scratch) + "/vote";
  ASSERT_EQ(symlink(test::program_path("tally").c_str(), link.c_str()), 0);
  std::vector<std::string> command = test::command_for(link);
  const auto [status, report] = failure_of([&] {
    const std::vector<char*> arguments = test::arguments_of(command);
    execvp(arguments[0], arguments.data());
  });
  unlink(link.c_str());
  rmdir(scratch);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(report, report_as_vote);
}

TEST(ProgramName, StartedWithAnotherNameAsItsFirstArgument) {
  const std::string program = test::program_path("tally");
  std::vector<std::string> command = test::command_for(program);
  if (command.size() > 1) {
    // An emulator gives the program the name it was handed itself; qemu-user
    // is told another with -0.
    const std::string emulator = command.front().substr(command.front().rfind('/') + 1);
    if (emulator.rfind("qemu-", 0) != 0)
      GTEST_SKIP() << emulator << " cannot be told the name to start a program by";
    command.insert(command.end() - 1, {"-0", "vote"});
  } else {
    command.front() = "vote";
  }
  const auto [status, report] = failure_of([&] {
    const std::vector<char*> arguments = test::arguments_of(command);
    const std::string file = command.size() > 1 ? command.front() : program;
    execvp(file.c_str(), arguments.data());
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(report, report_as_vote);
}

}  // namespace
