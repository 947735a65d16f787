// Every kind of call the programs make, and the widest of each kind, at
// every fill level of a buffer from empty to full, in LF and in CR LF mode.
// The bytes must be what the host's snprintf writes, with each line feed as
// CR LF in CR LF mode. The buffers are of exact size, on the heap: a writer
// that goes past the room it asked for is caught by the sanitizers, and
// any byte it loses or spoils shows in the comparison. A mark after each
// buffer shows a store past its end in a build without them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

// Bytes that no store may reach, after a buffer or a room.
constexpr std::size_t guard_size = 32;
constexpr char guard_mark = '\xa5';

bool guard_intact(const char* guard) {
  for (std::size_t i = 0; i < guard_size; ++i)
    if (guard[i] != guard_mark) return false;
  return true;
}

// An output of exact capacity, with a guard after it, whose first bytes,
// laid down by fill_to, are checked and dropped as they are handed on; what
// follows them is kept.
class filled_output final : private con::exact_buffer, public con::output {
 public:
  filled_output(std::size_t capacity, bool crlf)
      : exact_buffer(capacity + guard_size),
        output(storage(), capacity, crlf),
        guard_(storage() + capacity) {
    std::memset(guard_, guard_mark, guard_size);
  }

  // Empties the buffer, then fills it with level blanks.
  void fill_to(std::size_t level) {
    flush();
    kept_.clear();
    filler_left_ = level;
    blanks(level);
  }
  const std::string& kept() {
    flush();
    if (!guard_intact(guard_)) {
      kept_ += "<stored past the buffer>";
      std::memset(guard_, guard_mark, guard_size);
    }
    return kept_;
  }

 private:
  void drain(const char* bytes, std::size_t size) override {
    const std::size_t filler = std::min(filler_left_, size);
    for (std::size_t i = 0; i < filler; ++i)
      if (bytes[i] != ' ') kept_ += "<filler spoilt>";
    filler_left_ -= filler;
    kept_.append(bytes + filler, size - filler);
  }

  char* const guard_;
  std::size_t filler_left_ = 0;
  std::string kept_;
};

// A value as the host's printf takes it: a char array as the C string of
// its text (which stops at the array's end if it holds no NUL), the
// platform's long as the host's long, the rest promoted as C promotes them.
template <class T>
auto host_value(const T& value, std::deque<std::string>& texts) {
  if constexpr (std::is_array_v<T>)
    return texts.emplace_back(value, strnlen(value, std::extent_v<T>)).c_str();
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return long{value};
  else if constexpr (std::is_same_v<T, float>)
    return double{value};
  else if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, char>)
    return int{value};
  else
    return value;
}

struct call {
  std::string format;
  std::function<void(con::output&)> print;
  std::string lf;    // the host's bytes
  std::string crlf;  // and each line feed as CR LF
};

template <class... Args>
call make_call(const char* host_format, std::function<void(con::output&)> print,
               const Args&... args) {
  std::string lf;
  if constexpr (sizeof...(Args) == 0) {
    lf = host_format;  // no directive: the format is its own text
  } else {
    std::deque<std::string> texts;
    const int size = std::snprintf(nullptr, 0, host_format, host_value(args, texts)...);
    lf.resize(static_cast<std::size_t>(size));
    std::snprintf(lf.data(), lf.size() + 1, host_format, host_value(args, texts)...);
  }
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  return {host_format, std::move(print), lf, crlf};
}

// con's format and the host's, which differ only where the bare point
// does, then the arguments.
#define CALL(con_format, host_format, ...)                       \
  calls.push_back(make_call(host_format, [&](con::output& out) { \
    con::print(out, con_format __VA_OPT__(, ) __VA_ARGS__);      \
  } __VA_OPT__(, ) __VA_ARGS__))

// One set of values for every call.
struct values {
  std::int16_t number;
  std::int16_t other;
  std::int32_t long_number;
  char letter;
  char name[20];
  char short_name[10];
  float real;
  double wide_real;
  const char* text;
};

