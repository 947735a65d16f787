// Baseline: the same program through the C library's scanf and printf.
#include <cstdio>

// Reads two records from standard input into person, then prints them as a table. In both loops
// job selects which member of the union cat is used.
struct {
  short num;
  char name[10];
  char sex;
  char job;
  union {
    short class_;
    char po[10];
  } cat;
} person[2];

int main() {
  for (int i = 0; i < 2; i++) {
    // %9s leaves room in name for the terminating null. The blanks before %c skip white space,
    // which %c alone would store.
    std::scanf("%hd %9s %c %c", &person[i].num, person[i].name, &person[i].sex, &person[i].job);
    if (person[i].job == 's')
      std::scanf("%hd", &person[i].cat.class_);
    else if (person[i].job == 't')
      std::scanf("%9s", person[i].cat.po);
    else
      std::printf("input");
  }
  std::printf("\n");
  std::printf("no       name      sex         class\n");
  for (int i = 0; i < 2; i++) {
    if (person[i].job == 's')
      std::printf("%-6d %-10s %-3c %-3c%-6d\n", person[i].num, person[i].name, person[i].sex,
                  person[i].job, person[i].cat.class_);
    else
      std::printf("%-6d %-10s %-3c %-3c %-6s\n", person[i].num, person[i].name, person[i].sex,
                  person[i].job, person[i].cat.po);
  }
}
