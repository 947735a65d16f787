// The conversions of reals: fixed notation (%f), and the exponent (%e) and
// general (%g) notations, each rounded to nearest at its last digit, and to
// even on a tie of the exact binary value, as printf rounds. The exponent
// notations are in a source of their own, linked only by a program that
// prints them.
#pragma once

#include <cstddef>

#include "format.hpp"

namespace con::detail {

// A count of digits: decimals after the point for %f and %e, significant
// digits for %g. A type of its own, so that it cannot change places with
// the value.
struct decimals {
  constexpr explicit decimals(int digits) : count(digits) {}
  int count;
};

// Sign, the 309 digits of the largest double, point and decimals.
inline constexpr std::size_t fixed_capacity = 1 + 309 + 1 + max_precision;

// Writes value into text, which has room for fixed_capacity bytes; returns
// the end of what it wrote.
char* fixed(char* text, double value, decimals precision);

// The quick way of fixed, exact in 64-bit integers; null where the figures
// do not fit in them, which at the programs' precisions no float's do.
char* fixed_in_64_bits(char* text, double value, decimals precision);

// The way of fixed for every value, where the quick way gives up: every
// digit of the value, in a big integer, then rounded.
char* fixed_exactly(char* text, double value, decimals precision);

// How %e and %g write: E for e, and the # flag, which keeps the point and,
// for %g, the trailing zeros.
struct exponent_style {
  bool upper = false;
  bool alternate = false;
};

// A sign, a digit, the point, the decimals and an exponent of three digits
// at most; %g's fixed form, "0.000" and its digits, is no longer.
inline constexpr std::size_t exponent_capacity = 1 + 1 + 1 + max_precision + 5;

// %e: one digit before the point, precision.count after it, and the
// exponent of ten in two digits at least. Writes into text, which has room
// for exponent_capacity bytes; returns the end.
char* exponent(char* text, double value, decimals precision, exponent_style style);

// %g: precision.count significant digits (0 counts as 1), in fixed notation
// where the exponent is from -4 to below the count, in exponent notation
// elsewhere; trailing zeros and a bare point dropped unless alternate.
char* general(char* text, double value, decimals precision, exponent_style style);

}  // namespace con::detail
