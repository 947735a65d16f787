// The messages of a refused output format. Each is called only while a
// format is checked; being neither constexpr nor defined, it stops the
// compile, and the compiler prints its name, which says what is wrong, and
// its template arguments, which name the directive or the value: a
// directive's conversion letter as written and its place among the
// format's directives (1 for the first), or the type of the value.
#pragma once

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

template <print_fault fault, char letter, int place>
constexpr void name_print_fault() {
  using enum print_fault;
  if constexpr (fault == no_such_conversion) printf_has_no_such_conversion<letter, place>();
  if constexpr (fault == ends_in_a_lone_percent_sign)
    printf_format_ends_in_a_lone_percent_sign<letter, place>();
  if constexpr (fault == percent_sign_takes_nothing_between)
    printf_percent_sign_is_written_as_two_with_nothing_between<letter, place>();
  if constexpr (fault == long_double_refused)
    printf_L_refused_the_platforms_long_double_is_not_the_hosts<letter, place>();
  if constexpr (fault == length_not_taken)
    printf_length_not_taken_by_this_conversion<letter, place>();
  if constexpr (fault == flag_not_taken) printf_flag_not_taken_by_this_conversion<letter, place>();
  if constexpr (fault == precision_not_taken)
    printf_precision_not_taken_by_this_conversion<letter, place>();
  if constexpr (fault == n_takes_nothing_between)
    printf_n_takes_no_flag_width_or_precision<letter, place>();
  if constexpr (fault == width_over_9999) printf_width_over_9999<letter, place>();
  if constexpr (fault == precision_over_99) printf_precision_over_99<letter, place>();
}

// A value known only as the format is read becomes a template argument by
// being compared with each that it may be.
template <print_fault fault, char letter, int... places>
constexpr void name_print_fault_at(int place, std::integer_sequence<int, places...>) {
  ((place == places + 1 ? name_print_fault<fault, letter, places + 1>() : void()), ...);
}

// Whether the letter was among letters, and so named.
template <print_fault fault, char... letters>
constexpr bool name_print_fault_of(char letter, int place,
                                   std::integer_sequence<char, letters...>) {
  ((letter == letters ? name_print_fault_at<fault, letters>(
                            place, std::make_integer_sequence<int, named_places>{})
                      : void()),
   ...);
  return place <= named_places && ((letter == letters) || ...);
}

template <char... offsets>
constexpr auto ascii_from_33(std::integer_sequence<char, offsets...>) {
  return std::integer_sequence<char, static_cast<char>(offsets + 33)...>{};
}

// The letters that a directive may end in, and those that a letter past
// its flags, counts and length may be, which are the printable ASCII.
using directive_letters = std::integer_sequence<char, 'd', 'i', 'u', 'o', 'x', 'X', 'c', 's', 'f',
                                                'e', 'E', 'g', 'G', 'p', 'n', '%'>;
using printable_letters = decltype(ascii_from_33(std::make_integer_sequence<char, 94>{}));

consteval void refuse_print(print_fault fault, char letter, int place) {
  using enum print_fault;
  bool named = false;
  switch (fault) {
    case no_such_conversion:
      named = name_print_fault_of<no_such_conversion>(letter, place, printable_letters{});
      break;
    case ends_in_a_lone_percent_sign:
      named = name_print_fault_of<ends_in_a_lone_percent_sign>(letter, place, directive_letters{});
      break;
    case percent_sign_takes_nothing_between:
      named = name_print_fault_of<percent_sign_takes_nothing_between>(letter, place,
                                                                      directive_letters{});
      break;
    case long_double_refused:
      named = name_print_fault_of<long_double_refused>(letter, place, directive_letters{});
      break;
    case length_not_taken:
      named = name_print_fault_of<length_not_taken>(letter, place, printable_letters{});
      break;
    case flag_not_taken:
      named = name_print_fault_of<flag_not_taken>(letter, place, directive_letters{});
      break;
    case precision_not_taken:
      named = name_print_fault_of<precision_not_taken>(letter, place, directive_letters{});
      break;
    case n_takes_nothing_between:
      named = name_print_fault_of<n_takes_nothing_between>(letter, place, directive_letters{});
      break;
    case width_over_9999:
      named = name_print_fault_of<width_over_9999>(letter, place, directive_letters{});
      break;
    case precision_over_99:
      named = name_print_fault_of<precision_over_99>(letter, place, directive_letters{});
      break;
  }
  if (!named) printf_directive_refused();
}

}  // namespace con::detail
