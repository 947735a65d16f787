// Six ballots counted against three candidates, with a fourth row, "fei",
// that gains one for every candidate a ballot fails to name, and a second
// counter, fei, of the ballots whose word sorts after the second candidate's.
#include <cstdint>
#include <cstring>

#include <con/console.hpp>

struct piao {
  char name[20];
  std::int16_t count;
};

piao leader[4] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}, {"fei", 0}};

int main() {
  char leader_name[20] = "";  // stays empty if the input holds no word at all
  std::int16_t fei = 0;
  std::int16_t i, j;

  for (i = 1; i <= 6; i++) {
    con::scanf("%s", leader_name);
    if (std::strcmp(leader_name, leader[1].name) > 0) fei++;
    for (j = 0; j < 3; j++)
      if (std::strcmp(leader_name, leader[j].name) == 0)
        leader[j].count++;
      else
        leader[3].count++;
  }

  con::printf("\n");
  for (i = 0; i < 4; i++) con::printf("%5s:%d\n", leader[i].name, leader[i].count);
  con::printf("%d", fei);
}
