// Input formats read while the program is compiled: see format.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "format.hpp"

namespace con::detail {

void scanf_format_holds_only_directives_and_blanks();

// A target that its directive does not take: the name says what the
// directive takes, and the compiler names the type, T.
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
