// Baseline: the same program through the C library's scanf and printf.
#include <cstdio>
#include <cstring>

struct piao {
  char name[20];
  int count;
} leader[3] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}};

int main() {
  char leader_name[20] = "";
  for (int i = 1; i <= 6; i++) {
    if (std::scanf("%19s", leader_name) != 1) continue;
    for (int j = 0; j < 3; j++)
      if (std::strcmp(leader_name, leader[j].name) == 0) leader[j].count++;
  }
  std::printf("\n");
  for (int i = 0; i < 3; i++) std::printf("%5s:%d\n", leader[i].name, leader[i].count);
}
