// The steps of formatted output. Each call of con::print is compiled with
// these steps inlined, where its format's flags, widths and precisions are
// constants, so that only the work for the call's values is left; the
// conversion of reals is out of line, in print.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <utility>

#include "format.hpp"
#include "stream.hpp"

namespace con::detail {

struct text_argument {
  const char* chars;
  std::size_t capacity;  // no byte at or past this is read
};

union argument {
  std::int32_t integer;
  double real;
  char character;
  text_argument text;
};

template <class T>
argument make_argument(const T& value) {
  argument a{};
  if constexpr (std::is_array_v<T>) {
    a.text = {value, std::extent_v<T>};
  } else if constexpr (std::is_pointer_v<T>) {
    a.text = {value, std::strlen(value)};
  } else if constexpr (std::is_same_v<T, char>) {
    a.character = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    a.real = static_cast<double>(value);
  } else {
    a.integer = value;
  }
  return a;
}

// Writes text in its field: blanks on the left, or on the right with '-'.
// Text longer than the field is written whole.
[[gnu::always_inline]] inline void field(output& out, const directive& d, const char* text,
                                         std::size_t size) {
  if (d.width <= size) return out.write(text, size);
  const std::size_t blanks = d.width - size;
  if (!d.left) out.blanks(blanks);
  out.write(text, size);
  if (d.left) out.blanks(blanks);
}

// Writes the decimal digits of magnitude so that they end at end; returns
// their start.
inline char* decimal_digits(char* end, std::uint64_t magnitude) {
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  return end;
}

void print_real(output& out, const directive& d, double value);

// One directive and its value.
[[gnu::always_inline]] inline void print_one(output& out, const directive& d, const argument& arg) {
  switch (d.kind) {
    case conversion::d:
    case conversion::ld: {
      char digits[12];
      const std::int32_t value = arg.integer;
      const std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : value;
      char* start = decimal_digits(std::end(digits), magnitude);
      if (value < 0) *--start = '-';
      field(out, d, start, std::end(digits) - start);
      break;
    }
    case conversion::s: {
      std::size_t size = 0;
      while (size < arg.text.capacity && arg.text.chars[size] != '\0') ++size;
      if (d.precision != no_precision && size > static_cast<std::size_t>(d.precision))
        size = d.precision;
      field(out, d, arg.text.chars, size);
      break;
    }
    case conversion::c: field(out, d, &arg.character, 1); break;
    case conversion::f: print_real(out, d, arg.real); break;
    case conversion::none: break;
  }
}

[[gnu::always_inline]] inline void print_literal(output& out, const literal& text) {
  if (text.size > 0) out.write(text.text, text.size);
}

template <class... Args, std::size_t... I>
[[gnu::always_inline]] inline void print_each(output& out, const print_format<Args...>& format,
                                              const argument* arguments,
                                              std::index_sequence<I...>) {
  ((print_literal(out, format.literals[I]), print_one(out, format.directives[I], arguments[I])),
   ...);
  print_literal(out, format.literals[sizeof...(I)]);
}

}  // namespace con::detail
