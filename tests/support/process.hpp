// Runs a built program with given bytes on its standard input and collects
// what it writes.
#pragma once

#include <string>
#include <vector>

namespace test {

struct outcome {
  int status = -1;  // exit status, or 128 + signal number
  std::string out;
  std::string err;
};

outcome run(const std::string& program, const std::string& input);

// The bytes as a reader would see them: printable ASCII as it is, anything
// else as an escape.
std::string visible(const std::string& bytes);

// Every line feed as CR LF.
std::string with_crlf(const std::string& text);

std::string read_file(const std::string& path);

}  // namespace test
