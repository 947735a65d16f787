// Writes as it starts, in main, and as it ends: from a static object's
// destructor and from a function given to std::atexit, both run after main
// returns (the function last: it was given while the object was being
// constructed). This file comes first in the link, as a program's does, so
// its object would be constructed before the layer's own static objects,
// and destroyed after them, if the layer's order were the link's.
#include <cstdlib>

#include <con/console.hpp>

namespace {

struct farewell {
  farewell() {
    std::atexit([] { con::printf("from atexit\n"); });
  }
  ~farewell() { con::printf("from a destructor, with no line end"); }
};

farewell at_exit;

}  // namespace

int main() {
  con::printf("from main %d\n", 1);
}
