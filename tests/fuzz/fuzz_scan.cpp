// Arbitrary bytes through the input sequences the programs use: tally's six
// words, and staffreg's two rows with the read that the job letter chooses;
// then through every directive of the layer's table of conversions, with
// each length, a width and none, '*' and text to match.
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
#include <type_traits>
#include <utility>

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

// A %s or %[ target after its read: its NUL within the array, and for a
// set, only bytes of the set before it.
template <std::size_t N>
void require_word_or_set(word<N>& w, bool set);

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

// Every directive the format grammar has, drawn from the layer's own table
// of conversions: each letter with each length its entry takes, with no
// width and with one, storing and with '*' (but %n, which reads nothing),
// each after text to match or none. One format a directive, each target
// exact in size: what each call stored, its count, and what was left.
struct grammar_directive {
  char letter;
  char length;  // 0, 'h' or 'l'
  bool width, star;
  char before;  // 0, or text to match first
};

constexpr std::size_t grammar_size() {
  std::size_t n = 0;
  for (const auto& c : con::detail::scan_conversions) {
    const bool reads = c.kind != con::detail::scan_kind::count;
    n += ((c.size != 0) + (c.h_size != 0) + (c.l_size != 0)) * (reads ? 4 : 1);
  }
  return n;
}

constexpr auto grammar = [] {
  std::array<grammar_directive, grammar_size()> all{};
  std::size_t n = 0;
  for (const auto& c : con::detail::scan_conversions) {
    const bool reads = c.kind != con::detail::scan_kind::count;
    for (const char length : {'\0', 'h', 'l'}) {
      const std::uint8_t size = length == 'h' ? c.h_size : length == 'l' ? c.l_size : c.size;
      if (size == 0) continue;
      for (int form = 0; form < (reads ? 4 : 1); ++form) {
        const char before = " ,\0"[n % 3];
        all[n++] = {c.letter, length, (form & 1) != 0, (form & 2) != 0, before};
      }
    }
  }
  return all;
}();

// The format of one directive, as text of its exact length.
template <std::size_t Size>
struct format_text {
  char text[Size]{};
};

constexpr std::size_t format_size(const grammar_directive& g) {
  return (g.before != 0) + 1 + g.star + g.width + (g.length != 0) + 1 + (g.letter == '[' ? 7 : 0) +
         1;  // "[" is followed by the set "a-f0-9]"
}

template <std::size_t I>
constexpr auto format_of() {
  constexpr grammar_directive g = grammar[I];
  format_text<format_size(g)> f;
  std::size_t n = 0;
  if (g.before != 0) f.text[n++] = g.before;
  f.text[n++] = '%';
  if (g.star) f.text[n++] = '*';
  if (g.width) f.text[n++] = '3';
  if (g.length != 0) f.text[n++] = g.length;
  f.text[n++] = g.letter;
  if (g.letter == '[')
    for (const char c : {'a', '-', 'f', '0', '-', '9', ']'}) f.text[n++] = c;
  return f;
}

// What one directive's call stored: its count, and the target's bytes.
struct directive_result {
  int stored = 0;
  std::array<char, 8> bytes{};
  bool operator==(const directive_result&) const = default;
};

struct directive_results {
  std::array<directive_result, grammar.size()> each{};
  std::string left;
  bool operator==(const directive_results&) const = default;
};

// Every byte of a %[ is in its set, a to f and 0 to 9.
void require_in_set(const char* text) {
  for (; *text != '\0'; ++text)
    require((*text >= 'a' && *text <= 'f') || (*text >= '0' && *text <= '9'));
}

template <class T>
void keep(directive_result& r, const T& value) {
  static_assert(sizeof value <= sizeof r.bytes);
  std::memcpy(r.bytes.data(), &value, sizeof value);
}

// The call of grammar[I], into a target of the type its entry stores.
template <std::size_t I>
directive_result read_one(con::input& in) {
  static constexpr auto format = format_of<I>();
  constexpr grammar_directive g = grammar[I];
  constexpr auto c = con::detail::scan_conversion_of(g.letter);
  constexpr std::uint8_t size = g.length == 'h' ? c.h_size : g.length == 'l' ? c.l_size : c.size;
  using con::detail::scan_kind;
  directive_result r;
  if constexpr (g.star) {
    r.stored = con::scan(in, format.text);
  } else if constexpr (c.kind == scan_kind::integer || c.kind == scan_kind::count) {
    std::conditional_t<size == 2, std::int16_t, std::int32_t> value = 0;
    r.stored = con::scan(in, format.text, &value);
    keep(r, value);
  } else if constexpr (c.kind == scan_kind::real) {
    std::conditional_t<size == 4, float, double> value = 0;
    r.stored = con::scan(in, format.text, &value);
    keep(r, value);
  } else if constexpr (c.kind == scan_kind::character && !g.width) {
    char value = 0;
    r.stored = con::scan(in, format.text, &value);
    keep(r, value);
  } else {
    // The array exact: three bytes for %3c, one more for the NUL of %3s
    // and %3[, seven for a word or set of no width.
    constexpr std::size_t n = c.kind == scan_kind::character ? 3 : g.width ? 4 : 7;
    word<n> text;
    r.stored = con::scan(in, format.text, text.text());
    if (c.kind != scan_kind::character) {
      require_word_or_set(text, c.kind == scan_kind::set);
    }
    std::memcpy(r.bytes.data(), text.text(), n);
  }
  require(r.stored >= EOF && r.stored <= 1);
  return r;
}

template <std::size_t N>
void require_word_or_set(word<N>& w, bool set) {
  if (!set) return require_word(w);
  require(std::memchr(w.text(), '\0', N) != nullptr);
  require_in_set(w.text());
}

template <std::size_t... I>
directive_results directives(const std::string& bytes, std::size_t block,
                             std::index_sequence<I...>) {
  con::memory_input in(bytes, block);
  directive_results r;
  ((r.each[I] = read_one<I>(in)), ...);
  r.left = rest(in);
  return r;
}

directive_results directives(const std::string& bytes, std::size_t block) {
  return directives(bytes, block, std::make_index_sequence<grammar.size()>{});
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
