// The steps of formatted input. Each call of con::scan is compiled from
// these steps, inlined: one read per target, chosen by the target's type.
// The reads themselves are in scan.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "format.hpp"
#include "stream.hpp"

namespace con::detail {

void skip_space(input& in);
bool read_word(input& in, char* word, std::size_t size);
bool read_number(input& in, std::int16_t& number);
bool read_character(input& in, char& character);

// %d and %s skip white space before their item; %c only after a blank.
template <class Target>
[[gnu::always_inline]] inline bool read_value(input& in, bool space_before, Target& target) {
  if constexpr (std::is_same_v<Target, char>) {
    if (space_before) skip_space(in);
    return read_character(in, target);
  } else if constexpr (std::is_array_v<Target>) {
    skip_space(in);
    return read_word(in, target, std::extent_v<Target>);
  } else {
    skip_space(in);
    return read_number(in, target);
  }
}

// Stops at the first target that cannot be stored; returns how many were.
template <class... Targets, std::size_t... I>
[[gnu::always_inline]] inline int scan_each(input& in, const scan_format<Targets...>& format,
                                            std::index_sequence<I...>, Targets&... targets) {
  int stored = 0;
  const bool complete = ((read_value(in, format.space_before[I], targets) && ++stored) && ...);
  if (complete && format.space_after) skip_space(in);
  return stored;
}

}  // namespace con::detail
