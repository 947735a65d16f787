// Prints a line, by a format or, given "puts", by puts, then dies of a
// signal, as a walk past a list's last node does: no exit code runs, so
// only what was written by then is seen.
#include <csignal>
#include <cstring>

#include <con/console.hpp>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "puts") == 0)
    con::puts("first 1");
  else
    con::printf("first %d\n", 1);
  std::raise(SIGSEGV);
  con::printf("never\n");
}
