// Format strings read while the program is compiled.
//
// A format is parsed once, at compile time: an output format into the
// literal pieces between its directives and one small record per directive,
// an input format into its directives and the places where it has white
// space. A directive outside the set below, an argument of the wrong type,
// one too few or too many, or a NUL inside the format (which C would take as
// its end), stops the compile. Nothing is parsed at run time.
//
// Output: see print_format.hpp, the platform's whole printf: d i u o x X
// c s f e E g G p n %, the flags - + space # 0, a width and a precision,
// either of them '*', and the lengths h and l.
// Input: %d (through a std::int16_t*), %c (through a char*), %s (into a
// char array), and white space, which skips any amount of white space in
// the input.
#pragma once
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace con::detail {

// Called only while a format is checked; being neither constexpr nor defined,
// each turns a bad format into a compile error that names the fault.
void unsupported_directive();
void too_few_arguments_for_format();
void too_many_arguments_for_format();
void format_holds_a_nul();

// The directives, in output and input alike.
enum class conversion : std::uint8_t { none, d, ld, s, c, f };

inline constexpr int no_precision = -1;
inline constexpr int max_width = 9999;
inline constexpr int max_precision = 99;

template <class T>
inline constexpr bool is_char_array =
    std::is_array_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>;

template <class T>
inline constexpr bool is_char_pointer =
    std::is_pointer_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;

consteval bool is_format_digit(char c) {
  return static_cast<unsigned char>(c) - unsigned{'0'} <= 9;
}

consteval bool is_format_space(char c) {
  const auto byte = static_cast<unsigned char>(c);  // the same for either sign of char
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

consteval int read_count(const char* text, std::size_t& i, int limit) {
  int value = 0;
  while (is_format_digit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > limit) unsupported_directive();
  }
  return value;
}

}  // namespace con::detail
