// Three score records linked by hand through their next fields, printed by
// walking the list from its head.
#include <cstdint>

#include <con/console.hpp>

struct student {
  std::int32_t num;
  float score;
  student* next;  // the record that follows; null after the last
};

int main() {
  student a, b, c, *head, *p;

  a.num = 99101;
  a.score = 89.5f;
  b.num = 99103;
  b.score = 90;
  c.num = 99107;
  c.score = 85;
  head = &a;
  a.next = &b;
  b.next = &c;
  c.next = nullptr;

  p = head;
  do {
    con::printf("%ld %5.1f\n", p->num, p->score);
    p = p->next;
  } while (p != nullptr);
}
