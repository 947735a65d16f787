// The console's system calls on Windows.
//
// Standard input, output and error are read and written through their
// handles, never through the C runtime's descriptors, so no runtime's text
// mode changes a byte either way: the streams are binary, and the layer's
// own text-mode rules (stream.cpp) drop the input's carriage returns, end it
// at a Ctrl-Z, and write each line end as CR LF. The bytes are the same
// whichever C runtime is linked. At the console, Ctrl-Z then Enter ends the
// input: it arrives as the byte 26, or as a read of no bytes.
//
// A failure is reported by its C error number, as on a POSIX system, so that
// its message reads the same on both.
#include <windows.h>

#include <cerrno>
#include <cstring>

#include <con/stream.hpp>
#include "system.hpp"

namespace con::system {
namespace {

// ReadFile and WriteFile count in DWORD; a large block goes in parts.
constexpr std::size_t most_at_once = 1u << 30;

DWORD part(std::size_t size) {
  return static_cast<DWORD>(size < most_at_once ? size : most_at_once);
}

bool is_directory(HANDLE handle) {
  FILE_BASIC_INFO info;
  return GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info) != 0 &&
         (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The C error number of the failure just seen on handle.
int error_number(HANDLE handle) {
  switch (GetLastError()) {
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_INVALID_FUNCTION: return is_directory(handle) ? EISDIR : EINVAL;
    default: return EIO;
  }
}

// A standard handle, or nullptr when the program was started without it.
HANDLE standard(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

}  // namespace

std::size_t read_input(char* buffer, std::size_t capacity, int& error) {
  const HANDLE handle = standard(STD_INPUT_HANDLE);
  if (handle == nullptr) {
    error = EBADF;
    return 0;
  }
  DWORD got = 0;
  if (ReadFile(handle, buffer, part(capacity), &got, nullptr)) return got;
  // A pipe whose writer has gone is at its end, as on a POSIX system.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  error = error_number(handle);
  return 0;
}

int write_output(const char* bytes, std::size_t size) {
  const HANDLE handle = standard(STD_OUTPUT_HANDLE);
  if (handle == nullptr) return EBADF;
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes, part(size), &written, nullptr)) return error_number(handle);
    if (written == 0) return EIO;
    bytes += written;
    size -= written;
  }
  return 0;
}

bool output_is_terminal() {
  const HANDLE handle = standard(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  return handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

// The program's file name without its folder and its ".exe", as it is typed
// to start it. It comes from the module, not from argv, which the layer
// never sees.
const char* program_name() {
  static char path[MAX_PATH + 1];
  static const char* const name = [] {
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "program";
    path[length] = '\0';
    char* start = path;
    for (char* at = path; *at != '\0'; ++at)
      if (*at == '\\' || *at == '/' || *at == ':') start = at + 1;
    const std::size_t size = std::strlen(start);
    if (size > 4 && _stricmp(start + size - 4, ".exe") == 0) start[size - 4] = '\0';
    return *start != '\0' ? static_cast<const char*>(start) : "program";
  }();
  return name;
}

// Standard error follows standard output's line ends.
void write_error(const char* text) {
  const HANDLE handle = standard(STD_ERROR_HANDLE);
  if (handle == nullptr) return;
  const bool crlf = standard_output().crlf();
  // Nothing more can be done if standard error cannot be written either.
  const auto put = [handle](const char* bytes, std::size_t size) {
    DWORD written = 0;
    if (size > 0) WriteFile(handle, bytes, part(size), &written, nullptr);
  };
  for (;;) {
    const char* line_end = crlf ? std::strchr(text, '\n') : nullptr;
    if (line_end == nullptr) return put(text, std::strlen(text));
    put(text, static_cast<std::size_t>(line_end - text));
    put("\r\n", 2);
    text = line_end + 1;
  }
}

}  // namespace con::system
