// Every byte value through every read, in every block size. What each read
// must do is worked out here from the rules, not from the layer:
//   - bytes 128 to 255 (0xFF above all) and the other control bytes are
//     ordinary characters;
//   - a carriage return (13) is dropped wherever it stands;
//   - a Ctrl-Z (26) ends the input, for good;
//   - the blank, tab, line feed, vertical tab and form feed are white space,
//     skipped by a blank in the format and before %d and %s, and they end a
//     word; %c without a blank before it takes them as they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

using namespace std::string_literals;

enum class kind { ordinary, space, dropped, end };

kind kind_of(int byte) {
  switch (byte) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f': return kind::space;
    case 13: return kind::dropped;
    case 26: return kind::end;
    default: return kind::ordinary;
  }
}

constexpr std::size_t blocks[] = {1, 2, 3, 4096};

// A target array filled with a mark, so that what a read stores, NULs
// included, and what it leaves untouched can both be seen.
struct word_target {
  char text[10];
  word_target() { std::memset(text, '#', sizeof text); }
  std::string bytes() const { return std::string(text, sizeof text); }
};

// The array after a read that stored these bytes (the word and its NUL).
std::string marked(const std::string& stored) {
  return stored + std::string(10 - stored.size(), '#');
}

// Everything after the reads, byte by byte through "%c": what they left.
std::string rest(con::input& in) {
  std::string left;
  for (char c; con::scan(in, "%c", &c) == 1;) left += c;
  return left;
}

std::string shown(int byte, std::size_t block) {
  return "byte " + std::to_string(byte) + ", block " + std::to_string(block);
}

TEST(EveryByteValue, AsTheFirstByteThatCharacterMeets) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t block : blocks) {
      SCOPED_TRACE(shown(b, block));
      con::memory_input in(std::string(1, static_cast<char>(b)) + "yz", block);
      char c = '#';
      const int stored = con::scan(in, "%c", &c);
      switch (kind_of(b)) {
        case kind::end:
          EXPECT_EQ(stored, EOF);
          EXPECT_EQ(c, '#');
          EXPECT_EQ(rest(in), "");
          break;
        case kind::dropped:
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(c, 'y');
          EXPECT_EQ(rest(in), "z");
          break;
        default:  // white space included: %c takes the very next byte
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(static_cast<unsigned char>(c), b);
          EXPECT_EQ(rest(in), "yz");
      }
    }
  }
}

TEST(EveryByteValue, AsTheFirstByteThatCharacterMeetsAfterABlank) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t block : blocks) {
      SCOPED_TRACE(shown(b, block));
      con::memory_input in(std::string(1, static_cast<char>(b)) + "yz", block);
      char c = '#';
      const int stored = con::scan(in, " %c", &c);
      switch (kind_of(b)) {
        case kind::end:
          EXPECT_EQ(stored, EOF);
          EXPECT_EQ(c, '#');
          EXPECT_EQ(rest(in), "");
          break;
        case kind::dropped:
        case kind::space:
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(c, 'y');
          EXPECT_EQ(rest(in), "z");
          break;
        case kind::ordinary:
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(static_cast<unsigned char>(c), b);
          EXPECT_EQ(rest(in), "yz");
      }
    }
  }
}

TEST(EveryByteValue, AsTheFirstByteThatNumberMeets) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t block : blocks) {
      SCOPED_TRACE(shown(b, block));
      const std::string input = std::string(1, static_cast<char>(b)) + "7 q";
      con::memory_input in(input, block);
      std::int16_t n = 123;
      const int stored = con::scan(in, "%d", &n);
      if (b >= '0' && b <= '9') {
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(n, (b - '0') * 10 + 7);
        EXPECT_EQ(rest(in), " q");
      } else if (b == '+' || b == '-') {
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(n, b == '-' ? -7 : 7);
        EXPECT_EQ(rest(in), " q");
      } else {
        switch (kind_of(b)) {
          case kind::end:
            EXPECT_EQ(stored, EOF);
            EXPECT_EQ(rest(in), "");
            break;
          case kind::dropped:
          case kind::space:
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(n, 7);
            EXPECT_EQ(rest(in), " q");
            break;
          case kind::ordinary:  // no digit: nothing stored, nothing taken
            EXPECT_EQ(stored, 0);
            EXPECT_EQ(n, 123);
            EXPECT_EQ(rest(in), input);
        }
      }
    }
  }
}

