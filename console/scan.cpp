// Formatted input: one pass over the steps parsed at compile time.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "console.hpp"

namespace con::detail {
namespace {

// Blank, tab, line feed, vertical tab, form feed and carriage return; bytes
// from 128 up are word characters.
constexpr bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

std::size_t word_length(std::string_view bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && !is_space(bytes[n])) ++n;
  return n;
}

void skip_space(input& in) {
  for (std::string_view bytes = in.pending(); !bytes.empty(); bytes = in.pending()) {
    std::size_t n = 0;
    while (n < bytes.size() && is_space(bytes[n])) ++n;
    in.take(n);
    if (n < bytes.size()) return;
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
    const std::size_t n = word_length(bytes);
    const std::size_t part = std::min(n, room - kept);
    std::memcpy(word + kept, bytes.data(), part);
    kept += part;
    in.take(n);
    if (n < bytes.size()) break;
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
