// A lesson of a teacher's own, built on the console layer: a shelf of
// books, each read as its title, its year and its price, then printed as a
// table. The year is the platform's 16-bit int, the price its float.
#include <cstdint>

#include <con/console.hpp>

struct book {
  char title[20];
  std::int16_t year;
  float price;
};

book shelf[5];

int main() {
  std::int16_t n = 0;

  while (n < 5 && con::scanf("%19s %d %f", shelf[n].title, &shelf[n].year, &shelf[n].price) == 3)
    n++;
  con::printf("%-20s %4s %8s\n", "title", "year", "price");
  for (std::int16_t i = 0; i < n; i++)
    con::printf("%-20s %4d %8.2f\n", shelf[i].title, shelf[i].year, shelf[i].price);
}
