// Formatted input: white space, text to match, and the directives that
// store nothing, each read from its record in the format.
#include <con/scan.hpp>

#include <cstddef>
#include <cstdint>

#include "scan_bytes.hpp"

namespace con::detail {

void skip_space(input& in) {
  skip_white_space(in);
}

// Each white-space byte of the text skips white space; "%%" and any other
// byte must come next in the input, "%%" after white space, as a directive.
outcome match_text(input& in, const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (is_space(text[i])) {
      skip_white_space(in);
      continue;
    }
    if (text[i] == '%') {
      skip_white_space(in);
      ++i;
    }
    const int c = in.peek();
    if (c == input::end_of_input) return outcome::ended;
    if (c != static_cast<unsigned char>(text[i])) return outcome::failed;
    in.take(1);
  }
  return outcome::done;
}

outcome read_unstored(input& in, const char* before, std::uint32_t before_size, unstored_read read,
                      scan_kind kind, std::uint16_t width, std::uint8_t base, const char* set) {
  const outcome matched = match_text(in, before, before_size);
  if (matched != outcome::done) return matched;
  scan_directive d;
  d.kind = kind;
  d.width = width;
  d.base = base;
  d.set = set;
  d.stores = false;
  return read(in, d);
}

}  // namespace con::detail
