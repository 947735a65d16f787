// con::print and con::scan against their peers, on every format the
// programs use. Output: snprintf, {fmt}'s format_to (parsed at run time),
// its compiled formats (FMT_COMPILE) and its sprintf. Input: sscanf and a
// hand parser written with std::from_chars.
//
// The conversion of reals is also timed alone, each way, on the programs'
// values and past them.
//
// Prints one line per format, tab-separated: its kind, its name, then the
// median nanoseconds of a call of con and of each peer, in that order.
#include <benchmark/benchmark.h>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <con/console.hpp>

namespace {

// Output that is thrown away once the buffer fills, so that only formatting
// counts; or kept, to check that every way writes the same bytes.
class bench_output final : public con::output {
 public:
  explicit bench_output(std::string* keep = nullptr)
      : output(buffer_, sizeof buffer_, false), keep_(keep) {}
  ~bench_output() { flush(); }

 private:
  void drain(const char* bytes, std::size_t size) override {
    if (keep_) keep_->append(bytes, size);
  }
  char buffer_[4096];
  std::string* keep_;
};

// Input served from bytes in memory, copied block by block into the
// cursor's buffer as a read of standard input would copy them.
class view_input final : public con::input {
 public:
  explicit view_input(std::string_view bytes) : input(buffer_, sizeof buffer_), rest_(bytes) {}

 private:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min(capacity, rest_.size());
    std::memcpy(buffer, rest_.data(), size);
    rest_.remove_prefix(size);
    return size;
  }
  char buffer_[4096];
  std::string_view rest_;
};

// The values the programs print. Each call first tells the compiler that
// they may have changed, so that it reads them afresh and cannot fold them
// into the formats.
struct values {
  char name[20] = "Orlun";
  char colour[20] = "yellow";
  char sex = 'M';
  std::int16_t count = 2, n = 57, num16 = 10101, cls = 501, y = 4, x = 6;
  std::int32_t num32 = 89101;
  std::uint16_t unsigned16 = 40000;
  std::uint32_t unsigned32 = 0xBEEF01u;
  float score = 78.6f, score2 = 89.5f, score3 = 67.5f;
  double price = 12.5;
};
values v;

void refresh() {
  benchmark::DoNotOptimize(v);
}

// A peer writes into buffer and returns how many bytes it wrote.
using peer = std::size_t (*)(char* buffer);
constexpr std::size_t peer_room = 512;

struct print_case {
  const char* name;
  void (*ours)(con::output&);
  peer snprintf, format_to, compiled, sprintf;
};

// Adds a list of arguments after a format, if there are any.
#define AND(...) __VA_OPT__(, ) __VA_ARGS__
#define PRINT_CASE_AS(label, format, c_format, fmt_format, con_args, c_args)                 \
  print_case {                                                                               \
    label, [](con::output& o) { con::print(o, format AND con_args); },                       \
        [](char* b) {                                                                        \
          return static_cast<std::size_t>(std::snprintf(b, peer_room, c_format AND c_args)); \
        },                                                                                   \
        [](char* b) {                                                                        \
          return static_cast<std::size_t>(fmt::format_to(b, fmt_format AND con_args) - b);   \
        },                                                                                   \
        [](char* b) {                                                                        \
          return static_cast<std::size_t>(                                                   \
              fmt::format_to(b, FMT_COMPILE(fmt_format) AND con_args) - b);                  \
        },                                                                                   \
        [](char* b) {                                                                        \
          /* fmt::sprintf returns a string; copying it out costs a few ns. */                \
          const std::string s = fmt::sprintf(c_format AND c_args);                           \
          std::memcpy(b, s.data(), s.size());                                                \
          return s.size();                                                                   \
        }                                                                                    \
  }
// Most formats mean the same to the C library as to con.
#define PRINT_CASE(label, format, fmt_format, con_args, c_args) \
  PRINT_CASE_AS(label, format, format, fmt_format, con_args, c_args)

