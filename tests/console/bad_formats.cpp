// Compiled once per CASE: 0 must compile, every other case must not, and
// the compiler's message must name the reason written beside the case.
// tests/CMakeLists.txt reads each case's number and reason from its #elif
// line.
#include <cstdint>

#include <con/console.hpp>

int main() {
  std::int16_t n = 0;
  std::int32_t l = 0;
  char word[10] = "";
  char letter = 'x';
  [[maybe_unused]] const char fixed[4] = "abc";
#if CASE == 0
  con::printf("%d %ld %s %c %-10.s %5.1f\n", n, l, word, letter, "red", 1.5f);
  con::printf("%9999d %.99s %-9999.99f\n", n, word, 1.5);  // the largest width and precision
  con::scanf("%d %s %c", n, word, letter);
#elif CASE == 1   // argument_does_not_match_directive: %d given a host int
  con::printf("%d", 5);
#elif CASE == 2   // argument_does_not_match_directive: %ld given a 16-bit value
  con::printf("%ld", n);
#elif CASE == 3   // too_few_arguments_for_format
  con::printf("%d %d", n);
#elif CASE == 4   // too_many_arguments_for_format
  con::printf("%d", n, n);
#elif CASE == 5   // unsupported_directive: the 0 flag
  con::printf("%05d", n);
#elif CASE == 6   // unsupported_directive: %x
  con::printf("%x", n);
#elif CASE == 7   // unsupported_directive: a precision on %d
  con::printf("%.3d", n);
#elif CASE == 8   // unsupported_target_type: scanf into a const array
  con::scanf("%s", fixed);
#elif CASE == 9   // argument_does_not_match_directive: scanf %d into a char
  con::scanf("%d", letter);
#elif CASE == 10  // unsupported_directive: a literal character in a scanf format
  con::scanf("%d,%d", n, n);
#elif CASE == 11  // too_few_arguments_for_format: scanf with a target short
  con::scanf("%d %s", n);
#elif CASE == 12  // too_many_arguments_for_format: scanf with a target to spare
  con::scanf("%d", n, word);
#elif CASE == 13  // unsupported_directive: a width over 9999
  con::printf("%10000d", n);
#elif CASE == 14  // unsupported_directive: a precision over 99
  con::printf("%.100s", word);
#elif CASE == 15  // unsupported_directive: an output format ending in a lone %
  con::printf("100%", n);
#elif CASE == 16  // too_few_arguments_for_format: a lone % at the end, with no argument for it
  con::printf("%d%", n);
#elif CASE == 17  // unsupported_directive: an input format ending in a lone %
  con::scanf("%", n);
#elif CASE == 18  // format_holds_a_nul: in an output format
  con::printf("Ko\0:%d", n);
#elif CASE == 19  // format_holds_a_nul: in an input format
  con::scanf("%d\0%d", n, n);
#elif CASE == 20  // buffer_below_least_capacity: an output made on too small an array
  static char small[con::output::least_capacity - 1];
  struct small_output final : con::output {
    small_output() : output(small, false) {}
    void drain(const char*, std::size_t) override {}
  } out;
#endif
}
