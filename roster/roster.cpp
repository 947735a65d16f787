// A table of three students in a global array, printed under a heading by a
// pointer that steps from the first row to one past the last.
#include <cstdint>

#include <con/console.hpp>

struct student {
  std::int16_t num;
  char name[20];
  char sex;
  std::int16_t age;
};

student stu[3] = {
    {10101, "ORLUN", 'M', 18},
    {10102, "TAMO", 'M', 19},
    {10104, "BESK", 'F', 20},
};

int main() {
  student* p;

  con::printf("No.  Name   Sex  age\n");
  for (p = stu; p < stu + 3; p++)
    con::printf("%5d %-20s %2c %4d\n", p->num, p->name, p->sex, p->age);
}
