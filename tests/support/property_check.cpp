// property_check PROGRAM KIND COUNT SEED [--crlf]
//
// Runs PROGRAM (KIND: tally, tallyx or staffreg) on COUNT seeded random
// inputs: random bytes, words near the candidates' names, CR, Ctrl-Z, NUL,
// long words, numbers near every 16- and 32-bit edge, signs without digits.
// staffreg's inputs are mostly two rows whose items lie near the edges of
// its rules. Every run must exit 0 with nothing on standard error, and its
// report must equal, byte for byte, that of the model of the program's rules
// (support/model.hpp).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model.hpp"
#include "process.hpp"

namespace {

std::string random_input(std::mt19937& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  static const char* const words[] = {
      "Ko",         "Orlun",      "Dag",         "fei",    "ko",
      "ORLUN",      "Dagg",       "Orlu",        "Orlunx", "zed",
      "9",          "Bob",        "\xe9t\xe9",   "s",      "t",
      "S",          "T",          "x",           "f",      "fe",
      "prof",       "+",          "-",           "-x",     "+7",
      "32767",      "32768",      "-32768",      "-32769", "65535",
      "65536",      "70000",      "-40000",      "40000",  "0",
      "4294967295", "4294967296", "99999999999", "-1",     "123456789012345678901234"};
  static const char* const spaces[] = {" ", "\n", "\t", "\r\n", "  \t", "\v", "\f", "\r"};
  std::string input;
  const int items = pick(0, 16);
  for (int i = 0; i < items; ++i) {
    switch (pick(0, 9)) {
      case 0: {  // random bytes, any value
        for (int n = pick(1, 12); n > 0; --n) input += static_cast<char>(pick(0, 255));
        break;
      }
      case 1: input += std::string(pick(10, 400), static_cast<char>(pick('a', 'z'))); break;
      case 2: input += '\x1a'; break;
      case 3: input += '\0'; break;
      case 4: {  // a name with one byte changed, added or removed
        std::string w = words[pick(0, 3)];
        const std::size_t at = pick(0, static_cast<int>(w.size()) - 1);
        switch (pick(0, 2)) {
          case 0: w[at] = static_cast<char>(pick(0, 255)); break;
          case 1: w.insert(at, 1, static_cast<char>(pick(33, 126))); break;
          default: w.erase(at, 1);
        }
        input += w;
        break;
      }
      default: input += words[pick(0, std::size(words) - 1)];
    }
    input += spaces[pick(0, std::size(spaces) - 1)];
  }
  if (pick(0, 3) == 0 && !input.empty()) input.pop_back();  // no final line end
  return input;
}

// Two rows as staffreg reads them, each item drawn near the edges of its
// rules: numbers at the 16- and 32-bit edges or with no digit, names and
// positions of any length or byte, sex and job letters of every kind, and
// now and then a CR, a Ctrl-Z, a missing item or random bytes.
std::string random_rows(std::mt19937& random) {
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  static const char* const numbers[] = {
      "1001",       "0",           "-1",           "+7",    "32767",  "32768", "-32768",
      "-32769",     "65535",       "65536",        "70000", "-40000", "40000", "4294967295",
      "4294967296", "99999999999", "-42949672960", "007",   "+",      "-",     "-x"};
  using namespace std::string_view_literals;
  static const std::string_view names[] = {
      "Ko"sv,   "Vek"sv,       "Abcdefghi"sv, "Abcdefghij"sv, "prof"sv, "professorship"sv,
      "K\0o"sv, "\xe9t\xe9"sv, "\xff"sv,      "s"sv,          "t"sv,    "\0"sv};
  static const char letters[] = {'s', 't', 'S', 'T', 'x', 'f', 'm', '\0', '\xff', '\x80', '5'};
  static const char* const spaces[] = {" ", "\n", "\t", "\r\n", "  \t", "\v", "\f", "\r", ""};
  auto space = [&] { return std::string(spaces[pick(0, std::size(spaces) - 2)]); };
  auto word = [&] {
    if (pick(0, 5) == 0) {  // random bytes, white space and all
      std::string w;
      for (int n = pick(1, 14); n > 0; --n) w += static_cast<char>(pick(0, 255));
      return w;
    }
    return std::string(names[pick(0, std::size(names) - 1)]);
  };
  auto letter = [&] {
    return pick(0, 4) == 0 ? static_cast<char>(pick(0, 255))
                           : letters[pick(0, std::size(letters) - 1)];
  };
  std::string input;
  for (int row = 0; row < 2; ++row) {
    std::string items[5] = {numbers[pick(0, std::size(numbers) - 1)], word(),
                            std::string(1, letter()), std::string(1, letter()), ""};
    const char job = items[3][0];
    items[4] = job == 's' || pick(0, 3) == 0 ? numbers[pick(0, std::size(numbers) - 1)] : word();
    for (std::string& item : items) {
      switch (pick(0, 19)) {
        case 0: item.clear(); break;                                               // missing
        case 1: item.insert(pick(0, static_cast<int>(item.size())), "\r"); break;  // a CR inside
        case 2: item.insert(pick(0, static_cast<int>(item.size())), "\x1a"); break;
        default: break;
      }
      input += item;
      input += pick(0, 9) == 0 ? std::string(spaces[std::size(spaces) - 1]) : space();
    }
  }
  if (pick(0, 2) == 0) input += word();  // what follows the rows is never read
  return input;
}

std::string without_crlf(const std::string& text) {
  std::string converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    converted += text[i];
  }
  return converted;
}

std::string expected(const std::string& kind, const std::string& input) {
  return kind == "staffreg" ? model::staffreg_report(input)
                            : model::tally_report(input, kind == "tallyx");
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc < 5) {
    std::fprintf(stderr, "usage: property_check PROGRAM KIND COUNT SEED [--crlf]\n");
    return 2;
  }
  const std::string program = argv[1], kind = argv[2];
  const int count = std::stoi(argv[3]);
  const unsigned seed = static_cast<unsigned>(std::stoul(argv[4]));
  const bool crlf = argc > 5 && std::strcmp(argv[5], "--crlf") == 0;

  std::atomic<int> next{0}, failures{0};
  std::mutex report_lock;
  auto work = [&] {
    for (int i; (i = next++) < count;) {
      std::mt19937 random(seed + i);
      const std::string input =
          kind == "staffreg" && random() % 3 != 0 ? random_rows(random) : random_input(random);
      test::outcome got = test::run(program, input);
      if (crlf) got.out = without_crlf(got.out);
      std::string fault;
      if (got.status != 0)
        fault = "exit status " + std::to_string(got.status) + "\n--- standard error\n" + got.err;
      else if (!got.err.empty())
        fault = "standard error: " + got.err;
      else if (got.out != expected(kind, input))
        fault = "report differs from the model:\n" + test::visible(expected(kind, input));
      if (fault.empty()) continue;
      const std::lock_guard<std::mutex> hold(report_lock);
      if (++failures <= 5)
        std::printf("case %d: %s\n--- input\n%s\n--- output\n%s\n", i, fault.c_str(),
                    test::visible(input).c_str(), test::visible(got.out).c_str());
    }
  };
  std::vector<std::thread> workers;
  const unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  std::printf("%s: %d random inputs, %d failed\n", kind.c_str(), count, failures.load());
  return failures == 0 ? 0 : 1;
} catch (const std::exception& e) {
  std::fprintf(stderr, "property_check: %s\n", e.what());
  return 2;
}
