// A static local keeps its value from one call to the next; an ordinary
// local starts afresh at every call.
#include <cstdint>

#include <con/console.hpp>

std::int16_t f(std::int16_t a);

int main() {
  std::int16_t a = 2, i;

  for (i = 0; i < 3; i++) con::printf("%4d", f(a));
}

std::int16_t f(std::int16_t a) {
  std::int16_t b = 0;
  static std::int16_t c = 3;  // set once, before main runs

  b++;
  c++;
  return a + b + c;
}
