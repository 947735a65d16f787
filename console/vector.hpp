// Sixteen bytes at a time, for the passes over long runs of input text, in
// the vector instructions every x86-64 machine has (and their like
// elsewhere).
#pragma once

#include <cstdint>
#include <cstring>

namespace con::detail {

using bytes16 = unsigned char __attribute__((vector_size(16)));

// One load each: a single copy of several vectors goes through memory.
inline bytes16 load(const char* p) {
  bytes16 lanes;
  std::memcpy(&lanes, p, sizeof lanes);
  return lanes;
}

// Whether any lane is set, for the lanes of a comparison too.
template <class Lanes>
inline bool any(Lanes lanes) {
  static_assert(sizeof lanes == 16);
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

inline bytes16 least(bytes16 a, bytes16 b) {
  return a < b ? a : b;
}

}  // namespace con::detail
