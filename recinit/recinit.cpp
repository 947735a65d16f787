// A student record given entirely by its initialiser: the fields in their
// declared order, the rest of each text array filled with zeros.
#include <cstdint>

#include <con/console.hpp>

int main() {
  struct student {
    std::int32_t num;
    char name[20];
    char sex;
    char addr[20];
  } a = {89001, "Ko Vek", 'M', "123 Beijing"};

  con::printf("No: %ld\nname:%s\nsex:%c\naddr:%s\n", a.num, a.name, a.sex, a.addr);
}
