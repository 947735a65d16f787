// The one test of a build for a system the tests cannot drive: it says why
// there are no others, and ends with the status that counts it as skipped.
#include <cstdio>

int main() {
  std::puts("The tests need Linux; the programs were built.");
  return 77;
}
