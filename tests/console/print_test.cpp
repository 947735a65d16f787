// Formatted output: each directive, its flag, width and precision.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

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
