// The integer directives: %d %i %u %o %x and %X, with a width or into any
// target, and every one that stores nothing.
#include <con/scan.hpp>

#include <cstdint>

#include "scan_bytes.hpp"

namespace con::detail {
namespace {

// The value of c as a digit of base, or base itself where it is none.
unsigned digit_value(int c, unsigned base) {
  unsigned value = base;
  if (c >= '0' && c <= '9') value = static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') value = static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') value = static_cast<unsigned>(c - 'A' + 10);
  return value < base ? value : base;
}

}  // namespace

// An optional sign, for base 16 an optional 0x or 0X, and digits, at most
// width bytes in all, taken as an unsigned 32-bit magnitude; the sign is
// applied. Base 0 reads 0x as base 16, another leading 0 as base 8, and
// decimal digits otherwise. A 0x with no hex digit after it within the
// width is no number, though the 0x is taken (so "0xg" leaves "g"). At the digit that would carry
// the magnitude past 4294967295 the number ends, as %d's does: that digit is taken, and the value
// is all ones, or 0 for a negative number.
outcome read_integer(input& in, unsigned base, std::size_t width, std::uint32_t& value) {
  skip_space(in);
  number_bytes number(in, width);
  const int& c = number.c;
  if (c == input::end_of_input) return outcome::ended;
  const bool negative = c == '-';
  if (negative || c == '+') number.next();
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
  if (base == 0) base = 10;
  std::uint32_t magnitude = 0;
  for (unsigned digit; (digit = digit_value(c, base)) != base; number.next()) {
    any = true;
    if (magnitude > (UINT32_MAX - digit) / base) {
      in.take(1);
      value = negative ? 0 : UINT32_MAX;
      return outcome::done;
    }
    magnitude = magnitude * base + digit;
  }
  if (!any) return outcome::failed;
  value = negative ? 0u - magnitude : magnitude;
  return outcome::done;
}

outcome read_unstored_integer(input& in, const scan_directive& d) {
  std::uint32_t dropped;
  return read_integer(in, d.base, d.width, dropped);
}

}  // namespace con::detail
