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

// The next byte of standard input, 0 to 255, or EOF at the end of input.
inline int getchar() {
  input& in = standard_input();
  const int c = in.peek();
  if (c != input::end_of_input) in.take(1);
  return c;
}

// Writes the low 8 bits of c; returns them, 0 to 255.
inline int putchar(int c) {
  output& out = standard_output();
  out.make_room_for(1);
  char* const at = out.end();
  *at = static_cast<char>(c);
  out.commit(at + 1);
  return static_cast<unsigned char>(c);
}

// Writes text and a line end; returns 0.
inline int puts(const char* text) {
  output& out = standard_output();
  out.write(text, std::strlen(text));
  out.write("\n", 1);
  return 0;
}

}  // namespace con
