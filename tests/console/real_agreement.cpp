// Both ways of converting reals must write exactly what std::to_chars writes
// in fixed notation at the same precision: the quick one wherever it gives
// an answer at all, and the exact one, which serves the rest, everywhere.
//
//   real_agreement patterns PRECISION SHARD SHARDS
//       every float bit pattern in the SHARD-th of SHARDS equal parts,
//       the quick way
//   real_agreement random PRECISION COUNT SEED
//       COUNT float bit patterns drawn at random, both ways
//   real_agreement doubles PRECISION COUNT SEED
//       COUNT double bit patterns drawn at random, both ways
//
// Prints the first disagreement and exits 1; prints what it covered and
// exits 0 when there is none.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <con/real.hpp>

namespace {

struct tally {
  std::uint64_t checked = 0;    // values the quick way converted
  std::uint64_t passed_on = 0;  // values it left to the exact way
};

// False, after saying why, when a way writes what std::to_chars does not.
bool same_as_to_chars(const char* name, double value, const char* ours, const char* ours_end,
                      int precision) {
  char exact[con::detail::fixed_capacity];
  char* const exact_end =
      std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, precision).ptr;
  const std::string_view got(ours, static_cast<std::size_t>(ours_end - ours));
  const std::string_view theirs(exact, static_cast<std::size_t>(exact_end - exact));
  if (got == theirs) return true;
  std::printf("%a at precision %d: %s way \"%.*s\", std::to_chars \"%.*s\"\n", value, precision,
              name, static_cast<int>(got.size()), got.data(), static_cast<int>(theirs.size()),
              theirs.data());
  return false;
}

// False, after saying why, when a way disagrees with std::to_chars on
// value; the exact way is asked too when exact_too is set.
bool agrees(double value, int precision, bool exact_too, tally& counts) {
  char text[con::detail::fixed_capacity];
  if (char* const end =
          con::detail::fixed_in_64_bits(text, value, con::detail::decimals{precision})) {
    ++counts.checked;
    if (!same_as_to_chars("quick", value, text, end, precision)) return false;
  } else {
    ++counts.passed_on;
  }
  if (!exact_too) return true;
  return same_as_to_chars("exact", value, text,
                          con::detail::fixed_exactly(text, value, con::detail::decimals{precision}),
                          precision);
}

// A small, fast generator whose every seed gives its own sequence.
std::uint64_t split_mix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

int usage() {
  std::fputs(
      "usage: real_agreement patterns PRECISION SHARD SHARDS\n"
      "       real_agreement random PRECISION COUNT SEED\n"
      "       real_agreement doubles PRECISION COUNT SEED\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage();
  const std::string_view mode = argv[1];
  const int precision = std::atoi(argv[2]);
  const std::uint64_t a = std::strtoull(argv[3], nullptr, 10);
  const std::uint64_t b = std::strtoull(argv[4], nullptr, 10);
  if (precision < 0 || precision > con::detail::max_precision) return usage();
  tally counts;
  if (mode == "patterns") {
    if (b == 0 || a >= b) return usage();
    const std::uint64_t all = std::uint64_t{1} << 32;
    for (std::uint64_t p = all * a / b; p < all * (a + 1) / b; ++p)
      if (!agrees(std::bit_cast<float>(static_cast<std::uint32_t>(p)), precision, false, counts))
        return 1;
  } else if (mode == "random" || mode == "doubles") {
    std::uint64_t state = b;
    for (std::uint64_t i = 0; i < a; ++i) {
      const std::uint64_t pattern = split_mix(state);
      const double value = mode == "random"
                               ? std::bit_cast<float>(static_cast<std::uint32_t>(pattern))
                               : std::bit_cast<double>(pattern);
      if (!agrees(value, precision, true, counts)) return 1;
    }
  } else {
    return usage();
  }
  std::printf("precision %d: %llu values agree the quick way, %llu left to the exact way\n",
              precision, static_cast<unsigned long long>(counts.checked),
              static_cast<unsigned long long>(counts.passed_on));
}
