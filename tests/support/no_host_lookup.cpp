// Linked into GoogleTest where the test programs are linked statically, as
// in the i686 build (qemu-i386 hangs in a dynamically linked program's
// fork). GoogleTest looks a host up only to stream its results to a socket
// (--gtest_stream_result_to), which these tests never do; glibc's lookup,
// linked statically, would need glibc's shared libraries at run time
// anyway, and the linker warns of that for every test program. Here the
// lookup says it cannot be done.
#include <netdb.h>

extern "C" int getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** found) {
  *found = nullptr;
  return EAI_FAIL;
}

// Glibc defines it beside its own lookup, which would come with it.
extern "C" void freeaddrinfo(addrinfo*) noexcept {}
