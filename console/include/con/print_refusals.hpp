// The messages of a refused output format (see refusal, in format.hpp):
// each name says what is wrong, and the directive or the value is named
// beside it: a directive's conversion letter as written and its place
// among the format's directives (1 for the first), or the type of the
// value. g++ writes them as the format's first fields; clang++ as the
// name and template arguments of the function called here, which is
// neither constexpr nor defined.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "directives.hpp"
#include "format.hpp"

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
constexpr void refuse_type(type_message message, refusal& r, [[maybe_unused]] char letter,
                           int place) {
  using enum type_message;
  [[maybe_unused]] const auto at = static_cast<std::uint16_t>(place);
  switch (message) {
    case d_takes_an_int:
      CON_REFUSE(r, printf_d_takes_an_int_not_this_type, printf_d_takes_an_int_not_this_type<T>(),
                 &this_type<T>, letter, at);
      break;
    case i_takes_an_int:
      CON_REFUSE(r, printf_i_takes_an_int_not_this_type, printf_i_takes_an_int_not_this_type<T>(),
                 &this_type<T>, letter, at);
      break;
    case u_takes_an_unsigned:
      CON_REFUSE(r, printf_u_takes_an_unsigned_not_this_type,
                 printf_u_takes_an_unsigned_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case o_takes_an_unsigned:
      CON_REFUSE(r, printf_o_takes_an_unsigned_not_this_type,
                 printf_o_takes_an_unsigned_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case x_takes_an_unsigned:
      CON_REFUSE(r, printf_x_takes_an_unsigned_not_this_type,
                 printf_x_takes_an_unsigned_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case X_takes_an_unsigned:
      CON_REFUSE(r, printf_X_takes_an_unsigned_not_this_type,
                 printf_X_takes_an_unsigned_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case ld_takes_a_long:
      CON_REFUSE(r, printf_ld_takes_a_long_not_this_type, printf_ld_takes_a_long_not_this_type<T>(),
                 &this_type<T>, letter, at);
      break;
    case li_takes_a_long:
      CON_REFUSE(r, printf_li_takes_a_long_not_this_type, printf_li_takes_a_long_not_this_type<T>(),
                 &this_type<T>, letter, at);
      break;
    case lu_takes_an_unsigned_long:
      CON_REFUSE(r, printf_lu_takes_an_unsigned_long_not_this_type,
                 printf_lu_takes_an_unsigned_long_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case lo_takes_an_unsigned_long:
      CON_REFUSE(r, printf_lo_takes_an_unsigned_long_not_this_type,
                 printf_lo_takes_an_unsigned_long_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case lx_takes_an_unsigned_long:
      CON_REFUSE(r, printf_lx_takes_an_unsigned_long_not_this_type,
                 printf_lx_takes_an_unsigned_long_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case lX_takes_an_unsigned_long:
      CON_REFUSE(r, printf_lX_takes_an_unsigned_long_not_this_type,
                 printf_lX_takes_an_unsigned_long_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case c_takes_a_char:
      CON_REFUSE(r, printf_c_takes_a_char_not_this_type, printf_c_takes_a_char_not_this_type<T>(),
                 &this_type<T>, letter, at);
      break;
    case s_takes_a_char_array_or_pointer:
      CON_REFUSE(r, printf_s_takes_a_char_array_or_pointer_not_this_type,
                 printf_s_takes_a_char_array_or_pointer_not_this_type<T>(), &this_type<T>, letter,
                 at);
      break;
    case f_takes_a_float_or_double:
      CON_REFUSE(r, printf_f_takes_a_float_or_double_not_this_type,
                 printf_f_takes_a_float_or_double_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case e_takes_a_float_or_double:
      CON_REFUSE(r, printf_e_takes_a_float_or_double_not_this_type,
                 printf_e_takes_a_float_or_double_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case E_takes_a_float_or_double:
      CON_REFUSE(r, printf_E_takes_a_float_or_double_not_this_type,
                 printf_E_takes_a_float_or_double_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case g_takes_a_float_or_double:
      CON_REFUSE(r, printf_g_takes_a_float_or_double_not_this_type,
                 printf_g_takes_a_float_or_double_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case G_takes_a_float_or_double:
      CON_REFUSE(r, printf_G_takes_a_float_or_double_not_this_type,
                 printf_G_takes_a_float_or_double_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case p_takes_a_pointer:
      CON_REFUSE(r, printf_p_takes_a_pointer_not_this_type,
                 printf_p_takes_a_pointer_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case n_stores_through_a_pointer_to_int16:
      CON_REFUSE(r, printf_n_stores_through_a_pointer_to_int16_not_this_type,
                 printf_n_stores_through_a_pointer_to_int16_not_this_type<T>(), &this_type<T>,
                 letter, at);
      break;
    case ln_stores_through_a_pointer_to_int32:
      CON_REFUSE(r, printf_ln_stores_through_a_pointer_to_int32_not_this_type,
                 printf_ln_stores_through_a_pointer_to_int32_not_this_type<T>(), &this_type<T>,
                 letter, at);
      break;
    case star_takes_an_int:
      CON_REFUSE(r, printf_star_takes_an_int_not_this_type,
                 printf_star_takes_an_int_not_this_type<T>(), &this_type<T>, letter, at);
      break;
    case none: break;
  }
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

consteval void refuse_print(print_fault fault, char letter, int place, refusal& r) {
  using enum print_fault;
  [[maybe_unused]] const auto at = static_cast<std::uint16_t>(place);
  switch (fault) {
    case no_such_conversion:
      CON_REFUSE(
          r, printf_has_no_such_conversion,
          name_print_fault(letter, place, printable_letters{},
                           []<char c, int n> { return &printf_has_no_such_conversion<c, n>; }),
          nullptr, letter, at);
      break;
    case ends_in_a_lone_percent_sign:
      CON_REFUSE(r, printf_format_ends_in_a_lone_percent_sign,
                 name_print_fault(letter, place, directive_letters{},
                                  []<char c, int n> {
                                    return &printf_format_ends_in_a_lone_percent_sign<c, n>;
                                  }),
                 nullptr, letter, at);
      break;
    case percent_sign_takes_nothing_between:
      CON_REFUSE(r, printf_percent_sign_is_written_as_two_with_nothing_between,
                 name_print_fault(
                     letter, place, directive_letters{},
                     []<char c, int n> {
                       return &printf_percent_sign_is_written_as_two_with_nothing_between<c, n>;
                     }),
                 nullptr, letter, at);
      break;
    case long_double_refused:
      CON_REFUSE(r, printf_L_refused_the_platforms_long_double_is_not_the_hosts,
                 name_print_fault(
                     letter, place, directive_letters{},
                     []<char c, int n> {
                       return &printf_L_refused_the_platforms_long_double_is_not_the_hosts<c, n>;
                     }),
                 nullptr, letter, at);
      break;
    case length_not_taken:
      CON_REFUSE(r, printf_length_not_taken_by_this_conversion,
                 name_print_fault(letter, place, printable_letters{},
                                  []<char c, int n> {
                                    return &printf_length_not_taken_by_this_conversion<c, n>;
                                  }),
                 nullptr, letter, at);
      break;
    case flag_not_taken:
      CON_REFUSE(r, printf_flag_not_taken_by_this_conversion,
                 name_print_fault(
                     letter, place, directive_letters{},
                     []<char c, int n> { return &printf_flag_not_taken_by_this_conversion<c, n>; }),
                 nullptr, letter, at);
      break;
    case precision_not_taken:
      CON_REFUSE(r, printf_precision_not_taken_by_this_conversion,
                 name_print_fault(letter, place, directive_letters{},
                                  []<char c, int n> {
                                    return &printf_precision_not_taken_by_this_conversion<c, n>;
                                  }),
                 nullptr, letter, at);
      break;
    case n_takes_nothing_between:
      CON_REFUSE(r, printf_n_takes_no_flag_width_or_precision,
                 name_print_fault(letter, place, directive_letters{},
                                  []<char c, int n> {
                                    return &printf_n_takes_no_flag_width_or_precision<c, n>;
                                  }),
                 nullptr, letter, at);
      break;
    case width_over_9999:
      CON_REFUSE(r, printf_width_over_9999,
                 name_print_fault(letter, place, directive_letters{},
                                  []<char c, int n> { return &printf_width_over_9999<c, n>; }),
                 nullptr, letter, at);
      break;
    case precision_over_99:
      CON_REFUSE(r, printf_precision_over_99,
                 name_print_fault(letter, place, directive_letters{},
                                  []<char c, int n> { return &printf_precision_over_99<c, n>; }),
                 nullptr, letter, at);
      break;
  }
}

}  // namespace con::detail
