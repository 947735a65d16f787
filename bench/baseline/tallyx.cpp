// Baseline: the same program through the C library's scanf and printf.
#include <cstdio>
#include <cstring>

// Reads up to six words, compares each with the first three names in leader to update the counts
// there, then prints all four counts and fei.
struct piao {
  char name[20];
  int count;
} leader[4] = {{"Ko", 0}, {"Orlun", 0}, {"Dag", 0}, {"fei", 0}};

int main() {
  char leader_name[20] = "";
  int fei = 0;
  for (int i = 1; i <= 6; i++) {
    std::scanf("%19s", leader_name);
    // Positive for a word sorting after "Orlun" by character code: "Um" counts, "Ko" does not.
    if (std::strcmp(leader_name, leader[1].name) > 0) fei++;
    for (int j = 0; j < 3; j++)
      if (std::strcmp(leader_name, leader[j].name) == 0)
        leader[j].count++;
      else
        leader[3].count++;
  }
  std::printf("\n");
  for (int i = 0; i < 4; i++) std::printf("%5s:%d\n", leader[i].name, leader[i].count);
  std::printf("%d", fei);
}
