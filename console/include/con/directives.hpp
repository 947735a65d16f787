// The directives of formatted output and input, one entry a conversion
// letter: what each takes in printf (its value, its flags, lengths and
// counts, the message that refuses another value) and what it reads and
// stores in scanf. The format parsers, the checks of values and targets
// and their messages read this one table; a conversion is added here.
#pragma once

#include <array>
#include <cstdint>

namespace con::detail {

// What an output directive converts. %i is %d, and h changes nothing:
// the platform's short is its int. star is a width or a precision given
// as '*', taken from an argument of its own.
enum class print_conversion : std::uint8_t { none, d, u, o, x, X, c, s, f, e, E, g, G, p, n, star };

// The flags of an output directive, and l: one byte.
inline constexpr std::uint8_t left_flag = 1;       // '-': blanks go on the right
inline constexpr std::uint8_t plus_flag = 2;       // '+': a sign on every signed value
inline constexpr std::uint8_t space_flag = 4;      // ' ': a blank where no sign is
inline constexpr std::uint8_t alternate_flag = 8;  // '#'
inline constexpr std::uint8_t zero_flag = 16;      // '0': zeros to the width, after any sign
inline constexpr std::uint8_t long_flag = 32;      // l: the platform's long, 32 bits

// The lengths a directive takes, as a set.
inline constexpr std::uint8_t h_length = 1;  // the platform's short, which is its int
inline constexpr std::uint8_t l_length = 2;  // its long, or a double

// The class of value an output directive takes.
enum class value_class : std::uint8_t {
  none,
  integer,  // any integer that C passes as an int; with l, as a long too
  character,
  text,     // a char array or pointer
  real,     // a float or a double
  pointer,  // any pointer, a char array, nullptr
  count,    // a pointer to std::int16_t, with l to std::int32_t, stored into
};

// The message that refuses a value of another type: the directive and
// what it takes (print_refusals.hpp names each).
enum class type_message : std::uint8_t {
  none,
  d_takes_an_int,
  i_takes_an_int,
  u_takes_an_unsigned,
  o_takes_an_unsigned,
  x_takes_an_unsigned,
  X_takes_an_unsigned,
  ld_takes_a_long,
  li_takes_a_long,
  lu_takes_an_unsigned_long,
  lo_takes_an_unsigned_long,
  lx_takes_an_unsigned_long,
  lX_takes_an_unsigned_long,
  c_takes_a_char,
  s_takes_a_char_array_or_pointer,
  f_takes_a_float_or_double,
  e_takes_a_float_or_double,
  E_takes_a_float_or_double,
  g_takes_a_float_or_double,
  G_takes_a_float_or_double,
  p_takes_a_pointer,
  n_stores_through_a_pointer_to_int16,
  ln_stores_through_a_pointer_to_int32,
  star_takes_an_int,  // a width or precision as '*'
};

// What an input directive reads, and so what it stores into.
enum class input_item : std::uint8_t {
  none,
  integer,    // a std::int16_t or std::uint16_t; with l 32 bits
  character,  // a char; with a width, that many into a char array
  word,       // a char array
  set,        // a char array, of the characters of %[...]
  real,       // a float; with l a double
  count,      // the characters read so far, as an integer
};

struct directive_rule {
  char letter = 0;
  // Output: none where printf has no such conversion.
  print_conversion output = print_conversion::none;
  value_class takes = value_class::none;
  std::uint8_t flags = 0;    // the flags it takes
  std::uint8_t lengths = 0;  // h_length, l_length
  bool width = false;
  bool precision = false;
  type_message message = type_message::none;       // a value of another type
  type_message long_message = type_message::none;  // the same, with l
  // Input: none where scanf has no such conversion.
  input_item input = input_item::none;
  std::uint8_t base = 10;  // of an integer read; 0: as its prefix says (%i)
  std::uint8_t input_lengths = 0;
};

inline constexpr std::uint8_t every_flag =
    left_flag | plus_flag | space_flag | alternate_flag | zero_flag;
inline constexpr std::uint8_t signed_flags = left_flag | plus_flag | space_flag | zero_flag;

// musl's states[] is one row a length and one column a letter; here a
// length is a set on each letter's row, as C89's lengths are few.
inline constexpr std::array directive_rules = [] {
  using enum print_conversion;
  using m = type_message;
  constexpr std::uint8_t both = h_length | l_length;
  constexpr std::uint8_t text_flags = left_flag | plus_flag | space_flag;
  const auto integer = [](char letter, print_conversion out, std::uint8_t flags, m message,
                          m long_message, std::uint8_t base) {
    return directive_rule{letter,  out,          value_class::integer, flags, both, true, true,
                          message, long_message, input_item::integer,  base,  both};
  };
  const auto real = [](char letter, print_conversion out, m message) {
    return directive_rule{letter, out,     value_class::real, every_flag,       l_length, true,
                          true,   message, message,           input_item::real, 10,       l_length};
  };
  return std::array{
      integer('d', d, signed_flags, m::d_takes_an_int, m::ld_takes_a_long, 10),
      integer('i', d, signed_flags, m::i_takes_an_int, m::li_takes_a_long, 0),
      integer('u', u, signed_flags, m::u_takes_an_unsigned, m::lu_takes_an_unsigned_long, 10),
      integer('o', o, every_flag, m::o_takes_an_unsigned, m::lo_takes_an_unsigned_long, 8),
      integer('x', x, every_flag, m::x_takes_an_unsigned, m::lx_takes_an_unsigned_long, 16),
      integer('X', X, every_flag, m::X_takes_an_unsigned, m::lX_takes_an_unsigned_long, 16),
      directive_rule{'c', c, value_class::character, text_flags, 0, true, false, m::c_takes_a_char,
                     m::none, input_item::character},
      directive_rule{'s', s, value_class::text, text_flags, 0, true, true,
                     m::s_takes_a_char_array_or_pointer, m::none, input_item::word},
      real('f', f, m::f_takes_a_float_or_double),
      real('e', e, m::e_takes_a_float_or_double),
      real('E', E, m::E_takes_a_float_or_double),
      real('g', g, m::g_takes_a_float_or_double),
      real('G', G, m::G_takes_a_float_or_double),
      directive_rule{'p', p, value_class::pointer, left_flag, 0, true, false, m::p_takes_a_pointer},
      directive_rule{'n', n, value_class::count, 0, both, false, false,
                     m::n_stores_through_a_pointer_to_int16,
                     m::ln_stores_through_a_pointer_to_int32, input_item::count, 10, both},
      directive_rule{.letter = '[', .input = input_item::set},
  };
}();

// The rule of a conversion letter; one whose output and input are none
// where it is no directive at all.
constexpr directive_rule rule_of(char letter) {
  for (const directive_rule& rule : directive_rules)
    if (rule.letter == letter) return rule;
  return {};
}

}  // namespace con::detail
