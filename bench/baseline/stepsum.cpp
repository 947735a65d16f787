// Baseline: the same report through the C library's printf.
#include <cstdio>

int main() {
  int x = 0, y = 0;
  while (x < 5) {
    y += 2;
    x += y;
  }
  std::printf("\n%d%d", y, x);
}
