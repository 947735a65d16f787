// A write that the system takes only in part. Standard output is a file
// whose size is capped (RLIMIT_FSIZE) one byte short of the report, with
// SIGXFSZ ignored: the first write stores all but the last byte, and the
// write of that last byte fails. The program must try it, then report the
// failure and exit 1; exiting 0 with a byte lost would hide it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "child.hpp"
#include "process.hpp"

namespace {

class ShortWrite : public testing::TestWithParam<const char*> {};

// The program's report on empty input, written to path; the exit status.
int run_into_file(const std::string& program, const std::string& path, rlim_t limit,
                  const test::pipe_ends& err) {
  const pid_t child = test::start_child(
      [&] {
        const int out = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0) _exit(127);
        test::put_at(in, 0);
        test::put_at(out, 1);
        test::put_at(err.write, 2);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the cap then fails with EFBIG
        const rlimit cap{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(127);
      },
      program);
  close(err.write);
  return test::wait_for(child);
}

TEST_P(ShortWrite, TheRestIsTriedAndItsFailureReported) {
  const std::string name = GetParam();
  const std::string program = test::program_path(name);
  char folder[] = "/tmp/short_write_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/report";

  test::pipe_ends full_err = test::make_pipe();
  ASSERT_EQ(run_into_file(program, path, RLIM_INFINITY, full_err), 0);
  EXPECT_EQ(test::read_all(full_err.read), "");
  close(full_err.read);
  const std::string report = test::read_file(path);
  ASSERT_GE(report.size(), 2u);

  test::pipe_ends err = test::make_pipe();
  EXPECT_EQ(run_into_file(program, path, report.size() - 1, err), 1);
  EXPECT_EQ(test::read_all(err.read), name + ": cannot write standard output: File too large\n");
  close(err.read);
  EXPECT_EQ(test::read_file(path), report.substr(0, report.size() - 1));

  unlink(path.c_str());
  rmdir(folder);
}

// From the build's list of the programs.
const char* const every_program[] = {PROGRAM_NAMES};
INSTANTIATE_TEST_SUITE_P(EveryProgram, ShortWrite, testing::ValuesIn(every_program));

}  // namespace
