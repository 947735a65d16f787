// Baseline: the same report through the C library's printf.
#include <cstdio>
#include <cstring>

struct student {
  int num;
  char name[20];
  float score[3];
};

void print(student stu) {
  std::printf("%d\n%s\n%f\n%f\n%f\n", stu.num, stu.name, stu.score[0], stu.score[1], stu.score[2]);
  std::printf("\n");
}

int main() {
  student stu;
  stu.num = 12345;
  std::strcpy(stu.name, "Ko Ko");
  stu.score[0] = 67.5f;
  stu.score[1] = 89;
  stu.score[2] = 78.6f;
  print(stu);
}
