// Every input directive, read by con::scan and by the host's sscanf from
// the same input: how many were stored, what, and what is left. The host's
// int is 32 bits, so its format says h where the platform's int is meant
// and nothing where its long is; the rules where the platform departs from
// the host follow the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

using namespace std::string_literals;

// A text target: bytes that a read may leave as they were, marked.
struct text {
  char bytes[12];
  text() { std::memset(bytes, '#', sizeof bytes); }
};

template <class T>
T* target_of(T& value) {
  return &value;
}
char (&target_of(text& value))[12] {
  return value.bytes;
}
char* host_target_of(text& value) {
  return value.bytes;
}
template <class T>
T* host_target_of(T& value) {
  return &value;
}

std::string shown(const text& value) {
  return std::string(value.bytes, sizeof value.bytes);
}
template <class T>
std::string shown(T value) {
  return std::to_string(value);
}

std::string rest(con::input& in) {
  std::string left;
  for (int c; (c = con::detail::get_character(in)) != EOF;) left += static_cast<char>(c);
  return left;
}

// The host's sscanf with host_format and a %n after it; con's read, read,
// from the same input, in blocks of every size that splits it somewhere.
template <class T, class Read>
void expect_as_host(const char* host_format, const std::string& input, Read read) {
  SCOPED_TRACE(testing::Message() << host_format << " on " << testing::PrintToString(input));
  T theirs{};
  if constexpr (!std::is_same_v<T, text>) theirs = T(99);
  const T before = theirs;
  int used = -1;
  const std::string format = host_format + "%n"s;
  const int host_stored = std::sscanf(input.c_str(), format.c_str(), host_target_of(theirs), &used);
  for (const std::size_t block : {std::size_t{4096}, std::size_t{3}, std::size_t{1}}) {
    con::memory_input in(input, block);
    T mine = before;
    EXPECT_EQ(read(in, mine), host_stored) << "block " << block;
    EXPECT_EQ(shown(mine), shown(theirs)) << "block " << block;
    if (used >= 0) {
      EXPECT_EQ(rest(in), input.substr(static_cast<std::size_t>(used))) << "block " << block;
    }
  }
}

#define AS_HOST(T, con_format, host_format, input)                     \
  expect_as_host<T>(host_format, input, [](con::input& in, T& value) { \
    return con::scan(in, con_format, target_of(value));                \
  })

// The same, but for the rows where ISO C and the host differ.
#define AS_HOST_UNLESS_DEPARTS(T, con_format, host_format, input) \
  if (!departs(con_format, input)) AS_HOST(T, con_format, host_format, input)

// Where ISO C and the host differ on an integer: a 0x prefix with no hex
// digit after it within the width is no number (ISO C: the longest text
// that begins a number is read, and must be one), where the host reads it
// as 0. The 0x is taken. Each row is left out of the host's table below.
struct integer_departure {
  const char* format;
  std::string input;
  int stored;
  std::string left_over;
};
const integer_departure hex_prefix_alone[] = {
    {"%x", "0x", 0, ""},      {"%x", "0xg", 0, "g"},    {"%X", "0x", 0, ""},
    {"%X", "0xg", 0, "g"},    {"%lx", "0x", 0, ""},     {"%lx", "0xg", 0, "g"},
    {"%i", "0x", 0, ""},      {"%i", "0xg", 0, "g"},    {"%li", "0x", 0, ""},
    {"%li", "0xg", 0, "g"},   {"%2i", "0x", 0, ""},     {"%2i", "0xg", 0, "g"},
    {"%2i", "0x1A", 0, "1A"}, {"%2i", "0X1a", 0, "1a"},
};

bool departs(const char* format, const std::string& input) {
  return std::any_of(std::begin(hex_prefix_alone), std::end(hex_prefix_alone),
                     [&](const integer_departure& d) {
                       return d.format == std::string(format) && d.input == input;
                     });
}

