// One student record printed twice with the same format: first from the
// variable itself, then through a pointer that holds its address.
#include <cstdint>
#include <cstring>

#include <con/console.hpp>

int main() {
  struct student {
    std::int32_t num;
    char name[20];
    char sex;
    float score;
  };
  student stu_1;
  student* p;

  p = &stu_1;
  stu_1.num = 89101;
  std::strcpy(stu_1.name, "Ko Vek");
  stu_1.sex = 'M';
  stu_1.score = 89.5f;

  con::printf("No.%ld\nname:%s\nsex:%c\nscore:%f\n", stu_1.num, stu_1.name, stu_1.sex, stu_1.score);
  con::printf("No.%ld\nname:%s\nsex:%c\nscore:%f\n", p->num, p->name, p->sex, p->score);
}
