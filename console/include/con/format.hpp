// Format strings read while the program is compiled.
//
// A format is parsed once, at compile time: an output format into the
// literal pieces between its directives and one small record per directive,
// an input format into its directives and the places where it has white
// space. A directive outside the set below, an argument of the wrong type,
// one too few or too many, or a NUL inside the format (which C would take as
// its end), stops the compile. Nothing is parsed at run time.
//
// Output: %d (the platform's int), %ld (its long), %s (char array or char
// pointer), %c (char), %f (float or double), and %%, which writes one '%'
// (two of them at most between two directives); the '-' flag, a width and
// a precision. A point with no digits after it sets no precision at all.
// Input: %d (through a std::int16_t*), %c (through a char*), %s (into a
// char array), and white space, which skips any amount of white space in
// the input.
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
void too_many_percent_signs_in_one_run_of_text();
void scanf_format_holds_only_directives_and_blanks();

// The same for a value or target that its directive does not take: the
// name says what the directive takes, and the compiler names the type, T.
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
template <class T>
void scanf_d_stores_through_a_pointer_write_ampersand();
template <class T>
void scanf_c_stores_through_a_pointer_write_ampersand();
template <class T>
void scanf_d_takes_a_pointer_to_int16_not_this_type();
template <class T>
void scanf_c_takes_a_pointer_to_char_not_this_type();
template <class T>
void scanf_s_into_a_char_pointer_has_no_bound_give_the_array();
template <class T>
void scanf_s_takes_the_array_itself_not_its_address();
template <class T>
void scanf_s_takes_a_char_array_not_this_type();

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

template <class T>
inline constexpr bool is_char_array =
    std::is_array_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>;

template <class T>
inline constexpr bool is_char_pointer =
    std::is_pointer_v<T>&& std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>;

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

// Whether an input directive stores into Target, the type of the argument
// as given (a reference to what was named, or a pointer). As in C, %d and
// %c store through a pointer: &num. %s takes the char array itself, whose
// size bounds the word.
template <class Target>
constexpr bool stores_as(conversion kind) {
  using U = std::remove_cvref_t<Target>;
  switch (kind) {
    case conversion::d: return std::is_same_v<U, std::int16_t*>;
    case conversion::c: return std::is_same_v<U, char*>;
    case conversion::s:
      return std::is_lvalue_reference_v<Target> &&
             std::is_array_v<std::remove_reference_t<Target>> &&
             std::is_same_v<std::remove_extent_t<std::remove_reference_t<Target>>, char>;
    default: return false;
  }
}

template <class Target>
constexpr void check_scan(conversion kind) {
  using U = std::remove_cvref_t<Target>;
  using T = std::remove_reference_t<Target>;  // as the compiler names it
  if (stores_as<Target>(kind)) return;
  if (kind == conversion::d) {
    if (std::is_same_v<U, std::int16_t>) scanf_d_stores_through_a_pointer_write_ampersand<T>();
    scanf_d_takes_a_pointer_to_int16_not_this_type<T>();
  }
  if (kind == conversion::c) {
    if (std::is_same_v<U, char>) scanf_c_stores_through_a_pointer_write_ampersand<T>();
    scanf_c_takes_a_pointer_to_char_not_this_type<T>();
  }
  if (kind == conversion::s) {
    if (is_char_pointer<U>) scanf_s_into_a_char_pointer_has_no_bound_give_the_array<T>();
    if (std::is_pointer_v<U> && is_char_array<std::remove_pointer_t<U>>)
      scanf_s_takes_the_array_itself_not_its_address<T>();
    scanf_s_takes_a_char_array_not_this_type<T>();
  }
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

// An input format checked against the types of its targets. What is left
// for run time is where the format has white space: before which targets,
// and after the last.
template <class... Targets>
struct scan_format {
  static constexpr std::size_t count = sizeof...(Targets);

  template <std::size_t N>
  consteval scan_format(const char (&text)[N]) {
    std::size_t next = 0;
    bool blank = false;
    for (std::size_t i = 0; i < N - 1; ++i) {
      if (text[i] == '\0') format_holds_a_nul();
      if (is_format_space(text[i])) {
        blank = true;
        continue;
      }
      // Text to match, "%%" among it, would be a way to fail halfway
      // through a call that the programs never need.
      if (text[i] != '%' || text[i + 1] == '%') scanf_format_holds_only_directives_and_blanks();
      if (next == count) too_few_arguments_for_format();
      conversion kind = conversion::none;
      switch (text[++i]) {
        case 'd': kind = conversion::d; break;
        case 's': kind = conversion::s; break;
        case 'c': kind = conversion::c; break;
        default: unsupported_directive();
      }
      std::size_t at = 0;  // the check of the target's own type
      ((at++ == next ? check_scan<Targets>(kind) : void()), ...);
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
