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
  std::int16_t* to_n = &n;
  con::scanf("%d %s %c", &n, word, &letter);
  con::scanf("%d", to_n);
  con::scan(con::standard_input(), " %c%d", &letter, &n);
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
#elif CASE == 8   // scanf_s_takes_a_char_array_not_this_type<const char ?\[4\]>: into a const array
  con::scanf("%s", fixed);
#elif CASE == 9   // scanf_d_takes_a_pointer_to_int16_not_this_type<char ?\*>: %d into a char
  con::scanf("%d", &letter);
#elif CASE == 10  // scanf_format_holds_only_directives_and_blanks: a literal character
  con::scanf("%d,%d", &n, &n);
#elif CASE == 11  // too_few_arguments_for_format: scanf with a target short
  con::scanf("%d %s", &n);
#elif CASE == 12  // too_many_arguments_for_format: scanf with a target to spare
  con::scanf("%d", &n, word);
#elif CASE == 13  // unsupported_directive: a width over 9999
  con::printf("%10000d", n);
#elif CASE == 14  // unsupported_directive: a precision over 99
  con::printf("%.100s", word);
#elif CASE == 15  // unsupported_directive: an output format ending in a lone %
  con::printf("100%", n);
#elif CASE == 16  // too_few_arguments_for_format: a lone % at the end, with no argument for it
  con::printf("%d%", n);
#elif CASE == 17  // unsupported_directive: an input format ending in a lone %
  con::scanf("%", &n);
#elif CASE == 18  // format_holds_a_nul: in an output format
  con::printf("Ko\0:%d", n);
#elif CASE == 19  // format_holds_a_nul: in an input format
  con::scanf("%d\0%d", &n, &n);
#elif CASE == 20  // buffer_below_least_capacity: an output made on too small an array
  static char small[con::output::least_capacity - 1];
  struct small_output final : con::output {
    small_output() : output(small, false) {}
    void drain(const char*, std::size_t) override {}
  } out;
#elif CASE == 21  // scanf_d_stores_through_a_pointer_write_ampersand<short>: %d target without &
  con::scanf("%d", n);
#elif CASE == 22  // scanf_c_stores_through_a_pointer_write_ampersand<char>: %c target without &
  con::scanf("%d %c", &n, letter);
#elif CASE == 23  // scanf_d_stores_through_a_pointer_write_ampersand<short>: con::scan the same
  con::scan(con::standard_input(), "%d", n);
#elif CASE == 24  // scanf_s_into_a_char_pointer_has_no_bound_give_the_array<char ?\*>
  con::scanf("%s", pointer);
#elif CASE == 25  // scanf_s_takes_the_array_itself_not_its_address<char ?\(\*\)\[10\]>: &word
  con::scanf("%s", &word);
#elif CASE == 26  // scanf_d_takes_a_pointer_to_int16_not_this_type<int ?\*>: a host int
  con::scanf("%d", &host_int);
#elif CASE == 27  // scanf_format_holds_only_directives_and_blanks: %% in an input format
  con::scanf("%d%%", &n);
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