TEST(EveryByteValue, AtTheStartOfAWord) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t block : blocks) {
      SCOPED_TRACE(shown(b, block));
      const std::string input = std::string(1, static_cast<char>(b)) + "ab cd";
      con::memory_input in(input, block);
      word_target word;
      const int stored = con::scan(in, "%s", word.text);
      switch (kind_of(b)) {
        case kind::end:
          EXPECT_EQ(stored, EOF);
          EXPECT_EQ(word.bytes(), marked(""));
          EXPECT_EQ(rest(in), "");
          break;
        case kind::dropped:
        case kind::space:
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(word.bytes(), marked("ab\0"s));
          EXPECT_EQ(rest(in), " cd");
          break;
        case kind::ordinary:
          EXPECT_EQ(stored, 1);
          EXPECT_EQ(word.bytes(), marked(input.substr(0, 3) + '\0'));
          EXPECT_EQ(rest(in), " cd");
      }
    }
  }
}

TEST(EveryByteValue, InsideAWord) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t block : blocks) {
      SCOPED_TRACE(shown(b, block));
      const std::string input = "a"s + static_cast<char>(b) + "b cd";
      con::memory_input in(input, block);
      word_target word;
      const int stored = con::scan(in, "%s", word.text);
      EXPECT_EQ(stored, 1);
      switch (kind_of(b)) {
        case kind::end:
          EXPECT_EQ(word.bytes(), marked("a\0"s));
          EXPECT_EQ(rest(in), "");
          break;
        case kind::dropped:
          EXPECT_EQ(word.bytes(), marked("ab\0"s));
          EXPECT_EQ(rest(in), " cd");
          break;
        case kind::space:  // the word ends before it, and it stays
          EXPECT_EQ(word.bytes(), marked("a\0"s));
          EXPECT_EQ(rest(in), input.substr(1));
          break;
        case kind::ordinary:
          EXPECT_EQ(word.bytes(), marked(input.substr(0, 3) + '\0'));
          EXPECT_EQ(rest(in), " cd");
      }
    }
  }
}

// After a Ctrl-Z, met by any read, every later read of any kind meets the
// end again, and is EOF.
TEST(EveryByteValue, CtrlZEndsTheInputForEveryLaterRead) {
  for (std::size_t block : blocks) {
    SCOPED_TRACE("block " + std::to_string(block));
    con::memory_input in(
        "Ko\x1a"
        "7 x y",
        block);
    word_target word;
    std::int16_t n = 123;
    char c = '#';
    EXPECT_EQ(con::scan(in, "%s", word.text), 1);
    EXPECT_EQ(con::scan(in, "%d", &n), EOF);
    EXPECT_EQ(con::scan(in, "%c", &c), EOF);
    EXPECT_EQ(con::scan(in, " %c", &c), EOF);
    EXPECT_EQ(con::scan(in, "%s", word.text), EOF);
    EXPECT_EQ(n, 123);
    EXPECT_EQ(c, '#');
    EXPECT_EQ(word.bytes(), marked("Ko\0"s));
  }
}

// On output every byte is itself: %c writes the byte of its char, with or
// without a field, and %s the bytes of a text, from 128 up as below it.
TEST(EveryByteValue, WrittenAsItIs) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    const char c = static_cast<char>(b);
    const char text[3] = {c, c, '\0'};
    con::string_output out;
    con::print(out, "%c|%3c|%-2c|", c, c, c);
    if (b != 0) con::print(out, "%s|%4s|", text, text);
    const std::string one(1, c), two(2, c);
    EXPECT_EQ(out.text(),
              one + "|  " + one + "|" + one + " |" + (b != 0 ? two + "|  " + two + "|" : ""));
  }
}

// These tests are built twice, with a signed char and with an unsigned one
// (CHAR_IS_SIGNED says which); the layer must read every byte the same.
TEST(EveryByteValue, BuiltWithTheSignOfCharItAsks) {
  EXPECT_EQ(std::is_signed_v<char>, CHAR_IS_SIGNED != 0);
}

}  // namespace
