// The messages of a refused output format. Each is called only while a
// format is checked; being neither constexpr nor defined, it stops the
// compile, and the compiler prints its name, which says what is wrong, and
// its template arguments, which name the directive or the value: a
// directive's conversion letter as written and its place among the
// format's directives (1 for the first), or the type of the value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "directives.hpp"

namespace con::detail {

// A value of type T that the directive does not take. Defined, and empty:
// not being constexpr is what stops the compile, and a T local to a
// function (an enumeration in main) leaves no message named and undefined.
template <class T>
void printf_d_takes_an_int_not_this_type() {}
template <class T>
void printf_i_takes_an_int_not_this_type() {}
template <class T>
void printf_u_takes_an_unsigned_not_this_type() {}
template <class T>
void printf_o_takes_an_unsigned_not_this_type() {}
template <class T>
void printf_x_takes_an_unsigned_not_this_type() {}
template <class T>
void printf_X_takes_an_unsigned_not_this_type() {}
template <class T>
void printf_ld_takes_a_long_not_this_type() {}
template <class T>
void printf_li_takes_a_long_not_this_type() {}
template <class T>
void printf_lu_takes_an_unsigned_long_not_this_type() {}
template <class T>
void printf_lo_takes_an_unsigned_long_not_this_type() {}
template <class T>
void printf_lx_takes_an_unsigned_long_not_this_type() {}
template <class T>
void printf_lX_takes_an_unsigned_long_not_this_type() {}
template <class T>
void printf_c_takes_a_char_not_this_type() {}
template <class T>
void printf_s_takes_a_char_array_or_pointer_not_this_type() {}
template <class T>
void printf_f_takes_a_float_or_double_not_this_type() {}
template <class T>
void printf_e_takes_a_float_or_double_not_this_type() {}
template <class T>
void printf_E_takes_a_float_or_double_not_this_type() {}
template <class T>
void printf_g_takes_a_float_or_double_not_this_type() {}
template <class T>
void printf_G_takes_a_float_or_double_not_this_type() {}
template <class T>
void printf_p_takes_a_pointer_not_this_type() {}
template <class T>
void printf_n_stores_through_a_pointer_to_int16_not_this_type() {}
template <class T>
void printf_ln_stores_through_a_pointer_to_int32_not_this_type() {}
template <class T>
void printf_star_takes_an_int_not_this_type() {}

// The message of a directive's rule (directives.hpp) for a value of type T
// that it does not take; a '*' takes an int.
template <class T>
constexpr void refuse_type(type_message message) {
  using enum type_message;
  switch (message) {
    case d_takes_an_int: return printf_d_takes_an_int_not_this_type<T>();
    case i_takes_an_int: return printf_i_takes_an_int_not_this_type<T>();
    case u_takes_an_unsigned: return printf_u_takes_an_unsigned_not_this_type<T>();
    case o_takes_an_unsigned: return printf_o_takes_an_unsigned_not_this_type<T>();
    case x_takes_an_unsigned: return printf_x_takes_an_unsigned_not_this_type<T>();
    case X_takes_an_unsigned: return printf_X_takes_an_unsigned_not_this_type<T>();
    case ld_takes_a_long: return printf_ld_takes_a_long_not_this_type<T>();
    case li_takes_a_long: return printf_li_takes_a_long_not_this_type<T>();
    case lu_takes_an_unsigned_long: return printf_lu_takes_an_unsigned_long_not_this_type<T>();
    case lo_takes_an_unsigned_long: return printf_lo_takes_an_unsigned_long_not_this_type<T>();
    case lx_takes_an_unsigned_long: return printf_lx_takes_an_unsigned_long_not_this_type<T>();
    case lX_takes_an_unsigned_long: return printf_lX_takes_an_unsigned_long_not_this_type<T>();
    case c_takes_a_char: return printf_c_takes_a_char_not_this_type<T>();
    case s_takes_a_char_array_or_pointer:
      return printf_s_takes_a_char_array_or_pointer_not_this_type<T>();
    case f_takes_a_float_or_double: return printf_f_takes_a_float_or_double_not_this_type<T>();
    case e_takes_a_float_or_double: return printf_e_takes_a_float_or_double_not_this_type<T>();
    case E_takes_a_float_or_double: return printf_E_takes_a_float_or_double_not_this_type<T>();
    case g_takes_a_float_or_double: return printf_g_takes_a_float_or_double_not_this_type<T>();
    case G_takes_a_float_or_double: return printf_G_takes_a_float_or_double_not_this_type<T>();
    case p_takes_a_pointer: return printf_p_takes_a_pointer_not_this_type<T>();
    case n_stores_through_a_pointer_to_int16:
      return printf_n_stores_through_a_pointer_to_int16_not_this_type<T>();
    case ln_stores_through_a_pointer_to_int32:
      return printf_ln_stores_through_a_pointer_to_int32_not_this_type<T>();
    case star_takes_an_int: return printf_star_takes_an_int_not_this_type<T>();
    case none: return;
  }
}

// A format that the compiler cannot read, not being a string literal.
// (Constant but for its refusal, so that the constructor that names it is
// one that could be constant, as a compiler wants it.)
void printf_format_refused();
constexpr void printf_format_is_a_variable_give_a_string_literal(bool refused) {
  if (refused) printf_format_refused();
}

// A directive refused for itself.
template <char conversion, int directive_number>
void printf_has_no_such_conversion();
template <char conversion, int directive_number>
void printf_format_ends_in_a_lone_percent_sign();
template <char conversion, int directive_number>
void printf_percent_sign_is_written_as_two_with_nothing_between();
template <char conversion, int directive_number>
void printf_L_refused_the_platforms_long_double_is_not_the_hosts();
template <char conversion, int directive_number>
void printf_length_not_taken_by_this_conversion();
template <char conversion, int directive_number>
void printf_flag_not_taken_by_this_conversion();
template <char conversion, int directive_number>
void printf_precision_not_taken_by_this_conversion();
template <char conversion, int directive_number>
void printf_n_takes_no_flag_width_or_precision();
template <char conversion, int directive_number>
void printf_width_over_9999();
template <char conversion, int directive_number>
void printf_precision_over_99();
// Past the directives that are named by their place, or a letter that is
// not ASCII.
void printf_directive_refused();

enum class print_fault : std::uint8_t {
  no_such_conversion,
  ends_in_a_lone_percent_sign,
  percent_sign_takes_nothing_between,
  long_double_refused,
  length_not_taken,
  flag_not_taken,
  precision_not_taken,
  n_takes_nothing_between,
  width_over_9999,
  precision_over_99,
};

// The places that a message names; a later directive's names none.
inline constexpr int named_places = 16;

// A value known only as the format is read becomes a template argument by
// being looked up in a table of the message for each value it may be:
// message gives the address of its message for a letter and a place.
template <char letter, int... places, class Message>
constexpr std::array<void (*)(), sizeof...(places)> message_row(
    Message message, std::integer_sequence<int, places...>) {
  return {message.template operator()<letter, places + 1>()...};
}

// Stops the compile with the message that message gives for letter at
// place, where the letter is among letters and the place is named, or
// else with a plainer one.
template <char... letters, class Message>
consteval void name_print_fault(char letter, int place, std::integer_sequence<char, letters...>,
                                Message message) {
  constexpr std::array<std::array<void (*)(), named_places>, sizeof...(letters)> table{
      message_row<letters>(message, std::make_integer_sequence<int, named_places>{})...};
  constexpr char listed[] = {letters...};
  for (std::size_t i = 0; i < sizeof...(letters); ++i)
    if (listed[i] == letter && place >= 1 && place <= named_places) return table[i][place - 1]();
  printf_directive_refused();
}

template <char... offsets>
constexpr auto ascii_from_33(std::integer_sequence<char, offsets...>) {
  return std::integer_sequence<char, static_cast<char>(offsets + 33)...>{};
}

template <std::size_t... at>
constexpr auto letters_of_rules(std::index_sequence<at...>) {
  return std::integer_sequence<char, directive_rules[at].letter..., '%'>{};
}

// The letters that a directive may end in, the table's and '%', and those
// that a letter past its flags, counts and length may be, which are the
// printable ASCII.
using directive_letters =
    decltype(letters_of_rules(std::make_index_sequence<directive_rules.size()>{}));
using printable_letters = decltype(ascii_from_33(std::make_integer_sequence<char, 94>{}));

consteval void refuse_print(print_fault fault, char letter, int place) {
  using enum print_fault;
  switch (fault) {
    case no_such_conversion:
      return name_print_fault(letter, place, printable_letters{},
                              []<char c, int n> { return &printf_has_no_such_conversion<c, n>; });
    case ends_in_a_lone_percent_sign:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_format_ends_in_a_lone_percent_sign<c, n>;
      });
    case percent_sign_takes_nothing_between:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_percent_sign_is_written_as_two_with_nothing_between<c, n>;
      });
    case long_double_refused:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_L_refused_the_platforms_long_double_is_not_the_hosts<c, n>;
      });
    case length_not_taken:
      return name_print_fault(letter, place, printable_letters{}, []<char c, int n> {
        return &printf_length_not_taken_by_this_conversion<c, n>;
      });
    case flag_not_taken:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_flag_not_taken_by_this_conversion<c, n>;
      });
    case precision_not_taken:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_precision_not_taken_by_this_conversion<c, n>;
      });
    case n_takes_nothing_between:
      return name_print_fault(letter, place, directive_letters{}, []<char c, int n> {
        return &printf_n_takes_no_flag_width_or_precision<c, n>;
      });
    case width_over_9999:
      return name_print_fault(letter, place, directive_letters{},
                              []<char c, int n> { return &printf_width_over_9999<c, n>; });
    case precision_over_99:
      return name_print_fault(letter, place, directive_letters{},
                              []<char c, int n> { return &printf_precision_over_99<c, n>; });
  }
}

}  // namespace con::detail
