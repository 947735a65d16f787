// Formatted input: white space, words, characters and the number rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

using namespace std::string_literals;

struct number_case {
  std::string input;
  int stored;             // targets stored by "%d"
  std::int16_t value;     // the target afterwards (it starts at 123)
  std::string left_over;  // what "%s" reads next
};

void PrintTo(const number_case& c, std::ostream* os) {
  *os << testing::PrintToString(c.input);
}

class NumberRule : public testing::TestWithParam<number_case> {};

TEST_P(NumberRule, StoresTheLow16BitsOfA32BitMagnitude) {
  const number_case& c = GetParam();
  for (std::size_t block : {std::size_t{4096}, std::size_t{1}}) {
    con::memory_input in(c.input, block);
    std::int16_t n = 123;
    char rest[20] = "";
    EXPECT_EQ(con::scan(in, "%d", &n), c.stored) << c.input;
    EXPECT_EQ(n, c.value) << c.input;
    con::scan(in, "%s", rest);
    EXPECT_EQ(rest, c.left_over) << c.input;
  }
}

const number_case number_cases[] = {
    {"1001 Ko", 1, 1001, "Ko"},
    {"  \n\t-1 x", 1, -1, "x"},
    {"+7", 1, 7, ""},
    {"32767", 1, 32767, ""},
    {"32768", 1, -32768, ""},
    {"40000", 1, -25536, ""},
    {"65536", 1, 0, ""},
    {"70000", 1, 4464, ""},
    {"-40000", 1, 25536, ""},
    {"-32769", 1, 32767, ""},
    {"4294967295", 1, -1, ""},
    {"-4294967295", 1, 1, ""},
    {"4294967296", 1, -1, ""},     // the digit that overflows is taken
    {"429496729512", 1, -1, "2"},  // and the digits after it are left
    {"-42949672960", 1, 0, "0"},
    {"99999999999", 1, -1, "9"},       // eleven nines: the last one stays
    {"000000000000065536", 1, 0, ""},  // leading zeros never overflow
    {"12abc", 1, 12, "abc"},
    {"abc", 0, 123, "abc"},  // no digit: nothing stored, nothing taken
    {"+", 0, 123, ""},
    {"-x", 0, 123, "x"},  // the sign is taken, the letter left
    {"- 5", 0, 123, "5"},
    {"", EOF, 123, ""},
};

INSTANTIATE_TEST_SUITE_P(Numbers, NumberRule, testing::ValuesIn(number_cases));

TEST(Scan, WhiteSpaceIsTheSixCSpaceCharacters) {
  con::memory_input in(" \t\n\v\f\r w1\x85w2\xa0w3 \x01w4"s);
  char word[20];
  EXPECT_EQ(con::scan(in, "%s", word), 1);
  EXPECT_EQ(word, "w1\x85w2\xa0w3"s);  // bytes from 128 up are word characters
  EXPECT_EQ(con::scan(in, "%s", word), 1);
  EXPECT_EQ(word, "\x01w4"s);
}

TEST(Scan, NulIsAWordCharacter) {
  con::memory_input in("a\0b c"s);
  char word[10] = "zzzzzzzzz";
  EXPECT_EQ(con::scan(in, "%s", word), 1);
  EXPECT_EQ(std::string(word, 4), "a\0b\0"s);
  EXPECT_EQ(word[4], 'z');
}

TEST(Scan, WordEndsBeforeWhiteSpaceWhichStaysInTheInput) {
  con::memory_input in("Ko\nOrlun");
  char word[20];
  char next = 0;
  con::scan(in, "%s", word);
  con::scan(in, "%c", &next);
  EXPECT_EQ(word, "Ko"s);
  EXPECT_EQ(next, '\n');
}

TEST(Scan, LongWordKeepsItsFirstBytesAndDropsTheRest) {
  const std::string long_word(100000, 'w');
  for (std::size_t block : {std::size_t{4096}, std::size_t{7}, std::size_t{1}}) {
    con::memory_input in("abcdefghijklmnopqrstuvwxyz " + long_word + " Ko", block);
    char word[20];
    char small[10];
    con::scan(in, "%s", word);
    EXPECT_EQ(word, "abcdefghijklmnopqrs"s);
    con::scan(in, "%s", small);
    EXPECT_EQ(small, "wwwwwwwww"s);
    con::scan(in, "%s", word);
    EXPECT_EQ(word, "Ko"s);
  }
}

