// Formatted output: one pass over the directives parsed at compile time,
// each conversion a short case.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "console.hpp"

namespace con::detail {
namespace {

// Writes text in its field: blanks on the left, or on the right with '-'.
// Text longer than the field is written whole.
void field(output& out, const directive& d, const char* text, std::size_t size) {
  if (d.width <= size) return out.write(text, size);
  const std::size_t blanks = d.width - size;
  if (!d.left) out.fill(' ', blanks);
  out.write(text, size);
  if (d.left) out.fill(' ', blanks);
}

// Writes the decimal digits of value so that they end at end; returns their start.
char* decimal(char* end, std::int32_t value) {
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : value;
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--end = '-';
  return end;
}

// Sign, 309 digits of the largest double, point and the largest precision.
constexpr std::size_t real_capacity = 1 + 309 + 1 + max_precision + 8;

}  // namespace

void print(output& out, const literal* literals, const directive* directives,
           const argument* arguments, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (literals[i].size > 0) out.write(literals[i].text, literals[i].size);
    const directive& d = directives[i];
    const argument& arg = arguments[i];
    switch (d.kind) {
      case conversion::d:
      case conversion::ld: {
        char digits[12];
        const char* start = decimal(std::end(digits), arg.integer);
        field(out, d, start, std::end(digits) - start);
        break;
      }
      case conversion::s: {
        const void* nul = std::memchr(arg.text.chars, '\0', arg.text.capacity);
        std::size_t size = nul ? static_cast<const char*>(nul) - arg.text.chars : arg.text.capacity;
        if (d.precision != no_precision) size = std::min<std::size_t>(size, d.precision);
        field(out, d, arg.text.chars, size);
        break;
      }
      case conversion::c: field(out, d, &arg.character, 1); break;
      case conversion::f: {
        // Correctly rounded at the last decimal, as printf rounds.
        char text[real_capacity];
        const int precision = d.precision == no_precision ? 6 : d.precision;
        const auto result =
            std::to_chars(text, std::end(text), arg.real, std::chars_format::fixed, precision);
        field(out, d, text, result.ptr - text);
        break;
      }
      case conversion::none: break;
    }
  }
  out.write(literals[count].text, literals[count].size);
}

}  // namespace con::detail
