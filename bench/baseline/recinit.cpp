// Baseline: the same report through the C library's printf.
#include <cstdio>

int main() {
  struct student {
    long num;
    char name[20];
    char sex;
    char addr[20];
  } a = {89001, "Ko Vek", 'M', "123 Beijing"};
  std::printf("No: %ld\nname:%s\nsex:%c\naddr:%s\n", a.num, a.name, a.sex, a.addr);
}
