// The exact decimal digits of a double: its value as m * 2^e, and a big
// integer of decimal limbs to write m * 2^e or m * 5^-e in full. Shared by
// the fixed notation and the exponent notations of reals.
#pragma once

#include <bit>
#include <cstdint>

namespace con::detail {

// A finite double's value as m * 2^e exactly, m odd unless it is 0, and
// its sign (which a zero has too).
struct binary {
  std::uint64_t m;
  int e;
  bool negative;
};

inline binary decompose(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
  binary b{bits & ((std::uint64_t{1} << 52) - 1),
           biased_exponent == 0 ? -1074 : biased_exponent - 1075, (bits >> 63) != 0};
  if (biased_exponent != 0) b.m |= std::uint64_t{1} << 52;
  if (b.m != 0) {
    const int zeros = std::countr_zero(b.m);
    b.m >>= zeros;
    b.e += zeros;
  }
  return b;
}

// A natural number in base 10^9, least significant limb first, of at most
// Limbs limbs: the caller sizes it for the largest number it makes.
template <int Limbs>
struct decimal_limbs {
  static constexpr std::uint32_t base = 1'000'000'000;
  std::uint32_t limb[Limbs];
  int size = 0;

  explicit decimal_limbs(std::uint64_t m) {
    for (; m != 0; m /= base) limb[size++] = static_cast<std::uint32_t>(m % base);
  }

  // A limb times a factor below 2^32, plus a carry below 2^32, fits in 64
  // bits; the carry out of the top limb makes new limbs.
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
      limb[i] = static_cast<std::uint32_t>(product % base);
      carry = product / base;
    }
    for (; carry != 0; carry /= base) limb[size++] = static_cast<std::uint32_t>(carry % base);
  }

  // Times base^count, a factor at a time as large as multiply takes.
  void multiply_by_power(std::uint32_t base_of_power, int count) {
    int per_step = 0;
    std::uint32_t step = 1;
    while (step <= UINT32_MAX / base_of_power) step *= base_of_power, ++per_step;
    for (; count >= per_step; count -= per_step) multiply(step);
    std::uint32_t rest = 1;
    while (count-- > 0) rest *= base_of_power;
    multiply(rest);
  }

  // Writes the digits so that they end at end, with no leading zero (and
  // none at all for 0); returns their start.
  char* digits(char* end) const {
    for (int i = 0; i < size; ++i) {
      std::uint32_t part = limb[i];
      for (int place = 0; place < 9 && (part != 0 || i + 1 < size); ++place, part /= 10)
        *--end = static_cast<char>('0' + part % 10);
    }
    return end;
  }
};

}  // namespace con::detail
