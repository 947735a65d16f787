// Formatted output: each directive, its flag, width and precision.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

// g++ 12 at -O2 clones the helper below for the many calls that share one
// format type, knows a format's text there but not the size of its runs,
// and warns of the copies for runs of 8 bytes and more, a path that no
// call of such a format takes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif

namespace {

template <class... Args>
std::string format(con::detail::print_format<std::type_identity_t<Args>...> f,
                   const Args&... args) {
  con::string_output out;
  con::print(out, f, args...);
  return out.text();
}

using i16 = std::int16_t;
using i32 = std::int32_t;

TEST(Print, Integers) {
  EXPECT_EQ(format("%d", i16{12345}), "12345");
  EXPECT_EQ(format("%d", i16{0}), "0");
  EXPECT_EQ(format("%d", i16{-32768}), "-32768");
  EXPECT_EQ(format("%d", i16{32767}), "32767");
  EXPECT_EQ(format("%4d|", i16{7}), "   7|");
  EXPECT_EQ(format("%-4d|", i16{7}), "7   |");
  EXPECT_EQ(format("%-6d|", i16{-1}), "-1    |");
  EXPECT_EQ(format("%2d", i16{-25536}), "-25536");  // longer than its field: whole
  EXPECT_EQ(format("%ld", i32{89101}), "89101");
  EXPECT_EQ(format("%ld", i32{INT32_MIN}), "-2147483648");
  EXPECT_EQ(format("%ld", i32{INT32_MAX}), "2147483647");
  EXPECT_EQ(format("%12ld|", i32{-1}), "          -1|");
}

TEST(Print, Strings) {
  const char name[20] = "Ko Ko";
  EXPECT_EQ(format("%s", name), "Ko Ko");
  EXPECT_EQ(format("%5s:", "Ko"), "   Ko:");
  EXPECT_EQ(format("%5s:", "Orlun"), "Orlun:");
  EXPECT_EQ(format("%3s:", "Orlun"), "Orlun:");  // never cut by the width
  EXPECT_EQ(format("%-20s|", "ORLUN"), "ORLUN               |");
  EXPECT_EQ(format("%-10.s|", "yellow"), "yellow    |");  // bare point: no precision
  EXPECT_EQ(format("%.s|", "red"), "red|");
  EXPECT_EQ(format("%.0s|", "red"), "|");
  EXPECT_EQ(format("%.2s|", "red"), "re|");
  EXPECT_EQ(format("%5.2s|", "red"), "   re|");
  EXPECT_EQ(format("%-6s|", ""), "      |");
  const char* pointer = "prof";
  EXPECT_EQ(format("%-6s|", pointer), "prof  |");
}

TEST(Print, StringWithoutNulStopsAtItsArray) {
  struct {
    char full[4] = {'a', 'b', 'c', 'd'};
    char after[4] = {'X', 'X', 'X', '\0'};
  } row;
  EXPECT_EQ(format("%s", row.full), "abcd");
}

TEST(Print, Characters) {
  EXPECT_EQ(format("sex:%c", 'M'), "sex:M");
  EXPECT_EQ(format("%2c|", 'F'), " F|");
  EXPECT_EQ(format("%-3c|", 's'), "s  |");
  EXPECT_EQ(format("%-3c|", '\0'), std::string("\0  |", 4));  // a NUL is one byte too
  EXPECT_EQ(format("%c", static_cast<char>(-2)), "\xfe");
}

// What a learner writes: an int (a literal, an int expression) for %d, a
// long for %ld, an int for %c. Each is printed in its directive's
// type, a wider value in its low bits, as the platform's 16-bit arithmetic
// would have left it.
TEST(Print, ValuesALearnerWrites) {
  EXPECT_EQ(format("%d", 5), "5");
  EXPECT_EQ(format("%d", -1), "-1");
  EXPECT_EQ(format("%d", 32767), "32767");
  EXPECT_EQ(format("%d", 40000), "-25536");
  EXPECT_EQ(format("%d", 70000), "4464");
  EXPECT_EQ(format("%d", -32769), "32767");
  EXPECT_EQ(format("%d", INT32_MIN), "0");
  EXPECT_EQ(format("%-7d|", i16{100} * 400), "-25536 |");  // an int expression
  EXPECT_EQ(format("%ld", 5L), "5");
  // Beyond 32 bits, where a host long has more (a long long literal made
  // a long, so that the cases read alike on hosts whose long has 32).
  EXPECT_EQ(format("%ld", static_cast<long>(2147483648LL)), "-2147483648");
  EXPECT_EQ(format("%ld", static_cast<long>(4294967303LL)), "7");
  EXPECT_EQ(format("%ld", LONG_MIN), sizeof(long) > 4 ? "0" : "-2147483648");
  EXPECT_EQ(format("%ld", -1L), "-1");
  EXPECT_EQ(format("%c", 65), "A");
  EXPECT_EQ(format("%c", 321), "A");
  EXPECT_EQ(format("%c", 233), "\xe9");  // the char -23, written as the byte 233
  EXPECT_EQ(format("%c", -23), "\xe9");
  EXPECT_EQ(format("%3c|", 'A' + 1), "  B|");
  EXPECT_EQ(format("%d %ld %c", 65, 65, 65), "65 65 A");  // one type, three directives
  EXPECT_EQ(format("%d %ld %c", 65601, 65601, 65601), "65 65601 A");
}

// A call with a text by pointer goes piece by piece, where each directive
// is looked at as the program runs; the values come out the same.
TEST(Print, ValuesALearnerWritesPieceByPiece) {
  const char* pointer = "p";
  EXPECT_EQ(
      format("%s%d %c %ld %d %c", pointer, 40000, 321, static_cast<long>(4294967303LL), 65601, 'C'),
      "p-25536 A 7 65 C");
  EXPECT_EQ(format("%600d|", 70000), std::string(596, ' ') + "4464|");
  EXPECT_EQ(format("%-600c|", 321), "A" + std::string(599, ' ') + "|");
}

// A run of text longer than the smallest buffer, with a "%%" in it.
struct long_format {
  char text[300 + 2 + 300 + 1];
};
constexpr long_format percent_between_long_runs = [] {
  long_format f{};
  for (int i = 0; i < 300; ++i) f.text[i] = 'x', f.text[302 + i] = 'y';
  f.text[300] = f.text[301] = '%';
  return f;
}();

TEST(Print, PercentSigns) {
  EXPECT_EQ(format("%%"), "%");
  EXPECT_EQ(format("100%%"), "100%");
  EXPECT_EQ(format("%d%%", i16{50}), "50%");
  EXPECT_EQ(format("%%%d%%%s%%", i16{5}, "x"), "%5%x%");
  EXPECT_EQ(format("%-4d%%|", 7), "7   %|");
  EXPECT_EQ(format("a%%b%%c%d", 1), "a%b%c1");                          // two in one run
  EXPECT_EQ(format("%s%%%%|", static_cast<const char*>("p")), "p%%|");  // piece by piece
  EXPECT_EQ(format(percent_between_long_runs.text),
            std::string(300, 'x') + "%" + std::string(300, 'y'));
}

TEST(Print, Reals) {
  EXPECT_EQ(format("%f", 67.5f), "67.500000");
  EXPECT_EQ(format("%f", 89.0f), "89.000000");
  EXPECT_EQ(format("%f", 78.6f), "78.599998");  // the float nearest 78.6, widened exactly
  EXPECT_EQ(format("%f", 78.6), "78.600000");
  EXPECT_EQ(format("%5.1f|", 89.5f), " 89.5|");
  EXPECT_EQ(format("%5.1f|", 90.0f), " 90.0|");
  EXPECT_EQ(format("%-8.2f|", -1.5), "-1.50   |");
  EXPECT_EQ(format("%.0f", 0.5), "0");  // ties go to even, as printf rounds
  EXPECT_EQ(format("%.0f", 1.5), "2");
  EXPECT_EQ(format("%.0f", 2.5), "2");
  EXPECT_EQ(format("%.1f", 0.25), "0.2");
  EXPECT_EQ(format("%.1f", 0.35), "0.3");      // 0.35 is held as 0.34999...
  EXPECT_EQ(format("%.f", 1.25), "1.250000");  // bare point: six decimals
  EXPECT_EQ(format("%f", -0.0), "-0.000000");
  EXPECT_EQ(format("%.0f", FLT_MAX), "340282346638528859811704183484516925440");  // every digit
}

TEST(Print, LiteralsAroundDirectives) {
  EXPECT_EQ(format("No.%ld\nname:%s\n", i32{89101}, "Ko Vek"), "No.89101\nname:Ko Vek\n");
  EXPECT_EQ(format("\n%d%d", i16{4}, i16{6}), "\n46");
  EXPECT_EQ(format("no       name"), "no       name");
  EXPECT_EQ(format(""), "");
}

TEST(Print, LineEndsInCrLfMode) {
  con::string_output out(true);
  const char word[] = "a\nb";
  con::print(out, "%s\n%c\n", word, '\n');
  EXPECT_EQ(out.text(), "a\r\nb\r\n\r\n\r\n");
  out.clear();
  con::print(out, "%3c|", '\n');
  EXPECT_EQ(out.text(), "  \r\n|");
}

TEST(Print, OutputLongerThanTheBuffer) {
  con::string_output out;
  const std::string line(1000, 'x');
  con::print(out, "%s|%300s|", line.c_str(), "y");
  EXPECT_EQ(out.text(), line + "|" + std::string(299, ' ') + "y|");
}

// A field wider than the smallest buffer is written piece by piece.
TEST(Print, NumberInAFieldWiderThanTheBuffer) {
  EXPECT_EQ(format("%600d|", i16{-12}), std::string(597, ' ') + "-12|");
  EXPECT_EQ(format("%-600ld|", i32{89101}), "89101" + std::string(595, ' ') + "|");
}

}  // namespace
