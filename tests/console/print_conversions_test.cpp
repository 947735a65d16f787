// Every output conversion, with each flag it takes, a width and a
// precision, against the host's snprintf. The host is asked with h where
// the platform's int is meant (%hd, %hu, %hx: the 16-bit results) and is
// given a long where the platform's long is, so both print the platform's
// numbers. The same directive, spelled for each, is one row.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

template <class... Args>
std::string ours(con::detail::print_format<std::type_identity_t<Args>...> f, const Args&... args) {
  con::string_output out;
  con::print(out, f, args...);
  return out.text();
}

template <class... Args>
std::string host(const char* f, const Args&... args) {
  char text[512];
  const int n = std::snprintf(text, sizeof text, f, args...);
  return std::string(text, static_cast<std::size_t>(n));
}

// One directive: ours with conversion c, the host's with h, each given
// its own value.
#define ROW(spec, c, h, v, hv) \
  EXPECT_EQ(ours("[%" spec c "]", v), host("[%" spec h "]", hv)) << "%" spec c

// The fields every conversion is tried in; then those of each flag.
#define FIELDS(c, h, v, hv) \
  ROW("", c, h, v, hv);     \
  ROW("9", c, h, v, hv);    \
  ROW("-9", c, h, v, hv);   \
  ROW("1", c, h, v, hv)
#define PRECISIONS(c, h, v, hv) \
  ROW(".0", c, h, v, hv);       \
  ROW(".1", c, h, v, hv);       \
  ROW(".7", c, h, v, hv);       \
  ROW("12.4", c, h, v, hv);     \
  ROW("-12.4", c, h, v, hv)
#define ZERO(c, h, v, hv)   \
  ROW("09", c, h, v, hv);   \
  ROW("-09", c, h, v, hv);  \
  ROW("09.3", c, h, v, hv); \
  ROW("012.0", c, h, v, hv)
#define SIGNS(c, h, v, hv)   \
  ROW("+", c, h, v, hv);     \
  ROW(" ", c, h, v, hv);     \
  ROW("+ 9", c, h, v, hv);   \
  ROW(" 09", c, h, v, hv);   \
  ROW("+-9.2", c, h, v, hv); \
  ROW("+09", c, h, v, hv)
#define ALTERNATE(c, h, v, hv) \
  ROW("#", c, h, v, hv);       \
  ROW("#9", c, h, v, hv);      \
  ROW("#-9", c, h, v, hv);     \
  ROW("#09", c, h, v, hv);     \
  ROW("#.0", c, h, v, hv);     \
  ROW("#12.5", c, h, v, hv)

TEST(PrintConversions, SignedIntegers) {
  for (const std::int16_t v : {0, 1, -1, 42, -42, 9999, 32767, -32768}) {
    FIELDS("d", "hd", v, v);
    PRECISIONS("d", "hd", v, v);
    ZERO("d", "hd", v, v);
    SIGNS("d", "hd", v, v);
    FIELDS("i", "hi", v, v);
    SIGNS("i", "hi", v, v);
  }
  for (const std::int32_t v : {0, 1, -1, 70000, -70000, INT32_MAX, INT32_MIN}) {
    const long hv = v;
    FIELDS("ld", "ld", v, hv);
    PRECISIONS("ld", "ld", v, hv);
    ZERO("ld", "ld", v, hv);
    SIGNS("ld", "ld", v, hv);
    PRECISIONS("li", "li", v, hv);
  }
}

TEST(PrintConversions, UnsignedIntegers) {
  for (const unsigned v : {0u, 1u, 7u, 8u, 255u, 4096u, 40000u, 65535u}) {
    FIELDS("u", "hu", v, v);
    PRECISIONS("u", "hu", v, v);
    ZERO("u", "hu", v, v);
    FIELDS("o", "ho", v, v);
    PRECISIONS("o", "ho", v, v);
    ZERO("o", "ho", v, v);
    ALTERNATE("o", "ho", v, v);
    FIELDS("x", "hx", v, v);
    PRECISIONS("x", "hx", v, v);
    ZERO("x", "hx", v, v);
    ALTERNATE("x", "hx", v, v);
    FIELDS("X", "hX", v, v);
    PRECISIONS("X", "hX", v, v);
    ALTERNATE("X", "hX", v, v);
  }
  for (const std::uint32_t v : {0u, 1u, 65536u, 0xdeadbeefu, UINT32_MAX}) {
    const unsigned long hv = v;
    FIELDS("lu", "lu", v, hv);
    PRECISIONS("lu", "lu", v, hv);
    ZERO("lu", "lu", v, hv);
    FIELDS("lo", "lo", v, hv);
    ALTERNATE("lo", "lo", v, hv);
    FIELDS("lx", "lx", v, hv);
    ALTERNATE("lx", "lx", v, hv);
    ZERO("lX", "lX", v, hv);
  }
}