void add_calls(std::vector<call>& calls, const values& v) {
  // The programs' own calls, with their argument types.
  CALL("%d\n%s\n%f\n%f\n%f\n", "%d\n%s\n%f\n%f\n%f\n", v.number, v.name, v.real, v.real, v.real);
  CALL("\n", "\n");
  CALL("%-4d", "%-4d", v.number);
  CALL("%-10.s", "%-10s", "red");
  CALL("%-10.s", "%-10s", "yellow");
  CALL("%-10.s", "%-10s", v.name);
  CALL("\ntotal:%5d\n", "\ntotal:%5d\n", v.number);
  CALL("No: %ld\nname:%s\nsex:%c\naddr:%s\n", "No: %ld\nname:%s\nsex:%c\naddr:%s\n", v.long_number,
       v.name, v.letter, v.name);
  CALL("%ld %5.1f\n", "%ld %5.1f\n", v.long_number, v.real);
  CALL("No.%ld\nname:%s\nsex:%c\nscore:%f\n", "No.%ld\nname:%s\nsex:%c\nscore:%f\n", v.long_number,
       v.name, v.letter, v.real);
  CALL("No.  Name   Sex  age\n", "No.  Name   Sex  age\n");
  CALL("%5d %-20s %2c %4d\n", "%5d %-20s %2c %4d\n", v.number, v.name, v.letter, v.other);
  CALL("input", "input");
  CALL("no       name      sex         class\n", "no       name      sex         class\n");
  CALL("%-6d %-10s %-3c %-3c%-6d\n", "%-6d %-10s %-3c %-3c%-6d\n", v.number, v.short_name, v.letter,
       v.letter, v.other);
  CALL("%-6d %-10s %-3c %-3c %-6s\n", "%-6d %-10s %-3c %-3c %-6s\n", v.number, v.short_name,
       v.letter, v.letter, v.short_name);
  CALL("%4d", "%4d", v.number);
  CALL("\n%d%d", "\n%d%d", v.number, v.other);
  CALL("%5s:%d\n", "%5s:%d\n", v.name, v.number);
  CALL("%d", "%d", v.number);
  // Short calls whose blanks are one store: fewer blanks than it lays, as
  // many, one more.
  CALL("%2c", "%2c", v.letter);
  CALL("%-16c|", "%-16c|", v.letter);
  CALL("%17c", "%17c", v.letter);
  CALL("%-18c", "%-18c", v.letter);
  CALL("%3d%-3d", "%3d%-3d", v.other, v.other);
  // The widest fields, and texts given by pointer, which have no bound.
  CALL("%9999d|", "%9999d|", v.number);
  CALL("%-9999ld|", "%-9999ld|", v.long_number);
  CALL("%9999c|%-9999c", "%9999c|%-9999c", v.letter, v.letter);
  CALL("%9999.99s|", "%9999.99s|", v.name);
  CALL("%s|%.3s|%-25s|", "%s|%.3s|%-25s|", v.text, v.text, v.text);
  CALL("%-9999s|", "%-9999s|", v.text);
  // Reals of every size: a float's widest, a double's, the most decimals,
  // and the precisions where the quick conversion hands over.
  CALL("%f|%.0f|%.99f", "%f|%.0f|%.99f", v.real, v.real, v.real);
  CALL("%f", "%f", v.wide_real);
  CALL("%.99f|%5.1f", "%.99f|%5.1f", v.wide_real, v.wide_real);
  CALL("%-9999.99f|", "%-9999.99f|", v.wide_real);
  CALL("%.19f|%.20f", "%.19f|%.20f", v.real, v.wide_real);
  // Calls just within the bound that is written in one go, and just past it.
  CALL("%s%s%s%s%s%s%s%s%s%s%s%s", "%s%s%s%s%s%s%s%s%s%s%s%s", v.name, v.name, v.name, v.name,
       v.name, v.name, v.name, v.name, v.name, v.name, v.name, v.name);
  CALL("%s%s%s%s%s%s%s%s%s%s%s%s%s", "%s%s%s%s%s%s%s%s%s%s%s%s%s", v.name, v.name, v.name, v.name,
       v.name, v.name, v.name, v.name, v.name, v.name, v.name, v.name, v.name);
}

