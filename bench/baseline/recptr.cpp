// Baseline: the same report through the C library's printf.
#include <cstdio>
#include <cstring>

int main() {
  struct student {
    long num;
    char name[20];
    char sex;
    float score;
  } stu_1, *p = &stu_1;
  stu_1.num = 89101;
  std::strcpy(stu_1.name, "Ko Vek");
  stu_1.sex = 'M';
  stu_1.score = 89.5f;
  std::printf("No.%ld\nname:%s\nsex:%c\nscore:%f\n", stu_1.num, stu_1.name, stu_1.sex, stu_1.score);
  std::printf("No.%ld\nname:%s\nsex:%c\nscore:%f\n", p->num, p->name, p->sex, p->score);
}
