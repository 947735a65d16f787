// The character calls and the end of input, as a lesson's loops meet them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

using namespace std::string_literals;

// while (scanf("%d", &n) != EOF): C's loop over numbers ends at the end of
// input, and a word that is no number is left for the next read.
TEST(EndOfInput, ScanfLoopEndsWithTheInput) {
  for (const std::size_t block : {std::size_t{4096}, std::size_t{1}}) {
    con::memory_input in("1 2\n", block);
    std::int16_t n = 0;
    std::string seen;
    for (int rounds = 0; con::scan(in, "%d", &n) != EOF && rounds < 10; ++rounds)
      seen += std::to_string(n) + ",";
    EXPECT_EQ(seen, "1,2,");
  }
  con::memory_input in("1 x");
  std::int16_t n = 0;
  EXPECT_EQ(con::scan(in, "%d", &n), 1);
  EXPECT_EQ(con::scan(in, "%d", &n), 0);
  char word[4];
  EXPECT_EQ(con::scan(in, "%s", word), 1);
  EXPECT_EQ(con::scan(in, "%d", &n), EOF);
}

// EOF is C's: a lesson compares with it, and it is no byte's value.
static_assert(EOF == -1);

TEST(Characters, GetcharReadsTextAsScanfDoes) {
  for (const std::size_t block : {std::size_t{4096}, std::size_t{2}, std::size_t{1}}) {
    con::memory_input in("a\r\n\xff\x01 b\x1az", block);
    std::string seen;
    for (int c; (c = con::detail::get_character(in)) != EOF;) seen += std::to_string(c) + ",";
    EXPECT_EQ(seen, "97,10,255,1,32,98,");           // CR dropped, Ctrl-Z the end, bytes 0 to 255
    EXPECT_EQ(con::detail::get_character(in), EOF);  // and the end lasts
  }
}

TEST(Characters, GetcharAndScanfShareTheInput) {
  con::memory_input in("12x 7");
  std::int16_t n = 0;
  EXPECT_EQ(con::scan(in, "%d", &n), 1);
  EXPECT_EQ(con::detail::get_character(in), 'x');
  EXPECT_EQ(con::scan(in, "%d", &n), 1);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(con::detail::get_character(in), EOF);
}

TEST(Characters, PutcharAndPutsWriteLineEndsAsTheBuildDoes) {
  for (const bool crlf : {false, true}) {
    con::string_output out(crlf);
    EXPECT_EQ(con::detail::put_character(out, 'A'), 'A');
    EXPECT_EQ(con::detail::put_character(out, 0x1ff), 0xff);  // the low 8 bits
    EXPECT_EQ(con::detail::put_character(out, -1), 0xff);
    EXPECT_EQ(con::detail::put_character(out, '\n'), '\n');
    EXPECT_GE(con::detail::put_line(out, "Ko\nOrlun"), 0);
    con::print(out, "%d", std::int16_t{5});
    const std::string end = crlf ? "\r\n" : "\n";
    EXPECT_EQ(out.text(), "A\xff\xff" + end + "Ko" + end + "Orlun" + end + "5");
  }
}

// A line longer than the buffer, written by puts, arrives whole.
TEST(Characters, PutsWritesALineLongerThanTheBuffer) {
  con::string_output out(true);
  const std::string line(3 * con::output::least_capacity, 'w');
  con::detail::put_line(out, line.c_str());
  EXPECT_EQ(out.text(), line + "\r\n");
}

}  // namespace
