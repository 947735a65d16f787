// The steps of formatted input. Each call of con::scan is compiled with its
// own steps, one typed read per target; the reads are in scan.cpp.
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

template <std::size_t N>
bool read(input& in, char (&word)[N]) {
  return read_word(in, word, N);
}
inline bool read(input& in, std::int16_t& number) {
  return read_number(in, number);
}
inline bool read(input& in, char& character) {
  return read_character(in, character);
}

// %d and %s skip white space before their item; %c only after a blank.
template <class Target>
[[gnu::always_inline]] inline bool read_one(input& in, bool space_before, Target& target,
                                            int& stored) {
  if (space_before || !std::is_same_v<Target, char>) skip_space(in);
  if (!read(in, target)) return false;
  ++stored;
  return true;
}

// Stops at the first target that cannot be stored; returns how many were.
template <class... Targets, std::size_t... I>
[[gnu::always_inline]] inline int scan_each(input& in, const scan_format<Targets...>& format,
                                            std::index_sequence<I...>, Targets&... targets) {
  int stored = 0;
  const bool complete = (read_one(in, format.space_before[I], targets, stored) && ...);
  if (complete && format.space_after) skip_space(in);
  return stored;
}

}  // namespace con::detail
