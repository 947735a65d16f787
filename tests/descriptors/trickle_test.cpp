// Input that arrives one byte at a time, each byte only once the program
// waits for it, through a real pipe: every read returns a single byte. The
// report must be the one the same input gives all at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "child.hpp"
#include "process.hpp"

namespace {

struct trickle_case {
  const char* program;
  std::string input;
};

void PrintTo(const trickle_case& c, std::ostream* os) {
  *os << c.program << " " << testing::PrintToString(c.input);
}

class OneByteAtATime : public testing::TestWithParam<trickle_case> {};

TEST_P(OneByteAtATime, GivesTheSameReportAsAllAtOnce) {
  const trickle_case& c = GetParam();
  const std::string program = test::program_path(c.program);
  const test::pipe_ends in = test::make_pipe(), out = test::make_pipe(), err = test::make_pipe();
  const pid_t child = test::start_child(
      [&] {
        test::put_at(in.read, 0);
        test::put_at(out.write, 1);
        test::put_at(err.write, 2);
      },
      program);
  close(in.read);
  close(out.write);
  close(err.write);
  // A program that has read all it needs ends, and the rest is not sent.
  for (std::size_t i = 0; i < c.input.size() && test::wait_until_blocked(child); ++i)
    if (write(in.write, &c.input[i], 1) != 1) break;
  close(in.write);

  const test::outcome at_once = test::run(program, c.input);
  EXPECT_EQ(test::read_all(out.read), at_once.out);
  EXPECT_EQ(test::read_all(err.read), "");
  EXPECT_EQ(test::wait_for(child), 0);
  EXPECT_EQ(at_once.status, 0);
  close(out.read);
  close(err.read);
}

const trickle_case trickle_cases[] = {
    {"tally", "Ko Orlun Dag\nKo Orlun Dag\n"},
    {"tally", "Ko\r\nDag\r\n\r\nOrlun\r\n"},
    {"tallyx", "Ko Orlun fei Ko\x1a Dag"},
    {"tallyx", "abcdefghijklmnopqrstuvwxyz Orlunx \xff\xfe"},
    {"staffreg", "1001 Ko f s 501\n1002 Vek m t prof\n"},
    {"staffreg", "1001\r\nKo\r\nf\r\nx\r\n1002 Vek m t professorship\r\n"},
    {"staffreg", "40000 Ko f s 99999999999 Vek m t Ko"},
    {"staffreg", "1001 Ko f t Or\x1alun 1002 Dag m t Ko"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OneByteAtATime, testing::ValuesIn(trickle_cases));

}  // namespace
