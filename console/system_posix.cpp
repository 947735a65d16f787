// The console's system calls on a POSIX system.
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system.hpp"

namespace con::system {

std::size_t read_input(char* buffer, std::size_t capacity, int& error) {
  for (;;) {
    const ssize_t got = ::read(0, buffer, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    error = errno;
    return 0;
  }
}

int write_output(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(1, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

const char* program_name() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "program";
#endif
}

void write_error(const char* text) {
  // Nothing more can be done if standard error cannot be written either.
  [[maybe_unused]] const ssize_t ignored = ::write(2, text, std::strlen(text));
}

}  // namespace con::system
