// %s, %[ and %c, into a char array or storing nothing.
#include <con/scan.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "scan_bytes.hpp"
#include "vector.hpp"

namespace con::detail {
namespace {

// The first white-space byte from p on, or end, 64 bytes at a time.
CON_GNU(noinline) const char* find_space(const char* p, const char* end) {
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

// The bytes each directive's item is made of.
struct word_bytes {
  bool operator()(char c) const { return !is_space(c); }
};
struct set_bytes {
  scan_set set;
  bool operator()(char c) const { return set.has(static_cast<unsigned char>(c)); }
};
struct any_bytes {
  bool operator()(char) const { return true; }
};

// Takes the bytes of one item from text on, which the cursor hands out, at
// most left of them (left is what remains), keeping the first room of them
// at to; returns how many it kept. Most words are
// short: their first bytes are copied as they are looked at, and only a
// word that goes on is passed over sixteen bytes at a time.
template <class Item>
CON_INLINE_WHEN_OPTIMISING inline std::size_t take_item(input& in, text_run text, std::size_t& left,
                                                        Item item, char* to, std::size_t room) {
  std::size_t kept = 0;
  for (; !text.empty(); text = in.pending()) {
    const char* const start = text.data();
    const char* const end = start + std::min(left, text.size());
    // The first 16 bytes, or as many as the run holds: no pointer is
    // formed past its end.
    const char* const first = start + std::min<std::size_t>(end - start, 16);
    // Those that fit are kept with no count against room; the rest only
    // looked at.
    const char* const fits = start + std::min<std::size_t>(first - start, room - kept);
    const char* p = start;
    for (; p != fits && item(*p); ++p) to[kept++] = *p;
    if (p == fits)
      while (p != first && item(*p)) ++p;
    if constexpr (std::is_same_v<Item, word_bytes>) {
      if (p - start == 16) {
        p = find_space(std::clamp(in.plain_until(), p, end), end);
        const std::size_t part = std::min<std::size_t>(p - first, room - kept);
        if (part != 0) std::memcpy(to + kept, first, part);
        kept += part;
      }
    } else {
      for (; p != end && item(*p); ++p)
        if (kept < room) to[kept++] = *p;
    }
    const auto n = static_cast<std::size_t>(p - start);
    in.take(n);
    left -= n;
    if (p != start + text.size() || left == 0) break;  // what ends the item stays in the input
  }
  return kept;
}

}  // namespace

// %s skips white space first and ends before the next; %[ takes the bytes
// of its set; %c takes any. Each stops at its width; %s and %[ store what
// fits of their text with a NUL, and the rest of it is read and dropped.
// %c stores width bytes and no NUL, and meets the end of input unless the
// input holds them all.
template <scan_kind Kind>
outcome read_text(input& in, std::size_t most, const char* set_text, char* to, std::size_t room) {
  std::size_t left = most;
  std::size_t kept;
  if constexpr (Kind == scan_kind::word) {
    const text_run text = skip_white_space(in);
    if (text.empty()) return outcome::ended;
    kept = take_item(in, text, left, word_bytes{}, to, room);  // at least one byte
  } else if constexpr (Kind == scan_kind::set) {
    set_bytes set;
    read_set(set_text, set.set);
    const text_run text = in.pending();
    if (text.empty()) return outcome::ended;
    if (!set(text[0])) return outcome::failed;
    kept = take_item(in, text, left, set, to, room);
  } else {  // only the end of input stops %c short
    take_item(in, in.pending(), left, any_bytes{}, to, room);
    return left == 0 ? outcome::done : outcome::ended;
  }
  if (to != nullptr) to[kept] = '\0';
  return outcome::done;
}

template outcome read_text<scan_kind::word>(input&, std::size_t, const char*, char*, std::size_t);
template outcome read_text<scan_kind::set>(input&, std::size_t, const char*, char*, std::size_t);
template outcome read_text<scan_kind::character>(input&, std::size_t, const char*, char*,
                                                 std::size_t);

outcome read_unstored_text(input& in, const scan_directive& d) {
  const std::size_t most = d.width == 0 ? SIZE_MAX : d.width;
  switch (d.kind) {
    case scan_kind::word: return read_text<scan_kind::word>(in, most, d.set, nullptr, 0);
    case scan_kind::set: return read_text<scan_kind::set>(in, most, d.set, nullptr, 0);
    default: return read_text<scan_kind::character>(in, most, d.set, nullptr, 0);
  }
}

}  // namespace con::detail
