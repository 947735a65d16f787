// %s and %[ with a width, %c with one, and each of them storing nothing.
#include <con/scan.hpp>

#include <algorithm>
#include <cstdint>

#include "scan_bytes.hpp"

namespace con::detail {

// %s skips white space first and ends before the next; %[ takes the bytes
// of its set; %c takes any. Each stops at its width; %s and %[ store what
// fits of their text with a NUL, and the rest of it is read and dropped.
// %c with a width stores that many bytes and no NUL, and meets the end of
// input unless the input holds them all.
outcome read_text(input& in, scan_kind kind, std::size_t width, const char* set_text, char* to,
                  std::size_t size) {
  const bool word = kind == scan_kind::word, any_byte = kind == scan_kind::character;
  scan_set set;
  if (kind == scan_kind::set) read_set(set_text, set);
  if (word) skip_space(in);
  const std::size_t room = to == nullptr ? 0 : any_byte ? size : size - 1;
  std::size_t left = width == 0 ? SIZE_MAX : width;
  std::size_t kept = 0, read = 0;
  while (left > 0) {
    const text_run text = in.pending();
    if (text.empty()) break;
    const std::size_t most = std::min(left, text.size());
    std::size_t n = 0;
    for (; n < most; ++n) {
      const char c = text[n];
      if (word ? is_space(c) : !any_byte && !set.has(static_cast<unsigned char>(c))) break;
      if (kept < room) to[kept++] = c;
    }
    in.take(n);
    read += n;
    left -= n;
    if (n < most) break;
  }
  if (read == 0) return in.peek() == input::end_of_input ? outcome::ended : outcome::failed;
  // Only the end of input stops %c short of its width.
  if (any_byte) return read == width ? outcome::done : outcome::ended;
  if (to != nullptr) to[kept] = '\0';
  return outcome::done;
}

outcome read_unstored_text(input& in, const scan_directive& d) {
  return read_text(in, d.kind, d.width, d.set, nullptr, 0);
}

}  // namespace con::detail
