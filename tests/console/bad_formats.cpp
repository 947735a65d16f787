// Compiled once per CASE: 0 must compile, every other case must not, and
// the compiler's message must name the reason written beside the case, and
// the type given between < and > where there is one (a pattern that both
// g++ and clang++ spell it by). tests/CMakeLists.txt reads each case's
// number, reason and type from its #elif line.
#include <cstdint>

#include <con/console.hpp>

int main() {
  std::int16_t n = 0;
  std::int32_t l = 0;
  char word[10] = "";
  char letter = 'x';
  [[maybe_unused]] const char fixed[4] = "abc";
  [[maybe_unused]] char* pointer = word;
  [[maybe_unused]] int host_int = 0;
#if CASE == 0
  con::printf("%d %ld %s %c %-10.s %5.1f\n", n, l, word, letter, "red", 1.5f);
  con::printf("%9999d %.99s %-9999.99f\n", n, word, 1.5);  // the largest width and precision
  // What a learner writes: int literals and expressions, a long, an int
  // for %c, and "%%".
  con::printf("%d %d %c %c %ld %d%%\n", 5, n + 1, 65, 'A' + n, 70000L, n);
  con::printf("100%%%% %s %%\n", word);
#elif CASE == 1   // printf_d_takes_an_int_not_this_type<double>: %d given a double
  con::printf("%d", 1.5);
#elif CASE == 2   // printf_ld_takes_a_long_not_this_type<short>: %ld given a 16-bit value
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
#elif CASE == 13  // unsupported_directive: a width over 9999
  con::printf("%10000d", n);
#elif CASE == 14  // unsupported_directive: a precision over 99
  con::printf("%.100s", word);
#elif CASE == 15  // unsupported_directive: an output format ending in a lone %
  con::printf("100%", n);
#elif CASE == 16  // too_few_arguments_for_format: a lone % at the end, with no argument for it
  con::printf("%d%", n);
#elif CASE == 18  // format_holds_a_nul: in an output format
  con::printf("Ko\0:%d", n);
#elif CASE == 20  // buffer_below_least_capacity: an output made on too small an array
  static char small[con::output::least_capacity - 1];
  struct small_output final : con::output {
    small_output() : output(small, false) {}
    void drain(const char*, std::size_t) override {}
  } out;
#elif CASE == 28  // printf_d_takes_an_int_not_this_type<long>: a long for %d
  con::printf("%d", 70000L);
#elif CASE == 29  // printf_d_takes_an_int_not_this_type<unsigned>: a size
  con::printf("%d", sizeof word);
#elif CASE == 30  // printf_d_takes_an_int_not_this_type<short( int)? ?\*>: a pointer
  con::printf("%d", &n);
#elif CASE == 31  // printf_d_takes_an_int_not_this_type<bool>
  con::printf("%d", n > 0);
#elif CASE == 32  // printf_ld_takes_a_long_not_this_type<long long>: the platform had none
  con::printf("%ld", 5LL);
#elif CASE == 33  // printf_c_takes_a_char_not_this_type<unsigned>
  con::printf("%c", 65u);
#elif CASE == 34  // printf_s_takes_a_char_array_or_pointer_not_this_type<char>: a char for %s
  con::printf("%s", letter);
#elif CASE == 35  // printf_f_takes_a_float_or_double_not_this_type<int>: an int for %f
  con::printf("%f", 1);
#elif CASE == 36  // too_many_percent_signs_in_one_run_of_text: three %% between directives
  con::printf("%d%%%%%%", n);
#elif CASE == 37  // unsupported_directive: a width on %%
  con::printf("%5%", n);
#elif CASE == 38  // printf_d_takes_an_int_not_this_type<char>: a char for %d
  con::printf("%d", letter);
#elif CASE == 39  // printf_c_takes_a_char_not_this_type<short>: a 16-bit value for %c
  con::printf("%c", n);
#endif
}
