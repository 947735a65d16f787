// What the console needs of the operating system: its standard input and
// output, and a line on standard error. Each kind of system has its own
// source file.
#pragma once

#include <cstddef>

namespace con::system {

// Reads up to capacity bytes of standard input and returns how many; 0 at
// its end. A failure also returns 0, with its error number in error.
std::size_t read_input(char* buffer, std::size_t capacity, int& error);

// Writes all of bytes to standard output; returns 0, or the error number of
// the failure that stopped it.
int write_output(const char* bytes, std::size_t size);

// Whether the program may be given a terminal to write to. A WebAssembly
// program writes to the page, which shows its report as the program stops
// or waits for input, or to node for the tests: it never asks, and its
// modules keep none of the code that writes line by line.
#ifdef __wasi__
inline constexpr bool has_terminals = false;
#else
inline constexpr bool has_terminals = true;
#endif

// Whether standard output is a terminal (a console), where a reader waits
// for each line.
bool output_is_terminal();

// The name the program is known by, for its failure reports.
const char* program_name();

// Writes text to standard error, as far as it can be written.
void write_error(const char* text);

}  // namespace con::system