// Literal text alone, a field of a number, of a character, of a word: each
// format that one of the programs prints.
const print_case print_cases[] = {
    PRINT_CASE("no       name ...\\n", "no       name      sex         class\n",
               "no       name      sex         class\n", (), ()),
    PRINT_CASE("\\n", "\n", "\n", (), ()),
    PRINT_CASE("%5s:%d\\n", "%5s:%d\n", "{:>5}:{}\n", (v.name, v.count), (v.name, v.count)),
    PRINT_CASE("%d", "%d", "{}", (v.count), (v.count)),
    PRINT_CASE("%4d", "%4d", "{:4}", (v.n), (v.n)),
    PRINT_CASE("%-4d", "%-4d", "{:<4}", (v.n), (v.n)),
    // A point with no digits sets no precision here: the word is written whole.
    PRINT_CASE_AS("%-10.s (peers: %-10s)", "%-10.s", "%-10s", "{:<10}", (v.colour), (v.colour)),
    PRINT_CASE("\\ntotal:%5d\\n", "\ntotal:%5d\n", "\ntotal:{:5}\n", (v.n), (v.n)),
    PRINT_CASE("\\n%d%d", "\n%d%d", "\n{}{}", (v.y, v.x), (v.y, v.x)),
    PRINT_CASE("%d\\n%s\\n%f\\n%f\\n%f\\n", "%d\n%s\n%f\n%f\n%f\n", "{}\n{}\n{:f}\n{:f}\n{:f}\n",
               (v.num16, v.name, v.score3, v.score2, v.score),
               (v.num16, v.name, v.score3, v.score2, v.score)),
    PRINT_CASE("No.%ld\\nname:%s\\nsex:%c\\nscore:%f\\n", "No.%ld\nname:%s\nsex:%c\nscore:%f\n",
               "No.{}\nname:{}\nsex:{}\nscore:{:f}\n", (v.num32, v.name, v.sex, v.score2),
               (long{v.num32}, v.name, v.sex, v.score2)),
    PRINT_CASE("No: %ld\\nname:%s\\nsex:%c\\naddr:%s\\n", "No: %ld\nname:%s\nsex:%c\naddr:%s\n",
               "No: {}\nname:{}\nsex:{}\naddr:{}\n", (v.num32, v.name, v.sex, v.colour),
               (long{v.num32}, v.name, v.sex, v.colour)),
    PRINT_CASE("%5d %-20s %2c %4d\\n", "%5d %-20s %2c %4d\n", "{:5} {:<20} {:>2} {:4}\n",
               (v.num16, v.name, v.sex, v.count), (v.num16, v.name, v.sex, v.count)),
    PRINT_CASE("%ld %5.1f\\n", "%ld %5.1f\n", "{} {:5.1f}\n", (v.num32, v.score2),
               (long{v.num32}, v.score2)),
    PRINT_CASE("%-6d %-10s %-3c %-3c%-6d\\n", "%-6d %-10s %-3c %-3c%-6d\n",
               "{:<6} {:<10} {:<3} {:<3}{:<6}\n", (v.num16, v.name, v.sex, v.sex, v.cls),
               (v.num16, v.name, v.sex, v.sex, v.cls)),
    PRINT_CASE("%-6d %-10s %-3c %-3c %-6s\\n", "%-6d %-10s %-3c %-3c %-6s\n",
               "{:<6} {:<10} {:<3} {:<3} {:<6}\n", (v.num16, v.name, v.sex, v.sex, v.colour),
               (v.num16, v.name, v.sex, v.sex, v.colour)),
    // A teacher's lesson beyond the programs: a table of a book record, and
    // directives that the general writers take (a flag but '-', another
    // conversion).
    PRINT_CASE("%-20s %4d %8.2f\\n", "%-20s %4d %8.2f\n", "{:<20} {:4} {:8.2f}\n",
               (v.name, v.num16, v.price), (v.name, v.num16, v.price)),
    PRINT_CASE("%05d", "%05d", "{:05}", (v.n), (v.n)),
    PRINT_CASE("%x", "%x", "{:x}", (v.num16), (v.num16)),
    PRINT_CASE("%.3e", "%.3e", "{:.3e}", (v.price), (v.price)),
    PRINT_CASE("%g", "%g", "{:g}", (v.price), (v.price)),
    PRINT_CASE("%u", "%u", "{}", (v.unsigned16), (v.unsigned16)),
    PRINT_CASE("%08lX", "%08lX", "{:08X}", (v.unsigned32),
               (static_cast<unsigned long>(v.unsigned32))),
    PRINT_CASE("%+10.2f", "%+10.2f", "{:+10.2f}", (v.price), (v.price)),
    PRINT_CASE("%-10s|%+6d|%#x\\n", "%-10s|%+6d|%#x\n", "{:<10}|{:+6}|{:#x}\n",
               (v.name, v.n, v.num16), (v.name, v.n, v.num16)),
};

