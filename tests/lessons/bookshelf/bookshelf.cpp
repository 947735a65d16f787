// A book record: its title (one word), its year and its shelf letter read
// from the input, its price given here, printed as a row of the shelf's
// list, then field by field.
#include <cstdint>

#include <con/console.hpp>

struct book {
  char title[16];
  std::int16_t year;
  char shelf;
  float price;
};

int main() {
  struct book b = {"none", 0, '-', 12.5f};

  con::scanf("%s %d %c", b.title, &b.year, &b.shelf);
  con::printf("%-16s%6d%8.2f\n", b.title, b.year, b.price);
  con::printf("title:%s\nyear:%d\nshelf:%c\nprice:%f\n", b.title, b.year, b.shelf, b.price);
  return 0;
}
