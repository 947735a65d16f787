// The general writers of formatted output: every directive that the plain
// writers of print.hpp do not take, a flag but '-', a '*', or another
// conversion than %d, %ld, %c, %s and %f. They go piece by piece, each
// field streamed, and are out of line: the integers' and the texts' in
// print_general.cpp, the reals' in print_real.cpp, each linked only by a
// program that uses it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "attributes.hpp"
#include "print_format.hpp"
#include "stream.hpp"

namespace con::detail {

// What a call's directives leave for those after them: the counts that
// '*' gave, and the bytes written so far, for %n.
struct print_state {
  int width = 0;
  int precision = no_precision;
  std::size_t written = 0;
};

// A directive's field as it is written: its counts, from the format or
// from the arguments, a negative width from an argument meaning '-'.
struct field_spec {
  int width;
  int precision;  // no_precision, or digits
  std::uint8_t flags;
  constexpr bool has(std::uint8_t flag) const { return (flags & flag) != 0; }
};

// An integer for u, o, x, X and d: its magnitude and sign.
struct integer_value {
  std::uint32_t magnitude;
  bool negative;
};

// Each returns the bytes it wrote. put_field writes the blanks of the
// field, then head (a sign or 0x), zeros and body; zero_pad turns the
// blanks before them into zeros after the head.
std::size_t put_field(output& out, field_spec spec, bool zero_pad, const char* head,
                      std::size_t head_size, std::size_t zeros, const char* body,
                      std::size_t body_size);
std::size_t print_integer(output& out, field_spec spec, print_conversion kind, integer_value value);
std::size_t print_text(output& out, field_spec spec, const char* text, std::size_t size);
std::size_t print_pointer(output& out, field_spec spec, std::uintptr_t address);
std::size_t print_real(output& out, field_spec spec, print_conversion kind, double value);

CON_INLINE_WHEN_OPTIMISING inline field_spec spec_of(const directive& d, const print_state& state) {
  field_spec spec{d.width, d.precision, d.flags};
  if (d.flags & width_from_argument) {
    spec.width = state.width;
    if (spec.width < 0) spec.width = -spec.width, spec.flags |= left_flag;
  }
  // A precision from an argument is held to the most a format may write,
  // for every conversion alike.
  if (d.flags & precision_from_argument)
    spec.precision = state.precision < 0 ? no_precision : std::min(state.precision, max_precision);
  return spec;
}

// The integer that d prints for value, converted as C converts it to the
// directive's type: the platform's int or unsigned, 16 bits, or with l
// its long or unsigned long, 32.
template <class T>
CON_INLINE_WHEN_OPTIMISING inline integer_value integer_of(const directive& d, const T& value) {
  const bool wide = as_long<T>(d);
  if (d.kind == print_conversion::d) {
    const std::int32_t number =
        wide ? static_cast<std::int32_t>(value) : static_cast<std::int16_t>(value);
    const auto bits = static_cast<std::uint32_t>(number);
    return {number < 0 ? 0u - bits : bits, number < 0};
  }
  return {wide ? static_cast<std::uint32_t>(value) : static_cast<std::uint16_t>(value), false};
}

// The bytes of a text up to its NUL, and at most most of them: no byte
// past them is read, though they hold no NUL.
CON_INLINE_WHEN_OPTIMISING inline std::size_t text_size_within(const char* text, std::size_t most) {
  const void* nul = std::memchr(text, '\0', most);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : most;
}

// The text of a %s given a char pointer: up to its NUL or its precision.
// A null pointer writes "(null)", as glibc does, and nothing where the
// precision is too small to hold it whole.
struct text_piece {
  const char* data;
  std::size_t size;
};
CON_INLINE_WHEN_OPTIMISING inline text_piece pointed_text(const char* text, int precision) {
  if (text == nullptr) {
    constexpr text_piece null_text{"(null)", 6};
    if (precision == no_precision || static_cast<std::size_t>(precision) >= null_text.size)
      return null_text;
    return {"", 0};
  }
  if (precision == no_precision) return {text, std::strlen(text)};
  return {text, text_size_within(text, static_cast<std::size_t>(precision))};
}

template <class T>
inline std::size_t print_general(output& out, const directive& d, const T& value,
                                 print_state& state) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
    if (d.kind == print_conversion::star) {
      const int count = static_cast<std::int16_t>(value);  // the platform's int
      if (d.flags & width_from_argument) state.width = count;
      if (d.flags & precision_from_argument) state.precision = count;
      return 0;
    }
    if (d.kind == print_conversion::c) {
      const char character = static_cast<char>(value);
      return print_text(out, spec_of(d, state), &character, 1);
    }
    return print_integer(out, spec_of(d, state), d.kind, integer_of(d, value));
  } else if constexpr (is_real<U>) {
    return print_real(out, spec_of(d, state), d.kind, static_cast<double>(value));
  } else if constexpr (std::is_same_v<U, std::int16_t*> || std::is_same_v<U, std::int32_t*>) {
    if (d.kind == print_conversion::n) {
      *value = static_cast<std::remove_pointer_t<U>>(state.written);
      return 0;
    }
    return print_pointer(out, spec_of(d, state), reinterpret_cast<std::uintptr_t>(value));
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return print_pointer(out, spec_of(d, state), 0);
  } else if constexpr (is_char_array<U> || is_char_pointer<U>) {
    if (d.kind == print_conversion::p)
      return print_pointer(out, spec_of(d, state), reinterpret_cast<std::uintptr_t>(+value));
    const field_spec spec = spec_of(d, state);
    if constexpr (std::is_array_v<U>) {
      std::size_t most = std::extent_v<U>;
      if (spec.precision != no_precision) most = std::min(most, std::size_t(spec.precision));
      return print_text(out, spec, value, text_size_within(value, most));
    } else {
      const text_piece text = pointed_text(value, spec.precision);
      return print_text(out, spec, text.data, text.size);
    }
  } else if constexpr (std::is_pointer_v<U> || std::is_array_v<U>) {
    return print_pointer(out, spec_of(d, state), reinterpret_cast<std::uintptr_t>(+value));
  } else {
    return 0;  // never run: its format stopped the compile
  }
}

template <class T>
std::size_t write_general(output& out, const directive& d, const void* value, print_state& state) {
  return print_general(out, d, *static_cast<const T*>(value), state);
}

}  // namespace con::detail
