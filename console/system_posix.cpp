// The console's system calls on a POSIX system.
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // glibc's and musl's <errno.h> declare the program's name with it
#endif
#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#ifdef __wasi__
#include <wasi/api.h>

#include <cstdint>
#include <cstdlib>
#endif

// Where the system keeps the name the program was started by, if it does:
// getprogname() on macOS and the BSDs; program_invocation_short_name on
// glibc and musl. musl has no macro of its own, so the build looks for the
// declaration (CMake defines CON_HAS_PROGRAM_INVOCATION_SHORT_NAME); a
// build without CMake takes glibc's word for it. A test turns both off.
#ifndef CON_HAS_GETPROGNAME
#if defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__) || \
    defined(__DragonFly__)
#define CON_HAS_GETPROGNAME 1
#else
#define CON_HAS_GETPROGNAME 0
#endif
#endif
#ifndef CON_HAS_PROGRAM_INVOCATION_SHORT_NAME
#ifdef __GLIBC__
#define CON_HAS_PROGRAM_INVOCATION_SHORT_NAME 1
#else
#define CON_HAS_PROGRAM_INVOCATION_SHORT_NAME 0
#endif
#endif
// The link to the program's file, the last place to ask; a test points it
// at nothing.
#ifndef CON_SELF_EXE_LINK
#define CON_SELF_EXE_LINK "/proc/self/exe"
#endif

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

bool output_is_terminal() {
  if constexpr (!has_terminals) return false;
  return ::isatty(1) != 0;
}

namespace {

#ifdef __wasi__
// WASI hands a program its arguments only when asked, and its C library
// asks only for a main that takes them, which no program here does: the
// name is asked for here, its file's name without the folder and ".wasm".
const char* wasi_name() {
  __wasi_size_t count = 0;
  __wasi_size_t size = 0;
  if (__wasi_args_sizes_get(&count, &size) != __WASI_ERRNO_SUCCESS || count == 0) return nullptr;
  // Asked for once, by the failure report just before the program ends, so
  // never freed; malloc is linked in already, where new adds 500 bytes.
  auto** arguments = static_cast<std::uint8_t**>(std::malloc(count * sizeof(std::uint8_t*)));
  auto* text = static_cast<std::uint8_t*>(std::malloc(size));
  if (arguments == nullptr || text == nullptr ||
      __wasi_args_get(arguments, text) != __WASI_ERRNO_SUCCESS)
    return nullptr;
  char* name = reinterpret_cast<char*>(arguments[0]);
  if (char* last_slash = std::strrchr(name, '/')) name = last_slash + 1;
  const std::size_t length = std::strlen(name);
  constexpr char suffix[] = ".wasm";
  constexpr std::size_t suffix_length = sizeof suffix - 1;
  if (length > suffix_length && std::strcmp(name + length - suffix_length, suffix) == 0)
    name[length - suffix_length] = '\0';
  return name;
}
#endif

const char* name_started_by() {
#ifdef __wasi__
  return wasi_name();
#elif CON_HAS_GETPROGNAME
  return ::getprogname();
#elif CON_HAS_PROGRAM_INVOCATION_SHORT_NAME
  return program_invocation_short_name;
#else
  return nullptr;
#endif
}

}  // namespace

// The name the program was started by; a program started with no name at all
// (an empty argument list leaves it empty, or null on older kernels), or on
// a system that keeps no name, goes by the name of its file instead, where
// /proc tells it.
const char* program_name() {
  const char* given = name_started_by();
  if (given != nullptr && *given != '\0') return given;
  static char file[4096];  // a path the system allows is shorter
  const ssize_t size = ::readlink(CON_SELF_EXE_LINK, file, sizeof file - 1);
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
