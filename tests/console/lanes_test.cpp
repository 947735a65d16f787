// The 16-byte passes over long input. Their two forms, the compiler's
// vectors and the loops in standard C++, must be the same functions: held
// side by side where both are built. And the readers that use them must
// find white space, CR, Ctrl-Z and the other bytes below 33 wherever they
// fall, several in one lane of a pass's step or several in one step, where
// lanes that combine wrongly would lose them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <con/console.hpp>
#include "vector.hpp"
#include "words.hpp"

namespace {

// The lanes of either form as plain bytes.
template <class Bytes>
std::array<unsigned char, 16> lanes_of(const Bytes& bytes) {
  std::array<unsigned char, 16> lanes;
  std::memcpy(lanes.data(), &bytes.lanes, 16);
  return lanes;
}

// The byte values x .. x + 15, as sixteen lanes.
std::array<char, 16> run_from(int x) {
  std::array<char, 16> bytes;
  for (int k = 0; k < 16; ++k) bytes[k] = static_cast<char>(x + k);
  return bytes;
}

// What within means, said apart from its code: from first up to last, both
// included, and where first is above last, on past 255 from 0.
bool in_range(int x, int first, int last) {
  return first <= last ? first <= x && x <= last : x >= first || x <= last;
}

TEST(Lanes, WithinOnEveryByteAndEveryRange) {
  int wrong = 0;
  for (int first = 0; first < 256; ++first) {
    for (int last = 0; last < 256; ++last) {
      const auto f = static_cast<unsigned char>(first), l = static_cast<unsigned char>(last);
      for (int x = 0; x < 256; x += 16) {
        const std::array<char, 16> bytes = run_from(x);
        const auto portable =
            lanes_of(con::detail::within(con::detail::portable_lanes::load(bytes.data()), f, l));
#if CON_VECTOR_EXTENSIONS
        const auto vector =
            lanes_of(con::detail::within(con::detail::vector_lanes::load(bytes.data()), f, l));
#else
        const auto vector = portable;  // the one form this build has
#endif
        for (int k = 0; k < 16; ++k) {
          const unsigned char want = in_range(x + k, first, last) ? 0xff : 0;
          if ((portable[k] != want || vector[k] != want) && ++wrong <= 10)
            ADD_FAILURE() << "within(" << x + k << ", " << first << ", " << last << "): want "
                          << int{want} << ", portable " << int{portable[k]} << ", vector "
                          << int{vector[k]};
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

#if CON_VECTOR_EXTENSIONS
// The rest of the pieces, on the same lanes in both forms: every byte value
// against each input's lanes, and every pair of inputs, which agree in some
// lanes and differ in others.
TEST(Lanes, BothFormsAgreeOnEveryPiece) {
  namespace p = con::detail::portable_lanes;
  namespace v = con::detail::vector_lanes;
  std::vector<std::array<char, 16>> inputs;
  for (int x = 0; x < 256; x += 16) inputs.push_back(run_from(x));
  for (int x = 0; x < 256; x += 7) inputs.push_back(run_from(x * 5));
  std::array<char, 16> none{};
  inputs.push_back(none);
  for (const auto& a : inputs) {
    const p::bytes16 pa = p::load(a.data());
    const v::bytes16 va = v::load(a.data());
    EXPECT_EQ(p::any(pa), v::any(va));
    for (int c = 0; c < 256; ++c) {
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_EQ(lanes_of(p::equal(pa, byte)), lanes_of(v::equal(va, byte))) << "equal " << c;
      ASSERT_EQ(lanes_of(p::below(pa, byte)), lanes_of(v::below(va, byte))) << "below " << c;
      ASSERT_EQ(lanes_of(p::at_most(pa, byte)), lanes_of(v::at_most(va, byte))) << "at most " << c;
      ASSERT_EQ(lanes_of(p::minus(pa, byte)), lanes_of(v::minus(va, byte))) << "minus " << c;
    }
    for (const auto& b : inputs) {
      const p::bytes16 pb = p::load(b.data());
      const v::bytes16 vb = v::load(b.data());
      ASSERT_EQ(lanes_of(p::least(pa, pb)), lanes_of(v::least(va, vb)));
      ASSERT_EQ(lanes_of(pa | pb), lanes_of(va | vb));
      ASSERT_EQ(p::any(p::equal(pa, 0) | p::equal(pb, 0)),
                v::any(v::equal(va, 0) | v::equal(vb, 0)));
    }
  }
}
#endif

// The words of a text by the rules alone: up to the first Ctrl-Z, carriage
// returns dropped, split at the blank, tab, line feed, vertical tab and
// form feed; each word as a C string, up to a NUL it may hold.
std::string words_by_the_rules(std::string text) {
  text = text.substr(0, text.find('\x1a'));
  std::string all, word;
  const auto end_word = [&] {
    if (!word.empty()) all += word.substr(0, word.find('\0')) + "|";
    word.clear();
  };
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == ' ' || (c >= '\t' && c <= '\f'))
      end_word();
    else
      word += c;
  }
  end_word();
  return all;
}

// Where the bytes go, from a start k in the first lane: one lane of one
// step (16 bytes apart, over the 64 bytes the word pass takes at a time and
// the 128 the text-mode pass takes), two in one lane across two vectors,
// and side by side in one vector.
const std::vector<std::vector<int>> placements = {
    {0, 16},
    {0, 48},
    {0, 112},
    {0, 16, 32, 48},
    {0, 16, 32, 48, 64, 80, 96, 112},
    {0, 1},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 17, 34, 51},
};

// White space, the bytes text mode acts on, the other bytes below 33, and
// their like from 128 up, which are word bytes.
const std::string placed_bytes = {' ',    '\t',   '\n',   '\v',   '\f',   '\r',   '\x1a', '\0',
                                  '\x08', '\x1f', '\x80', '\x89', '\x8d', '\xa0', '\xff'};

TEST(Lanes, SeveralBytesInOneLaneOrOneStepOfALongWord) {
  int wrong = 0;
  for (std::size_t lead = 0; lead < 18; ++lead) {
    for (int start = 0; start < 16; ++start) {
      for (const std::vector<int>& at : placements) {
        for (std::size_t b = 0; b < placed_bytes.size(); ++b) {
          // All of one byte, then the first of them followed by others.
          for (const bool mixed : {false, true}) {
            std::string body(200, 'v');
            for (std::size_t i = 0; i < at.size(); ++i)
              body[start + at[i]] = placed_bytes[mixed ? (b + i) % placed_bytes.size() : b];
            const std::string text = std::string(lead, 'w') + body + " end";
            const std::string want = words_by_the_rules(text);
            for (const std::size_t block : {std::size_t{4096}, std::size_t{100}}) {
              const std::string got = con::every_word<1000>(text, block);
              if (got != want && ++wrong <= 10)
                ADD_FAILURE() << testing::PrintToString(text) << " in blocks of " << block
                              << ": got " << testing::PrintToString(got);
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
