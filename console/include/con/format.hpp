// What the formats of output and input share, read while the program is
// compiled: their faults, their counts and the types of char text. The
// directives themselves are in directives.hpp, output formats in
// print_format.hpp, input formats in scan_format.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace con {
// What g++ writes of a refused type: its name, and why it is refused. (In
// con, as the formats are, so that the message is short.)
template <class T, class Why = void>
void this_type() {}
}  // namespace con

namespace con::detail {

// A format's first fault, found as it is read; the read stops there.
//
// g++ names the fault at the learner's own line: a format that holds one
// is no constant, as its fault points at a variable of the check's own,
// since ended, named after the fault, and g++ writes the whole value out,
// this first. clang++ would name the variable alone, in a note, so there
// the fault is a call of a function named after it, neither constexpr nor
// defined, which clang++ names with its template arguments (the directive,
// its place, the value's type) in its first note. CON_REFUSE(record,
// name, call, type, directive, place) is the one or the other.
struct refusal {
  const char* fault = nullptr;
  void (*type)() = nullptr;  // &this_type<T>, where a value's type is refused
  char directive = 0;        // its conversion letter as written
  std::uint16_t place = 0;   // among the format's directives, 1 for the first
};

#if defined(__clang__)
#define CON_REFUSE(record, name, call, ...) ((void)(record), call)
#define CON_REFUSE_TYPE(record, name, ...) \
  do {                                     \
    (void)(record);                        \
    return name<__VA_ARGS__>();            \
  } while (false)
#else
#define CON_REFUSE(record, name, call, ...) \
  do {                                      \
    const char name = 0;                    \
    record = refusal{&name, __VA_ARGS__};   \
  } while (false)
#define CON_REFUSE_TYPE(record, name, ...)                  \
  do {                                                      \
    const char name = 0;                                    \
    record = refusal{&name, &this_type<__VA_ARGS__>, 0, 0}; \
    return;                                                 \
  } while (false)
#endif
// CON_REFUSE_TYPE(record, name, T[, why]) is the same for a refused type
// T (and why it is, where the message says), and ends the check.

// The faults of the counts and arguments, which both formats share; under
// clang++ these functions are the messages.
void unsupported_directive();
void too_few_arguments_for_format();
void too_many_arguments_for_format();
void format_holds_a_nul();
// A format that the compiler cannot read, not being a string literal.
void printf_format_is_a_variable_give_a_string_literal();
void scanf_format_must_be_a_string_literal();
enum class format_fault : std::uint8_t {
  too_few,
  too_many,
  holds_a_nul,
  count_too_large,
  printf_variable,
  scanf_variable,
};

consteval void refuse_format(refusal& r, format_fault fault) {
  switch (fault) {
    case format_fault::too_few:
      CON_REFUSE(r, too_few_arguments_for_format, too_few_arguments_for_format(), nullptr);
      break;
    case format_fault::too_many:
      CON_REFUSE(r, too_many_arguments_for_format, too_many_arguments_for_format(), nullptr);
      break;
    case format_fault::holds_a_nul:
      CON_REFUSE(r, format_holds_a_nul, format_holds_a_nul(), nullptr);
      break;
    case format_fault::count_too_large:
      CON_REFUSE(r, unsupported_directive, unsupported_directive(), nullptr);
      break;
    case format_fault::printf_variable:
      CON_REFUSE(r, printf_format_is_a_variable_give_a_string_literal,
                 printf_format_is_a_variable_give_a_string_literal(), nullptr);
      break;
    case format_fault::scanf_variable:
      CON_REFUSE(r, scanf_format_must_be_a_string_literal, scanf_format_must_be_a_string_literal(),
                 nullptr);
      break;
  }
}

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

consteval int read_count(const char* text, std::size_t& i, int limit, refusal& r) {
  int value = 0;
  while (is_format_digit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > limit) return refuse_format(r, format_fault::count_too_large), limit;
  }
  return value;
}

}  // namespace con::detail
