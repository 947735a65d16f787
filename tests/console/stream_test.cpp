// The text-mode rules of the streams: carriage returns, Ctrl-Z, the lasting
// end of input, and line ends on output.
#include <gtest/gtest.h>

#include <string>

#include <con/console.hpp>
#include "memory.hpp"
#include "words.hpp"

namespace {

using namespace std::string_literals;

struct text_case {
  std::string input;
  std::string words;
};

void PrintTo(const text_case& c, std::ostream* os) {
  *os << testing::PrintToString(c.input);
}

class TextModeInput : public testing::TestWithParam<text_case> {};

TEST_P(TextModeInput, ReadsTheSameInEveryBlockSize) {
  for (std::size_t block : {std::size_t{4096}, std::size_t{3}, std::size_t{1}}) {
    EXPECT_EQ(con::every_word(GetParam().input, block), GetParam().words) << "block " << block;
  }
}

const text_case text_cases[] = {
    {"Ko\r\nOrlun\r\n", "Ko|Orlun|"},
    {"K\ro\r\r\rDag", "KoDag|"},  // every CR is dropped, even inside a word
    {"\r\r\r", ""},
    {"Ko Or\x1alun Dag", "Ko|Or|"},  // Ctrl-Z ends the input mid-word
    {"\x1aKo", ""},
    {"abcdefghij\rklmnop\r\n qrstuvwx\ryz0123456789ABCDEF\x1a tail",
     "abcdefghijklmnop|qrstuvwxyz012345678|"},
    {"", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextModeInput, testing::ValuesIn(text_cases));

// Long runs of input with no white space in them are looked through for
// Ctrl-Z and CR sixteen bytes at a time: either is found in whichever lane
// it falls.
TEST(TextModeInput, CtrlZAndCarriageReturnInAnyLaneOfALongWord) {
  const auto every_word = [](const std::string& bytes) { return con::every_word<400>(bytes); };
  const std::string word(300, 'w');
  for (std::size_t at = 0; at < word.size(); ++at) {
    const std::string before = word.substr(0, at), after = word.substr(at);
    ASSERT_EQ(every_word(before + '\x1a' + after + " tail"), at == 0 ? "" : before + "|")
        << "Ctrl-Z at " << at;
    ASSERT_EQ(every_word(before + '\r' + after + " tail"), word + "|tail|") << "CR at " << at;
  }
}

TEST(TextModeInput, EndOfInputIsLasting) {
  con::memory_input in("Ko\x1aOrlun");
  char word[20] = "";
  char letter = 'q';
  EXPECT_EQ(con::scan(in, "%s", word), 1);
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(con::scan(in, "%s", word), EOF);
    EXPECT_EQ(con::scan(in, "%c", &letter), EOF);
  }
  EXPECT_EQ(word, "Ko"s);
  EXPECT_EQ(letter, 'q');
}

TEST(TextModeOutput, LineEndsAreLfOrCrLf) {
  con::string_output lf(false), crlf(true);
  for (con::output* out : {static_cast<con::output*>(&lf), static_cast<con::output*>(&crlf)}) {
    con::print(*out, "\n%5s:%d\n", "Ko", std::int16_t{6});
    con::print(*out, "%d", std::int16_t{0});
  }
  EXPECT_EQ(lf.text(), "\n   Ko:6\n0");
  EXPECT_EQ(crlf.text(), "\r\n   Ko:6\r\n0");
}

TEST(TextModeOutput, CrLfAcrossBufferEdges) {
  con::string_output out(true);
  std::string lines;
  for (int i = 0; i < 600; ++i) lines += "ab\n";
  con::print(out, "%s", lines.c_str());
  std::string expected;
  for (int i = 0; i < 600; ++i) expected += "ab\r\n";
  EXPECT_EQ(out.text(), expected);
}

// A buffer below the least capacity would be overrun by the writers that
// trust it. One made on an array is stopped while compiling (bad_formats.cpp);
// one whose size is known only as the program runs, there, in every build.
TEST(OutputBufferDeathTest, RefusesOneBelowTheLeastCapacity) {
  EXPECT_DEATH(con::string_output(false, con::output::least_capacity - 1),
               ": an output buffer of 511 bytes is below the least capacity, 512 "
               "\\(buffer_below_least_capacity\\)\n");
  EXPECT_DEATH(con::string_output(false, 0), "of 0 bytes");
  con::string_output least(false, con::output::least_capacity);
  con::print(least, "%s", "Ko");
  EXPECT_EQ(least.text(), "Ko");
}

}  // namespace
