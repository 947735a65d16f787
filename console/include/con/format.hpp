// Format strings read while the program is compiled.
//
// A format is parsed once, at compile time: an output format into the
// literal pieces between its directives and one small record per directive,
// an input format into its directives and the places where it has white
// space. A directive outside the set below, an argument of the wrong type,
// one too few or too many, or a NUL inside the format (which C would take as
// its end), stops the compile. Nothing is parsed at run time.
//
// Output: %d (std::int16_t), %ld (std::int32_t), %s (char array or char
// pointer), %c (char), %f (float or double); the '-' flag, a width and a
// precision. A point with no digits after it sets no precision at all.
// Input: %d (std::int16_t), %s (char array), %c (char), and white space,
// which skips any amount of white space in the input.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace con::detail {

// Called only while a format is checked; being neither constexpr nor defined,
// each turns a bad format into a compile error that names the fault.
void unsupported_directive();
void argument_does_not_match_directive();
void too_few_arguments_for_format();
void too_many_arguments_for_format();
void unsupported_target_type();
void format_holds_a_nul();

// The directives, in output and input alike.
enum class conversion : std::uint8_t { none, d, ld, s, c, f };

inline constexpr int no_precision = -1;
inline constexpr int max_width = 9999;
inline constexpr int max_precision = 99;

struct directive {
  conversion kind = conversion::none;
  bool left = false;        // '-': blanks go on the right
  std::uint16_t width = 0;  // minimum field width
  std::int8_t precision = no_precision;
};

struct literal {
  const char* text = nullptr;
  std::size_t size = 0;
};

template <class T>
inline constexpr bool is_char_array =
    std::is_array_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>;

template <class T>
inline constexpr bool is_char_pointer =
    std::is_pointer_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;

// The one output directive that takes a value of type T.
template <class T>
consteval conversion output_conversion() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::int16_t>) return conversion::d;
  if constexpr (std::is_same_v<U, std::int32_t>) return conversion::ld;
  if constexpr (std::is_same_v<U, char>) return conversion::c;
  if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) return conversion::f;
  if constexpr (is_char_array<U> || is_char_pointer<U>) return conversion::s;
  return conversion::none;
}

// The one input directive that stores into a target of type T.
template <class T>
consteval conversion input_conversion() {
  if constexpr (std::is_same_v<T, std::int16_t>) return conversion::d;
  if constexpr (std::is_same_v<T, char>) return conversion::c;
  if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>)
    return conversion::s;
  unsupported_target_type();
  return conversion::none;
}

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

// Reads the output directive that starts just after a '%' at text[i];
// leaves i after it.
consteval directive read_output_directive(const char* text, std::size_t& i) {
  directive d;
  while (text[i] == '-') d.left = true, ++i;
  if (text[i] == '0') unsupported_directive();  // the 0 flag
  d.width = static_cast<std::uint16_t>(read_count(text, i, max_width));
  if (text[i] == '.') {
    ++i;
    if (is_format_digit(text[i]))
      d.precision = static_cast<std::int8_t>(read_count(text, i, max_precision));
  }
  const bool is_long = text[i] == 'l';
  if (is_long) ++i;
  switch (text[i++]) {
    case 'd': d.kind = is_long ? conversion::ld : conversion::d; break;
    case 's': d.kind = conversion::s; break;
    case 'c': d.kind = conversion::c; break;
    case 'f': d.kind = conversion::f; break;
    default: unsupported_directive();
  }
  if (is_long && d.kind != conversion::ld) unsupported_directive();
  const bool takes_precision = d.kind == conversion::s || d.kind == conversion::f;
  if (d.precision != no_precision && !takes_precision) unsupported_directive();
  return d;
}

// An output format checked against the types of its arguments.
template <class... Args>
struct print_format {
  static constexpr std::size_t count = sizeof...(Args);

  template <std::size_t N>
  consteval print_format(const char (&text)[N]) {
    constexpr conversion expected[] = {output_conversion<Args>()..., conversion::none};
    std::size_t next = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < N - 1) {
      if (text[i] == '\0') format_holds_a_nul();
      if (text[i] != '%') {
        ++i;
        continue;
      }
      if (next == count) too_few_arguments_for_format();
      literals[next] = {text + start, i - start};
      ++i;
      directives[next] = read_output_directive(text, i);
      if (directives[next].kind != expected[next]) argument_does_not_match_directive();
      ++next;
      start = i;
    }
    if (next != count) too_many_arguments_for_format();
    literals[count] = {text + start, N - 1 - start};
  }

  std::array<literal, count + 1> literals{};
  std::array<directive, count> directives{};
};

// An input format checked against the types of its targets. What is left
// for run time is where the format has white space: before which targets,
// and after the last.
template <class... Targets>
struct scan_format {
  static constexpr std::size_t count = sizeof...(Targets);

  template <std::size_t N>
  consteval scan_format(const char (&text)[N]) {
    constexpr conversion expected[] = {input_conversion<Targets>()..., conversion::none};
    std::size_t next = 0;
    bool blank = false;
    for (std::size_t i = 0; i < N - 1; ++i) {
      if (text[i] == '\0') format_holds_a_nul();
      if (is_format_space(text[i])) {
        blank = true;
        continue;
      }
      if (text[i] != '%') unsupported_directive();
      if (next == count) too_few_arguments_for_format();
      conversion kind = conversion::none;
      switch (text[++i]) {
        case 'd': kind = conversion::d; break;
        case 's': kind = conversion::s; break;
        case 'c': kind = conversion::c; break;
        default: unsupported_directive();
      }
      if (kind != expected[next]) argument_does_not_match_directive();
      space_before[next++] = blank;
      blank = false;
    }
    if (next != count) too_many_arguments_for_format();
    space_after = blank;
  }

  std::array<bool, count> space_before{};
  bool space_after = false;
};

}  // namespace con::detail
