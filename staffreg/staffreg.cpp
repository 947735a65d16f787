// A staff register of two rows. The last field of a row is a union whose
// meaning the job letter chooses: a class number for a student ('s'), a
// position word for a teacher ('t').
#include <cstdint>

#include <con/console.hpp>

struct {
  std::int16_t num;
  char name[10];
  char sex;
  char job;
  union {
    std::int16_t class_;  // "class" is a reserved word in C++
    char po[10];
  } cat;
} person[2];

int main() {
  std::int16_t i;

  for (i = 0; i < 2; i++) {
    con::scanf("%d %s %c %c", &person[i].num, person[i].name, &person[i].sex, &person[i].job);
    if (person[i].job == 's')
      con::scanf("%d", &person[i].cat.class_);
    else if (person[i].job == 't')
      con::scanf("%s", person[i].cat.po);
    else
      con::printf("input");
  }

  con::printf("\n");
  con::printf("no       name      sex         class\n");
  for (i = 0; i < 2; i++) {
    if (person[i].job == 's')
      con::printf("%-6d %-10s %-3c %-3c%-6d\n", person[i].num, person[i].name, person[i].sex,
                  person[i].job, person[i].cat.class_);
    else
      con::printf("%-6d %-10s %-3c %-3c %-6s\n", person[i].num, person[i].name, person[i].sex,
                  person[i].job, person[i].cat.po);
  }
}
