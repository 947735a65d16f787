// Arbitrary bytes through the input sequences the programs use: tally's six
// words, and staffreg's two rows with the read that the job letter chooses;
// then through a run of formats that holds every other directive, width,
// length, '*' and text to match.
// Every target is an exact-size heap array, so a write past its end is
// caught; every word must end within its array. The results are checked
// too: read in blocks of one byte, of a size the input picks, and in one
// block, the input must store the same targets and leave the same rest, and
// those must be what the model of formatted input gives.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <con/console.hpp>
#include "memory.hpp"
#include "model.hpp"

namespace {

template <std::size_t N>
struct word {
  std::unique_ptr<char[][N]> storage{new char[1][N]};
  word() { std::memset(text(), 0, N); }
  char (&text())[N] { return storage[0]; }
  std::array<char, N> bytes() {
    std::array<char, N> all;
    std::memcpy(all.data(), text(), N);
    return all;
  }
};

void require(bool ok) {
  if (!ok) std::abort();
}

template <std::size_t N>
void require_word(word<N>& w) {
  const void* nul = std::memchr(w.text(), '\0', N);
  require(nul != nullptr);
  for (const char* c = w.text(); c != nul; ++c) {
    require(!(*c == ' ' || (*c >= '\t' && *c <= '\r')));
  }
}

// What no read has taken, to the end of the input.
std::string rest(con::input& in) {
  std::string left;
  for (std::string_view text = in.pending(); !text.empty(); text = in.pending()) {
    left += text;
    in.take(text.size());
  }
  return left;
}

// What tally's six reads stored, each call's count, and what they left.
struct ballot_results {
  std::array<int, 6> stored{};
  std::array<std::array<char, 20>, 6> ballot{};
  std::string left;
  bool operator==(const ballot_results&) const = default;
};

ballot_results ballots(const std::string& bytes, std::size_t block) {
  con::memory_input in(bytes, block);
  word<20> ballot;
  ballot_results r;
  for (int i = 0; i < 6; ++i) {
    r.stored[i] = con::scan(in, "%s", ballot.text());
    require(r.stored[i] == EOF || r.stored[i] == 0 || r.stored[i] == 1);
    require_word(ballot);
    r.ballot[i] = ballot.bytes();
  }
  r.left = rest(in);
  return r;
}

// Each word as the model reads it: its first 19 bytes, NULs and all, then
// a NUL; a read at the end stores nothing.
void require_model(const std::string& bytes, const ballot_results& r) {
  model::reader expected(bytes);
  for (int i = 0; i < 6; ++i) {
    const std::optional<std::string> read = expected.word();
    require(r.stored[i] == (read ? 1 : EOF));
    if (read) {
      const std::string kept = read->substr(0, 19);
      require(std::memcmp(r.ballot[i].data(), kept.data(), kept.size()) == 0);
      require(r.ballot[i][kept.size()] == '\0');
    } else {
      require(r.ballot[i] == (i == 0 ? std::array<char, 20>{} : r.ballot[i - 1]));
    }
  }
  require(r.left == expected.rest());
}

// What staffreg's reads stored in its two rows, and what they left.
struct row {
  std::int16_t num = 0, class_ = 0;
  std::array<char, 10> name{}, po{};
  char sex = 0, job = 0;
  int stored = 0;  // by the row's first call, and by its second after it
  bool operator==(const row&) const = default;
};
struct row_results {
  std::array<row, 2> rows{};
  std::string left;
  bool operator==(const row_results&) const = default;
};

row_results rows(const std::string& bytes, std::size_t block) {
  con::memory_input in(bytes, block);
  row_results r;
  for (row& p : r.rows) {
    word<10> name, po;
    p.stored = con::scan(in, "%d %s %c %c", &p.num, name.text(), &p.sex, &p.job);
    require(p.stored >= EOF && p.stored <= 4);
    int more = 0;
    if (p.job == 's') more = con::scan(in, "%d", &p.class_);
    if (p.job == 't') more = con::scan(in, "%s", po.text());
    require(more == EOF || more == 0 || more == 1);
    p.stored = p.stored * 2 + more;
    require_word(name);
    require_word(po);
    p.name = name.bytes();
    p.po = po.bytes();
  }
  r.left = rest(in);
  return r;
}

// The rows printed as staffreg prints them must make the model's report.
void require_model(const std::string& bytes, const row_results& r) {
  con::string_output out;
  for (const row& p : r.rows)
    if (p.job != 's' && p.job != 't') con::print(out, "input");
  con::print(out, "\nno       name      sex         class\n");
  for (const row& p : r.rows) {
    if (p.job == 's')
      con::print(out, "%-6d %-10s %-3c %-3c%-6d\n", p.num, p.name.data(), p.sex, p.job, p.class_);
    else
      con::print(out, "%-6d %-10s %-3c %-3c %-6s\n", p.num, p.name.data(), p.sex, p.job,
                 p.po.data());
  }
  require(out.text() == model::staffreg_report(bytes));
}

// The other directives, each target exact in size: what each call stored,
// its count, and what was left.
struct directive_results {
  std::array<int, 6> stored{};
  std::int16_t d = 0, x = 0, n = 0;
  std::uint16_t u = 0;
  std::int32_t o = 0, i = 0;
  float f = 0;
  double g = 0;
  std::array<char, 6> set{};
  std::array<char, 4> four{};
  std::array<char, 12> line{};
  std::array<char, 3> two{};
  std::string left;
  bool operator==(const directive_results&) const = default;
};

// Every byte of a %[ is in its set: here a to z, 0 to 9.
void require_in_set(const char* text) {
  for (; *text != '\0'; ++text)
    require((*text >= 'a' && *text <= 'z') || (*text >= '0' && *text <= '9'));
}

directive_results directives(const std::string& bytes, std::size_t block) {
  con::memory_input in(bytes, block);
  directive_results r;
  word<6> set;
  word<4> four;
  word<12> line;
  word<3> two;
  r.stored[0] = con::scan(in, "%3d%*[ ,;]%hx %lo %li", &r.d, &r.x, &r.o, &r.i);
  r.stored[1] = con::scan(in, "%5[a-z0-9]%n %4c", set.text(), &r.n, four.text());
  if (r.stored[1] >= 1) {
    require_word(set);  // its NUL within the array
    require_in_set(set.text());
    require(static_cast<std::size_t>(r.n) == std::strlen(set.text()));  // what %[ took
  }
  r.stored[2] = con::scan(in, " %[^\n]", line.text());
  if (r.stored[2] == 1) require(std::memchr(line.text(), '\0', 12) != nullptr);
  r.stored[3] = con::scan(in, "%f %lG%*s %u%%", &r.f, &r.g, &r.u);
  r.stored[4] = con::scan(in, "x%*c%2s", two.text());
  if (r.stored[4] == 1) require_word(two);
  r.stored[5] = con::scan(in, "%*5e%*lx%*3c%*o");
  for (const int stored : r.stored) require(stored >= EOF && stored <= 4);
  r.set = set.bytes();
  r.four = four.bytes();
  r.line = line.bytes();
  r.two = two.bytes();
  r.left = rest(in);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks a block size, so words, CRs and Ctrl-Z fall across
  // block edges.
  const std::size_t picked = 1 + data[0] % 64;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t whole = bytes.size() + 1;  // one block, where the buffer holds it

  const ballot_results ballots_whole = ballots(bytes, whole);
  require_model(bytes, ballots_whole);
  require(ballots(bytes, 1) == ballots_whole);
  require(ballots(bytes, picked) == ballots_whole);
  const row_results rows_whole = rows(bytes, whole);
  require_model(bytes, rows_whole);
  require(rows(bytes, 1) == rows_whole);
  require(rows(bytes, picked) == rows_whole);
  const directive_results directives_whole = directives(bytes, whole);
  require(directives(bytes, 1) == directives_whole);
  require(directives(bytes, picked) == directives_whole);
  return 0;
}
