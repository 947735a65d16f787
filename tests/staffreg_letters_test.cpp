// staffreg given every byte value as its sex letter, and as its job letter,
// checked byte for byte. A letter is read by " %c": white space and CRs
// before it are skipped, so the next item's first byte becomes the letter;
// a Ctrl-Z ends the input; every other byte, NUL and 128 to 255 included,
// is the letter itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "process.hpp"

namespace {

using namespace std::string_literals;

enum class kind { letter, skipped, end };

kind kind_of(int byte) {
  switch (byte) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r': return kind::skipped;
    case 26: return kind::end;
    default: return kind::letter;
  }
}

// One table line, as staffreg prints it; a NUL letter prints as a NUL byte.
std::string class_line(int num, const char* name, char sex, char job, int class_) {
  char line[64];
  const int size =
      std::snprintf(line, sizeof line, "%-6d %-10s %-3c %-3c%-6d\n", num, name, sex, job, class_);
  return std::string(line, size);
}
std::string position_line(int num, const char* name, char sex, char job, const char* po) {
  char line[64];
  const int size =
      std::snprintf(line, sizeof line, "%-6d %-10s %-3c %-3c %-6s\n", num, name, sex, job, po);
  return std::string(line, size);
}

const std::string heading = "\nno       name      sex         class\n";
const std::string second_row = position_line(1002, "Vek", 'm', 't', "prof");
const std::string empty_row = position_line(0, "", '\0', '\0', "");

std::string as_printed(const std::string& report) {
#if DOS_LINE_ENDS
  return test::with_crlf(report);
#else
  return report;
#endif
}

std::string shown(int byte) {
  return "byte " + std::to_string(byte);
}

TEST(StaffregLetters, EveryByteAsTheSexLetter) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(shown(b));
    const char sex = static_cast<char>(b);
    const test::outcome got =
        test::run(STAFFREG, "1001 Ko "s + sex + " s 501\n1002 Vek m t prof\n");
    std::string expected;
    switch (kind_of(b)) {
      case kind::letter:
        expected = heading + class_line(1001, "Ko", sex, 's', 501) + second_row;
        break;
      case kind::skipped:  // sex 's', job '5'; the second row starts at "01"
        expected = "inputinput" + heading + position_line(1001, "Ko", 's', '5', "") +
                   position_line(1, "1002", 'V', 'e', "");
        break;
      case kind::end:
        expected = "inputinput" + heading + position_line(1001, "Ko", '\0', '\0', "") + empty_row;
        break;
    }
    EXPECT_EQ(test::visible(got.out), test::visible(as_printed(expected)));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
  }
}

TEST(StaffregLetters, EveryByteAsTheJobLetter) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(shown(b));
    const char job = static_cast<char>(b);
    const test::outcome got = test::run(STAFFREG, "1001 Ko f "s + job + " 501 1002 Vek m t prof\n");
    std::string expected;
    if (job == 's') {
      expected = heading + class_line(1001, "Ko", 'f', 's', 501) + second_row;
    } else if (job == 't') {
      expected = heading + position_line(1001, "Ko", 'f', 't', "501") + second_row;
    } else {
      switch (kind_of(b)) {
        case kind::letter:  // "input"; the second row starts at "501"
          expected = "inputinput" + heading + position_line(1001, "Ko", 'f', job, "") +
                     position_line(501, "1002", 'V', 'e', "");
          break;
        case kind::skipped:  // job '5'; the second row starts at "01"
          expected = "inputinput" + heading + position_line(1001, "Ko", 'f', '5', "") +
                     position_line(1, "1002", 'V', 'e', "");
          break;
        case kind::end:
          expected = "inputinput" + heading + position_line(1001, "Ko", 'f', '\0', "") + empty_row;
          break;
      }
    }
    EXPECT_EQ(test::visible(got.out), test::visible(as_printed(expected)));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
  }
}

}  // namespace