// The conversion of reals alone, each way, on the programs' values and on
// values and precisions past the quick way: fixed (the quick way, then the
// exact one), the exact way alone, std::to_chars and snprintf.
struct real_case {
  const char* name;
  double value;
  int precision;
};
const real_case real_cases[] = {
    {"78.6f %f", 78.6f, 6},
    {"89.5f %.1f", 89.5f, 1},
    {"67.5f %f", 67.5f, 6},
    {"78.6f %.20f", 78.6f, 20},
    {"78.6f %.99f", 78.6f, 99},
    {"FLT_MAX %f", 3.4028234663852886e38, 6},
    {"1e300 %f", 1e300, 6},
    {"DBL_MAX %.99f", 1.7976931348623157e308, 99},
    {"2^-1074 %.99f", 4.9406564584124654e-324, 99},
};

// The hand parser for input: what a careful programmer writes for these
// formats with std::from_chars, on text already in memory.
bool is_blank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

struct hand_parser {
  const char* next;
  const char* end;

  void skip_blanks() {
    while (next != end && is_blank(*next)) ++next;
  }
  bool number(std::int16_t& target) {
    skip_blanks();
    const auto [stop, error] = std::from_chars(next, end, target);
    if (error != std::errc()) return false;
    next = stop;
    return true;
  }
  template <std::size_t N>
  bool word(char (&target)[N]) {
    skip_blanks();
    if (next == end) return false;
    std::size_t size = 0;
    for (; next != end && !is_blank(*next); ++next)
      if (size < N - 1) target[size++] = *next;
    target[size] = '\0';
    return true;
  }
  bool character(char& target) {
    if (next == end) return false;
    target = *next++;
    return true;
  }
};

struct scan_case {
  const char* name;
  std::string text;
  int (*ours)(con::input&);
  int (*sscanf)(const char*);
  int (*hand)(hand_parser&);
};

struct targets {
  std::int16_t number;
  char word[20];
  char a, b;
};
targets t;

// One record per call, as the programs read them.
const scan_case scan_cases[] = {
    {"%s", "Orlun Ko", [](con::input& in) { return con::scan(in, "%s", t.word); },
     [](const char* s) { return std::sscanf(s, "%19s", t.word); },
     [](hand_parser& p) { return int{p.word(t.word)}; }},
    {"%d", "501 ", [](con::input& in) { return con::scan(in, "%d", &t.number); },
     [](const char* s) { return std::sscanf(s, "%hd", &t.number); },
     [](hand_parser& p) { return int{p.number(t.number)}; }},
    {"%d %s %c %c", "1001 Ko f s 501",
     [](con::input& in) { return con::scan(in, "%d %s %c %c", &t.number, t.word, &t.a, &t.b); },
     [](const char* s) { return std::sscanf(s, "%hd %19s %c %c", &t.number, t.word, &t.a, &t.b); },
     [](hand_parser& p) {
       const bool all = p.number(t.number) && p.word(t.word) &&
                        (p.skip_blanks(), p.character(t.a)) && (p.skip_blanks(), p.character(t.b));
       return all ? 4 : 0;
     }},
};