TEST(ScanDirectives, IntegersAsTheHostReadsThemInTheirOwnWidth) {
  using std::int16_t, std::uint16_t, std::int32_t, std::uint32_t;
  std::vector<std::string> inputs = {
      "0",     "  -12 x",    "+7",          "32767", "40000", "-32768", "65535",
      "65536", "2147483647", "-2147483648", "0x1A",  "0X1a",  "-0x10",  "017",
      "08",    "0xg",        "0x",          "1f",    "fF",    "777",    "9",
      "-",     "+-1",        "- 1",         "x",     "",      "  ",     "\n\t12\n"};
  // A host whose long is 64 bits reads 2^32 - 1 whole and keeps its low
  // bits, as the layer does; one of 32 bits stops it at LONG_MAX.
  if (sizeof(long) > 4) inputs.push_back("4294967295");
  for (const std::string& input : inputs) {
    AS_HOST(int16_t, "%d", "%hd", input);
    AS_HOST(int16_t, "%hd", "%hd", input);
    AS_HOST_UNLESS_DEPARTS(int16_t, "%i", "%hi", input);
    AS_HOST(uint16_t, "%u", "%hu", input);
    AS_HOST(uint16_t, "%o", "%ho", input);
    AS_HOST(int16_t, "%3d", "%3hd", input);
    AS_HOST_UNLESS_DEPARTS(int16_t, "%2i", "%2hi", input);
    AS_HOST(uint16_t, "%1x", "%1hx", input);
    AS_HOST(int32_t, "%ld", "%d", input);
    AS_HOST_UNLESS_DEPARTS(int32_t, "%li", "%i", input);
    AS_HOST(uint32_t, "%lu", "%u", input);
    AS_HOST(uint32_t, "%lo", "%o", input);
    if (input.size() >= 10) continue;  // past 32 bits in hexadecimal: see below
    AS_HOST_UNLESS_DEPARTS(uint16_t, "%x", "%hx", input);
    AS_HOST_UNLESS_DEPARTS(int16_t, "%X", "%hX", input);
    AS_HOST_UNLESS_DEPARTS(uint32_t, "%lx", "%x", input);
  }
}

TEST(ScanDirectives, AHexPrefixAloneIsNoNumber) {
  for (const integer_departure& d : hex_prefix_alone) {
    SCOPED_TRACE(testing::Message() << d.format << " on " << testing::PrintToString(d.input));
    for (const std::size_t block : {std::size_t{4096}, std::size_t{1}}) {
      con::memory_input in(d.input, block);
      std::int16_t n = 99;
      std::int32_t l = 99;
      const std::string format = d.format;
      const int stored = format == "%x"    ? con::scan(in, "%x", &n)
                         : format == "%X"  ? con::scan(in, "%X", &n)
                         : format == "%i"  ? con::scan(in, "%i", &n)
                         : format == "%2i" ? con::scan(in, "%2i", &n)
                         : format == "%lx" ? con::scan(in, "%lx", &l)
                                           : con::scan(in, "%li", &l);
      EXPECT_EQ(stored, d.stored);
      EXPECT_EQ(n, 99);
      EXPECT_EQ(l, 99);
      EXPECT_EQ(rest(in), d.left_over);
    }
  }
  // The next directive is not read: the host reads the second 0x as 0, 2.
  con::memory_input in(" 0x12 0x34");
  std::int16_t a = 99, b = 99;
  EXPECT_EQ(con::scan(in, "%5i%2i", &a, &b), 1);
  EXPECT_EQ(a, 0x12);
  EXPECT_EQ(b, 99);
  EXPECT_EQ(rest(in), "34");
}

