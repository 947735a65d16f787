// The classes of input bytes that every read looks at, and the walks over
// white space and over a number's bytes. Each byte is looked at as its
// value, 0 to 255, whatever the sign of char where the layer is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <con/attributes.hpp>
#include <con/stream.hpp>

namespace con::detail {

// The blank, tab, line feed, vertical tab, form feed and carriage return;
// bytes from 128 up are word bytes like any other. A table answers in one
// load.
inline constexpr auto spaces = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = true;
  return table;
}();

inline bool is_space(char c) {
  return spaces[static_cast<unsigned char>(c)];
}

inline bool is_digit(char c) {
  return static_cast<unsigned char>(c) - unsigned{'0'} <= 9;
}

// The white space from the cursor on is taken; returns the text after it,
// empty at the end of input.
CON_INLINE_WHEN_OPTIMISING inline text_run skip_white_space(input& in) {
  for (text_run text = in.pending(); !text.empty(); text = in.pending()) {
    std::size_t n = 0;
    while (n < text.size() && is_space(text[n])) ++n;
    in.take(n);
    if (n < text.size()) return text.substr(n);
  }
  return {};
}

// The bytes of one number, width of them at the most (0: no limit): c is
// the byte looked at, or the end of input once the input or the width is
// used up.
struct number_bytes {
  number_bytes(input& in, std::size_t width)
      : in(in), left(width == 0 ? SIZE_MAX : width), c(in.peek()) {}

  // Takes the byte looked at, and looks at the next.
  void next() {
    in.take(1);
    c = --left == 0 ? input::end_of_input : in.peek();
  }

  input& in;
  std::size_t left;
  int c;
};

}  // namespace con::detail