// Many records in one stream, read to its end: the reading loop of a
// program, without the program.
std::string many_records() {
  static const char* const names[] = {"Ko", "Orlun", "Dag", "Vessarine", "Um"};
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += std::to_string(1000 + i % 30000) + ' ' + names[i % 5] + (i % 7 == 0 ? "\r\n" : "\n");
  return text;
}
const std::string records = many_records();
constexpr int record_count = 100000;

void fail(const std::string& why) {
  std::fprintf(stderr, "format_bench: %s\n", why.c_str());
  std::exit(1);
}

// Every way must write what con writes, or the times compare different work.
void check_print_case(const print_case& c) {
  std::string ours;
  {
    bench_output out(&ours);
    c.ours(out);
  }
  for (const peer p : {c.snprintf, c.format_to, c.compiled, c.sprintf}) {
    char buffer[peer_room];
    const std::string theirs(buffer, p(buffer));
    if (theirs != ours) fail(std::string("a peer writes other bytes for ") + c.name);
  }
}

void register_print_case(const print_case& c) {
  benchmark::RegisterBenchmark((std::string("con print ") + c.name).c_str(),
                               [&c](benchmark::State& s) {
                                 bench_output out;
                                 for (auto _ : s) {
                                   refresh();
                                   c.ours(out);
                                 }
                               });
  const std::pair<const char*, peer> peers[] = {{"snprintf ", c.snprintf},
                                                {"format_to ", c.format_to},
                                                {"FMT_COMPILE ", c.compiled},
                                                {"fmt::sprintf ", c.sprintf}};
  for (const auto& [who, p] : peers) {
    benchmark::RegisterBenchmark((std::string(who) + "print " + c.name).c_str(),
                                 [p = p](benchmark::State& s) {
                                   char buffer[peer_room];
                                   for (auto _ : s) {
                                     refresh();
                                     benchmark::DoNotOptimize(p(buffer));
                                     benchmark::ClobberMemory();  // the bytes are kept
                                   }
                                 });
  }
}

using real_way = std::size_t (*)(char* text, const real_case& c);
constexpr std::pair<const char*, real_way> real_ways[] = {
    {"con ",
     [](char* text, const real_case& c) {
       return static_cast<std::size_t>(
           con::detail::fixed(text, c.value, con::detail::decimals{c.precision}) - text);
     }},
    {"exact ",
     [](char* text, const real_case& c) {
       return static_cast<std::size_t>(
           con::detail::fixed_exactly(text, c.value, con::detail::decimals{c.precision}) - text);
     }},
    {"to_chars ",
     [](char* text, const real_case& c) {
       return static_cast<std::size_t>(std::to_chars(text, text + con::detail::fixed_capacity,
                                                     c.value, std::chars_format::fixed, c.precision)
                                           .ptr -
                                       text);
     }},
    {"snprintf ",
     [](char* text, const real_case& c) {
       return static_cast<std::size_t>(
           std::snprintf(text, con::detail::fixed_capacity + 1, "%.*f", c.precision, c.value));
     }},
};

// Every way must write the same digits, or the times compare different work.
void check_real_case(const real_case& c) {
  std::string first;
  for (const auto& [who, convert] : real_ways) {
    char text[con::detail::fixed_capacity + 1];
    const std::string written(text, convert(text, c));
    if (first.empty()) first = written;
    if (written != first) fail(std::string(who) + "writes other digits for " + c.name);
  }
}

void register_real_case(const real_case& c) {
  for (const auto& [who, convert] : real_ways) {
    benchmark::RegisterBenchmark((std::string(who) + "real " + c.name).c_str(),
                                 [&c, convert = convert](benchmark::State& s) {
                                   char text[con::detail::fixed_capacity + 1];
                                   real_case fresh = c;
                                   for (auto _ : s) {
                                     benchmark::DoNotOptimize(fresh);  // never folded in
                                     benchmark::DoNotOptimize(convert(text, fresh));
                                     benchmark::ClobberMemory();
                                   }
                                 });
  }
}

