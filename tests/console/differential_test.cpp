// con's output conversions against the host's snprintf over seeded random
// directives and values, wherever the two sets of rules agree: every
// conversion, with each flag it takes, widths 1 to 25, precisions 0 to 99.
// The bare point, where they differ on purpose, is left out.
//
// Reals are drawn often where the quick conversion, in 64-bit
// integers, hands over to the exact one: at the last precision its table of
// powers of ten holds and the first it does not, and at values just either
// side of the bounds of what fits in 64 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <utility>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

using con::detail::directive;
using con::detail::print_conversion;

// The host's directive for d: with h where the platform's int is meant, so
// that the host too prints 16 bits.
std::string libc_format(const directive& d, char letter) {
  std::string f = "%";
  if (d.flags & con::detail::left_flag) f += '-';
  if (d.flags & con::detail::plus_flag) f += '+';
  if (d.flags & con::detail::space_flag) f += ' ';
  if (d.flags & con::detail::alternate_flag) f += '#';
  if (d.flags & con::detail::zero_flag) f += '0';
  if (d.width > 0) f += std::to_string(d.width);
  if (d.precision != con::detail::no_precision) {
    f += '.';
    f += std::to_string(d.precision);
  }
  switch (d.kind) {
    case print_conversion::d:
    case print_conversion::u:
    case print_conversion::o:
    case print_conversion::x:
    case print_conversion::X: f += d.is_long() ? "l" : "h"; break;
    default: break;
  }
  return f + letter;
}

// The conversions, each with the flags it takes, from the table the
// format's reader reads: all but %p and %n, whose results are the
// platform's own or no text.
constexpr auto conversions = [] {
  std::array<con::detail::directive_rule, 13> kept{};
  std::size_t next = 0;
  for (const con::detail::directive_rule& rule : con::detail::directive_rules)
    if (rule.output != print_conversion::none && rule.output != print_conversion::p &&
        rule.output != print_conversion::n)
      kept[next++] = rule;
  return kept;
}();

bool is_integer(print_conversion kind) {
  return kind == print_conversion::d || kind == print_conversion::u ||
         kind == print_conversion::o || kind == print_conversion::x || kind == print_conversion::X;
}

class cases {
 public:
  // The last precision whose power of ten the quick conversion's table holds.
  static constexpr int last_quick = 19;

  explicit cases(unsigned seed) : random_(seed) {}

  // Half the directives are those the programs use, %d %ld %c %s %f with
  // '-' at most, which the plain writers take; the rest any conversion
  // with any of the flags it takes, which the general writers take.
  // The directive, and its conversion as written.
  std::pair<directive, char> next_directive() {
    directive d;
    const bool plain = pick(0, 1) == 1;
    const auto& conversion = plain ? conversions[std::array{0, 6, 7, 8}[pick(0, 3)]]
                                   : conversions[pick(0, std::size(conversions) - 1)];
    d.kind = conversion.output;
    const std::uint8_t taken = plain ? con::detail::left_flag : conversion.flags;
    for (std::uint8_t flag = 1; flag <= con::detail::zero_flag; flag <<= 1)
      if ((taken & flag) && pick(0, 2) == 0) d.flags |= flag;
    if (is_integer(d.kind) && pick(0, 1)) d.flags |= con::detail::long_flag;
    d.width = static_cast<std::uint16_t>(pick(0, 1) ? pick(1, 25) : 0);
    const bool takes_precision = d.kind != print_conversion::c && !(plain && is_integer(d.kind));
    if (takes_precision && pick(0, 1)) {
      if (is_integer(d.kind)) {
        d.precision = static_cast<std::int8_t>(pick(0, 12));
      } else {
        d.precision = static_cast<std::int8_t>(pick(0, 2) ? pick(0, con::detail::max_precision)
                                                          : pick(last_quick, last_quick + 1));
      }
    }
    return {d, conversion.letter};
  }

