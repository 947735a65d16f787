// What the checks of a lesson built in the page call when a pointer is null
// or an index is past its array: each writes the lines the program has
// ended so far, then where it stopped to the standard error, as
// "FILE:LINE: WHAT", and stops the program there. The
// line comes from the check itself, so a page names it in every browser,
// whatever the browser's stacks tell of a trap.
#include <cstddef>
#include <cstdint>

#include <wasi/api.h>

#include "standard_output.hpp"

namespace {

// Where a check stands in the source, as the compiler hands it to each
// call: the first member of every check's record.
struct source_place {
  const char* file;
  std::uint32_t line;
  std::uint32_t column;
};

// A text of at most size - 1 bytes, built up piece by piece.
struct line_text {
  static constexpr int size = 160;
  char bytes[size];
  int length = 0;
  void add(const char* text) {
    while (*text && length < size - 1) bytes[length++] = *text++;
  }
  void add(std::uint32_t number) {
    char digits[10];
    int count = 0;
    do digits[count++] = static_cast<char>('0' + number % 10);
    while ((number /= 10) > 0);
    while (count > 0 && length < size - 1) bytes[length++] = digits[--count];
  }
};

// Writes all of SIZE bytes to the descriptor FD, as far as it takes them.
void write_all(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const __wasi_ciovec_t piece{reinterpret_cast<const std::uint8_t*>(bytes), size};
    __wasi_size_t written;
    if (__wasi_fd_write(fd, &piece, 1, &written) != 0 || written == 0) return;
    bytes += written;
    size -= written;
  }
}

// The lines the program ended before the stop, still waiting in the layer's
// buffer (a page's build writes its report at a read or at the exit): written
// out, as a terminal would have shown each as it ended. A line not yet
// ended stays unwritten, as there.
void write_ended_lines() {
  const char* const start = con::detail::standard_output_buffer;
  const char* end = con::detail::program_output.end();
  while (end != start && end[-1] != '\n') --end;
  write_all(1, start, static_cast<std::size_t>(end - start));
}

[[noreturn]] void stop(const source_place* at, const char* what) {
  write_ended_lines();
  line_text text;
  text.add(at->file);
  text.add(":");
  text.add(at->line);
  text.add(": ");
  text.add(what);
  text.add("\n");
  write_all(2, text.bytes, static_cast<std::size_t>(text.length));
  __builtin_trap();
}

}  // namespace

extern "C" {
void __ubsan_handle_type_mismatch_v1(const source_place* at, std::uintptr_t) {
  stop(at, "a null pointer used");
}
void __ubsan_handle_out_of_bounds(const source_place* at, std::uintptr_t) {
  stop(at, "an index past its array");
}
}
