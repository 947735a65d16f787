// The console's system calls on Windows.
//
// Standard input, output and error are put in binary mode before the first
// read or write, so that the C runtime changes no byte either way: the
// layer's own text-mode rules (stream.cpp) drop the input's carriage
// returns, end it at a Ctrl-Z and write each line end as CR LF, whichever C
// runtime is linked. At the console, Ctrl-Z then Enter reaches the layer as
// the byte 26 (or as no bytes at all) and ends the input, as it did on the
// original platform. Windows has no EINTR: nothing interrupts a read or a
// write there.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "system.hpp"

#ifndef CON_DOS_LINE_ENDS
#define CON_DOS_LINE_ENDS 0
#endif

namespace con::system {
namespace {

// Runs once, on the first call that reads or writes. A descriptor that is
// closed stays as it is; its read or write then reports the error.
void binary_mode() {
  static const bool done = [] {
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    return true;
  }();
  static_cast<void>(done);
}

// _read and _write count in unsigned int.
constexpr std::size_t most_at_once = INT_MAX;

}  // namespace

std::size_t read_input(char* buffer, std::size_t capacity, int& error) {
  binary_mode();
  const unsigned count = static_cast<unsigned>(capacity < most_at_once ? capacity : most_at_once);
  const int got = ::_read(0, buffer, count);
  if (got >= 0) return static_cast<std::size_t>(got);
  error = errno;
  return 0;
}

int write_output(const char* bytes, std::size_t size) {
  binary_mode();
  while (size > 0) {
    const unsigned count = static_cast<unsigned>(size < most_at_once ? size : most_at_once);
    const int written = ::_write(1, bytes, count);
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

// The program's file name without its folder and its ".exe", as a Windows
// user types it; argv plays no part, so a program started without one is
// still named.
const char* program_name() {
  static char name[MAX_PATH + 1];
  static const char* const known = [] {
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name - 1);
    if (length == 0 || length >= sizeof name - 1) return "program";
    name[length] = '\0';
    char* start = name;
    for (char* at = name; *at != '\0'; ++at)
      if (*at == '\\' || *at == '/' || *at == ':') start = at + 1;
    const std::size_t size = std::strlen(start);
    if (size > 4 && _stricmp(start + size - 4, ".exe") == 0) start[size - 4] = '\0';
    return *start != '\0' ? static_cast<const char*>(start) : "program";
  }();
  return known;
}

// Standard error is in binary mode too: its line ends are written as the
// output's are.
void write_error(const char* text) {
  binary_mode();
  // Nothing more can be done if standard error cannot be written either.
  for (;;) {
    const char* line_end = CON_DOS_LINE_ENDS ? std::strchr(text, '\n') : nullptr;
    const std::size_t size = line_end != nullptr ? static_cast<std::size_t>(line_end - text)
                                                 : std::strlen(text);
    if (size > 0) ::_write(2, text, static_cast<unsigned>(size));
    if (line_end == nullptr) return;
    ::_write(2, "\r\n", 2);
    text = line_end + 1;
  }
}

}  // namespace con::system
