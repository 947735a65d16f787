// con::print and con::scan against the host C library's snprintf and sscanf,
// on every format the programs use. Prints one line per format: its name,
// con's median time, the C library's, and their ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"

namespace {

// Output that is thrown away once the buffer fills, so only formatting counts.
class null_output final : public con::output {
 public:
  null_output() : output(buffer_, sizeof buffer_, false) {}

 private:
  void drain(const char*, std::size_t) override {}
  char buffer_[4096];
};

// Input served from bytes that stay where they are, as sscanf reads them.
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
  char buffer_[256];
  std::string_view rest_;
};

// The values, kept where the compiler cannot fold them into the formats.
char name[20] = "Orlun";
char colour[20] = "yellow";
char sex = 'M';
std::int16_t count = 2, n = 57, num16 = 10101, cls = 501, y = 4, x = 6;
std::int32_t num32 = 89101;
float score = 78.6f, score2 = 89.5f, score3 = 67.5f;
const char* ballot_text = "Orlun Ko";
const char* row_text = "1001 Ko f s 501";

template <class Print>
void con_case(benchmark::State& state, Print print) {
  null_output out;
  for (auto _ : state) {
    benchmark::ClobberMemory();  // the values must be read afresh each time
    print(out);
  }
  out.flush();
}

template <class Print>
void libc_case(benchmark::State& state, Print print) {
  char buffer[512];
  for (auto _ : state) {
    benchmark::ClobberMemory();
    benchmark::DoNotOptimize(print(buffer));
  }
}

struct pair_case {
  const char* name;
  void (*ours)(benchmark::State&);
  void (*theirs)(benchmark::State&);
};

#define ARGUMENTS(...) __VA_ARGS__
#define PRINT_CASE(label, con_args, libc_args)                                              \
  pair_case {                                                                               \
    label,                                                                                  \
        [](benchmark::State& s) {                                                           \
          con_case(s, [](con::output& o) { con::print(o, ARGUMENTS con_args); });           \
        },                                                                                  \
        [](benchmark::State& s) {                                                           \
          libc_case(s, [](char* b) { return std::snprintf(b, 512, ARGUMENTS libc_args); }); \
        }                                                                                   \
  }

const pair_case cases[] = {
    PRINT_CASE("%5s:%d\\n", ("%5s:%d\n", name, count), ("%5s:%d\n", name, count)),
    PRINT_CASE("%d", ("%d", count), ("%d", count)),
    PRINT_CASE("%4d", ("%4d", n), ("%4d", n)),
    PRINT_CASE("%-4d", ("%-4d", n), ("%-4d", n)),
    PRINT_CASE("%-10.s (libc %-10s)", ("%-10.s", colour), ("%-10s", colour)),
    PRINT_CASE("\\ntotal:%5d\\n", ("\ntotal:%5d\n", n), ("\ntotal:%5d\n", n)),
    PRINT_CASE("\\n%d%d", ("\n%d%d", y, x), ("\n%d%d", y, x)),
    PRINT_CASE("%d\\n%s\\n%f\\n%f\\n%f\\n",
               ("%d\n%s\n%f\n%f\n%f\n", num16, name, score3, score2, score),
               ("%d\n%s\n%f\n%f\n%f\n", num16, name, score3, score2, score)),
    PRINT_CASE("No.%ld\\nname:%s\\nsex:%c\\nscore:%f\\n",
               ("No.%ld\nname:%s\nsex:%c\nscore:%f\n", num32, name, sex, score2),
               ("No.%ld\nname:%s\nsex:%c\nscore:%f\n", long{num32}, name, sex, score2)),
    PRINT_CASE("No: %ld\\nname:%s\\nsex:%c\\naddr:%s\\n",
               ("No: %ld\nname:%s\nsex:%c\naddr:%s\n", num32, name, sex, colour),
               ("No: %ld\nname:%s\nsex:%c\naddr:%s\n", long{num32}, name, sex, colour)),
    PRINT_CASE("%5d %-20s %2c %4d\\n", ("%5d %-20s %2c %4d\n", num16, name, sex, count),
               ("%5d %-20s %2c %4d\n", num16, name, sex, count)),
    PRINT_CASE("%ld %5.1f\\n", ("%ld %5.1f\n", num32, score2),
               ("%ld %5.1f\n", long{num32}, score2)),
    PRINT_CASE("%-6d %-10s %-3c %-3c%-6d\\n",
               ("%-6d %-10s %-3c %-3c%-6d\n", num16, name, sex, sex, cls),
               ("%-6d %-10s %-3c %-3c%-6d\n", num16, name, sex, sex, cls)),
    PRINT_CASE("%-6d %-10s %-3c %-3c %-6s\\n",
               ("%-6d %-10s %-3c %-3c %-6s\n", num16, name, sex, sex, colour),
               ("%-6d %-10s %-3c %-3c %-6s\n", num16, name, sex, sex, colour)),
    pair_case{"scan %s",
              [](benchmark::State& s) {
                char word[20];
                for (auto _ : s) {
                  view_input in(ballot_text);
                  benchmark::DoNotOptimize(con::scan(in, "%s", word));
                }
              },
              [](benchmark::State& s) {
                char word[20];
                for (auto _ : s) benchmark::DoNotOptimize(std::sscanf(ballot_text, "%19s", word));
              }},
    pair_case{"scan %d %s %c %c",
              [](benchmark::State& s) {
                std::int16_t number;
                char word[10], a, b;
                for (auto _ : s) {
                  view_input in(row_text);
                  benchmark::DoNotOptimize(con::scan(in, "%d %s %c %c", number, word, a, b));
                }
              },
              [](benchmark::State& s) {
                short number;
                char word[10], a, b;
                for (auto _ : s)
                  benchmark::DoNotOptimize(
                      std::sscanf(row_text, "%hd %9s %c %c", &number, word, &a, &b));
              }},
};

// Keeps the median of each benchmark's repetitions.
class median_reporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  for (const pair_case& c : cases) {
    benchmark::RegisterBenchmark((std::string("con ") + c.name).c_str(), c.ours);
    benchmark::RegisterBenchmark((std::string("libc ") + c.name).c_str(), c.theirs);
  }
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  args.push_back(repetitions.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  median_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const pair_case& c : cases) {
    const double ours = reporter.medians[std::string("con ") + c.name];
    const double theirs = reporter.medians[std::string("libc ") + c.name];
    if (ours == 0 || theirs == 0) continue;  // left out by --benchmark_filter
    std::printf("format %s\t%.1f ns\t%.1f ns\t%.2f\n", c.name, ours, theirs,
                ours > 0 ? theirs / ours : 0.0);
  }
}
