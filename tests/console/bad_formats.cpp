// Compiled once per CASE: 0 must compile, every other case must not.
#include <cstdint>

#include "console.hpp"

int main() {
  std::int16_t n = 0;
  std::int32_t l = 0;
  char word[10] = "";
  char letter = 'x';
  [[maybe_unused]] const char fixed[4] = "abc";
#if CASE == 0
  con::printf("%d %ld %s %c %-10.s %5.1f\n", n, l, word, letter, "red", 1.5f);
  con::scanf("%d %s %c", n, word, letter);
#elif CASE == 1
  con::printf("%d", 5);
#elif CASE == 2
  con::printf("%ld", n);
#elif CASE == 3
  con::printf("%d %d", n);
#elif CASE == 4
  con::printf("%d", n, n);
#elif CASE == 5
  con::printf("%05d", n);
#elif CASE == 6
  con::printf("%x", n);
#elif CASE == 7
  con::printf("%.3d", n);
#elif CASE == 8
  con::scanf("%s", fixed);
#elif CASE == 9
  con::scanf("%d", letter);
#elif CASE == 10
  con::scanf("%d,%d", n, n);
#endif
}