void register_scan_case(const scan_case& c) {
  benchmark::RegisterBenchmark((std::string("con scan ") + c.name).c_str(),
                               [&c](benchmark::State& s) {
                                 for (auto _ : s) {
                                   view_input in(c.text);
                                   benchmark::DoNotOptimize(c.ours(in));
                                   benchmark::ClobberMemory();
                                 }
                               });
  benchmark::RegisterBenchmark((std::string("sscanf scan ") + c.name).c_str(),
                               [&c](benchmark::State& s) {
                                 for (auto _ : s) {
                                   benchmark::DoNotOptimize(c.sscanf(c.text.c_str()));
                                   benchmark::ClobberMemory();
                                 }
                               });
  benchmark::RegisterBenchmark((std::string("from_chars scan ") + c.name).c_str(),
                               [&c](benchmark::State& s) {
                                 for (auto _ : s) {
                                   hand_parser p{c.text.data(), c.text.data() + c.text.size()};
                                   benchmark::DoNotOptimize(c.hand(p));
                                   benchmark::ClobberMemory();
                                 }
                               });
}

// Times are per record, so that they read like the one-record cases.
void register_many_records() {
  benchmark::RegisterBenchmark("con records %d %s, many records", [](benchmark::State& s) {
    for (auto _ : s) {
      view_input in(records);
      int read = 0;
      while (con::scan(in, "%d %s", &t.number, t.word) == 2) ++read;
      if (read != record_count) fail("con read " + std::to_string(read) + " records");
      benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(s.iterations() * record_count);
  });
  benchmark::RegisterBenchmark("from_chars records %d %s, many records", [](benchmark::State& s) {
    for (auto _ : s) {
      hand_parser p{records.data(), records.data() + records.size()};
      int read = 0;
      while (p.number(t.number) && p.word(t.word)) ++read;
      if (read != record_count) fail("the hand parser read " + std::to_string(read) + " records");
      benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(s.iterations() * record_count);
  });
}

// Keeps the median time of each benchmark's repetitions, per call or per
// record; the one run's time where there is a single repetition.
class median_reporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      double time = run.GetAdjustedRealTime();
      if (const auto items = run.counters.find("items_per_second"); items != run.counters.end())
        time = 1e9 / items->second.value;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration) medians.try_emplace(name, time);
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[name] = time;
    }
  }
  std::map<std::string, double> medians;
};

// One line of the table: each of whos' median for case name, tab-separated,
// or - for one the filter left out; nothing when it left out con.
void print_line(const char* kind, const std::string& name, std::initializer_list<const char*> whos,
                const std::map<std::string, double>& medians) {
  std::string line = std::string(kind) + '\t' + name;
  for (const char* who : whos) {
    const auto found = medians.find(std::string(who) + kind + " " + name);
    if (found == medians.end()) {
      if (who == *whos.begin()) return;
      line += "\t-";
      continue;
    }
    char figure[32];
    std::snprintf(figure, sizeof figure, "\t%.2f", found->second);
    line += figure;
  }
  std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  for (const print_case& c : print_cases) check_print_case(c);
  for (const print_case& c : print_cases) register_print_case(c);
  for (const real_case& c : real_cases) check_real_case(c);
  for (const real_case& c : real_cases) register_real_case(c);
  for (const scan_case& c : scan_cases) register_scan_case(c);
  register_many_records();

  // Medians need repetitions: five unless asked for another number.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  if (std::none_of(args.begin() + 1, args.end(), [](const char* arg) {
        return std::string_view(arg).starts_with("--benchmark_repetitions");
      }))
    args.push_back(repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  for (const print_case& c : print_cases)
    print_line("print", c.name,
               {"con ", "snprintf ", "format_to ", "FMT_COMPILE ", "fmt::sprintf "},
               reporter.medians);
  for (const real_case& c : real_cases)
    print_line("real", c.name, {"con ", "exact ", "to_chars ", "snprintf "}, reporter.medians);
  for (const scan_case& c : scan_cases)
    print_line("scan", c.name, {"con ", "sscanf ", "from_chars "}, reporter.medians);
  print_line("records", "%d %s, many records", {"con ", "from_chars "}, reporter.medians);
}
