// Standard streams left in non-blocking mode: an output pipe that is full
// and an input pipe that is empty. Either call fails at once with EAGAIN.
// The program must report it and exit 1, quickly: to spin on the call, or
// to wait for it, would hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "child.hpp"
#include "process.hpp"

namespace {

// From the build's list of the programs, and of those that read.
const char* const every_program[] = {PROGRAM_NAMES};
const char* const readers[] = {READER_NAMES};

class FullNonBlockingOutput : public testing::TestWithParam<const char*> {};

TEST_P(FullNonBlockingOutput, FailsFast) {
  const std::string name = GetParam();
  const test::pipe_ends out = test::make_pipe(), err = test::make_pipe();
  ASSERT_EQ(fcntl(out.write, F_SETFL, O_NONBLOCK), 0);
  const std::string page(4096, 'x');
  while (write(out.write, page.data(), page.size()) > 0) {
  }
  ASSERT_EQ(errno, EAGAIN);

  const pid_t child = test::start_child(
      [&] {
        const int in = open("/dev/null", O_RDONLY);
        test::put_at(in, 0);
        test::put_at(out.write, 1);
        test::put_at(err.write, 2);
      },
      test::program_path(name));
  close(err.write);
  EXPECT_EQ(test::wait_for(child), 1) << "-1: it hung";
  EXPECT_EQ(test::read_all(err.read),
            name + ": cannot write standard output: Resource temporarily unavailable\n");
  close(err.read);
  close(out.read);
  close(out.write);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FullNonBlockingOutput, testing::ValuesIn(every_program));

class EmptyNonBlockingInput : public testing::TestWithParam<const char*> {};

// The writer stays open, so the input has not ended: it is only empty. The
// read fails, which is taken as the end of input; the report is as for an
// empty input, and the failure is reported after it.
TEST_P(EmptyNonBlockingInput, FailsFast) {
  const std::string name = GetParam();
  const test::pipe_ends in = test::make_pipe(), out = test::make_pipe(), err = test::make_pipe();
  ASSERT_EQ(fcntl(in.read, F_SETFL, O_NONBLOCK), 0);
  const pid_t child = test::start_child(
      [&] {
        test::put_at(in.read, 0);
        test::put_at(out.write, 1);
        test::put_at(err.write, 2);
      },
      test::program_path(name));
  close(in.read);
  close(out.write);
  close(err.write);
  EXPECT_EQ(test::wait_for(child), 1) << "-1: it hung";
  EXPECT_EQ(test::read_all(err.read),
            name + ": cannot read standard input: Resource temporarily unavailable\n");
  EXPECT_EQ(test::read_all(out.read), test::run(test::program_path(name), "").out);
  close(in.write);
  close(out.read);
  close(err.read);
}

INSTANTIATE_TEST_SUITE_P(Readers, EmptyNonBlockingInput, testing::ValuesIn(readers));

}  // namespace
