// The real directives, %f %e %g %E and %G: a decimal number with an
// optional point and exponent, as the platform's C read it, rounded to the
// nearest float or double.
#include <con/scan.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "scan_bytes.hpp"

namespace con::detail {
namespace {

// Past this many significant digits a number is rounded alike whatever
// they are, but for whether any of them is not 0: more than the 767 that
// the halfway point between two doubles can need.
constexpr std::size_t kept_digits = 800;
constexpr long most_exponent = 99999;  // far past any double's

// An optional sign, digits with an optional point among them, at least one
// digit, and an optional exponent: e or E, an optional sign, digits; at most
// width bytes in all. The number is written out again as the digits that
// matter and a power of ten, with no point, which strtod reads in any
// locale. An e with no digit after it is no number ("100e"), as in C.
template <class Real, class Convert>
outcome read(input& in, std::size_t width, Real& value, Convert convert) {
  skip_space(in);
  number_bytes number(in, width);
  const int& c = number.c;
  if (c == input::end_of_input) return outcome::ended;
  char text[1 + kept_digits + 1 + 1 + 12 + 1];
  char* p = text;
  if (c == '-' || c == '+') *p++ = static_cast<char>(c), number.next();
  char* const digits = p;
  long exponent = 0;
  bool any = false, sticky = false;
  const auto digit = [&](bool after_point) {
    any = true;
    if (p == digits && c == '0') {
      exponent -= after_point;  // a leading zero
    } else if (p - digits < static_cast<std::ptrdiff_t>(kept_digits)) {
      *p++ = static_cast<char>(c);
      exponent -= after_point;
    } else {
      sticky |= c != '0';
      exponent += !after_point;
    }
    number.next();
  };
  while (c >= '0' && c <= '9') digit(false);
  if (c == '.') {
    number.next();
    while (c >= '0' && c <= '9') digit(true);
  }
  if (!any) return outcome::failed;
  if (c == 'e' || c == 'E') {
    number.next();
    const bool negative = c == '-';
    if (negative || c == '+') number.next();
    if (!(c >= '0' && c <= '9')) return outcome::failed;
    long power = 0;
    while (c >= '0' && c <= '9') {
      power = std::min(power * 10 + (c - '0'), most_exponent);
      number.next();
    }
    exponent += negative ? -power : power;
  }
  if (p == digits) *p++ = '0';
  if (sticky) *p++ = '1', --exponent;
  exponent = std::clamp(exponent, -4 * most_exponent, 4 * most_exponent);
  *p++ = 'e';
  if (exponent < 0) *p++ = '-', exponent = -exponent;
  char power[12];
  char* q = power;
  do *q++ = static_cast<char>('0' + exponent % 10);
  while ((exponent /= 10) != 0);
  while (q != power) *p++ = *--q;
  *p = '\0';
  const int error = errno;  // strtod's ERANGE is no error of the program's
  value = convert(text);
  errno = error;
  return outcome::done;
}

}  // namespace

outcome read_real(input& in, std::size_t width, float& value) {
  return read(in, width, value, [](const char* text) { return std::strtof(text, nullptr); });
}

outcome read_real(input& in, std::size_t width, double& value) {
  return read(in, width, value, [](const char* text) { return std::strtod(text, nullptr); });
}

outcome read_unstored_real(input& in, const scan_directive& d) {
  double dropped;
  return read_real(in, d.width, dropped);
}

}  // namespace con::detail