TEST(FillLevels, EveryCallAtEveryFillLevelInBothLineEnds) {
  const std::string line_feeds(600, '\n');
  std::vector<values> sets = {
      {1001, 7, 89101, 'M', "Ko Ko", "Vek", 78.6f, 0.1, "prof"},
      // The most bytes, and in CR LF mode the most line feeds: arrays full
      // to their last byte, with no NUL.
      {-32768, -32767, INT32_MIN, '\n', {}, {}, -FLT_MAX, -DBL_MAX, line_feeds.c_str()},
      {0, 32767, INT32_MAX, '\0', "", "", FLT_TRUE_MIN, DBL_TRUE_MIN, ""},
  };
  std::memset(sets[1].name, '\n', sizeof sets[1].name);
  std::memset(sets[1].short_name, '\n', sizeof sets[1].short_name);
  std::memset(sets[2].short_name, '\xff', sizeof sets[2].short_name);
  std::vector<call> calls;
  for (const values& v : sets) add_calls(calls, v);

  // The smallest buffer at every level; standard output's, whose larger
  // room takes in place what the smallest streams, near its end, where the
  // room of any call written in place runs out.
  struct buffer {
    std::size_t capacity, first_level;
  };
  constexpr buffer buffers[] = {{con::output::least_capacity, 0}, {8192, 8192 - 1024}};
  int differences = 0;
  for (const auto [capacity, first_level] : buffers) {
    for (const bool crlf : {false, true}) {
      filled_output out(capacity, crlf);
      for (const call& c : calls) {
        const std::string& want = crlf ? c.crlf : c.lf;
        for (std::size_t level = first_level; level <= capacity; ++level) {
          out.fill_to(level);
          c.print(out);
          if (out.kept() != want && ++differences <= 10) {
            ADD_FAILURE() << testing::PrintToString(c.format) << (crlf ? " in CR LF" : " in LF")
                          << ", " << level << " of " << capacity << " bytes filled: got "
                          << testing::PrintToString(out.kept()) << ", want "
                          << testing::PrintToString(want);
          }
        }
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// The two moves that every write in place is made of. A run of blanks is one
// store of at least output::slack bytes, which the room a writer asks for
// leaves to spare, and never more than the blanks where there are more; a
// copy stores its bytes and no others, and reads none past them. Any byte
// they reach past that is a guard's.
TEST(Stores, BlanksAndCopiesStayWithinTheirRoom) {
  constexpr std::size_t slack = con::output::slack;
  for (std::size_t count = 0; count <= 3 * slack; ++count) {
    SCOPED_TRACE("count " + std::to_string(count));
    const std::size_t room = std::max(count, slack);
    std::vector<char> blanks(room + guard_size, guard_mark);
    std::memset(blanks.data(), '#', room);
    EXPECT_EQ(con::output::put_blanks(blanks.data(), count), blanks.data() + count);
    EXPECT_EQ(std::string(blanks.data(), count), std::string(count, ' '));
    EXPECT_TRUE(guard_intact(blanks.data() + room)) << "blanks stored past their room";

    // The source an exact block on the heap, for the sanitizers.
    const std::unique_ptr<char[]> source(new char[count]);
    for (std::size_t i = 0; i < count; ++i) source[i] = static_cast<char>('a' + i % 26);
    std::vector<char> copy(count + guard_size, guard_mark);
    EXPECT_EQ(con::output::put_bytes(copy.data(), source.get(), count), copy.data() + count);
    EXPECT_EQ(std::string(copy.data(), count), std::string(source.get(), count));
    EXPECT_TRUE(guard_intact(copy.data() + count)) << "a copy stored past its bytes";
  }
}

}  // namespace
