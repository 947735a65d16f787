// Formatted input: white space, text to match, and the words, numbers and
// characters that the programs read, from the text that the input cursor
// hands out.
#include <con/scan.hpp>

#include <algorithm>
#include <array>
#include <con/attributes.hpp>
#include <cstdint>
#include <cstring>
#include "scan_bytes.hpp"
#include "vector.hpp"

namespace con::detail {
namespace {

// The first white-space byte from p on, or end, 64 bytes at a time.
const char* find_space(const char* p, const char* end) {
  const auto spaces_in = [](bytes16 bytes) {
    return equal(bytes, ' ') | within(bytes, '\t', '\r');
  };
  for (; end - p >= 64; p += 64) {
    if (any(spaces_in(load(p)) | spaces_in(load(p + 16)) | spaces_in(load(p + 32)) |
            spaces_in(load(p + 48))))
      break;
  }
  while (p != end && !is_space(*p)) ++p;
  return p;
}

// The white space from the cursor on is taken; returns the text after it,
// empty at the end of input.
CON_INLINE_WHEN_OPTIMISING inline text_run skip(input& in) {
  for (text_run text = in.pending(); !text.empty(); text = in.pending()) {
    std::size_t n = 0;
    while (n < text.size() && is_space(text[n])) ++n;
    in.take(n);
    if (n < text.size()) return text.substr(n);
  }
  return {};
}

}  // namespace

void skip_space(input& in) {
  skip(in);
}

// Each white-space byte of the text skips white space; "%%" and any other
// byte must come next in the input, "%%" after white space, as a directive.
outcome match_text(input& in, const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (is_space(text[i])) {
      skip(in);
      continue;
    }
    if (text[i] == '%') {
      skip(in);
      ++i;
    }
    const int c = in.peek();
    if (c == input::end_of_input) return outcome::ended;
    if (c != static_cast<unsigned char>(text[i])) return outcome::failed;
    in.take(1);
  }
  return outcome::done;
}

// The directive that stores nothing at text[i], the '%' and '*' passed:
// its width, length, letter and set, as the format, checked while it was
// compiled, holds them; leaves i after it.
scan_directive unstored_at(const char* text, std::size_t& i) {
  scan_directive d;
  d.stores = false;
  while (is_digit(text[i])) d.width = static_cast<std::uint16_t>(d.width * 10 + (text[i++] - '0'));
  if (text[i] == 'h' || text[i] == 'l') ++i;
  d.conversion = text[i++];
  switch (d.conversion) {
    case 'd':
    case 'u': d.kind = scan_kind::integer; break;
    case 'i': d.kind = scan_kind::integer, d.base = 0; break;
    case 'o': d.kind = scan_kind::integer, d.base = 8; break;
    case 'x':
    case 'X': d.kind = scan_kind::integer, d.base = 16; break;
    case 'c': d.kind = scan_kind::character, d.width = d.width == 0 ? 1 : d.width; break;
    case 's': d.kind = scan_kind::word; break;
    case '[': {
      d.kind = scan_kind::set;
      d.set = text + i;
      scan_set unused;
      i += read_set(d.set, unused) + 1;
      break;
    }
    default: d.kind = scan_kind::real;
  }
  return d;
}

text_matched match_text_and_unstored(input& in, const char* text, std::size_t size,
                                     unstored_read integer, unstored_read text_read,
                                     unstored_read real) {
  bool converted = false;
  std::size_t from = 0;
  for (std::size_t i = 0; i < size;) {
    if (text[i] != '%' || text[i + 1] == '%') {
      i += text[i] == '%' ? 2 : 1;
      continue;
    }
    const outcome matched = match_text(in, text + from, i - from);
    if (matched != outcome::done) return {matched, converted};
    i += 2;  // the '%' and the '*'
    const scan_directive d = unstored_at(text, i);
    from = i;
    const unstored_read read = d.kind == scan_kind::integer ? integer
                               : d.kind == scan_kind::real  ? real
                                                            : text_read;
    const outcome result = read(in, d);
    if (result != outcome::done) return {result, converted};
    converted = true;
  }
  return {match_text(in, text + from, size - from), converted};
}

// Stores one word and its NUL; a word longer than the array keeps its first
// bytes, and the rest of it is read and dropped. Most words are short: their
// first bytes are copied as they are looked at, and only a word that goes
// on is looked for a faster way.
outcome read_word(input& in, char* word, std::size_t size) {
  text_run text = skip(in);
  if (text.empty()) return outcome::ended;
  const std::size_t room = size - 1;
  std::size_t kept = 0;
  for (; !text.empty(); text = in.pending()) {
    const char* const start = text.data();
    const char* const end = start + text.size();
    // The first 16 bytes, or as many as the block holds: no pointer is
    // formed past its end.
    const char* const first = start + std::min<std::size_t>(text.size(), 16);
    const char* p = start;
    for (; p != first; ++p) {
      if (is_space(*p)) break;
      if (kept < room) word[kept++] = *p;
    }
    if (p - start == 16) {
      p = find_space(std::max(p, in.plain_until()), end);
      const std::size_t part = std::min<std::size_t>(p - first, room - kept);
      std::memcpy(word + kept, first, part);
      kept += part;
    }
    in.take(static_cast<std::size_t>(p - start));
    if (p != end) break;  // the white space stays in the input
  }
  word[kept] = '\0';
  return outcome::done;
}

// An optional sign and decimal digits, taken as an unsigned 32-bit magnitude;
// the sign is applied and the low 16 bits are stored. At the digit that would
// carry the magnitude past 4294967295 the number ends: that digit is taken,
// and the value is -1, or 0 for a negative number.
outcome read_number(input& in, std::int16_t& number) {
  text_run text = skip(in);
  if (text.empty()) return outcome::ended;
  const bool negative = text[0] == '-';
  if (negative || text[0] == '+') {
    in.take(1);
    text = in.pending();
  }
  if (text.empty() || !is_digit(text[0])) return outcome::failed;
  constexpr std::uint32_t most_before_last = UINT32_MAX / 10, last_digit_most = UINT32_MAX % 10;
  std::uint32_t magnitude = 0;
  for (;;) {  // the digits may go on in the next block
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const std::uint32_t digit = static_cast<unsigned char>(text[i]) - std::uint32_t{'0'};
      if (digit > 9) break;
      if (magnitude >= most_before_last &&
          (magnitude > most_before_last || digit > last_digit_most)) {
        in.take(i + 1);
        number = negative ? 0 : -1;
        return outcome::done;
      }
      magnitude = magnitude * 10 + digit;
    }
    in.take(i);
    if (i < text.size()) break;
    text = in.pending();
    if (text.empty() || !is_digit(text[0])) break;
  }
  if (negative) magnitude = 0u - magnitude;
  number = static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude));
  return outcome::done;
}

outcome read_character(input& in, bool space_before, char& character) {
  if (space_before) skip(in);
  const int c = in.peek();
  if (c == input::end_of_input) return outcome::ended;
  character = static_cast<char>(c);
  in.take(1);
  return outcome::done;
}

}  // namespace con::detail
