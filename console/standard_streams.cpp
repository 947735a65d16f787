// The program's standard output and standard input.
//
// Output waits in a buffer until standard input is about to be read, the
// buffer is full, or the program ends. A failure is never passed off as
// success: a write that fails ends the program at once, and a read that
// fails is taken as the end of input, then reported when the program ends.
// Either way one line names the program and the reason on standard error,
// and the exit status is 1.
#include <cstdlib>
#include <cstring>

#include <con/stream.hpp>
#include "system.hpp"

#ifndef CON_DOS_LINE_ENDS
#define CON_DOS_LINE_ENDS 0
#endif

namespace con {
namespace {

[[noreturn]] void fail(const char* what, int error) {
  const char* parts[] = {system::program_name(), ": ", what, ": ", std::strerror(error), "\n"};
  for (const char* part : parts) system::write_error(part);
  std::_Exit(1);
}

class standard_output_stream final : public output {
 public:
  template <std::size_t N>
  constexpr standard_output_stream(char (&buffer)[N], bool crlf) : output(buffer, crlf) {}

 private:
  void drain(const char* bytes, std::size_t size) override {
    if (const int error = system::write_output(bytes, size))
      fail("cannot write standard output", error);
  }
};

class standard_input_stream final : public input {
 public:
  constexpr standard_input_stream(char* buffer, std::size_t capacity, output& tied)
      : input(buffer, capacity), tied_(tied) {}

  int error() const { return error_; }

 private:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    tied_.flush();
    return system::read_input(buffer, capacity, error_);
  }

  output& tied_;
  int error_ = 0;
};

// The reports are small: one block carries a whole report out in one write.
char output_buffer[8192];
// Page-aligned, as the kernel copies fastest into whole pages; the block size
// is the one cat reads in.
alignas(4096) char input_buffer[1 << 17];

standard_output_stream out{output_buffer, CON_DOS_LINE_ENDS != 0};
standard_input_stream in{input_buffer, sizeof input_buffer, out};

// Runs when main returns: the last output, the last line included when it has
// no line end, then the report of a failed read.
void finish() {
  out.flush();
  if (in.error() != 0) fail("cannot read standard input", in.error());
}

[[maybe_unused]] const int finish_registered = std::atexit(finish);

}  // namespace

output& detail::standard_out = out;
input& detail::standard_in = in;

}  // namespace con