TEST(ScanDirectives, RealsAsTheHostReadsThem) {
  for (const std::string input : {"0",
                                  "1.5",
                                  "-2.25e3",
                                  "+.5",
                                  "5.",
                                  ".",
                                  "-.e1",
                                  "1e-5x",
                                  "3.4028235e38",
                                  "1e39",
                                  "-1e-46",
                                  "1.17549435e-38",
                                  "0.1",
                                  "123456789012345678901234567890",
                                  "2.5E-3",
                                  "00000.000001",
                                  "  \n7",
                                  "x",
                                  "",
                                  "1.7976931348623157e308",
                                  "4.9e-324",
                                  "1e400",
                                  "2.2250738585072011e-308",
                                  "0.30000000000000004441"}) {
    AS_HOST(float, "%f", "%f", input);
    AS_HOST(float, "%e", "%e", input);
    AS_HOST(float, "%G", "%G", input);
    // A width that ends a number inside its exponent: see below.
    if (input.find_first_of("eE") == std::string::npos) AS_HOST(float, "%4f", "%4f", input);
    AS_HOST(double, "%lf", "%lf", input);
    AS_HOST(double, "%lg", "%lg", input);
    AS_HOST(double, "%9lE", "%9lE", input);
  }
}

TEST(ScanDirectives, TextAsTheHostReadsIt) {
  for (const std::string input : {"word rest", "  lead", "a]b-c^d", "abc\ndef", "]x", "-a", "^^",
                                  "zz", "", " ", "\n", "0123456789", "Ko\x80\xff!"}) {
    AS_HOST(text, "%s", "%s", input);
    AS_HOST(text, "%3s", "%3s", input);
    AS_HOST(text, "%c", "%c", input);
    if (input.size() >= 4) AS_HOST(text, "%4c", "%4c", input);  // shorter: see below
    AS_HOST(text, "%[a-z]", "%[a-z]", input);
    AS_HOST(text, "%[^\n]", "%[^\n]", input);
    AS_HOST(text, "%[]a-z]", "%[]a-z]", input);
    AS_HOST(text, "%[^]a]", "%[^]a]", input);
    AS_HOST(text, "%[a-]", "%[a-]", input);
    AS_HOST(text, "%[-^]", "%[-^]", input);
    AS_HOST(text, "%2[^ ]", "%2[^ ]", input);
    AS_HOST(text, " %[0-9\x80-\xff]", " %[0-9\x80-\xff]", input);
  }
}

TEST(ScanDirectives, TextToMatchAndCountAsTheHostReadsThem) {
  using std::int16_t;
  for (const std::string input :
       {"1,2", "1 , 2", "1,", "1;2", "%5", "% 5", "5%", "12 34", "x5", "", " ", "7", "ab12"}) {
    AS_HOST(int16_t, "%%%d", "%%%hd", input);
    AS_HOST(int16_t, "%d%%", "%hd%%", input);
    AS_HOST(int16_t, "x%d", "x%hd", input);
    AS_HOST(int16_t, "%n", "%hn", input);
    AS_HOST(int16_t, "%*s%n", "%*s%hn", input);
    AS_HOST(int16_t, "%*d %n", "%*d %hn", input);
  }
}

// A call's %n counts the characters that call has read, from blocks of
// any size, whatever earlier calls read: the host, given the rest of the
// input, counts the same.
TEST(ScanDirectives, CountIsOfTheCallsOwnCharacters) {
  for (const std::string input : {"12 345 6", "  7\n  89 1", "1 2 3"}) {
    for (const std::size_t block : {std::size_t{4096}, std::size_t{3}}) {
      con::memory_input in(input, block);
      std::size_t at = 0;
      for (int call = 0; call < 2; ++call) {
        short host_value = 0, host_count = -1;
        const int host_stored = std::sscanf(input.c_str() + at, "%hd%hn", &host_value, &host_count);
        std::int16_t value = 0, count = -1;
        EXPECT_EQ(con::scan(in, "%d%n", &value, &count), host_stored) << input;
        EXPECT_EQ(count, host_count) << input << ", call " << call;
        at += static_cast<std::size_t>(host_count);
      }
    }
  }
}

