// Output formats read while the program is compiled: see format.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "directives.hpp"
#include "format.hpp"
#include "print_refusals.hpp"

namespace con::detail {

// The flags of a directive (directives.hpp), l, and its counts from the
// arguments share one byte, so that a directive is as small as the
// programs' own directives need, and a format stays in the compiler's
// registers and constants. Which of a directive's counts come from the
// arguments, as '*'; for a star itself, which of the two it gives.
inline constexpr std::uint8_t width_from_argument = 64;
inline constexpr std::uint8_t precision_from_argument = 128;

struct directive {
  print_conversion kind = print_conversion::none;
  std::uint8_t flags = 0;
  std::uint16_t width = 0;  // minimum field width
  std::int8_t precision = no_precision;

  CON_INLINE_WHEN_OPTIMISING constexpr bool left() const { return (flags & left_flag) != 0; }
  CON_INLINE_WHEN_OPTIMISING constexpr bool is_long() const { return (flags & long_flag) != 0; }
};

// The text between two directives, written as it stands but for each "%%",
// which writes one '%'. A record of two words, so that the compiler still
// keeps a whole format in registers and constants.
struct literal {
  const char* text = nullptr;
  std::uint32_t size = 0;           // the bytes written, each "%%" counted once
  std::uint32_t percent_signs = 0;  // the "%%" in it
  CON_INLINE_WHEN_OPTIMISING constexpr std::size_t source() const { return size + percent_signs; }
};

// The integer types that C passes as an int: on the platform each is 16
// bits or fewer. The host's own int and unsigned are among them, as the
// type of a literal and of the arithmetic on the others.
template <class T>
constexpr bool passes_as_int() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_enum_v<U>) {
    return passes_as_int<std::underlying_type_t<U>>();
  } else {
    return std::is_same_v<U, bool> || std::is_same_v<U, char> || std::is_same_v<U, signed char> ||
           std::is_same_v<U, unsigned char> || std::is_same_v<U, short> ||
           std::is_same_v<U, unsigned short> || std::is_same_v<U, int> ||
           std::is_same_v<U, unsigned>;
  }
}

// The types wider than the platform's int that a directive with l takes:
// the platform's long, 32 bits, is std::int32_t, which is the host's int
// or long; both are taken, and their unsigned forms. A directive with l
// takes every integer that passes as an int as well, widened as C widens
// it.
template <class T>
constexpr bool passes_as_long() {
  using U = std::remove_cv_t<T>;
  return std::is_same_v<U, int> || std::is_same_v<U, unsigned> || std::is_same_v<U, long> ||
         std::is_same_v<U, unsigned long>;
}

// Whether d takes an integer value as the platform's long, 32 bits, or as
// its int, 16. A type that one of them alone takes looks at no directive.
template <class T>
CON_INLINE_WHEN_OPTIMISING constexpr bool as_long(const directive& d) {
  if constexpr (!passes_as_int<T>()) return true;
  return d.is_long();
}

template <class T>
constexpr bool is_real =
    std::is_same_v<std::remove_cv_t<T>, float> || std::is_same_v<std::remove_cv_t<T>, double>;

// The class of value that a conversion takes, from its rule. A star takes
// an int, as a character does.
constexpr value_class class_of(print_conversion kind) {
  if (kind == print_conversion::star) return value_class::character;
  for (const directive_rule& rule : directive_rules)
    if (rule.output == kind) return rule.takes;
  return value_class::none;
}

// Whether an output directive takes a value of type T. Each integer is
// printed in its directive's type (see print.hpp).
template <class T>
constexpr bool prints_as(const directive& dir) {
  using U = std::remove_cv_t<T>;
  using enum value_class;
  switch (class_of(dir.kind)) {
    case integer: return passes_as_int<U>() || (dir.is_long() && passes_as_long<U>());
    case character: return passes_as_int<U>();
    case text: return is_char_array<U> || is_char_pointer<U>;
    case real: return is_real<U>;
    case pointer:
      return std::is_pointer_v<U> || std::is_array_v<U> || std::is_same_v<U, std::nullptr_t>;
    case count:
      return dir.is_long() ? std::is_same_v<U, std::int32_t*> : std::is_same_v<U, std::int16_t*>;
    case none: break;
  }
  return false;
}

