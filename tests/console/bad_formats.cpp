// Compiled once per CASE: 0 must compile, every other case must not, and
// the compiler's message must name the reason written beside the case, and
// the type given between < and > where there is one (a pattern that both
// g++ and clang++ spell it by). tests/CMakeLists.txt reads each case's
// number, reason and type from its #elif line. A directive refused for
// itself is named by its letter and its place, which g++ writes as
// "conversion = 'q'; int directive_number = 2" and clang++ as "<'q', 2>".
// Input formats have cases of their own, in bad_scan_formats.cpp.
#include <cstdint>

#include <con/console.hpp>

int main() {
  std::int16_t n = 0;
  std::int32_t l = 0;
  char word[10] = "";
  char letter = 'x';
  [[maybe_unused]] int host_int = 0;
  [[maybe_unused]] std::int16_t* to_n = &n;
  enum class colour { red, green } shade = colour::green;
#if CASE == 0
  con::printf("%d %ld %s %c %-10.s %5.1f\n", n, l, word, letter, "red", 1.5f);
  con::printf("%9999d %.99s %-9999.99f\n", n, word, 1.5);  // the largest width and precision
  // What a learner writes: int literals and expressions, a long, an int
  // for %c, and "%%".
  con::printf("%d %d %c %c %ld %d%%\n", 5, n + 1, 65, 'A' + n, 70000L, n);
  con::printf("100%%%% %s %%\n", word);
  con::printf("100%% of 50%% is 50%%\n");  // any number of "%%" in one run of text
  // l takes any integer, widened as C widens it; printf returns a count.
  [[maybe_unused]] const int written = con::printf("%ld %lu %ld %li\n", n, n, letter, 5);
  // Every conversion, flag and length; C's promotions of any integer.
  con::printf("%i %u %o %x %X %hd %hu %lu %lo %lx %lX %li\n", n, 40000u, n, n, n, n, n, l, l, l, l,
              l);
  con::printf("%-+ #05.3f %e %E %g %G %lf %le %lg %p %p %n%hn%ln\n", 1.5, 1.5, 1.5f, 1.5, 1.5, 1.5,
              1.5, 1.5, word, nullptr, to_n, to_n, &l);
  con::printf("%d %d %d %u %c %x %d\n", letter, n > 0, shade, 'a', n, true, colour::red);
  con::printf("%*d %.*s %-*.*f %*c\n", 5, n, 2, word, n, 3, 1.5, letter, letter);
#elif CASE == 1   // printf_d_takes_an_int_not_this_type<double>: %d given a double
  con::printf("%d", 1.5);
#elif CASE == 2   // printf_ld_takes_a_long_not_this_type<double>: %ld given a double
  con::printf("%ld", 1.5);
#elif CASE == 3   // too_few_arguments_for_format
  con::printf("%d %d", n);
#elif CASE == 4   // too_many_arguments_for_format
  con::printf("%d", n, n);
#elif CASE == 5   // printf_has_no_such_conversion<'q'[^0-9]*2>: %q, the 2nd directive
  con::printf("%d %q", n, n);
#elif CASE == 6   // refused_the_platforms_long_double_is_not_the_hosts<'f'[^0-9]*1>: %Lf
  con::printf("%Lf", 1.5);
#elif CASE == 7   // printf_length_not_taken_by_this_conversion<'f'[^0-9]*1>: %hf
  con::printf("%hf", 1.5);
#elif CASE == 8   // printf_length_not_taken_by_this_conversion<'h'[^0-9]*1>: %hhd
  con::printf("%hhd", n);
#elif CASE == 9   // printf_flag_not_taken_by_this_conversion<'d'[^0-9]*1>: # on %d
  con::printf("%#d", n);
#elif CASE == 10  // printf_flag_not_taken_by_this_conversion<'s'[^0-9]*3>: 0 on %s
  con::printf("%d %d %05s", n, n, word);
#elif CASE == 11  // printf_precision_not_taken_by_this_conversion<'c'[^0-9]*1>
  con::printf("%.3c", letter);
#elif CASE == 12  // printf_n_takes_no_flag_width_or_precision<'n'[^0-9]*1>
  con::printf("%5n", to_n);
#elif CASE == 13  // printf_width_over_9999<'d'[^0-9]*1>
  con::printf("%10000d", n);
#elif CASE == 14  // printf_precision_over_99<'s'[^0-9]*1>
  con::printf("%.100s", word);
#elif CASE == 15  // printf_format_ends_in_a_lone_percent_sign<'%'[^0-9]*1>: "100%"
  con::printf("100%", n);
#elif CASE == 16  // printf_format_ends_in_a_lone_percent_sign<'%'[^0-9]*2>: after a directive
  con::printf("%d%", n);
#elif CASE == 17  // printf_percent_sign_is_written_as_two_with_nothing_between<'%'[^0-9]*1>
  con::printf("%5%", n);
#elif CASE == 18  // format_holds_a_nul: in an output format
  con::printf("Ko\0:%d", n);
#elif CASE == 19  // buffer_below_least_capacity: an output made on too small an array
  static char small[con::output::least_capacity - 1];
  struct small_output final : con::output {
    small_output() : output(small, false) {}
    void drain(const char*, std::size_t) override {}
  } out;
#elif CASE == 20  // printf_d_takes_an_int_not_this_type<long>: a long for %d
  con::printf("%d", 70000L);
#elif CASE == 21  // printf_d_takes_an_int_not_this_type<unsigned>: a 64-bit host's sizeof
  con::printf("%d", 4UL);
#elif CASE == 22  // printf_d_takes_an_int_not_this_type<short( int)? ?\*>: a pointer
  con::printf("%d", &n);
#elif CASE == 23  // printf_ld_takes_a_long_not_this_type<long long>: the platform had none
  con::printf("%ld", 5LL);
#elif CASE == 24  // printf_c_takes_a_char_not_this_type<double>
  con::printf("%c", 65.0);
#elif CASE == 25  // printf_s_takes_a_char_array_or_pointer_not_this_type<char>: a char for %s
  con::printf("%s", letter);
#elif CASE == 26  // printf_f_takes_a_float_or_double_not_this_type<int>: an int for %f
  con::printf("%f", 1);
#elif CASE == 27  // printf_f_takes_a_float_or_double_not_this_type<long double>
  con::printf("%f", 1.5L);
#elif CASE == 29  // printf_x_takes_an_unsigned_not_this_type<double>: %x given a double
  con::printf("%x", 1.5);
#elif CASE == 30  // printf_lu_takes_an_unsigned_long_not_this_type<float>
  con::printf("%lu", 1.5f);
#elif CASE == 31  // printf_e_takes_a_float_or_double_not_this_type<short>
  con::printf("%e", n);
#elif CASE == 32  // printf_g_takes_a_float_or_double_not_this_type<char( const)? ?\*>
  con::printf("%g", word + 0);
#elif CASE == 33  // printf_star_takes_an_int_not_this_type<double>: a width of 1.5
  con::printf("%*d", 1.5, n);
#elif CASE == 34  // printf_p_takes_a_pointer_not_this_type<short>: %p given a number
  con::printf("%p", n);
#elif CASE == 35  // printf_n_stores_through_a_pointer_to_int16_not_this_type<int ?\*>
  con::printf("%n", &host_int);
#elif CASE == 36  // printf_flag_not_taken_by_this_conversion<'p'[^0-9]*1>: + on %p
  con::printf("%+p", word);
#elif CASE == 37  // printf_length_not_taken_by_this_conversion<'c'[^0-9]*1>: %lc
  con::printf("%lc", letter);
#elif CASE == 38  // too_few_arguments_for_format: a '*' takes an argument of its own
  con::printf("%*d", n);
#elif CASE == 39  // printf_has_no_such_conversion<'a'[^0-9]*1>: %a, which the platform lacked
  con::printf("%a", 1.5);
#elif CASE == 40  // printf_format_is_a_variable_give_a_string_literal: a format in a variable
  const char* format = "%d\n";
  con::printf(format, n);
#elif CASE == 41  // printf_has_no_such_conversion<'q'[^0-9]*1>: the first of two faults
  con::printf("%q %y", n, n);
#elif CASE == 42  // printf_d_takes_an_int_not_this_type<double>: a type's, before the %q
  con::printf("%d %q", 1.5, n);
#endif
}
