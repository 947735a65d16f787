// Formatted input: the reads of a word, a number and a character.
//
// The loops over words and white space also apply the text-mode rules, as
// each byte is met: a carriage return is passed over and a Ctrl-Z ends the
// input.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "scan.hpp"

namespace con::detail {
namespace {

// What a byte is to the scanner. White space is the blank, tab, line feed,
// vertical tab, form feed and carriage return; bytes from 128 up are word
// bytes like any other.
enum class kind : std::uint8_t { word, space, dropped, end };

constexpr std::array<kind, 256> kinds = [] {
  std::array<kind, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f'}) table[c] = kind::space;
  table[static_cast<unsigned char>(input::carriage_return)] = kind::dropped;
  table[static_cast<unsigned char>(input::ctrl_z)] = kind::end;
  return table;
}();

kind kind_of(char c) {
  return kinds[static_cast<unsigned char>(c)];
}

// The first byte from p on that is below 33, or end: a word can end only at
// such a byte (white space, a carriage return, a Ctrl-Z, or a control byte
// that is a word byte after all). A long word is crossed 256 bytes at a time,
// in a loop that compilers turn into vector instructions.
const char* first_low_byte(const char* p, const char* end) {
  constexpr std::ptrdiff_t chunk = 256;
  for (; end - p >= chunk; p += chunk) {
    unsigned char lowest = 255;
    for (std::ptrdiff_t i = 0; i < chunk; ++i)
      lowest = std::min(lowest, static_cast<unsigned char>(p[i]));
    if (lowest < 33) break;
  }
  while (p != end && static_cast<unsigned char>(*p) >= 33) ++p;
  return p;
}

}  // namespace

void skip_space(input& in) {
  for (std::string_view bytes = in.pending(); !bytes.empty(); bytes = in.pending()) {
    std::size_t n = 0;
    for (; n < bytes.size(); ++n) {
      const kind k = kind_of(bytes[n]);
      if (k == kind::word) return in.take(n);
      if (k == kind::end) return in.stop();
    }
    in.take(n);
  }
}

// Stores one word and its NUL; a word longer than the array keeps its first
// bytes, and the rest of it is read and dropped.
bool read_word(input& in, char* word, std::size_t size) {
  std::string_view bytes = in.pending();
  if (bytes.empty()) return false;
  const std::size_t room = size - 1;
  std::size_t kept = 0;
  for (; !bytes.empty(); bytes = in.pending()) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
      // Word bytes up to the next byte below 33, the first of them kept.
      const char* const stop = first_low_byte(p, end);
      const std::size_t part = std::min<std::size_t>(stop - p, room - kept);
      std::memcpy(word + kept, p, part);
      kept += part;
      if ((p = stop) == end) break;
      switch (kind_of(*p)) {
        case kind::word:
          if (kept < room) word[kept++] = *p;
          break;
        case kind::dropped: break;
        case kind::space: in.take(p - bytes.data()); return word[kept] = '\0', true;
        case kind::end: in.stop(); return word[kept] = '\0', true;
      }
      ++p;
    }
    in.take(bytes.size());
  }
  word[kept] = '\0';
  return true;
}

// An optional sign and decimal digits, taken as an unsigned 32-bit magnitude;
// the sign is applied and the low 16 bits are stored. At the digit that would
// carry the magnitude past 4294967295 the number ends: that digit is taken,
// and the value is -1, or 0 for a negative number.
bool read_number(input& in, std::int16_t& number) {
  int c = in.peek();
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    in.take(1);
    c = in.peek();
  }
  if (!is_digit(c)) return false;
  std::uint32_t magnitude = 0;
  do {
    in.take(1);
    const std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
    if (magnitude > (UINT32_MAX - digit) / 10) {
      number = negative ? 0 : -1;
      return true;
    }
    magnitude = magnitude * 10 + digit;
    c = in.peek();
  } while (is_digit(c));
  if (negative) magnitude = 0u - magnitude;
  number = static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude));
  return true;
}

bool read_character(input& in, char& character) {
  const int c = in.peek();
  if (c == input::end_of_input) return false;
  character = static_cast<char>(c);
  in.take(1);
  return true;
}

}  // namespace con::detail
