// Decimal digits of an integer, two at a time: for the numbers that a
// format prints and for the conversion of reals alike.
#pragma once

#include <array>
#include <cstring>

#include "attributes.hpp"

namespace con::detail {

inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The numbers below 100, two bytes each at 2 * n + 1: a single digit has a
// blank after it there, and one before it at 2 * n. A small number is then
// one load and one store, the blank falling where the field's blanks go.
inline constexpr auto small_digits = [] {
  std::array<char, 201> table{};
  for (int n = 0; n < 10; ++n) table[2 * n] = ' ', table[2 * n + 1] = static_cast<char>('0' + n);
  table[20] = ' ';
  for (int i = 20; i < 200; ++i) table[i + 1] = digit_pairs[i];
  return table;
}();

// Writes the decimal digits of magnitude so that they end at end, two at a
// time; returns their start.
template <class Unsigned>
CON_INLINE_WHEN_OPTIMISING inline char* decimal_digits(char* end, Unsigned magnitude) {
  while (magnitude >= 100) {
    end -= 2;
    std::memcpy(end, digit_pairs + magnitude % 100 * 2, 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    end -= 2;
    std::memcpy(end, digit_pairs + magnitude * 2, 2);
  } else {
    *--end = static_cast<char>('0' + magnitude);
  }
  return end;
}

}  // namespace con::detail
