// A lesson of a teacher's own, built on the console layer: a library
// book's record, filled in field by field and printed as one line under a
// heading. The shelf number is the platform's 16-bit int.
#include <cstdint>
#include <cstring>

#include <con/console.hpp>

struct book {
  std::int16_t shelf;
  char title[16];
  float price;
};

int main() {
  book b;

  b.shelf = -300;
  std::strcpy(b.title, "Sea Tales");
  b.price = 12.75f;
  con::printf("%-10s%6s %s\n", "title", "shelf", "price");
  con::printf("%-10s%6d %f\n", b.title, b.shelf, b.price);
}
