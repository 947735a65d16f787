// A student record handed whole, by value, to print: print receives a copy
// of the entire record, the name and the three scores included.
#include <cstdint>
#include <cstring>

#include <con/console.hpp>

struct student {
  std::int16_t num;
  char name[20];
  float score[3];  // single precision: 78.6 is held as 78.59999847...
};

void print(student stu);

int main() {
  student stu;

  stu.num = 12345;
  std::strcpy(stu.name, "Ko Ko");
  stu.score[0] = 67.5f;
  stu.score[1] = 89;
  stu.score[2] = 78.6f;
  print(stu);
}

void print(student stu) {
  con::printf("%d\n%s\n%f\n%f\n%f\n", stu.num, stu.name, stu.score[0], stu.score[1], stu.score[2]);
  con::printf("\n");
}