// Any integer is taken as C passes it, and converted to the directive's
// type: the platform's int of 16 bits, its unsigned, its long.
TEST(PrintConversions, IntegersAsCPromotesThem) {
  enum colour { red, green, blue };
  const char letter = 'A';
  const signed char small = -5;
  const unsigned char byte = 200;
  const bool yes = true;
  const int host_int = 40000;  // -25536 as the platform's int
  EXPECT_EQ(ours("%d %d %d %d %d", letter, small, byte, yes, blue), "65 -5 200 1 2");
  EXPECT_EQ(ours("%d %u %x", host_int, host_int, host_int),
            host("%hd %hu %hx", host_int, host_int, host_int));
  EXPECT_EQ(ours("%u %x", -1, small), "65535 fffb");
  EXPECT_EQ(ours("%ld %lu", -1, -1), "-1 4294967295");
  EXPECT_EQ(ours("%c%c%c", 321, 'B' + 1, byte), host("%c%c%c", 321, 'B' + 1, byte));
  // l takes any integer, widened as C widens it: a value, not its bits.
  const std::int16_t negative = -5;
  const std::uint16_t large = 40000;
  EXPECT_EQ(ours("%ld %ld %lu %lx %ld %li", negative, letter, large, large, small, yes),
            host("%ld %ld %lu %lx %ld %li", long{negative}, long{letter}, 40000ul, 40000ul,
                 long{small}, 1l));
}

TEST(PrintConversions, CharactersAndTexts) {
  for (const char v : {'a', ' ', '\x7f', '\xe9'}) {
    FIELDS("c", "c", v, v);
  }
  // A null pointer writes "(null)", as glibc does, or nothing where the
  // precision would cut it.
  const char* none = nullptr;
  for (const char* v : {"", "a", "Ko Ko", "a longer text than the width", none}) {
    FIELDS("s", "s", v, v);
    PRECISIONS("s", "s", v, v);
    ROW(".6", "s", "s", v, v);
    ROW(".5", "s", "s", v, v);
  }
  // A precision is the most bytes read: a text with no NUL is never read
  // past it (on the heap, where the sanitizers see the byte after it).
  const auto three = std::make_unique<char[]>(3);
  std::memcpy(three.get(), "abc", 3);
  const char* unended = three.get();
  EXPECT_EQ(ours("[%.2s|%-4.3s|%.*s]", unended, unended, 3, unended), "[ab|abc |abc]");
}

// con::print returns the characters written, as C's printf; a line end is
// one, though CR LF mode writes two bytes for it.
TEST(PrintConversions, CountOfCharacters) {
  const char* pointer = "text";
  con::string_output out;
  EXPECT_EQ(con::print(out, "%d|%5s|%ld\n", 42, "ab", 70000L), 15);  // written at once
  EXPECT_EQ(con::print(out, "%s|%#x|%%\n", pointer, 255u),
            host("%s|%#x|%%\n", pointer, 255u).size());
  EXPECT_EQ(con::print(out, "%700d", 1), 700);  // piece by piece
  EXPECT_EQ(con::print(out, ""), 0);
  con::string_output crlf(true);
  EXPECT_EQ(con::print(crlf, "a\nb"), 3);
  EXPECT_EQ(con::print(crlf, "%s\n%c", pointer, '\n'), 6);
  EXPECT_EQ(crlf.text(), "a\r\nbtext\r\n\r\n");
}

// Any number of "%%" in a run of text, each writing one '%'.
TEST(PrintConversions, PercentSigns) {
  EXPECT_EQ(ours("100%% of 50%% is 50%%\n"), "100% of 50% is 50%\n");
  EXPECT_EQ(ours("%%%%%%%d%%%%%%%%", 7), host("%%%%%%%d%%%%%%%%", 7));
  EXPECT_EQ(ours("%s%%%%%%|", static_cast<const char*>("p")), "p%%%|");  // piece by piece
}