// Stops the compile where d does not take T, with the message of its
// rule, which names the directive, and T.
template <class T>
constexpr void check_print(const directive& d, char letter, int place, refusal& r) {
  if (prints_as<T>(d)) return;
  if (d.kind == print_conversion::star)
    return refuse_type<T>(type_message::star_takes_an_int, r, '*', place);
  const directive_rule rule = rule_of(letter);
  refuse_type<T>(d.is_long() ? rule.long_message : rule.message, r, letter, place);
}

// A count of a format, its width or precision: digits up to limit, past
// which the directive is refused.
consteval int read_print_count(const char* text, std::size_t& i, int limit, bool& over) {
  int value = 0;
  while (is_format_digit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > limit) over = true, value = limit;
  }
  return value;
}

// Reads the output directive that starts just after a '%' at text[i], the
// place-th of its format; leaves i after it. What C leaves undefined is
// refused, as the letter's rule says: '#' but on o, x, X and the reals,
// '0' on c, s and p, a precision on c and p, a sign flag on p, anything
// at all on n.
consteval directive read_output_directive(const char* text, std::size_t& i, int place, refusal& r) {
  directive dir;
  for (;; ++i) {
    const char flag = text[i];
    if (flag == '-')
      dir.flags |= left_flag;
    else if (flag == '+')
      dir.flags |= plus_flag;
    else if (flag == ' ')
      dir.flags |= space_flag;
    else if (flag == '#')
      dir.flags |= alternate_flag;
    else if (flag == '0')
      dir.flags |= zero_flag;
    else
      break;
  }
  bool width_over = false, precision_over = false;
  if (text[i] == '*') {
    dir.flags |= width_from_argument, ++i;
  } else {
    dir.width = static_cast<std::uint16_t>(read_print_count(text, i, max_width, width_over));
  }
  if (text[i] == '.') {  // a point with no digits sets no precision
    ++i;
    if (text[i] == '*') {
      dir.flags |= precision_from_argument, ++i;
    } else if (is_format_digit(text[i])) {
      dir.precision =
          static_cast<std::int8_t>(read_print_count(text, i, max_precision, precision_over));
    }
  }
  char length = 0;
  if (text[i] == 'h' || text[i] == 'l' || text[i] == 'L') length = text[i++];
  const char letter = text[i];
  if (letter == '\0')
    return refuse_print(print_fault::ends_in_a_lone_percent_sign, '%', place, r), dir;
  ++i;
  const directive_rule rule = rule_of(letter);
  dir.kind = rule.output;
  if (letter == '%')
    return refuse_print(print_fault::percent_sign_takes_nothing_between, '%', place, r), dir;
  if (letter == length)
    return refuse_print(print_fault::length_not_taken, letter, place, r), dir;  // hh, ll
  if (dir.kind == print_conversion::none)
    return refuse_print(print_fault::no_such_conversion, letter, place, r), dir;
  if (length == 'L') return refuse_print(print_fault::long_double_refused, letter, place, r), dir;
  const bool counts = dir.width != 0 || dir.precision != no_precision ||
                      (dir.flags & (width_from_argument | precision_from_argument));
  if (!rule.width && (dir.flags != 0 || counts))
    return refuse_print(print_fault::n_takes_nothing_between, letter, place, r), dir;
  if ((length == 'h' && !(rule.lengths & h_length)) ||
      (length == 'l' && !(rule.lengths & l_length)))
    return refuse_print(print_fault::length_not_taken, letter, place, r), dir;
  if (dir.flags & every_flag & ~rule.flags)
    return refuse_print(print_fault::flag_not_taken, letter, place, r), dir;
  if ((dir.precision != no_precision || (dir.flags & precision_from_argument)) && !rule.precision)
    return refuse_print(print_fault::precision_not_taken, letter, place, r), dir;
  if (width_over) return refuse_print(print_fault::width_over_9999, letter, place, r), dir;
  if (precision_over) return refuse_print(print_fault::precision_over_99, letter, place, r), dir;
  if (length == 'l') dir.flags |= long_flag;
  return dir;
}

}  // namespace con::detail

