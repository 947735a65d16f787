// Baseline: the same report through the C library's printf.
#include <cstdio>

struct student {
  int num;
  char name[20];
  char sex;
  int age;
} stu[3] = {{10101, "ORLUN", 'M', 18}, {10102, "TAMO", 'M', 19}, {10104, "BESK", 'F', 20}};

int main() {
  std::printf("No.  Name   Sex  age\n");
  for (student* p = stu; p < stu + 3; p++)
    std::printf("%5d %-20s %2c %4d\n", p->num, p->name, p->sex, p->age);
}
