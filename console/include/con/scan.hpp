// The steps of formatted input. Each call of con::scan is compiled from
// these steps, inlined: one loop over the format's directives, each read
// by a short case chosen by its kind, which is a constant of the format,
// so that a program links only the reads its formats use. The reads
// themselves are in scan.cpp (white space, text to match, the directives
// that store nothing), scan_integer.cpp, scan_text.cpp and scan_real.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "characters.hpp"
#include "scan_format.hpp"
#include "stream.hpp"

namespace con::detail {

void skip_space(input& in);
// White space, characters to match and "%%", as an input format holds them.
outcome match_text(input& in, const char* text, std::size_t size);
// A directive that stores nothing, after its text to match. It is handed
// the fields of its record: a format whose address is taken, or that is
// copied whole, is no longer folded into the call.
outcome read_unstored(input& in, const char* before, std::uint32_t before_size, unstored_read read,
                      scan_kind kind, std::uint16_t width, std::uint8_t base, const char* set);
// Any integer directive: the value in 32 bits, of which the target keeps
// its own low bits; base 0 takes the base from the number's prefix.
outcome read_integer(input& in, unsigned base, std::size_t width, std::uint32_t& value);
// %s, %[ (set: its text, after the '[') and %c, by their kind: at most
// most bytes are read (the width, or SIZE_MAX), and the first room of them
// kept at to, with a NUL after them for %s and %[; to is null, and room 0,
// for a directive that stores nothing. One read, made for each kind in
// scan_text.cpp.
template <scan_kind Kind>
outcome read_text(input& in, std::size_t most, const char* set, char* to, std::size_t room);
outcome read_real(input& in, std::size_t width, float& value);
outcome read_real(input& in, std::size_t width, double& value);

// Reads the item of d into target, once the text before d is matched. The
// reads are handed d's fields, never d: the format then never leaves the
// call, and the compiler, knowing it whole, keeps only the steps its
// directives take.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline outcome read_item(input& in, const scan_directive& d,
                                                    Target& target, std::size_t start) {
  using U = std::remove_cvref_t<Target>;
  [[maybe_unused]] constexpr std::size_t array = array_size<Target&>();
  [[maybe_unused]] const std::size_t most = d.width == 0 ? SIZE_MAX : d.width;
  switch (d.kind) {
    case scan_kind::integer:
      if constexpr (std::is_pointer_v<U> && std::is_integral_v<std::remove_pointer_t<U>>) {
        std::uint32_t value = 0;
        const outcome result = read_integer(in, d.base, d.width, value);
        if (result == outcome::done) *target = static_cast<std::remove_pointer_t<U>>(value);
        return result;
      }
      break;
    case scan_kind::count:
      if constexpr (std::is_pointer_v<U> && std::is_integral_v<std::remove_pointer_t<U>>)
        *target = static_cast<std::remove_pointer_t<U>>(in.position() - start);
      return outcome::done;
    case scan_kind::character:
      if constexpr (std::is_same_v<U, char*>) {  // one, as getchar takes it
        const int c = get_character(in);
        if (c == input::end_of_input) return outcome::ended;
        *target = static_cast<char>(c);
        return outcome::done;
      }
      if constexpr (array != 0)
        return read_text<scan_kind::character>(in, d.width, d.set, target, array);
      break;
    case scan_kind::word:
      if constexpr (array != 0)
        return read_text<scan_kind::word>(in, most, d.set, target, array - 1);
      break;
    case scan_kind::set:
      if constexpr (array != 0)
        return read_text<scan_kind::set>(in, most, d.set, target, array - 1);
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

// A directive that stores nothing, its text to match first.
CON_INLINE_WHEN_OPTIMISING inline bool read_unstored_item(input& in, const scan_directive& u,
                                                          scan_state& state) {
  state.last = read_unstored(in, u.before, u.before_size, u.read, u.kind, u.width, u.base, u.set);
  state.converted |= state.last == outcome::done;
  return state.last == outcome::done;
}

// The directives that store nothing before d, each at its own place in the
// format's record of them, a constant of the call, so that no record is
// looked at by an index that the compiler must keep.
template <std::size_t... K>
CON_INLINE_WHEN_OPTIMISING inline bool read_unstored_before(
    input& in, const scan_directive& d, const std::array<scan_directive, most_unstored>& unstored,
    scan_state& state, std::index_sequence<K...>) {
  return ((K < d.unstored_from || K >= d.unstored_from + d.unstored_count ||
           read_unstored_item(in, unstored[K], state)) &&
          ...);
}

// The text before d: the directives that store nothing, each after its own
// text, then white space and characters to match. Most directives skip
// white space themselves; %c, %[ and %n skip it only after a blank in the
// format.
CON_INLINE_WHEN_OPTIMISING inline bool match_before(
    input& in, const scan_directive& d, const std::array<scan_directive, most_unstored>& unstored,
    scan_state& state) {
  if (d.unstored_count != 0 &&
      !read_unstored_before(in, d, unstored, state, std::make_index_sequence<most_unstored>{}))
    return false;
  if (d.before_size == 0) return true;
  if (!d.blank_before) {
    state.last = match_text(in, d.before, d.before_size);
  } else if (d.kind == scan_kind::character || d.kind == scan_kind::set ||
             d.kind == scan_kind::count || d.kind == scan_kind::none) {
    skip_space(in);
  }
  return state.last == outcome::done;
}

// The text before d, then its item.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline bool read_directive(
    input& in, const scan_directive& d, const std::array<scan_directive, most_unstored>& unstored,
    Target& target, std::size_t start, scan_state& state) {
  if (!match_before(in, d, unstored, state)) return false;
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
  const std::array<scan_directive, most_unstored>& unstored = format.unstored;
  scan_state state;
  if ((read_directive(in, format.directives[I], unstored, targets, start, state) && ...))
    match_before(in, format.directives[sizeof...(I)], unstored, state);
  if (state.last == outcome::ended && !state.converted) return -1;
  return state.stored;
}

}  // namespace con::detail
