// The classes of input bytes that every read looks at. Each byte is looked
// at as its value, 0 to 255, whatever the sign of char where the layer is
// built.
#pragma once

#include <array>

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

}  // namespace con::detail
