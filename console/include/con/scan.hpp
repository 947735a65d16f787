// The steps of formatted input. Each call of con::scan is compiled from
// these steps, inlined: one read per directive, chosen by its kind, which
// is a constant of the format, so that a program links only the reads its
// formats use. The reads themselves are in scan.cpp (white space, text to
// match, %d, %s and %c as the programs use them) and in scan_integer.cpp,
// scan_text.cpp and scan_real.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "scan_format.hpp"
#include "stream.hpp"

namespace con::detail {

void skip_space(input& in);
// White space, characters to match and "%%", as an input format holds them.
outcome match_text(input& in, const char* text, std::size_t size);
// The programs' reads: a word into an array of size bytes, a decimal number
// with no width, one character.
outcome read_word(input& in, char* word, std::size_t size);
outcome read_number(input& in, std::int16_t& number);
outcome read_character(input& in, bool space_before, char& character);
// Any integer directive: the value in 32 bits, of which the target keeps
// its own low bits; base 0 takes the base from the number's prefix.
outcome read_integer(input& in, unsigned base, std::size_t width, std::uint32_t& value);
// %s, %[ and %c with a width, or storing nothing (to is null): at most
// size - 1 bytes and a NUL are stored for %s and %[, width bytes for %c.
outcome read_text(input& in, const scan_directive& d, char* to, std::size_t size);
outcome read_real(input& in, std::size_t width, float& value);
outcome read_real(input& in, std::size_t width, double& value);

// Where the target of a directive that stores nothing would be.
struct no_target {};

template <class Target>
CON_INLINE_WHEN_OPTIMISING inline outcome read_integer_into(input& in, const scan_directive& d,
                                                            Target& target) {
  using U = std::remove_cvref_t<Target>;
  if constexpr (std::is_same_v<U, std::int16_t*>) {
    if (d.conversion == 'd' && d.width == 0) return read_number(in, *target);
  }
  std::uint32_t value = 0;
  const outcome result = read_integer(in, d.base, d.width, value);
  if (result == outcome::done) *target = static_cast<std::remove_pointer_t<U>>(value);
  return result;
}

// Reads the item of d into target, once the text before d is matched.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline outcome read_item(input& in, const scan_directive& d,
                                                    Target& target, std::size_t start) {
  using U = std::remove_cvref_t<Target>;
  [[maybe_unused]] constexpr std::size_t array = array_size<Target&>();
  if constexpr (std::is_same_v<U, no_target>) return d.read_unstored(in, d);
  switch (d.kind) {
    case scan_kind::integer:
      if constexpr (std::is_pointer_v<U>) return read_integer_into(in, d, target);
      break;
    case scan_kind::count:
      if constexpr (std::is_pointer_v<U> && std::is_integral_v<std::remove_pointer_t<U>>)
        *target = static_cast<std::remove_pointer_t<U>>(in.position() - start);
      return outcome::done;
    case scan_kind::character:
      if constexpr (std::is_same_v<U, char*>) {
        if (d.width == 1) return read_character(in, false, *target);
      }
      if constexpr (array != 0) return read_text(in, d, target, array);
      break;
    case scan_kind::word:
      if constexpr (array != 0) {
        if (d.width == 0) return read_word(in, target, array);
      }
      [[fallthrough]];
    case scan_kind::set:
      if constexpr (array != 0) return read_text(in, d, target, array);
      break;
    case scan_kind::real:
      if constexpr (std::is_same_v<U, float*> || std::is_same_v<U, double*>)
        return read_real(in, d.width, *target);
      break;
    case scan_kind::none: break;
  }
  return outcome::failed;  // a target that its format refuses
}

// The text before d, then its item. Most directives skip white space
// themselves; %c, %[ and %n skip it only after a blank in the format.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline outcome read_directive(input& in, const scan_directive& d,
                                                         Target& target, std::size_t start) {
  if (d.before_size != 0) {
    if (!d.blank_before) {
      const outcome matched = match_text(in, d.before, d.before_size);
      if (matched != outcome::done) return matched;
    } else if (d.kind == scan_kind::character || d.kind == scan_kind::set ||
               d.kind == scan_kind::count) {
      if constexpr (std::is_same_v<std::remove_cvref_t<Target>, char*>) {
        if (d.kind == scan_kind::character && d.width == 1)
          return read_character(in, true, *target);
      }
      skip_space(in);
    }
  }
  return read_item(in, d, target, start);
}

// How a call is going: what it stored, and whether a directive has read an
// item yet, for the end of input met before the first is EOF.
struct scan_state {
  int stored = 0;
  bool converted = false;
  outcome last = outcome::done;
  bool went(const scan_directive& d, outcome result) {
    last = result;
    if (result != outcome::done) return false;
    converted |= d.kind != scan_kind::count;
    stored += d.stores && d.kind != scan_kind::count;
    return true;
  }
};

// The directives that store nothing and come before target I.
template <std::size_t I, class... Targets, std::size_t... K>
CON_INLINE_WHEN_OPTIMISING inline bool read_unstored(input& in,
                                                     const scan_format<Targets...>& format,
                                                     std::index_sequence<K...>, scan_state& state,
                                                     std::size_t start) {
  no_target none;
  return ((K >= format.unstored_count || format.unstored[K].precedes != I ||
           state.went(format.unstored[K], read_directive(in, format.unstored[K], none, start))) &&
          ...);
}

// Stops at the first directive that fails; returns how many targets were
// stored, or EOF where the input ended before the first item was read.
template <class... Targets, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int scan_each(input& in, const scan_format<Targets...>& format,
                                                std::index_sequence<I...>, Targets&&... targets) {
  constexpr auto unstored = std::make_index_sequence<most_unstored>{};
  const std::size_t start = format.counts ? in.position() : 0;
  scan_state state;
  const bool complete = ((read_unstored<I>(in, format, unstored, state, start) &&
                          state.went(format.directives[I],
                                     read_directive(in, format.directives[I], targets, start))) &&
                         ...) &&
                        read_unstored<sizeof...(I)>(in, format, unstored, state, start);
  if (complete && format.after.before_size != 0) {
    if (format.after.blank_before)
      skip_space(in);
    else
      state.last = match_text(in, format.after.before, format.after.before_size);
  }
  if (state.last == outcome::ended && !state.converted) return -1;
  return state.stored;
}

}  // namespace con::detail