// Each input holds more than the item read without storing; where the
// input ends just after it, see below.
TEST(ScanDirectives, StarReadsWithoutStoringAsTheHostDoes) {
  using std::int16_t;
  for (const std::string input :
       {"1,2", "1 , 2", "1;2", "12 34", "ab12", "x5 6", "%5 6", "1.5 2"}) {
    AS_HOST(int16_t, "%*d,%d", "%*d,%hd", input);
    AS_HOST(int16_t, "%*d , %d", "%*d , %hd", input);
    AS_HOST(int16_t, "%*[a-z]%d", "%*[a-z]%hd", input);
    AS_HOST(int16_t, "%*c%d", "%*c%hd", input);
    AS_HOST(int16_t, "%*2c%d", "%*2c%hd", input);
    AS_HOST(int16_t, "%*f%d", "%*f%hd", input);
  }
}

TEST(ScanDirectives, AFormatOfNoTargetReadsAndStoresNothing) {
  con::memory_input in("12 ab, 7");
  EXPECT_EQ(con::scan(in, "%*d%*s"), 0);
  EXPECT_EQ(rest(in), " 7");
  EXPECT_EQ(con::scan(in, "%*d"), EOF);
}

// Where glibc departs from ISO C, the layer follows ISO C: EOF only where
// the input ends before the first conversion has completed, one that
// stores nothing included; %c with a width meets the end of input unless
// the input holds them all; a real is the longest text that begins a
// number, and fails if that is no number ("1e").
TEST(ScanDirectives, WhereTheHostDepartsFromISOCTheLayerFollowsISOC) {
  std::int16_t n = 99;
  text letters;
  float x = 99;
  const auto reads = [](const std::string& input, auto read) {
    con::memory_input in(input);
    const int stored = read(in);
    return std::to_string(stored) + " " + rest(in);
  };
  EXPECT_EQ(reads("7", [&](con::input& in) { return con::scan(in, "%*d%d", &n); }), "0 ");
  EXPECT_EQ(reads("1,", [&](con::input& in) { return con::scan(in, "%*d,%d", &n); }), "0 ");
  EXPECT_EQ(reads("ab", [&](con::input& in) { return con::scan(in, "%*2c%d", &n); }), "0 ");
  EXPECT_EQ(n, 99);
  EXPECT_EQ(reads("zz", [&](con::input& in) { return con::scan(in, "%4c", letters.bytes); }),
            "-1 ");
  EXPECT_EQ(shown(letters).substr(4), std::string(8, '#'));  // nothing past the width
  EXPECT_EQ(reads("1e", [&](con::input& in) { return con::scan(in, "%f", &x); }), "0 ");
  EXPECT_EQ(reads("1e+x", [&](con::input& in) { return con::scan(in, "%f", &x); }), "0 x");
  EXPECT_EQ(reads("2.5E-3", [&](con::input& in) { return con::scan(in, "%4f", &x); }), "0 -3");
  EXPECT_EQ(x, 99);
}

// Where ISO C leaves a '-' inside a set to the library: after a range it
// is itself, as a range needs a character before its '-' that no other
// range has taken (the host takes "a-c-e" as "a-e").
TEST(ScanDirectives, ADashAfterARangeIsItself) {
  text letters;
  con::memory_input in("b-e d");
  EXPECT_EQ(con::scan(in, "%[a-c-e]", letters.bytes), 1);
  EXPECT_EQ(std::string(letters.bytes), "b-e");
  EXPECT_EQ(con::scan(in, " %[a-c-e]", letters.bytes), 0);
  EXPECT_EQ(rest(in), "d");
}

