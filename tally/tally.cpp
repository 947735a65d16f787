// Six ballots, each one word, counted against a table of three candidates.
#include <cstdint>
#include <cstring>

#include <con/console.hpp>

struct piao {
  char name[20];
  std::int16_t count;
};

piao leader[3] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}};

int main() {
  char leader_name[20] = "";  // stays empty if the input holds no word at all
  std::int16_t i, j;

  for (i = 1; i <= 6; i++) {
    con::scanf("%s", leader_name);
    for (j = 0; j < 3; j++)
      if (std::strcmp(leader_name, leader[j].name) == 0) leader[j].count++;
  }

  con::printf("\n");
  for (i = 0; i < 3; i++) con::printf("%5s:%d\n", leader[i].name, leader[i].count);
}