  std::int16_t int16() {
    static constexpr std::int16_t edges[] = {0, 1, -1, 9, 10, -10, 32767, -32768, 32766, -32767};
    return pick(0, 3) ? static_cast<std::int16_t>(pick(-32768, 32767)) : edges[pick(0, 9)];
  }
  std::int32_t int32() {
    static constexpr std::int32_t edges[] = {0, -1, 99999, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    return pick(0, 3) ? static_cast<std::int32_t>(random_()) : edges[pick(0, 5)];
  }
  char character() { return static_cast<char>(pick(0, 255)); }  // NUL and bytes >= 128 too
  std::string text() {
    std::string t(pick(0, 3) ? pick(0, 12) : pick(13, 300), ' ');
    for (char& c : t) c = static_cast<char>(pick(1, 255));
    return t;
  }
  // The quick conversion takes value * 10^precision in 64 bits: an integer
  // whose bits and those of 10^precision come to at most 64, or a fraction
  // of at most 63 bits whose odd significand and 10^precision do. Values
  // just inside each bound, and just outside it.
  double at_quick_bounds(int precision) {
    std::uint64_t power = 1;
    for (int i = 0; i < std::min(precision, last_quick); ++i) power *= 10;
    const int top = 64 - std::bit_width(power);  // value * 10^precision fits below 2^top
    double value = 0;
    switch (pick(0, 4)) {
      case 0: value = std::ldexp(1.0, top); break;  // the least integer that does not fit
      case 1: value = std::nextafter(std::ldexp(1.0, top), 0.0); break;  // the largest that does
      case 2: value = std::ldexp(1.0, -63 - pick(0, 1)); break;  // the least step, and past it
      case 3: value = std::nextafter(std::ldexp(1.0, -63), pick(0, 1) ? 1.0 : 0.0); break;
      default: {  // an odd significand of as many bits as fit, or one more
        const int bits = std::clamp(top + pick(0, 1), 1, 53);
        const std::uint64_t low = (std::uint64_t{random_()} << 32 | random_()) | 1;
        const std::uint64_t m =
            (std::uint64_t{1} << (bits - 1)) | (low & ((std::uint64_t{1} << (bits - 1)) - 1));
        value = std::ldexp(static_cast<double>(m), -pick(1, 63));
      }
    }
    return pick(0, 1) ? -value : value;
  }

  double real(int precision) {
    switch (pick(0, 7)) {
      case 0: return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));       // any float
      case 1: return std::ldexp(static_cast<double>(pick(-4000, 4000)), -pick(0, 12));  // ties
      case 2: return std::bit_cast<float>(static_cast<std::uint32_t>(pick(1, 0x7fffff)));
      case 3: {
        static constexpr float edges[] = {78.6f, 67.5f, 89.5f, 3.4028235e38f, -0.0f, 0.05f};
        return edges[pick(0, 5)];
      }
      case 4: return static_cast<float>(pick(-100000, 100000)) / 100.0f;
      case 5: return std::bit_cast<double>((std::uint64_t{random_()} << 32) | random_());
      default: return at_quick_bounds(precision);
    }
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::mt19937 random_;
};

TEST(Differential, AgreesWithTheHostPrintf) {
  constexpr int count = 200000;
  cases random(20261231);
  con::string_output out;
  int differences = 0;
  for (int i = 0; i < count; ++i) {
    const std::pair<directive, char> drawn = random.next_directive();
    const directive d = drawn.first;  // not a binding: a lambda below takes it
    const char letter = drawn.second;
    std::string text;
    char want[1024];
    const std::string f = libc_format(d, letter);
    int n = 0;
    out.clear();
    // The directive is made here, at run time, and handed to the step that
    // each call of con::print compiles in with its own directive.
    auto both = [&](const auto& value, auto host_value) {
      con::detail::print_state state;
      con::detail::print_value(out, d, value, state);
      n = std::snprintf(want, sizeof want, f.c_str(), host_value);
    };
    if (d.kind == print_conversion::d && d.is_long()) {
      const std::int32_t v = random.int32();
      both(v, long{v});
    } else if (d.kind == print_conversion::d) {
      const std::int16_t v = random.int16();
      both(v, v);
    } else if (is_integer(d.kind) && d.is_long()) {
      const auto v = static_cast<std::uint32_t>(random.int32());
      both(v, static_cast<unsigned long>(v));
    } else if (is_integer(d.kind)) {
      const auto v = static_cast<std::uint16_t>(random.int16());
      both(v, unsigned{v});
    } else if (d.kind == print_conversion::s) {
      text = random.text();
      both(text.c_str(), text.c_str());
    } else if (d.kind == print_conversion::c) {
      const char v = random.character();
      both(v, v);
    } else {
      const double v = random.real(con::detail::decimals_of(d));
      both(v, v);
    }
    out.write("|", 1);
    ASSERT_GE(n, 0);
    ASSERT_LT(static_cast<std::size_t>(n) + 1, sizeof want);
    if (out.text() != std::string(want, n) + "|" && ++differences <= 10) {
      ADD_FAILURE() << "format " << f << ": got [" << out.text() << "] want [" << want << "|]";
    }
  }
  EXPECT_EQ(differences, 0) << "of " << count << " cases";
}

}  // namespace
