// check_program PROGRAM EXPECTED [INPUT] [--crlf]
//
// Runs PROGRAM with INPUT (or nothing) on its standard input and passes when
// it exits 0, writes nothing to standard error, and writes exactly the bytes
// of EXPECTED to standard output (every line feed as CR LF with --crlf).
#include <cstdio>
#include <cstring>
#include <exception>

#include "process.hpp"

int main(int argc, char** argv) try {
  const bool crlf = argc > 1 && std::strcmp(argv[argc - 1], "--crlf") == 0;
  if (crlf) --argc;
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: check_program PROGRAM EXPECTED [INPUT] [--crlf]\n");
    return 2;
  }
  std::string expected = test::read_file(argv[2]);
  if (crlf) expected = test::with_crlf(expected);
  const test::outcome got = test::run(argv[1], argc == 4 ? test::read_file(argv[3]) : "");

  bool ok = true;
  if (got.status != 0) ok = false, std::printf("exit status %d, expected 0\n", got.status);
  if (!got.err.empty()) ok = false, std::printf("standard error:\n%s\n", got.err.c_str());
  if (got.out != expected) {
    ok = false;
    std::size_t at = 0;
    while (at < got.out.size() && at < expected.size() && got.out[at] == expected[at]) ++at;
    std::printf("output differs at byte %zu\n--- expected\n%s\n--- got\n%s\n", at,
                test::visible(expected).c_str(), test::visible(got.out).c_str());
  }
  return ok ? 0 : 1;
} catch (const std::exception& e) {
  std::fprintf(stderr, "check_program: %s\n", e.what());
  return 2;
}
