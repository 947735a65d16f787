// Formatted output of reals: the one conversion of a float or double, in
// 64-bit integers where the figures fit, by std::to_chars where they do not.
#include <con/real.hpp>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include <con/print.hpp>  // decimal_digits

namespace con::detail {
namespace {

constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
  std::array<std::uint64_t, 20> table{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : table) entry = power, power *= 10;
  return table;
}();

}  // namespace

// value is m * 2^e, so value * 10^precision is m * 10^precision / 2^-e: an
// integer division whose remainder says which way to round.
char* fixed_in_64_bits(char* text, double value, int precision) {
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

  char digits[24];  // a sign, 20 digits and the point
  char* const end = std::end(digits);
  char* start = end;
  if (precision > 0) {
    start = decimal_digits(end, scaled % scale);
    while (end - start < precision) *--start = '0';
    *--start = '.';
  }
  start = decimal_digits(start, scaled / scale);
  if (bits >> 63) *--start = '-';
  const std::size_t size = static_cast<std::size_t>(end - start);
  std::memcpy(text, start, size);
  return text + size;
}

char* fixed(char* text, double value, int precision) {
  if (char* end = fixed_in_64_bits(text, value, precision)) return end;
  // Spelled as the C library spells it: std::to_chars may add the kind of
  // NaN, as libc++'s does ("-nan(snan)").
  if (std::isnan(value)) {
    const std::string_view spelling = std::signbit(value) ? "-nan" : "nan";
    std::memcpy(text, spelling.data(), spelling.size());
    return text + spelling.size();
  }
  return std::to_chars(text, text + fixed_capacity, value, std::chars_format::fixed, precision).ptr;
}

}  // namespace con::detail
