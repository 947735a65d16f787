// Sixteen bytes at a time, for the passes over long runs of input text.
// Where the compiler has GNU vector extensions (g++, clang++), they are the
// vector instructions every x86-64 machine has (and their like elsewhere).
// Elsewhere, or with CON_NO_VECTOR_EXTENSIONS, they are loops over sixteen
// bytes in standard C++, which an optimiser may turn into the same.
//
// The lanes are wrapped in a struct: a bare vector returned by value would
// change the calling convention on a machine without vector registers (i686
// without SSE), and g++ warns of that (-Wpsabi). These functions are inline
// and never cross a file, so no calling convention is at stake.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(CON_NO_VECTOR_EXTENSIONS)
#define CON_VECTOR_EXTENSIONS 1
#else
#include <array>
#endif

namespace con::detail {

// Sixteen bytes; for the result of a comparison, each lane is all ones
// where it holds, zero where not.
struct bytes16 {
#if CON_VECTOR_EXTENSIONS
  using lanes_type = unsigned char __attribute__((vector_size(16)));
#else
  using lanes_type = std::array<unsigned char, 16>;
#endif
  lanes_type lanes;
};
static_assert(sizeof(bytes16) == 16);

#if CON_VECTOR_EXTENSIONS

// A comparison's lanes are signed; as bytes they are the same.
inline bytes16 as_bytes(auto comparison) {
  return {reinterpret_cast<bytes16::lanes_type>(comparison)};
}

// The lanes equal to c.
inline bytes16 equal(bytes16 a, unsigned char c) {
  return as_bytes(a.lanes == c);
}

// The lanes from first to last, both included.
inline bytes16 within(bytes16 a, unsigned char first, unsigned char last) {
  return as_bytes(static_cast<bytes16::lanes_type>(a.lanes - first) <=
                  static_cast<unsigned char>(last - first));
}

// The lanes below c.
inline bytes16 below(bytes16 a, unsigned char c) {
  return as_bytes(a.lanes < c);
}

// Lane by lane, the lesser of the two.
inline bytes16 least(bytes16 a, bytes16 b) {
  return {a.lanes < b.lanes ? a.lanes : b.lanes};
}

inline bytes16 operator|(bytes16 a, bytes16 b) {
  return {a.lanes | b.lanes};
}

#else

// lane_by_lane(a, b, f): each lane of the result is f of a's and b's.
template <class Lane>
inline bytes16 lane_by_lane(const bytes16& a, const bytes16& b, Lane lane) {
  bytes16 result;
  for (std::size_t k = 0; k < result.lanes.size(); ++k)
    result.lanes[k] = static_cast<unsigned char>(lane(a.lanes[k], b.lanes[k]));
  return result;
}

inline unsigned char all_ones_if(bool holds) {
  return holds ? 0xff : 0;
}

inline bytes16 equal(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return all_ones_if(x == c); });
}

inline bytes16 within(const bytes16& a, unsigned char first, unsigned char last) {
  return lane_by_lane(
      a, a, [=](unsigned char x, unsigned char) { return all_ones_if(x >= first && x <= last); });
}

inline bytes16 below(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return all_ones_if(x < c); });
}

inline bytes16 least(const bytes16& a, const bytes16& b) {
  return lane_by_lane(a, b, [](unsigned char x, unsigned char y) { return x < y ? x : y; });
}

inline bytes16 operator|(const bytes16& a, const bytes16& b) {
  return lane_by_lane(a, b, [](unsigned char x, unsigned char y) { return x | y; });
}

#endif

// One load each: a single copy of several vectors goes through memory.
inline bytes16 load(const char* p) {
  bytes16 bytes;
  std::memcpy(&bytes.lanes, p, sizeof bytes.lanes);
  return bytes;
}

// Whether any lane is set, for the lanes of a comparison too.
inline bool any(const bytes16& bytes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes.lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace con::detail
