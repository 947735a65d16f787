// Sixteen bytes at a time, for the passes over long runs of input text.
// Where the compiler has GNU vector extensions (g++, clang++), they are the
// vector instructions every x86-64 machine has (and their like elsewhere).
// Elsewhere, or with CON_NO_VECTOR_EXTENSIONS, they are loops over sixteen
// bytes in standard C++, which an optimiser may turn into the same. The
// loops are always there, in portable_lanes, so that a test can hold the
// two side by side; the passes use whichever con::detail names. What the
// two forms share, within among it, is written once, over either.
//
// The lanes are wrapped in a struct: a bare vector returned by value would
// change the calling convention on a machine without vector registers (i686
// without SSE), and g++ warns of that (-Wpsabi). These functions are inline
// and never cross a file, so no calling convention is at stake.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__GNUC__) && !defined(CON_NO_VECTOR_EXTENSIONS)
#define CON_VECTOR_EXTENSIONS 1
#endif

namespace con::detail {

// One load each: a single copy of several vectors goes through memory.
template <class Bytes>
inline Bytes load_lanes(const char* p) {
  Bytes bytes;
  std::memcpy(&bytes.lanes, p, sizeof bytes.lanes);
  return bytes;
}

// Whether any lane is set, for the lanes of a comparison too.
template <class Bytes>
inline bool any_lane(const Bytes& bytes) {
  static_assert(sizeof bytes.lanes == 16);
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes.lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Sixteen bytes, for the result of a comparison too: each lane is then all
// ones where it holds, zero where not.
namespace portable_lanes {

struct bytes16 {
  using lanes_type = std::array<unsigned char, 16>;
  lanes_type lanes;
};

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

inline bytes16 load(const char* p) {
  return load_lanes<bytes16>(p);
}

inline bool any(const bytes16& bytes) {
  return any_lane(bytes);
}

// The lanes equal to c.
inline bytes16 equal(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return all_ones_if(x == c); });
}

// Each lane less c, counting on from 255 past 0.
inline bytes16 minus(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return x - c; });
}

// The lanes at most c.
inline bytes16 at_most(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return all_ones_if(x <= c); });
}

// The lanes below c.
inline bytes16 below(const bytes16& a, unsigned char c) {
  return lane_by_lane(a, a, [c](unsigned char x, unsigned char) { return all_ones_if(x < c); });
}

// Lane by lane, the lesser of the two.
inline bytes16 least(const bytes16& a, const bytes16& b) {
  return lane_by_lane(a, b, [](unsigned char x, unsigned char y) { return x < y ? x : y; });
}

inline bytes16 operator|(const bytes16& a, const bytes16& b) {
  return lane_by_lane(a, b, [](unsigned char x, unsigned char y) { return x | y; });
}

}  // namespace portable_lanes

#if CON_VECTOR_EXTENSIONS

// The same, in the compiler's vectors.
namespace vector_lanes {

struct bytes16 {
  using lanes_type = unsigned char __attribute__((vector_size(16)));
  lanes_type lanes;
};

// A comparison's lanes are signed; as bytes they are the same.
inline bytes16 as_bytes(auto comparison) {
  return {reinterpret_cast<bytes16::lanes_type>(comparison)};
}

inline bytes16 load(const char* p) {
  return load_lanes<bytes16>(p);
}

inline bool any(const bytes16& bytes) {
  return any_lane(bytes);
}

inline bytes16 equal(bytes16 a, unsigned char c) {
  return as_bytes(a.lanes == c);
}

inline bytes16 minus(bytes16 a, unsigned char c) {
  return {a.lanes - c};
}

inline bytes16 at_most(bytes16 a, unsigned char c) {
  return as_bytes(a.lanes <= c);
}

inline bytes16 below(bytes16 a, unsigned char c) {
  return as_bytes(a.lanes < c);
}

inline bytes16 least(bytes16 a, bytes16 b) {
  return {a.lanes < b.lanes ? a.lanes : b.lanes};
}

inline bytes16 operator|(bytes16 a, bytes16 b) {
  return {a.lanes | b.lanes};
}

}  // namespace vector_lanes

using namespace vector_lanes;

#else

using namespace portable_lanes;

#endif

static_assert(sizeof(bytes16) == 16);

// The lanes from first to last, both included, counting on from 255 to 0
// where first is above last (so 250 to 5 holds 250 to 255 and 0 to 5). One
// definition for either form: one subtraction and one comparison, as a
// vector unit has them.
template <class Bytes>
inline Bytes within(const Bytes& a, unsigned char first, unsigned char last) {
  return at_most(minus(a, first), static_cast<unsigned char>(last - first));
}

}  // namespace con::detail
