// The console's character calls, on the same streams and rules as the
// formatted calls: getchar reads one byte of text (a carriage return is
// never seen, and a Ctrl-Z ends the input), putchar writes one, and puts
// writes a text and a line end, each line end as the build writes it.
//
//   std::int16_t c;
//   while ((c = con::getchar()) != EOF) con::putchar(c);
#pragma once

#include <cstring>

#include "stream.hpp"

// C's end of input, as <cstdio> gives it, which the layer does not include.
#ifndef EOF
#define EOF (-1)
#endif

namespace con {

namespace detail {

// The character calls on any stream; con::getchar, putchar and puts are
// these on the standard streams.
inline int get_character(input& in) {
  const int c = in.peek();
  if (c != input::end_of_input) in.take(1);
  return c;
}

inline int put_character(output& out, int c) {
  out.make_room_for(1);
  char* const at = out.end();
  *at = static_cast<char>(c);
  out.commit(at + 1);
  return static_cast<unsigned char>(c);
}

inline int put_line(output& out, const char* text) {
  out.write(text, std::strlen(text));
  out.write("\n", 1);
  return 0;
}

}  // namespace detail

// The next byte of standard input, 0 to 255, or EOF at the end of input.
// Standard output is written out first, as before any read.
inline int getchar() {
  return detail::get_character(standard_input());
}

// Writes the low 8 bits of c; returns them, 0 to 255.
inline int putchar(int c) {
  return detail::put_character(standard_output(), c);
}

// Writes text and a line end; returns 0, which C allows for any
// non-negative result.
inline int puts(const char* text) {
  return detail::put_line(standard_output(), text);
}

}  // namespace con
