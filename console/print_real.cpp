// The general writer of reals: %f with a flag or a count from the
// arguments, %e, %E, %g and %G, each in its field.
#include <con/print_general.hpp>

#include <cmath>

#include <con/real.hpp>

namespace con::detail {

std::size_t print_real(output& out, field_spec spec, print_conversion kind, double value) {
  using enum print_conversion;
  const int precision = spec.precision == no_precision ? 6 : spec.precision;
  const exponent_style style{kind == E || kind == G, spec.has(alternate_flag)};
  char text[fixed_capacity + 1];
  char* end = text;
  if (kind == f) {
    end = fixed(text, value, decimals{precision});
    if (style.alternate && precision == 0 && std::isfinite(value)) *end++ = '.';
  } else if (kind == e || kind == E) {
    end = exponent(text, value, decimals{precision}, style);
  } else {
    end = general(text, value, decimals{precision}, style);
  }
  const char* body = text;
  char head = 0;
  if (*body == '-')
    head = *body++;
  else if (spec.has(plus_flag))
    head = '+';
  else if (spec.has(space_flag))
    head = ' ';
  // An infinity or a NaN is padded with blanks, never zeros.
  const bool zero_pad = spec.has(zero_flag) && std::isfinite(value);
  return put_field(out, spec, zero_pad, &head, head != 0, 0, body,
                   static_cast<std::size_t>(end - body));
}

}  // namespace con::detail
