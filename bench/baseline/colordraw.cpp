// Baseline: the same report through the C library's printf.
#include <cstdio>

// Numbers and prints each ordered pick of three different colours, 5 * 4 * 3 = 60 rows, then the
// total.
int main() {
  static const char* const names[] = {"red", "yellow", "blue", "white", "black"};
  int n = 0;
  for (int i = 0; i < 5; i++)
    for (int j = 0; j < 5; j++)
      if (j != i)
        for (int k = 0; k < 5; k++)
          if (k != i && k != j) {
            // Incremented before use, so rows start at 1 and n ends as the total.
            std::printf("%-4d", ++n);
            std::printf("%-10s", names[i]);
            std::printf("%-10s", names[j]);
            std::printf("%-10s", names[k]);
            std::printf("\n");
          }
  std::printf("\ntotal:%5d\n", n);
}
