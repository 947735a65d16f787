// A lesson whose author forgot con:: twice. The layer's headers bring in
// none of the host's stdio, so this must not compile, and the compiler
// must point at the layer's calls.
#include <cstdint>

#include <con/console.hpp>

int main() {
  std::int16_t n = 0;
  scanf("%d", &n);
  printf("%d\n", n);
}
