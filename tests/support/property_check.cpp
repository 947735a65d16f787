// property_check PROGRAM KIND COUNT SEED [--crlf]
//
// Runs PROGRAM (KIND: tally, tallyx or staffreg) on COUNT seeded random
// inputs: random bytes, words near the candidates' names, CR, Ctrl-Z, NUL,
// long words, numbers near every 16- and 32-bit edge, signs without digits.
// Every run must exit 0 with nothing on standard error. The ballot programs'
// reports must equal those of a model of their rules; staffreg's must be
// its "input" texts, a line end, the heading and exactly two table lines.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The ballot words as the programs store them: text mode (Ctrl-Z ends the
// input, CRs dropped), white-space separated, kept to 19 bytes, and ending
// at a NUL as a C string does. Fewer than six words repeat the last one.
std::vector<std::string> ballots(const std::string& input) {
  std::string text = input.substr(0, input.find('\x1a'));
  std::erase(text, '\r');
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  for (char c : text + ' ') {
    const bool space = c == ' ' || (c >= '\t' && c <= '\r');
    if (!space) word += c, in_word = true;
    if (space && in_word) {
      words.push_back(word.substr(0, 19).c_str());
      word.clear();
      in_word = false;
    }
    if (words.size() == 6) break;
  }
  while (words.size() < 6) words.push_back(words.empty() ? "" : words.back());
  return words;
}

std::string tally_model(const std::string& input, bool fourth_row) {
  const char* names[] = {"Ko", "Orlun", "Dag", "fei"};
  int counts[4] = {0, 0, 0, 0};
  int fei = 0;
  for (const std::string& word : ballots(input)) {
    if (fourth_row && std::strcmp(word.c_str(), names[1]) > 0) ++fei;
    for (int j = 0; j < 3; ++j) {
      if (word == names[j]) {
        ++counts[j];
      } else if (fourth_row) {
        ++counts[3];
      }
    }
  }
  std::string report = "\n";
  char line[64];
  for (int i = 0; i < (fourth_row ? 4 : 3); ++i) {
    std::snprintf(line, sizeof line, "%5s:%d\n", names[i], counts[i]);
    report += line;
  }
  if (fourth_row) report += std::to_string(fei);
  return report;
}

// Empty when the report has the right shape, else what is wrong.
std::string staffreg_fault(const std::string& report) {
  std::size_t at = 0;
  int messages = 0;
  while (report.compare(at, 5, "input") == 0) at += 5, ++messages;
  if (messages > 2) return "more than two \"input\" texts";
  if (report.compare(at, 38, "\nno       name      sex         class\n") != 0) return "no heading";
  const std::string table = report.substr(at + 38);
  if (std::count(table.begin(), table.end(), '\n') != 2 || !table.ends_with('\n'))
    return "not exactly two table lines";
  for (std::size_t line = 0, end; line < table.size(); line = end + 1) {
    end = table.find('\n', line);
    if (end - line < 31) return "a table line shorter than 31 columns";
  }
  return "";
}

std::string without_crlf(const std::string& text) {
  std::string converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    converted += text[i];
  }
  return converted;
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
      const std::string input = random_input(random);
      test::outcome got = test::run(program, input);
      if (crlf) got.out = without_crlf(got.out);
      std::string fault;
      if (got.status != 0)
        fault = "exit status " + std::to_string(got.status) + "\n--- standard error\n" + got.err;
      else if (!got.err.empty())
        fault = "standard error: " + got.err;
      else if (kind == "staffreg")
        fault = staffreg_fault(got.out);
      else if (got.out != tally_model(input, kind == "tallyx"))
        fault = "report differs from the model:\n" +
                test::visible(tally_model(input, kind == "tallyx"));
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
