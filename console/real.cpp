// Reals in fixed notation (%f), in 64-bit integers where the figures fit,
// and otherwise exactly, over a big integer of decimal limbs, which needs
// no tables.
#include <con/real.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include <con/digits.hpp>

#include "real_digits.hpp"

namespace con::detail {
namespace {

constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
  std::array<std::uint64_t, 20> table{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : table) entry = power, power *= 10;
  return table;
}();

// Below 2^-330 (4.6e-100) a value is less than half of 10^-99, the last
// place of the most decimals, so it rounds to 0 at every precision.
constexpr int below_every_last_place = -330;

// The largest number the exact way makes is the largest double, an integer
// of 309 digits: 35 limbs. (The digits of m * 5^-e, for an m of 53 bits at
// most and a value of at least 2^-330, come to at most 283.)
using fixed_limbs = decimal_limbs<35>;

}  // namespace

// value is m * 2^e, so value * 10^precision is m * 10^precision / 2^-e: an
// integer division whose remainder says which way to round.
char* fixed_in_64_bits(char* text, double value, decimals places) {
  const int precision = places.count;
  if (!std::isfinite(value) || precision >= static_cast<int>(powers_of_ten.size())) return nullptr;
  const binary b = decompose(value);
  const std::uint64_t m = b.m;
  const int e = b.e;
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

  char digits[24];  // a sign, 20 digits and the point
  char* const end = std::end(digits);
  char* start = end;
  if (precision > 0) {
    start = decimal_digits(end, scaled % scale);
    while (end - start < precision) *--start = '0';
    *--start = '.';
  }
  start = decimal_digits(start, scaled / scale);
  if (b.negative) *--start = '-';
  const std::size_t size = static_cast<std::size_t>(end - start);
  std::memcpy(text, start, size);
  return text + size;
}

// Every digit of the value, then rounded as text. m * 2^e is the integer
// m * 2^e when e >= 0, and m * 5^-e / 10^-e when e < 0: the digits of
// m * 5^-e with -e of them after the point. The rounding looks at the
// first digit dropped and whether any after it is not 0, so a tie is a tie
// of the exact binary value.
char* fixed_exactly(char* text, double value, decimals places) {
  const int precision = places.count;
  binary b = decompose(value);
  char* out = text;
  if (b.negative) *out++ = '-';
  if (!std::isfinite(value)) {  // spelled as the C library spells them
    const std::string_view spelling = std::isnan(value) ? "nan" : "inf";
    std::memcpy(out, spelling.data(), spelling.size());
    return out + spelling.size();
  }
  if (b.e + static_cast<int>(std::bit_width(b.m)) <= below_every_last_place) b.m = 0, b.e = 0;
  fixed_limbs n(b.m);
  if (b.e >= 0) n.multiply_by_power(2, b.e);
  if (b.e < 0) n.multiply_by_power(5, -b.e);
  const int point = std::max(0, -b.e);  // digits after the point

  // A spare 0 in front, for a carry out of the first digit, then zeros up to
  // at least one digit before the point: 1 + 1 + 382 at most, since a value
  // of 2^-330 or more has no more than 330 + 52 binary places.
  char all[1 + 1 + 52 - below_every_last_place];
  char* const end = std::end(all);
  char* first = n.digits(end);
  while (end - first < point + 1) *--first = '0';
  *--first = '0';
  char* const units_end = end - point;  // the point's place

  char* kept_end = end;
  if (point > precision) {
    kept_end = units_end + precision;
    const bool beyond = std::find_if(kept_end + 1, end, [](char c) { return c != '0'; }) != end;
    const char dropped = *kept_end;
    const bool odd = (kept_end[-1] - '0') % 2 != 0;
    if (dropped > '5' || (dropped == '5' && (beyond || odd))) {
      char* digit = kept_end;
      while (*--digit == '9') *digit = '0';
      ++*digit;
    }
  }
  if (*first == '0') ++first;  // no carry reached the spare digit
  out = std::copy(first, units_end, out);
  if (precision > 0) {
    *out++ = '.';
    out = std::copy(units_end, kept_end, out);
    out = std::fill_n(out, precision - (kept_end - units_end), '0');
  }
  return out;
}

char* fixed(char* text, double value, decimals places) {
  if (char* end = fixed_in_64_bits(text, value, places)) return end;
  return fixed_exactly(text, value, places);
}

}  // namespace con::detail
