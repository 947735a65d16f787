// The conversion of reals: fixed notation with a given number of decimals,
// the value rounded to nearest at the last decimal, and to even on a tie, as
// printf rounds.
#pragma once

#include <cstddef>

#include "format.hpp"

namespace con::detail {

// Sign, the 309 digits of the largest double, point and decimals.
inline constexpr std::size_t fixed_capacity = 1 + 309 + 1 + max_precision;

// Writes value into text, which has room for fixed_capacity bytes; returns
// the end of what it wrote.
char* fixed(char* text, double value, int precision);

// The quick way of fixed, exact in 64-bit integers; null where the figures
// do not fit in them, which at the programs' precisions no float's do.
char* fixed_in_64_bits(char* text, double value, int precision);

// The way of fixed for every value, where the quick way gives up: every
// digit of the value, in a big integer, then rounded.
char* fixed_exactly(char* text, double value, int precision);

}  // namespace con::detail
