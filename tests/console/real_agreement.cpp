// The quick conversion of reals must write exactly what std::to_chars writes
// in fixed notation at the same precision, wherever it gives an answer at
// all (where it does not, std::to_chars is what runs).
//
//   real_agreement patterns PRECISION SHARD SHARDS
//       every float bit pattern in the SHARD-th of SHARDS equal parts
//   real_agreement random PRECISION COUNT SEED
//       COUNT float bit patterns drawn at random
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
  std::uint64_t checked = 0;    // patterns the quick way converted
  std::uint64_t passed_on = 0;  // patterns it left to std::to_chars
};

// False, after saying why, when the two ways disagree on this pattern.
bool agrees(std::uint32_t pattern, int precision, tally& counts) {
  const double value = std::bit_cast<float>(pattern);
  char quick[con::detail::fixed_capacity];
  char* const quick_end = con::detail::fixed_in_64_bits(quick, value, precision);
  if (quick_end == nullptr) {
    ++counts.passed_on;
    return true;
  }
  ++counts.checked;
  char exact[con::detail::fixed_capacity];
  char* const exact_end =
      std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, precision).ptr;
  const std::string_view ours(quick, static_cast<std::size_t>(quick_end - quick));
  const std::string_view theirs(exact, static_cast<std::size_t>(exact_end - exact));
  if (ours == theirs) return true;
  std::printf("float 0x%08x at precision %d: quick way \"%.*s\", std::to_chars \"%.*s\"\n",
              static_cast<unsigned>(pattern), precision, static_cast<int>(ours.size()), ours.data(),
              static_cast<int>(theirs.size()), theirs.data());
  return false;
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
      "       real_agreement random PRECISION COUNT SEED\n",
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
      if (!agrees(static_cast<std::uint32_t>(p), precision, counts)) return 1;
  } else if (mode == "random") {
    std::uint64_t state = b;
    for (std::uint64_t i = 0; i < a; ++i)
      if (!agrees(static_cast<std::uint32_t>(split_mix(state)), precision, counts)) return 1;
  } else {
    return usage();
  }
  std::printf("precision %d: %llu patterns agree, %llu left to std::to_chars\n", precision,
              static_cast<unsigned long long>(counts.checked),
              static_cast<unsigned long long>(counts.passed_on));
}
