// What the formats of output and input share, read while the program is
// compiled: their faults, their counts and the types of char text. The
// directives themselves are in directives.hpp, output formats in
// print_format.hpp, input formats in scan_format.hpp.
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
