// Reals in exponent notation (%e) and in general notation (%g): every digit
// of the value, exactly, then rounded to the significant digits kept. Kept
// apart from fixed notation, so that a program that prints neither does
// not link them.
#include <con/real.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "real_digits.hpp"

namespace con::detail {
namespace {

// The longest run of digits is the least denormal's, m * 5^1074 with m
// below 2^53: at most 767 digits, 86 limbs.
using exponent_limbs = decimal_limbs<86>;

// A value's first significant digits, rounded to their count, and the
// exponent of ten of the first of them.
struct significant {
  char digit[max_precision + 1];  // %e keeps a digit and 99 decimals at most
  int count;
  int exponent;
};

significant round_to(const binary& b, int count) {
  significant s{};
  s.count = count;
  s.exponent = 0;
  std::fill_n(s.digit, count, '0');
  if (b.m == 0) return s;
  exponent_limbs n(b.m);
  if (b.e >= 0) n.multiply_by_power(2, b.e);
  if (b.e < 0) n.multiply_by_power(5, -b.e);
  char all[86 * 9];
  char* const end = std::end(all);
  char* const first = n.digits(end);
  const int size = static_cast<int>(end - first);
  s.exponent = size - 1 - std::max(0, -b.e);
  if (size <= count) {
    std::copy(first, end, s.digit);
    return s;
  }
  std::copy(first, first + count, s.digit);
  const char dropped = first[count];
  const bool beyond = std::find_if(first + count + 1, end, [](char c) { return c != '0'; }) != end;
  const bool odd = (s.digit[count - 1] - '0') % 2 != 0;
  if (dropped > '5' || (dropped == '5' && (beyond || odd))) {
    int i = count - 1;
    while (i >= 0 && s.digit[i] == '9') s.digit[i--] = '0';
    if (i >= 0) {
      ++s.digit[i];
    } else {  // all nines: the next power of ten
      s.digit[0] = '1';
      ++s.exponent;
    }
  }
  return s;
}

// The sign, and a value that is not finite, as the C library spells them;
// null for a finite value, after its sign.
char* sign_or_spelling(char*& out, double value, const binary& b, bool upper) {
  if (b.negative) *out++ = '-';
  if (std::isfinite(value)) return nullptr;
  const char* spelling = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
  std::memcpy(out, spelling, 3);
  return out + 3;
}

char* put_exponent(char* out, int exponent, bool upper) {
  *out++ = upper ? 'E' : 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// The digits in exponent form: the first, the point, the rest.
char* put_scientific(char* out, const significant& s, bool point, bool upper) {
  *out++ = s.digit[0];
  if (point) *out++ = '.';
  out = std::copy(s.digit + 1, s.digit + s.count, out);
  return put_exponent(out, s.exponent, upper);
}

}  // namespace

char* exponent(char* text, double value, decimals precision, exponent_style style) {
  char* out = text;
  const binary b = decompose(value);
  if (char* end = sign_or_spelling(out, value, b, style.upper)) return end;
  const significant s = round_to(b, precision.count + 1);
  return put_scientific(out, s, precision.count > 0 || style.alternate, style.upper);
}

char* general(char* text, double value, decimals precision, exponent_style style) {
  char* out = text;
  const binary b = decompose(value);
  if (char* end = sign_or_spelling(out, value, b, style.upper)) return end;
  const int count = std::max(1, precision.count);
  significant s = round_to(b, count);
  if (!style.alternate) {  // trailing zeros are dropped: keep fewer digits
    while (s.count > 1 && s.digit[s.count - 1] == '0') --s.count;
  }
  const int x = s.exponent;
  if (x < -4 || x >= count)
    return put_scientific(out, s, s.count > 1 || style.alternate, style.upper);
  // Fixed form, with count - 1 - x decimals, fewer once zeros are dropped.
  if (x < 0) {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -x - 1, '0');
    return std::copy(s.digit, s.digit + s.count, out);
  }
  const int units = x + 1;
  for (int i = 0; i < units; ++i) *out++ = i < s.count ? s.digit[i] : '0';
  if (s.count > units || style.alternate) *out++ = '.';
  if (s.count > units) out = std::copy(s.digit + units, s.digit + s.count, out);
  return out;
}

}  // namespace con::detail
