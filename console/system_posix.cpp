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

// The name the program was started by; a program started with no name at all
// (an empty argument list leaves it empty, or null on older kernels) goes by
// the name of its file instead.
const char* program_name() {
#ifdef __GLIBC__
  const char* given = program_invocation_short_name;
  if (given != nullptr && *given != '\0') return given;
#endif
  static char file[4096];  // a path the system allows is shorter
  const ssize_t size = ::readlink("/proc/self/exe", file, sizeof file - 1);
  if (size <= 0) return "program";  // no /proc: a name for the report all the same
  file[size] = '\0';
  const char* last_slash = std::strrchr(file, '/');
  return last_slash != nullptr && last_slash[1] != '\0' ? last_slash + 1 : file;
}

void write_error(const char* text) {
  // Nothing more can be done if standard error cannot be written either.
  [[maybe_unused]] const ssize_t ignored = ::write(2, text, std::strlen(text));
}

}  // namespace con::system