namespace con {

// An output format checked against the types of its arguments. A '*' takes
// an argument of its own, before the directive's value: it is a directive
// of its own here too, with an empty run of text after it.
template <class... Args>
struct print_format {
  static constexpr std::size_t count = sizeof...(Args);

  // A format held in a variable, a char pointer, cannot be read while
  // compiling: the message says so. (Taken by reference, so that the
  // pointer itself is never read; a literal, an array, binds to the
  // constructor below, the more specialised.)
  template <class Pointer>
  requires std::is_same_v < std::remove_cv_t<Pointer>,
  const char* > ||
      std::is_same_v<std::remove_cv_t<Pointer>, char*> consteval print_format(const Pointer&) {
    detail::refusal refused;
    detail::refuse_format(refused, detail::format_fault::printf_variable);
    keep(refused);
  }

  template <std::size_t N>
  consteval print_format(const char (&text)[N]) {
    detail::refusal refused;  // the first fault: the read stops at it
    read(text, N - 1, refused);
    keep(refused);
  }

#if !defined(__clang__)
  // Null but in a refused format; first, as g++ writes them first (see
  // refusal). clang++ has no use for them, and its optimiser then folds
  // a call's format as well as without them.
  const char* fault = nullptr;
  void (*type)() = nullptr;
  char directive_letter = 0;
  std::uint16_t place = 0;
#endif
  std::array<detail::literal, count + 1> literals{};
  std::array<detail::directive, count> directives{};

 private:
  consteval void read(const char* text, std::size_t size, detail::refusal& refused) {
    std::size_t next = 0;
    std::size_t start = 0;          // of the run of text before the next directive
    std::size_t percent_signs = 0;  // the "%%" in it
    std::size_t i = 0;
    int at = 0;  // the directive's place
    while (i < size) {
      if (text[i] == '\0') return detail::refuse_format(refused, detail::format_fault::holds_a_nul);
      if (text[i] != '%') {
        ++i;
        continue;
      }
      if (text[i + 1] == '%') {
        i += 2;
        ++percent_signs;
        continue;
      }
      if (!end_run(next, text + start, i - start, percent_signs, refused)) return;
      ++i;
      detail::directive d;  // assigned, not initialised: clang 14 would fold the call alone
      d = detail::read_output_directive(text, i, ++at, refused);
      if (refused.fault) return;
      for (const std::uint8_t star :
           {detail::width_from_argument, detail::precision_from_argument}) {
        if ((d.flags & star) == 0) continue;
        const detail::directive width{.kind = detail::print_conversion::star, .flags = star};
        if (!take(next, width, '*', at, refused) || !end_run(++next, text + i, 0, 0, refused))
          return;
      }
      if (!take(next++, d, text[i - 1], at, refused)) return;
      start = i, percent_signs = 0;
    }
    if (next != count) return detail::refuse_format(refused, detail::format_fault::too_many);
    end_run(count, text + start, size - start, percent_signs, refused);
  }

  consteval void keep([[maybe_unused]] const detail::refusal& r) {
#if !defined(__clang__)
    fault = r.fault, type = r.type, directive_letter = r.directive, place = r.place;
#endif
  }

  // The directive of argument at, checked against the argument's type;
  // letter is its conversion as written and place its place, for the
  // messages. False where the format is refused.
  consteval bool take(std::size_t at, const detail::directive& d, [[maybe_unused]] char letter,
                      [[maybe_unused]] int place, detail::refusal& refused) {
    if (at >= count) return detail::refuse_format(refused, detail::format_fault::too_few), false;
    directives[at] = d;
    std::size_t each = 0;
    ((each++ == at ? detail::check_print<Args>(d, letter, place, refused) : void()), ...);
    return refused.fault == nullptr;
  }
  consteval bool end_run(std::size_t at, const char* text, std::size_t size,
                         std::size_t percent_signs, detail::refusal& refused) {
    if (at > count) return detail::refuse_format(refused, detail::format_fault::too_few), false;
    literals[at] = {text, static_cast<std::uint32_t>(size - percent_signs),
                    static_cast<std::uint32_t>(percent_signs)};
    return true;
  }
};

}  // namespace con

namespace con::detail {
using con::print_format;
}  // namespace con::detail
