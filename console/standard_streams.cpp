// The program's standard output and standard input.
//
// Output waits in a buffer until standard input is about to be read, the
// buffer is full, or the program ends. A failure is never passed off as
// success: a write that fails ends the program at once, and a read that
// fails is taken as the end of input, then reported when the program ends.
// Either way one line names the program and the reason on standard error,
// and the exit status is 1.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "stream.hpp"

#ifndef CON_DOS_LINE_ENDS
#define CON_DOS_LINE_ENDS 0
#endif

namespace con {
namespace {

const char* program_name() {
#ifdef __GLIBC__
  return program_invocation_short_name;
#else
  return "program";
#endif
}

[[noreturn]] void fail(const char* what, int error) {
  const char* parts[] = {program_name(), ": ", what, ": ", std::strerror(error), "\n"};
  for (const char* part : parts) {
    // Nothing more can be done if standard error cannot be written either.
    [[maybe_unused]] ssize_t ignored = ::write(2, part, std::strlen(part));
  }
  std::_Exit(1);
}

class descriptor_output final : public output {
 public:
  constexpr descriptor_output(int fd, char* buffer, std::size_t capacity, bool crlf)
      : output(buffer, capacity, crlf), fd_(fd) {}

 private:
  void drain(const char* bytes, std::size_t size) override {
    while (size > 0) {
      const ssize_t written = ::write(fd_, bytes, size);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) fail("cannot write standard output", written < 0 ? errno : EIO);
      bytes += written;
      size -= static_cast<std::size_t>(written);
    }
  }

  int fd_;
};

class descriptor_input final : public input {
 public:
  constexpr descriptor_input(int fd, char* buffer, std::size_t capacity, output& tied)
      : input(buffer, capacity), fd_(fd), tied_(tied) {}

  int error() const { return error_; }

 private:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    tied_.flush();
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EINTR) continue;
      error_ = errno;
      return 0;
    }
  }

  int fd_;
  output& tied_;
  int error_ = 0;
};

// The reports are small: one block carries a whole report out in one write.
char output_buffer[8192];
// Page-aligned, as the kernel copies fastest into whole pages; the block size
// is the one cat reads in.
alignas(4096) char input_buffer[1 << 17];

descriptor_output out{1, output_buffer, sizeof output_buffer, CON_DOS_LINE_ENDS != 0};
descriptor_input in{0, input_buffer, sizeof input_buffer, out};

// Runs when main returns: the last output, the last line included when it has
// no line end, then the report of a failed read.
void finish() {
  out.flush();
  if (in.error() != 0) fail("cannot read standard input", in.error());
}

[[maybe_unused]] const int finish_registered = std::atexit(finish);

}  // namespace

output& standard_output() {
  return out;
}
input& standard_input() {
  return in;
}

}  // namespace con
