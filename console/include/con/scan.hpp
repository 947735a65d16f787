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
// The same, where the text holds directives that store nothing too, each
// read by its read of reads; converted: whether one of them read its item.
struct text_matched {
  outcome result;
  bool converted;
};
text_matched match_text_and_unstored(input& in, const char* text, std::size_t size,
                                     unstored_read integer, unstored_read text_read,
                                     unstored_read real);
// The programs' reads: a word into an array of size bytes, a decimal number
// with no width, one character.
outcome read_word(input& in, char* word, std::size_t size);
outcome read_number(input& in, std::int16_t& number);
outcome read_character(input& in, bool space_before, char& character);
// Any integer directive: the value in 32 bits, of which the target keeps
// its own low bits; base 0 takes the base from the number's prefix.
outcome read_integer(input& in, unsigned base, std::size_t width, std::uint32_t& value);
// %s, %[ (set: its text, after the '[') and %c with a width, or storing
// nothing (to is null): at most size - 1 bytes and a NUL are stored for %s
// and %[, width bytes for %c.
outcome read_text(input& in, scan_kind kind, std::size_t width, const char* set, char* to,
                  std::size_t size);
outcome read_real(input& in, std::size_t width, float& value);
outcome read_real(input& in, std::size_t width, double& value);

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

// Reads the item of d into target, once the text before d is matched. The
// reads are handed d's fields, never d: the format then never leaves the
// call, and the compiler, knowing it whole, keeps only the steps its
// directives take.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline outcome read_item(input& in, const scan_directive& d,
                                                    Target& target, std::size_t start) {
  using U = std::remove_cvref_t<Target>;
  [[maybe_unused]] constexpr std::size_t array = array_size<Target&>();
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
      if constexpr (array != 0) return read_text(in, d.kind, d.width, d.set, target, array);
      break;
    case scan_kind::word:
      if constexpr (array != 0) {
        if (d.width == 0) return read_word(in, target, array);
      }
      [[fallthrough]];
    case scan_kind::set:
      if constexpr (array != 0) return read_text(in, d.kind, d.width, d.set, target, array);
      break;
    case scan_kind::real:
      if constexpr (std::is_same_v<U, float*> || std::is_same_v<U, double*>)
        return read_real(in, d.width, *target);
      break;
    case scan_kind::none: break;
  }
  return outcome::failed;  // a target that its format refuses
}

// How a call is going: what it stored, and whether a directive has read an
// item yet, for the end of input met before the first is EOF.
struct scan_state {
  int stored = 0;
  bool converted = false;
  outcome last = outcome::done;
};

// The text before d: white space, characters to match, and directives that
// store nothing. Most directives skip white space themselves; %c, %[ and
// %n skip it only after a blank in the format.
CON_INLINE_WHEN_OPTIMISING inline bool match_before(input& in, const scan_directive& d,
                                                    const unstored_reads& reads,
                                                    scan_state& state) {
  if (d.before_size == 0) return true;
  if (!d.plain_before) {
    const text_matched matched =
        match_text_and_unstored(in, d.before, d.before_size, reads.integer, reads.text, reads.real);
    state.converted |= matched.converted;
    state.last = matched.result;
  } else if (!d.blank_before) {
    state.last = match_text(in, d.before, d.before_size);
  } else if (d.kind == scan_kind::character || d.kind == scan_kind::set ||
             d.kind == scan_kind::count || d.kind == scan_kind::none) {
    skip_space(in);
  }
  return state.last == outcome::done;
}

// The text before d, then its item.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline bool read_directive(input& in, const scan_directive& d,
                                                      const unstored_reads& reads, Target& target,
                                                      std::size_t start, scan_state& state) {
  if (!match_before(in, d, reads, state)) return false;
  state.last = read_item(in, d, target, start);
  if (state.last != outcome::done) return false;
  state.converted |= d.kind != scan_kind::count;
  state.stored += d.kind != scan_kind::count;
  return true;
}

// Stops at the first directive that fails; returns how many targets were
// stored, or EOF where the input ended before the first item was read.
template <class... Targets, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int scan_each(input& in, const scan_format<Targets...>& format,
                                                std::index_sequence<I...>, Targets&&... targets) {
  [[maybe_unused]] const std::size_t start = format.counts ? in.position() : 0;
  scan_state state;
  if ((read_directive(in, format.directives[I], format.reads, targets, start, state) && ...))
    match_before(in, format.directives[sizeof...(I)], format.reads, state);
  if (state.last == outcome::ended && !state.converted) return -1;
  return state.stored;
}

}  // namespace con::detail