// What the platform did where the host does otherwise. A number too long
// for its type follows %d's rule, whatever its base: the magnitude is
// taken in 32 bits, and at the digit that would carry it past 4294967295
// the number ends, that digit taken, the value all ones (0 if negative);
// the target keeps its low bits. Reals are decimal, as the platform's C
// read them: no hexadecimal, no infinity or NaN.
struct departure {
  std::string input;
  int stored;
  std::int32_t value;  // 99 where nothing is stored
  std::string left_over;
};

template <class T, class Read>
void expect_departure(const departure& d, Read read) {
  SCOPED_TRACE(testing::PrintToString(d.input));
  for (const std::size_t block : {std::size_t{4096}, std::size_t{1}}) {
    con::memory_input in(d.input, block);
    T value = 99;
    EXPECT_EQ(read(in, value), d.stored);
    EXPECT_EQ(value, static_cast<T>(d.value));
    EXPECT_EQ(rest(in), d.left_over);
  }
}

TEST(ScanDirectives, TooLongANumberEndsAtTheDigitThatCarriesPast32Bits) {
  const departure ld[] = {{"4294967296", 1, -1, ""},
                          {"42949672950", 1, -1, ""},
                          {"-4294967296", 1, 0, ""},
                          {"99999999999999", 1, -1, "9999"}};
  for (const departure& d : ld) {
    expect_departure<std::int32_t>(
        d, [](con::input& in, std::int32_t& v) { return con::scan(in, "%ld", &v); });
  }
  const departure lx[] = {
      {"fffffffff", 1, -1, ""}, {"0x1000000001", 1, -1, "1"}, {"-123456789a", 1, 0, "a"}};
  for (const departure& d : lx) {
    expect_departure<std::int32_t>(
        d, [](con::input& in, std::int32_t& v) { return con::scan(in, "%lx", &v); });
  }
  const departure u[] = {{"4294967296", 1, 0xffff, ""}, {"077777777777", 1, 0xffff, "7"}};
  for (const departure& d : u) {
    expect_departure<std::uint16_t>(
        d, [](con::input& in, std::uint16_t& v) { return con::scan(in, "%u", &v); });
  }
  const departure i[] = {{"-4294967296", 1, 0, ""}, {"077777777777", 1, 0xffff, ""}};
  for (const departure& d : i) {
    expect_departure<std::uint16_t>(
        d, [](con::input& in, std::uint16_t& v) { return con::scan(in, "%i", &v); });
  }
}

TEST(ScanDirectives, RealsAreDecimalOnly) {
  const departure reals[] = {{"0x1p3", 1, 0, "x1p3"},
                             {"inf", 0, 99, "inf"},
                             {"nan", 0, 99, "nan"},
                             {"-infinity", 0, 99, "infinity"}};
  for (const departure& d : reals) {
    expect_departure<double>(d, [](con::input& in, double& v) { return con::scan(in, "%lf", &v); });
  }
}

// A word longer than its array keeps its first bytes, with or without a
// width, and no byte past the array is written whatever the input.
TEST(ScanDirectives, TextNeverPassesItsArray) {
  for (const std::size_t block : {std::size_t{4096}, std::size_t{2}}) {
    con::memory_input in("abcdefgh ijklmnop\nqr", block);
    struct {
      char bytes[4];
      char after[4] = {'#', '#', '#', '#'};
    } small{};
    EXPECT_EQ(con::scan(in, "%s", small.bytes), 1);
    EXPECT_EQ(small.bytes, "abc"s);
    EXPECT_EQ(con::scan(in, "%[^\n]", small.bytes), 1);
    EXPECT_EQ(small.bytes, " ij"s);                       // a set skips no white space
    EXPECT_EQ(con::scan(in, "%3[^\n]", small.bytes), 0);  // the line end is not in the set
    EXPECT_EQ(small.bytes, " ij"s);
    EXPECT_EQ(con::scan(in, " %3[^\n]", small.bytes), 1);
    EXPECT_EQ(small.bytes, "qr"s);
    EXPECT_EQ(std::string(small.after, 4), "####");
  }
}

}  // namespace
