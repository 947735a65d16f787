// Output formats read while the program is compiled: see format.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "format.hpp"

namespace con::detail {

void too_many_percent_signs_in_one_run_of_text();

// A value that its directive does not take: the name says what the
// directive takes, and the compiler names the type, T.
template <class T>
void printf_d_takes_an_int_not_this_type();
template <class T>
void printf_ld_takes_a_long_not_this_type();
template <class T>
void printf_s_takes_a_char_array_or_pointer_not_this_type();
template <class T>
void printf_c_takes_a_char_not_this_type();
template <class T>
void printf_f_takes_a_float_or_double_not_this_type();

struct directive {
  conversion kind = conversion::none;
  bool left = false;        // '-': blanks go on the right
  std::uint16_t width = 0;  // minimum field width
  std::int8_t precision = no_precision;
};

// The text between two directives, written as it stands but for each "%%",
// which writes one '%': the text is written in parts, each part but the
// last ending at the first '%' of a "%%", the next starting after its
// second. A record as small as one without parts, so that the compiler
// still keeps a whole format in registers and constants.
inline constexpr std::size_t max_percent_signs = 2;  // "%%" in one run of text
struct literal {
  const char* text = nullptr;
  std::uint32_t size = 0;                               // the bytes written, each "%%" counted once
  std::array<std::uint16_t, max_percent_signs> part{};  // those that end at a "%%"; 0 for none
};

// Whether an output directive takes a value of type T. %d takes the
// platform's int, std::int16_t, and a host int (a literal, an int
// expression); %ld the platform's long and a host long; %c a char, and an
// int, in which C passes a character. Each is printed in its directive's
// type (see print.hpp). A host int is std::int32_t, the platform's long,
// too; each other type has one directive only, so that only an int's
// directive is looked at where a call is not worked out while compiling.
template <class T>
constexpr bool prints_as(conversion kind) {
  using U = std::remove_cv_t<T>;
  switch (kind) {
    case conversion::d: return std::is_same_v<U, std::int16_t> || std::is_same_v<U, int>;
    case conversion::ld: return std::is_same_v<U, std::int32_t> || std::is_same_v<U, long>;
    case conversion::c: return std::is_same_v<U, char> || std::is_same_v<U, int>;
    case conversion::f: return std::is_same_v<U, float> || std::is_same_v<U, double>;
    case conversion::s: return is_char_array<U> || is_char_pointer<U>;
    case conversion::none: break;
  }
  return false;
}

template <class T>
constexpr void check_print(conversion kind) {
  if (prints_as<T>(kind)) return;
  switch (kind) {
    case conversion::d: printf_d_takes_an_int_not_this_type<T>(); break;
    case conversion::ld: printf_ld_takes_a_long_not_this_type<T>(); break;
    case conversion::s: printf_s_takes_a_char_array_or_pointer_not_this_type<T>(); break;
    case conversion::c: printf_c_takes_a_char_not_this_type<T>(); break;
    case conversion::f: printf_f_takes_a_float_or_double_not_this_type<T>(); break;
    case conversion::none: break;
  }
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
    std::size_t next = 0;
    std::size_t start = 0;       // of the run of text before the next directive
    std::size_t part_start = 0;  // of the part of it after its last "%%"
    std::size_t i = 0;
    while (i < N - 1) {
      if (text[i] == '\0') format_holds_a_nul();
      if (text[i] != '%') {
        ++i;
        continue;
      }
      if (text[i + 1] == '%') {
        add_part(next, i + 1 - part_start);
        i += 2;
        part_start = i;
        continue;
      }
      if (next == count) too_few_arguments_for_format();
      end_run(next, text + start, i - start);
      ++i;
      directives[next] = read_output_directive(text, i);
      std::size_t at = 0;  // the check of the argument's own type
      ((at++ == next ? check_print<Args>(directives[next].kind) : void()), ...);
      ++next;
      start = part_start = i;
    }
    if (next != count) too_many_arguments_for_format();
    end_run(count, text + start, N - 1 - start);
  }

  std::array<literal, count + 1> literals{};
  std::array<directive, count> directives{};

 private:
  consteval void add_part(std::size_t at, std::size_t size) {
    literal& run = literals[at];
    std::size_t parts = 0;
    while (parts < max_percent_signs && run.part[parts] != 0) ++parts;
    if (parts == max_percent_signs || size > UINT16_MAX)
      too_many_percent_signs_in_one_run_of_text();
    run.part[parts] = static_cast<std::uint16_t>(size);
  }
  consteval void end_run(std::size_t at, const char* text, std::size_t size) {
    literal& run = literals[at];
    std::size_t percent_signs = 0;
    for (const std::uint16_t part : run.part) percent_signs += part != 0;
    if (size - percent_signs > UINT32_MAX) too_many_percent_signs_in_one_run_of_text();
    run.text = text;
    run.size = static_cast<std::uint32_t>(size - percent_signs);
  }
};

}  // namespace con::detail
