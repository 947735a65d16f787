// Every ordered draw of three different colours out of five. The loops run
// over the values of an enumerated type; a selection names each colour.
#include <cstdint>

#include <con/console.hpp>

enum color : std::int16_t { red, yellow, blue, white, black };

int main() {
  color i, j, k, pri;
  std::int16_t n, loop;

  n = 0;
  for (i = red; i <= black; i = color(i + 1))
    for (j = red; j <= black; j = color(j + 1))
      if (j != i)
        for (k = red; k <= black; k = color(k + 1))
          if (k != i && k != j) {
            n++;
            con::printf("%-4d", n);
            for (loop = 1; loop <= 3; loop++) {
              if (loop == 1)
                pri = i;
              else if (loop == 2)
                pri = j;
              else
                pri = k;
              switch (pri) {
                case red: con::printf("%-10.s", "red"); break;
                case yellow: con::printf("%-10.s", "yellow"); break;
                case blue: con::printf("%-10.s", "blue"); break;
                case white: con::printf("%-10.s", "white"); break;
                case black: con::printf("%-10.s", "black"); break;
              }
            }
            con::printf("\n");
          }
  con::printf("\ntotal:%5d\n", n);
}
