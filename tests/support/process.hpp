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

// The command that starts a built program: the program alone, or, in a
// build for another processor, the emulator (qemu-user) and its arguments
// before it. There is no binfmt_misc to do that for the test programs.
std::vector<std::string> command_for(const std::string& program);

// The same command as an argument list for exec: pointers into command,
// ended by a null pointer.
std::vector<char*> arguments_of(std::vector<std::string>& command);

// The bytes as a reader would see them: printable ASCII as it is, anything
// else as an escape.
std::string visible(const std::string& bytes);

// Every line feed as CR LF.
std::string with_crlf(const std::string& text);

std::string read_file(const std::string& path);

}  // namespace test
