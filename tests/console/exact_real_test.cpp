// The exact conversion of reals, which serves every value and precision the
// quick one, in 64-bit integers, gives up on, against the host's snprintf.
// It is called here directly, on values of every size, so that it is
// proven on its own, and not only on what the quick way leaves to it. Its
// text goes into a heap block of exactly the room it is promised, so that
// the sanitizers see a byte written past it.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include <con/real.hpp>

namespace {

using con::detail::fixed_capacity;
using con::detail::max_precision;

std::string host(double value, int precision) {
  char text[1200];
  const int n = std::snprintf(text, sizeof text, "%.*f", precision, value);
  EXPECT_TRUE(n >= 0 && static_cast<std::size_t>(n) < sizeof text);
  return std::string(text, static_cast<std::size_t>(n));
}

// What the exact way and fixed (which tries the quick way first) write.
struct both_ways {
  std::string exact, fixed;
};
both_ways ours(double value, int precision) {
  const std::unique_ptr<char[]> text(new char[fixed_capacity]);
  both_ways written;
  char* end = con::detail::fixed_exactly(text.get(), value, con::detail::decimals{precision});
  written.exact.assign(text.get(), end);
  end = con::detail::fixed(text.get(), value, con::detail::decimals{precision});
  written.fixed.assign(text.get(), end);
  return written;
}

// True when both ways write what the host writes; says what differs.
::testing::AssertionResult agrees(double value, int precision) {
  const std::string want = host(value, precision);
  const both_ways got = ours(value, precision);
  if (got.exact == want && got.fixed == want) return ::testing::AssertionSuccess();
  char bits[32];
  std::snprintf(bits, sizeof bits, "%a", value);
  return ::testing::AssertionFailure()
         << bits << " at %." << precision << "f: exact way [" << got.exact << "], fixed ["
         << got.fixed << "], host [" << want << "]";
}

// Each value at every precision, 0 to 99.
TEST(ExactReals, EdgesAtEveryPrecision) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  static const struct {
    double value;
    const char* why;
  } edges[] = {
      {0.0, "zero"},
      {-0.0, "a zero with a sign"},
      {0.5, "a tie at no decimals, to the even 0"},
      {1.5, "a tie, up to the even 2"},
      {2.5, "a tie, down to the even 2"},
      {-2.5, "a negative tie"},
      {0.125, "ties at one and two decimals"},
      {0.375, "a tie at two decimals, up"},
      {0x1p-60, "a tie at 59 decimals"},
      {-0.25, "rounds to a zero that keeps its sign"},
      {DBL_MAX, "the largest double: 309 digits, every limb"},
      {-DBL_MAX, "the largest, negative"},
      {DBL_TRUE_MIN, "the least denormal"},
      {std::nextafter(2 * DBL_MIN, 0.0), "53 bits at the least exponent"},
      {DBL_MIN, "the least normal double"},
      {0x1p-330, "the least power of 2 whose digits are written out"},
      {std::nextafter(0x1p-330, 0.0), "the largest value taken as 0 at once"},
      {5e-100, "near half of the last place at 99 decimals"},
      {-6e-100, "past half of the last place at 99 decimals"},
      {std::nextafter(DBL_MIN, 0.0), "the largest denormal"},
      {FLT_MAX, "the largest float"},
      {FLT_TRUE_MIN, "the least denormal float"},
      {999999999.0, "one full limb"},
      {1e9, "one digit into a second limb"},
      {1e18, "two full limbs and one digit"},
      {0x1p64, "just past 64 bits"},
      {0x1p64 - 2048, "the largest double below 2^64"},
      {0x1p53 + 2, "an even integer past 2^53"},
      {std::nextafter(1.0, 0.0), "carries all the way to 1 below 16 decimals"},
      {std::nextafter(10.0, 0.0), "carries to a new digit"},
      {std::nextafter(1e9, 0.0), "carries across the point and into a new limb"},
      {-999999.5, "a tie that carries into a new digit"},
      {9.5, "a tie that carries into a new digit"},
      {0.1, "no tie, however far"},
      {78.6f, "a program's value"},
      {inf, "inf"},
      {-inf, "-inf"},
      {nan, "nan"},
      {-nan, "-nan"},
  };
  for (const auto& edge : edges)
    for (int precision = 0; precision <= max_precision; ++precision)
      EXPECT_TRUE(agrees(edge.value, precision)) << edge.why;
}

// Every exponent, with the least significand and the largest: the digits
// come in every count of limbs, the point at every place.
TEST(ExactReals, EveryExponent) {
  for (int e = -1074; e <= 971; ++e) {
    for (const double m : {1.0, 0x1.fffffffffffffp52}) {
      const double value = std::ldexp(m, e);
      if (value == 0 || std::isinf(value)) continue;
      for (const int precision : {0, 1, 6, 19, 20, 50, max_precision})
        ASSERT_TRUE(agrees(value, precision)) << "2^" << e;
    }
  }
}

// m * 2^-k with m odd has k decimals, the last a 5: at k - 1 decimals it
// is a tie exactly. At each fewer decimals where the first digit dropped is
// a 5, digits after it make it just past a tie. Significands of every width.
TEST(ExactReals, TiesAndJustPastThem) {
  std::mt19937_64 random(20261231);
  int past_ties = 0;
  for (int k = 1; k <= max_precision + 1; ++k) {
    for (int width = 1; width <= 53; ++width) {
      const std::uint64_t top = std::uint64_t{1} << (width - 1);
      const std::uint64_t m = top | (random() & (top - 1)) | 1;
      const double value = std::ldexp(static_cast<double>(m), -k) * (width % 2 ? 1 : -1);
      ASSERT_TRUE(agrees(value, k - 1)) << "a tie";
      const std::string all = host(value, k);
      const std::size_t point = all.find('.');
      for (int precision = 0; precision < k - 1; ++precision) {
        if (all[point + 1 + static_cast<std::size_t>(precision)] != '5') continue;
        ++past_ties;
        ASSERT_TRUE(agrees(value, precision)) << "just past a tie";
      }
    }
  }
  EXPECT_GT(past_ties, 1000);  // the cases are there to be checked
}

// Any double and any float, at any precision.
TEST(ExactReals, RandomValues) {
  std::mt19937_64 random(1074);
  std::uniform_int_distribution<int> precision(0, max_precision);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(agrees(std::bit_cast<double>(random()), precision(random)));
    ASSERT_TRUE(
        agrees(std::bit_cast<float>(static_cast<std::uint32_t>(random())), precision(random)));
  }
}

}  // namespace
