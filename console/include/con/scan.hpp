// The steps of formatted input. Each call of con::scan is compiled from
// these steps, inlined: one read per target, chosen by the target's type.
// The reads themselves are in scan.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "scan_format.hpp"
#include "stream.hpp"

namespace con::detail {

// Each read skips the white space before its item itself: %d and %s
// always, %c only after a blank in the format.
// skip_space returns the text that follows the white space.
std::string_view skip_space(input& in);
bool read_word(input& in, char* word, std::size_t size);
bool read_number(input& in, std::int16_t& number);
bool read_character(input& in, bool space_before, char& character);

// A target is the char array itself for %s, and a pointer for %c and %d.
template <class Target>
CON_INLINE_WHEN_OPTIMISING inline bool read_value(input& in, bool space_before, Target& target) {
  if constexpr (stores_as<Target&>(conversion::s)) {
    return read_word(in, target, std::extent_v<Target>);
  } else if constexpr (stores_as<Target>(conversion::c)) {
    return read_character(in, space_before, *target);
  } else if constexpr (stores_as<Target>(conversion::d)) {
    return read_number(in, *target);
  } else {
    return false;  // a target that its format refuses
  }
}

// Stops at the first target that cannot be stored; returns how many were.
template <class... Targets, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int scan_each(input& in, const scan_format<Targets...>& format,
                                                std::index_sequence<I...>, Targets&&... targets) {
  int stored = 0;
  const bool complete = ((read_value(in, format.space_before[I], targets) && ++stored) && ...);
  if (complete && format.space_after) skip_space(in);
  return stored;
}

}  // namespace con::detail
