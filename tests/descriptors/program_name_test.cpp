// A program started with no name still reports a failure: it goes by the
// name of its file, and exits 1. An empty argument list leaves the name
// empty on a current kernel and null on an older one.
#include <errno.h>  // program_invocation_short_name
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include <con/console.hpp>
#include "child.hpp"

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
  const test::pipe_ends err = test::make_pipe();
  const pid_t child = test::start_child(
      [&] {
        const int in = open("/dev/null", O_RDONLY);
        const int full = open("/dev/full", O_WRONLY);
        if (in < 0 || full < 0) _exit(127);
        test::put_at(in, 0);
        test::put_at(full, 1);
        test::put_at(err.write, 2);
        char* no_arguments[] = {nullptr};
        execve(program.c_str(), no_arguments, environ);
      },
      [] {});
  close(err.write);
  EXPECT_EQ(test::wait_for(child), 1);
  EXPECT_EQ(test::read_all(err.read),
            "tally: cannot write standard output: No space left on device\n");
  close(err.read);
}

}  // namespace
