// Baseline: the same report through the C library's printf.
#include <cstdio>

struct student {
  long num;
  float score;
  student* next;
};

int main() {
  student a{99101, 89.5f, nullptr}, b{99103, 90, nullptr}, c{99107, 85, nullptr};
  a.next = &b;
  b.next = &c;
  student* p = &a;
  do {
    std::printf("%ld %5.1f\n", p->num, p->score);
    p = p->next;
  } while (p != nullptr);
}
