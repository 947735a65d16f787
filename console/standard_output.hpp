// The program's standard output. Its line ends are the one thing in which
// the layer's two libraries differ, so each defines the object in a file of
// its own (lf_line_ends.cpp, crlf_line_ends.cpp), and every other source is
// compiled once for both.
#pragma once

#include <cstddef>

#include <con/stream.hpp>

namespace con::detail {

class standard_output_stream final : public output {
 public:
  template <std::size_t N>
  constexpr standard_output_stream(char (&buffer)[N], bool crlf) : output(buffer, crlf) {}

  using output::write_each_line;

 private:
  void drain(const char* bytes, std::size_t size) override;
};

// The reports are small: one block carries a whole report out in one write.
constexpr std::size_t standard_output_capacity = 8192;
extern char standard_output_buffer[standard_output_capacity];
// Ready before any code runs (constinit), so that a static object's
// constructor may write.
extern standard_output_stream program_output;

}  // namespace con::detail