// Long words are passed over sixteen bytes at a time: a word ends at its
// first white-space byte in whichever lane it falls, and at no other byte,
// not at those just outside the run from tab on nor at their like from 128
// up. (A carriage return never reaches a word: text mode drops it.)
TEST(Scan, LongWordEndsAtWhiteSpaceInAnyLane) {
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\x08', '\x0e', '\x1f', '!', '\x88',
                                '\x89', '\x8d', '\xa0', '\xff'}) {
    const bool space = c == ' ' || (c >= '\t' && c <= '\f');
    for (std::size_t at = 1; at < 130; ++at) {
      con::memory_input in(std::string(at, 'w') + static_cast<char>(c) + std::string(200, 'v') +
                           " end");
      char word[8];
      con::scan(in, "%s", word);
      con::scan(in, "%s", word);
      ASSERT_EQ(word, space ? "vvvvvvv"s : "end"s) << "byte " << int{c} << " after " << at;
    }
  }
}

TEST(Scan, CharacterTakesTheVeryNextByteUnlessABlankComesFirst) {
  con::memory_input in("1 ab\n c");
  std::int16_t n;
  char a, b, c;
  char word[10];
  EXPECT_EQ(con::scan(in, "%d %c%c", &n, &a, &b), 3);
  EXPECT_EQ(a, 'a');
  EXPECT_EQ(b, 'b');
  EXPECT_EQ(con::scan(in, "%c", &c), 1);
  EXPECT_EQ(c, '\n');
  EXPECT_EQ(con::scan(in, " %c", &c), 1);
  EXPECT_EQ(c, 'c');
  EXPECT_EQ(con::scan(in, " %s", word), EOF);
}

TEST(Scan, BlanksAtEitherEndOfTheFormat) {
  con::memory_input in("  \n x  \t y\nz");
  char a = 0, b = 0, c = 0;
  EXPECT_EQ(con::scan(in, " %c ", &a), 1);  // the trailing blank skips to the y
  EXPECT_EQ(con::scan(in, "%c", &b), 1);
  EXPECT_EQ(con::scan(in, "%c", &c), 1);
  EXPECT_EQ(std::string({a, b, c}), "xy\n");
}

TEST(Scan, RowOfFourItems) {
  con::memory_input in("1002\nVek\n fe\ts");
  std::int16_t num = 0;
  char name[10] = "", sex = 0, job = 0;
  EXPECT_EQ(con::scan(in, "%d %s %c %c", &num, name, &sex, &job), 4);
  EXPECT_EQ(num, 1002);
  EXPECT_EQ(name, "Vek"s);
  EXPECT_EQ(sex, 'f');  // a two-letter sex word gives the job letter too
  EXPECT_EQ(job, 'e');
}

TEST(Scan, TargetsThroughPointerVariables) {
  con::memory_input in("12 z  ab");
  std::int16_t n = 0;
  char c = 0;
  char word[2] = "";
  std::int16_t* to_n = &n;
  char* to_c = &c;
  EXPECT_EQ(con::scan(in, "%d %c%s", to_n, to_c, word), 3);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(c, 'z');
  EXPECT_EQ(word, "a"s);  // bounded by the array, however it is named
}

TEST(Scan, StopsAtTheFirstFailureAndKeepsLaterTargets) {
  con::memory_input in("x");
  std::int16_t num = 5;
  char name[10] = "old", sex = 'S', job = 'J';
  EXPECT_EQ(con::scan(in, "%d %s %c %c", &num, name, &sex, &job), 0);
  EXPECT_EQ(num, 5);
  EXPECT_EQ(name, "old"s);
  EXPECT_EQ(con::scan(in, "%d %s %c %c", &num, name, &sex, &job), 0);  // the x is still there
  EXPECT_EQ(con::scan(in, "%s", name), 1);
  EXPECT_EQ(name, "x"s);
}

TEST(Scan, EndOfInputStoresNothingMore) {
  con::memory_input in("7 Ko");
  std::int16_t num = 0;
  char name[10] = "", sex = 'S', job = 'J';
  EXPECT_EQ(con::scan(in, "%d %s %c %c", &num, name, &sex, &job), 2);
  EXPECT_EQ(sex, 'S');
  EXPECT_EQ(job, 'J');
  EXPECT_EQ(con::scan(in, "%s", name), EOF);
  EXPECT_EQ(name, "Ko"s);
}

}  // namespace
