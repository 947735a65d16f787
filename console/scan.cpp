// Formatted input: white space, words, numbers and characters, read from
// the text that the input cursor hands out.
#include "scan.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace con::detail {
namespace {

// The blank, tab, line feed, vertical tab, form feed and carriage return;
// bytes from 128 up are word bytes like any other.
bool is_space(unsigned char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// Sixteen bytes at a time, in the vector instructions the machine has.
using bytes16 = unsigned char __attribute__((vector_size(16)));

bool any(bytes16 lanes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &lanes, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The first white-space byte from p on, or end. A long word is crossed 64
// bytes at a time: a first look finds whether any of them is below 33, and
// only then does a second look for white space among them.
const char* find_space(const char* p, const char* end) {
  constexpr std::ptrdiff_t chunk = 64;
  for (; end - p >= chunk; p += chunk) {
    bytes16 v[4];
    std::memcpy(v, p, chunk);
    if (!any((v[0] < 33) | (v[1] < 33) | (v[2] < 33) | (v[3] < 33))) continue;
    bytes16 space{};
    for (const bytes16& lanes : v) space |= (lanes == ' ') | (lanes - '\t' <= '\r' - '\t');
    if (any(space)) break;
  }
  while (p != end && !is_space(static_cast<unsigned char>(*p))) ++p;
  return p;
}

}  // namespace

void skip_space(input& in) {
  for (std::string_view text = in.pending(); !text.empty(); text = in.pending()) {
    std::size_t n = 0;
    while (n < text.size() && is_space(static_cast<unsigned char>(text[n]))) ++n;
    in.take(n);
    if (n < text.size()) return;
  }
}

// Stores one word and its NUL; a word longer than the array keeps its first
// bytes, and the rest of it is read and dropped.
bool read_word(input& in, char* word, std::size_t size) {
  std::string_view text = in.pending();
  if (text.empty()) return false;
  std::size_t kept = 0;
  for (; !text.empty(); text = in.pending()) {
    const char* const start = text.data();
    const std::size_t length = find_space(start, start + text.size()) - start;
    const std::size_t part = std::min(length, size - 1 - kept);
    std::memcpy(word + kept, start, part);
    kept += part;
    in.take(length);
    if (length < text.size()) break;  // the white space stays in the input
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
