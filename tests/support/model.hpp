// Models of formatted input and of the reading programs' reports, written
// from the rules of the text-mode console and of each program, not from the
// console layer: the tests hold the layer and the programs against them.
// Header-only, so that the fuzz targets can use it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace model {

inline constexpr char ctrl_z = 26;

// The blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// What the reads of a text-mode input see: the bytes before its first
// Ctrl-Z, carriage returns dropped.
inline std::string text_mode(std::string_view raw) {
  std::string text(raw.substr(0, raw.find(ctrl_z)));
  std::erase(text, '\r');
  return text;
}

// What a char array of size bytes holds of a word, read as a C string: its
// first size - 1 bytes, up to a NUL among them.
inline std::string kept(const std::string& word, std::size_t size) {
  return word.substr(0, size - 1).c_str();
}

// The reads of scanf on a text-mode input. Each returns nothing where it
// stores nothing.
class reader {
 public:
  explicit reader(std::string_view raw) : text_(text_mode(raw)) {}

  void skip_space() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
  }

  // %c: the very next byte.
  std::optional<char> character() {
    if (at_ == text_.size()) return {};
    return text_[at_++];
  }

  // %s: white space skipped, then the whole word; the byte after it stays.
  std::optional<std::string> word() {
    skip_space();
    if (at_ == text_.size()) return {};
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_space(text_[at_])) ++at_;
    return text_.substr(start, at_ - start);
  }

  // %d: white space skipped, an optional sign (taken even when no digit
  // follows), then digits as an unsigned 32-bit magnitude whose signed low 16
  // bits are stored. The digit that would carry the magnitude past
  // 4294967295 is taken and ends the number: -1, or 0 when negative.
  std::optional<std::int16_t> number() {
    skip_space();
    bool negative = false;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
      negative = text_[at_++] == '-';
    if (at_ == text_.size() || !is_digit(text_[at_])) return {};
    std::uint64_t magnitude = 0;
    while (at_ < text_.size() && is_digit(text_[at_])) {
      magnitude = magnitude * 10 + static_cast<unsigned>(text_[at_++] - '0');
      if (magnitude > 0xffffffffu) return static_cast<std::int16_t>(negative ? 0 : -1);
    }
    std::uint32_t value = static_cast<std::uint32_t>(magnitude);
    if (negative) value = 0u - value;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xffffu));
  }

  // What no read has taken yet.
  std::string rest() const { return text_.substr(at_); }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

// printf into a string; the length printf gives counts a NUL that %c wrote.
template <class... Args>
std::string format(const char* text, Args... args) {
  char line[256];
  const int size = std::snprintf(line, sizeof line, text, args...);
  return std::string(line, static_cast<std::size_t>(size));
}

// tally, or tallyx (fourth_row): six ballot words into a
// 20-byte array that starts empty and keeps the last word read.
inline std::string tally_report(std::string_view input, bool fourth_row) {
  static const char* const names[] = {"Ko", "Orlun", "Dag", "fei"};
  int counts[4] = {0, 0, 0, 0};
  int fei = 0;
  reader in(input);
  std::string ballot;
  for (int i = 0; i < 6; ++i) {
    if (std::optional<std::string> word = in.word()) ballot = kept(*word, 20);
    if (fourth_row && ballot.compare(names[1]) > 0) {
      // std::string compares bytes as unsigned char, as strcmp does.
      ++fei;
    }
    for (int j = 0; j < 3; ++j) {
      if (ballot == names[j]) {
        ++counts[j];
      } else if (fourth_row) {
        ++counts[3];
      }
    }
  }
  std::string report = "\n";
  for (int i = 0; i < (fourth_row ? 4 : 3); ++i) report += format("%5s:%d\n", names[i], counts[i]);
  if (fourth_row) report += std::to_string(fei);
  return report;
}

// staffreg: two rows of "%d %s %c %c", then "%d" for job letter
// 's', "%s" for 't', and "input" printed for any other.
inline std::string staffreg_report(std::string_view input) {
  struct row {
    std::int16_t num = 0;
    std::string name;  // as %s prints the array: up to its first NUL
    char sex = 0;
    char job = 0;
    std::int16_t class_ = 0;
    std::string po;
  } rows[2];
  reader in(input);
  std::string report;
  for (row& r : rows) {
    // One call: it stops at the first item it cannot store.
    if (std::optional<std::int16_t> num = in.number()) {
      r.num = *num;
      if (std::optional<std::string> name = in.word()) {
        r.name = kept(*name, 10);
        in.skip_space();
        if (std::optional<char> sex = in.character()) {
          r.sex = *sex;
          in.skip_space();
          if (std::optional<char> job = in.character()) r.job = *job;
        }
      }
    }
    if (r.job == 's') {
      if (std::optional<std::int16_t> class_ = in.number()) r.class_ = *class_;
    } else if (r.job == 't') {
      if (std::optional<std::string> po = in.word()) r.po = kept(*po, 10);
    } else {
      report += "input";
    }
  }
  report += "\n";
  report += "no       name      sex         class\n";
  for (const row& r : rows) {
    if (r.job == 's') {
      report += format("%-6d %-10s %-3c %-3c%-6d\n", r.num, r.name.c_str(), r.sex, r.job, r.class_);
    } else {
      report +=
          format("%-6d %-10s %-3c %-3c %-6s\n", r.num, r.name.c_str(), r.sex, r.job, r.po.c_str());
    }
  }
  return report;
}

}  // namespace model
