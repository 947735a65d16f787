// A loop with two counters: the step grows by two, then is added to the sum,
// until the sum reaches 5.
#include <cstdint>

#include <con/console.hpp>

int main() {
  std::int16_t x = 0, y = 0;

  while (x < 5) {
    y += 2;
    x += y;
  }
  con::printf("\n%d%d", y, x);
}
