// The integer directives: %d %i %u %o %x and %X, into any target, with a
// width or without, and storing nothing.
#include <con/scan.hpp>

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "scan_bytes.hpp"

namespace con::detail {
namespace {

// The value of c as a digit of base, or base itself where it is none.
// Decimal digits are met first, with one comparison.
inline unsigned digit_value(char c, unsigned base) {
  unsigned value = static_cast<unsigned char>(c) - unsigned{'0'};
  if (value > 9) {
    value = (static_cast<unsigned char>(c) | 0x20u) - unsigned{'a'};  // either case
    value = value < 6 ? value + 10 : base;
  }
  return value < base ? value : base;
}

// The number rule, for every base and target: at the digit that would
// carry the magnitude past 4294967295 the number ends, that digit taken,
// and the value is all ones, or 0 for a negative number. The digits are
// taken from at most left bytes, as many of each block as it holds, text
// being what the input holds at the cursor; Base is a constant for decimal
// numbers, the commonest, and the base itself for the others.
template <class Base>
CON_INLINE_WHEN_OPTIMISING inline outcome take_digits(input& in, text_run text, std::size_t left,
                                                      Base base, bool negative, bool any,
                                                      std::uint32_t& value) {
  const std::uint32_t most_before_last = UINT32_MAX / base, last_digit_most = UINT32_MAX % base;
  std::uint32_t magnitude = 0;
  for (; left != 0 && !text.empty(); text = in.pending()) {
    const std::size_t most = std::min(left, text.size());
    std::size_t i = 0;
    for (; i < most; ++i) {
      const unsigned digit = digit_value(text[i], base);
      if (digit == base) break;
      if (magnitude >= most_before_last &&
          (magnitude > most_before_last || digit > last_digit_most)) {
        in.take(i + 1);
        value = negative ? 0 : UINT32_MAX;
        return outcome::done;
      }
      magnitude = magnitude * base + digit;
    }
    in.take(i);
    any |= i != 0;
    left -= i;
    if (i < most) break;
  }
  if (!any) return outcome::failed;
  value = negative ? 0u - magnitude : magnitude;
  return outcome::done;
}

}  // namespace

// An optional sign, for base 16 an optional 0x or 0X, and digits, at most
// width bytes in all, taken as an unsigned 32-bit magnitude; the sign is
// applied. Base 0 reads 0x as base 16, another leading 0 as base 8, and
// decimal digits otherwise. A 0x with no hex digit after it within the
// width is no number, though the 0x is taken (so "0xg" leaves "g").
// The digits follow take_digits' number rule.
outcome read_integer(input& in, unsigned base, std::size_t width, std::uint32_t& value) {
  text_run text = skip_white_space(in);
  if (text.empty()) return outcome::ended;
  std::size_t left = width == 0 ? SIZE_MAX : width;
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') in.take(1), --left, text = in.pending();
  if (base == 10)
    return take_digits(in, text, left, std::integral_constant<unsigned, 10>{}, negative, false,
                       value);
  if (left == 0) return outcome::failed;  // the width held only the sign
  number_bytes number(in, left);          // the prefix, a byte at a time
  const int& c = number.c;
  bool any = false;  // a digit, or a leading 0 that no x follows
  if ((base == 0 || base == 16) && c == '0') {
    number.next();
    any = true;
    if (c == 'x' || c == 'X') {  // a prefix, which a hex digit must follow
      number.next();
      base = 16;
      any = false;
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;  // no prefix
  return take_digits(in, in.pending(), number.left, base, negative, any, value);
}

outcome read_unstored_integer(input& in, const scan_directive& d) {
  std::uint32_t dropped;
  return read_integer(in, d.base, d.width, dropped);
}

}  // namespace con::detail
