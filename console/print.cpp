// Formatted output: the conversion of reals. Each other conversion's short
// case is print_one, in print.hpp.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "print.hpp"

namespace con::detail {
namespace {

// Sign, 309 digits of the largest double, point and the largest precision.
constexpr std::size_t real_capacity = 1 + 309 + 1 + max_precision + 8;

constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
  std::array<std::uint64_t, 20> table{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : table) entry = power, power *= 10;
  return table;
}();

// Writes value with the given number of decimals, rounded to nearest and to
// even on a tie, as printf rounds: exactly, since value is m * 2^e and
// m * 10^precision / 2^-e is worked out in 64-bit integers. Returns null when
// the figures do not fit in 64 bits; a float's 24-bit mantissa always fits
// at the precisions the programs use.
char* fixed_in_64_bits(char* out, double value, int precision) {
  if (!std::isfinite(value) || precision >= static_cast<int>(powers_of_ten.size())) return nullptr;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = biased_exponent == 0 ? -1074 : biased_exponent - 1075;
  if (biased_exponent != 0) m |= std::uint64_t{1} << 52;
  if (m != 0) {
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
  }
  const std::uint64_t scale = powers_of_ten[precision];
  std::uint64_t scaled;  // value * 10^precision, rounded
  if (m == 0) {
    scaled = 0;
  } else if (e >= 0) {
    if (std::bit_width(m) + e + std::bit_width(scale) > 64) return nullptr;
    scaled = (m << e) * scale;
  } else {
    const int shift = -e;
    if (shift > 63 || std::bit_width(m) + std::bit_width(scale) > 64) return nullptr;
    const std::uint64_t exact = m * scale;
    const std::uint64_t rest = exact & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    scaled = exact >> shift;
    if (rest > half || (rest == half && (scaled & 1) != 0)) ++scaled;
  }

  char digits[24];
  char* p = std::end(digits);
  for (int i = 0; i < precision; ++i, scaled /= 10) *--p = static_cast<char>('0' + scaled % 10);
  if (precision > 0) *--p = '.';
  p = decimal_digits(p, scaled);
  if (bits >> 63) *--p = '-';
  const std::size_t size = std::end(digits) - p;
  std::memcpy(out, p, size);
  return out + size;
}

}  // namespace

void print_real(output& out, const directive& d, double value) {
  // Correctly rounded at the last decimal, as printf rounds.
  char text[real_capacity];
  const int precision = d.precision == no_precision ? 6 : d.precision;
  char* end = fixed_in_64_bits(text, value, precision);
  if (end == nullptr)
    end = std::to_chars(text, std::end(text), value, std::chars_format::fixed, precision).ptr;
  field(out, d, text, end - text);
}

}  // namespace con::detail