TEST(PrintConversions, Reals) {
  const double values[] = {0.0,     -0.0,    1.0,      -1.5,      0.5,       2.5,         78.6,
                           1e-5,    1e-4,    123456.0, 1234567.0, 9.9999995, 0.00012345,  1e100,
                           DBL_MAX, DBL_MIN, 4.9e-324, HUGE_VAL,  -HUGE_VAL, std::nan("")};
  for (const double v : values) {
    FIELDS("f", "f", v, v);
    PRECISIONS("f", "f", v, v);
    ZERO("f", "f", v, v);
    SIGNS("f", "f", v, v);
    ALTERNATE("f", "f", v, v);
    FIELDS("e", "e", v, v);
    PRECISIONS("e", "e", v, v);
    ZERO("e", "e", v, v);
    SIGNS("e", "e", v, v);
    ALTERNATE("e", "e", v, v);
    PRECISIONS("E", "E", v, v);
    FIELDS("g", "g", v, v);
    PRECISIONS("g", "g", v, v);
    ZERO("g", "g", v, v);
    SIGNS("g", "g", v, v);
    ALTERNATE("g", "g", v, v);
    ALTERNATE("G", "G", v, v);
    PRECISIONS("lf", "f", v, v);
    PRECISIONS("lg", "g", v, v);
  }
  // A float is widened to double, as C passes it.
  for (const float v : {0.1f, 3.4028235e38f, 1e-45f}) {
    FIELDS("f", "f", v, double{v});
    PRECISIONS("e", "e", v, double{v});
    PRECISIONS("g", "g", v, double{v});
  }
}

// A width or a precision of '*' is an argument of the platform's int
// before the value; a negative width is the '-' flag, a negative
// precision none at all.
TEST(PrintConversions, CountsFromTheArguments) {
  for (const std::int16_t count : {0, 1, 5, -5, 12, -12}) {
    const int c = count;
    EXPECT_EQ(ours("[%*d]", count, std::int16_t{42}), host("[%*hd]", c, 42));
    EXPECT_EQ(ours("[%.*d]", count, std::int16_t{42}), host("[%.*hd]", c, 42));
    EXPECT_EQ(ours("[%*.*f]", count, count, 3.25), host("[%*.*f]", c, c, 3.25));
    EXPECT_EQ(ours("[%-*.*s]", count, count, "a text"), host("[%-*.*s]", c, c, "a text"));
    EXPECT_EQ(ours("[%0*.*e]", count, count, -3.25), host("[%0*.*e]", c, c, -3.25));
  }
  EXPECT_EQ(ours("[%*d]", 70000, std::int16_t{1}), ours("[%*d]", 4464, std::int16_t{1}));
  // A precision from an argument is held to 99, the most a format may
  // write, for every conversion alike (glibc takes any).
  const std::string text(150, 't');
  EXPECT_EQ(ours("%.*d", 120, 7), host("%.99d", 7));
  EXPECT_EQ(ours("%.*s", 120, text.c_str()), host("%.99s", text.c_str()));
  EXPECT_EQ(ours("%.*f|%.*e", 120, 0.5, 120, 0.5), host("%.99f|%.99e", 0.5, 0.5));
}

TEST(PrintConversions, CountWritten) {
  std::int16_t before = -1, after = -1;
  std::int32_t wide = -1;
  EXPECT_EQ(ours("ab%n%5d%%%ln|%s%hn", &before, std::int16_t{7}, &wide, "xyz", &after),
            "ab    7%|xyz");
  EXPECT_EQ(before, 2);
  EXPECT_EQ(wide, 8);
  EXPECT_EQ(after, 12);
}

// The platform showed a data pointer as its 16-bit offset, in 4 hex
// digits: the host's pointer shows its low 16 bits so.
TEST(PrintConversions, Pointers) {
  const char text[8] = "abcdefg";
  const auto low = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(text) & 0xffff);
  EXPECT_EQ(ours("%p", text), host("%04X", low));
  EXPECT_EQ(ours("[%-6p]", text + 1), host("[%04X  ]", (low + 1) & 0xffff));
  EXPECT_EQ(ours("[%6p]", nullptr), "[  0000]");
}

}  // namespace
