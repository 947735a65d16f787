// Prints two lines, by a format and by puts, then dies of a signal, as a
// walk past a list's last node does: no exit code runs, so only what was
// written by then is seen.
#include <csignal>

#include <con/console.hpp>

int main() {
  con::printf("first %d\n", 1);
  con::puts("second");
  std::raise(SIGSEGV);
  con::printf("never\n");
}
