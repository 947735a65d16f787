// Baseline: the same report through the C library's printf.
#include <cstdio>

int f(int a) {
  int b = 0;
  static int c = 3;
  b++;
  c++;
  return a + b + c;
}

int main() {
  for (int i = 0; i < 3; i++) std::printf("%4d", f(2));
}
