// Formatted input: one pass over the steps parsed at compile time.
//
// The loops over words and white space also apply the text-mode rules, as
// each byte is met: a carriage return is passed over and a Ctrl-Z ends the
// input. A long word is crossed eight bytes at a time.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console.hpp"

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

// True when none of the eight bytes at p is below 33: no white space, no
// carriage return and no Ctrl-Z can be among them.
bool all_word_bytes(const char* p) {
  std::uint64_t bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  return ((bytes - ones * 33) & ~bytes & highs) == 0;
}

constexpr bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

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
bool read_word(input& in, const target& t) {
  std::string_view bytes = in.pending();
  if (bytes.empty()) return false;
  char* const word = static_cast<char*>(t.object);
  const std::size_t room = t.size - 1;
  std::size_t kept = 0;
  for (; !bytes.empty(); bytes = in.pending()) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
      if (end - p >= 8 && all_word_bytes(p)) {
        const std::size_t part = std::min<std::size_t>(8, room - kept);
        std::memcpy(word + kept, p, part);
        kept += part;
        p += 8;
        continue;
      }
      const kind k = kind_of(*p);
      if (k == kind::space) {
        in.take(p - bytes.data());
        word[kept] = '\0';
        return true;
      }
      if (k == kind::end) {
        in.stop();
        word[kept] = '\0';
        return true;
      }
      if (k == kind::word && kept < room) word[kept++] = *p;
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

}  // namespace

int scan(input& in, const scan_step* steps, std::size_t size, const target* targets) {
  int stored = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const target& t = targets[stored];
    bool ok = true;
    switch (steps[i]) {
      case scan_step::skip_space: skip_space(in); continue;
      case scan_step::word: skip_space(in), ok = read_word(in, t); break;
      case scan_step::number:
        skip_space(in), ok = read_number(in, *static_cast<std::int16_t*>(t.object));
        break;
      case scan_step::character: ok = read_character(in, *static_cast<char*>(t.object)); break;
    }
    if (!ok) break;
    ++stored;
  }
  return stored;
}

}  // namespace con::detail
