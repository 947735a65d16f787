// The program's standard output and standard input.
//
// Output waits in a buffer until standard input is about to be read, a line
// ends when standard output is a terminal (as C's stdio writes there, so that
// a program that crashes leaves its last line on the screen), the buffer is
// full, or the program ends: after every static object's
// destructor and every function given to std::atexit, so that what they
// write is written too. A failure is never passed off as success: a write
// that fails ends the program at once, and a read that fails is taken as
// the end of input, then reported when the program ends. Either way one
// line names the program and the reason on standard error, and the exit
// status is 1.
#include <cstdlib>
#include <cstring>

#include <con/stream.hpp>
#include "standard_output.hpp"
#include "system.hpp"

namespace con {
namespace {

[[noreturn]] void fail(const char* what, int error) {
  const char* parts[] = {system::program_name(), ": ", what, ": ", std::strerror(error), "\n"};
  for (const char* part : parts) system::write_error(part);
  std::_Exit(1);
}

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

// Page-aligned, as the kernel copies fastest into whole pages; the block size
// is the one cat reads in.
alignas(4096) char input_buffer[1 << 17];

// Ready before any code runs, so that a static object's constructor may
// read.
constinit standard_input_stream in{input_buffer, sizeof input_buffer, detail::program_output};

// Runs when the program ends: the last output, the last line included when it
// has no line end, then the report of a failed read.
void finish() {
  detail::program_output.flush();
  if (in.error() != 0) fail("cannot read standard input", in.error());
}

// Whether the output is a terminal is asked once, before any static object
// of the program is constructed (the priority is the first one a program
// may take).
void start() {
  if (system::has_terminals && system::output_is_terminal())
    detail::program_output.write_each_line();
}

#if defined(__ELF__)
// An ELF C library runs the functions of .fini_array after every function
// given to std::atexit and every static object's destructor (it registers
// its runner of them before any constructor runs), as C's stdio flushes:
// finish goes there, with nothing to register at start.
[[gnu::constructor(101)]] void started() {
  start();
}
[[gnu::destructor(101)]] void finished() {
  finish();
}
#else
// Functions given to std::atexit run, and static objects are destroyed, in
// the reverse order of their registration and construction: finish is
// registered before any static object of the program is constructed, so it
// runs after all of them. MSVC's library section of initialisers runs
// before the program's for the same reason.
struct start_and_finish {
  start_and_finish() {
    std::atexit(finish);
    start();
  }
};
#if defined(__GNUC__)
[[gnu::init_priority(101)]] start_and_finish streams_started;
#else
#if defined(_MSC_VER)
#pragma init_seg(lib)
#endif
start_and_finish streams_started;
#endif
#endif

}  // namespace

char detail::standard_output_buffer[detail::standard_output_capacity];

void detail::standard_output_stream::drain(const char* bytes, std::size_t size) {
  if (const int error = system::write_output(bytes, size))
    fail("cannot write standard output", error);
}

output& detail::standard_out = detail::program_output;
input& detail::standard_in = in;

}  // namespace con
