// Thirty-two bytes at a time, for the passes over long runs of input text.
// Where the machine has AVX2, a clone of each such pass made for it is
// chosen when the program starts; elsewhere the pass runs in the vectors
// the machine has.
#pragma once

#include <cstdint>
#include <cstring>

namespace con::detail {

using bytes32 = unsigned char __attribute__((vector_size(32)));

// Vectors go by reference here: by value, a vector wider than the
// machine's default ones has no fixed calling convention.
//
// One load each: a single copy of several vectors goes through memory.
inline void load(bytes32& lanes, const char* p) {
  std::memcpy(&lanes, p, sizeof lanes);
}

inline bool any(const bytes32& lanes) {
  std::uint64_t words[4];
  std::memcpy(words, &lanes, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}

}  // namespace con::detail

#if defined(__x86_64__) && defined(__ELF__)
#define CON_VECTOR_PASS [[gnu::target_clones("avx2", "default")]]
#else
#define CON_VECTOR_PASS
#endif
