// The input formats, compiled once per CASE as bad_formats.cpp's are: 0
// must compile, every other case must not, and the compiler's message must
// name the reason written beside the case, and the type given between <
// and > where there is one.
#include <cstdint>

#include <con/console.hpp>

int main() {
  [[maybe_unused]] std::int16_t n = 0;
  [[maybe_unused]] std::uint16_t u = 0;
  [[maybe_unused]] std::int32_t l = 0;
  [[maybe_unused]] std::uint32_t ul = 0;
  [[maybe_unused]] float x = 0;
  [[maybe_unused]] double y = 0;
  [[maybe_unused]] char word[10] = "";
  [[maybe_unused]] char two[2] = "";
  [[maybe_unused]] char letter = 'x';
  [[maybe_unused]] const char fixed[4] = "abc";
  [[maybe_unused]] char* pointer = word;
  [[maybe_unused]] int host_int = 0;
  [[maybe_unused]] long host_long = 0;
#if CASE == 0
  std::int16_t* to_n = &n;
  con::scanf("%d %s %c", &n, word, &letter);
  con::scanf("%d", to_n);
  con::scan(con::standard_input(), " %c%d", &letter, &n);
  // Every conversion, with its lengths, a width, text to match and '*'.
  con::scanf("%i %u %o %x %X", &n, &u, &n, &u, &n);
  con::scanf("%hd %hi %hu %ho %hx", &n, &n, &u, &u, &n);
  con::scanf("%ld %li %lu %lo %lX", &l, &l, &ul, &ul, &l);
  con::scanf("%f %e %g %E %G", &x, &x, &x, &x, &x);
  con::scanf("%lf %le %lg", &y, &y, &y);
  con::scanf("%9s %[^\n] %[]a-z] %2c%c", word, word, word, two, &letter);
  con::scanf("%9999d,%d%%", &n, &n);
  con::scanf("%*d %*s %*[a-z] %*5c %*lf %n %ln", &n, &l);
  con::scanf("%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*u%*o%*x%*i%*e%*g");  // the most that store nothing
  con::scanf("%*c%*s%*[^\n]");
  if (con::scanf("%d", &n) != EOF) con::putchar(con::getchar());
  con::puts(word);
#elif CASE == 1   // scanf_s_takes_a_char_array_not_this_type<const char ?\[4\]>: into a const array
  con::scanf("%s", fixed);
#elif CASE == 2   // scanf_d_takes_a_pointer_to_int16_not_this_type<char ?\*>: %d into a char
  con::scanf("%d", &letter);
#elif CASE == 3   // too_few_arguments_for_format: scanf with a target short
  con::scanf("%d %s", &n);
#elif CASE == 4   // too_many_arguments_for_format: scanf with a target to spare
  con::scanf("%d", &n, word);
#elif CASE == 5   // scanf_refuses<its_1st_directive.*no_such_conversion>: a lone % at the end
  con::scanf("%", &n);
#elif CASE == 6   // format_holds_a_nul: in an input format
  con::scanf("%d\0%d", &n, &n);
#elif CASE == 7   // scanf_d_stores_through_a_pointer_write_ampersand<short>: %d target without &
  con::scanf("%d", n);
#elif CASE == 8   // scanf_c_stores_through_a_pointer_write_ampersand<char>: %c target without &
  con::scanf("%d %c", &n, letter);
#elif CASE == 9   // scanf_d_stores_through_a_pointer_write_ampersand<short>: con::scan the same
  con::scan(con::standard_input(), "%d", n);
#elif CASE == 10  // scanf_s_into_a_char_pointer_has_no_bound_give_the_array<char ?\*>
  con::scanf("%s", pointer);
#elif CASE == 11  // scanf_s_takes_the_array_itself_not_its_address<char ?\(\*\)\[10\]>: &word
  con::scanf("%s", &word);
// A 32-bit target, or a host long, is refused with the why in the message,
// beside the directive's own reason and the type, on the same line.
#elif CASE == 12  // scanf_d_takes_a_pointer_to_int16_not_this_type<int ?\*.*std_int32_t_write_ld>
  con::scanf("%d", &host_int);
#elif CASE == 13  // scanf_i_u_o_x_take_a_pointer_to_int16_not_this_type<.*std_int32_t_put_l_first>
  con::scanf("%x", reinterpret_cast<unsigned*>(&host_int));
#elif CASE == 14  // scanf_n_takes_a_pointer_to_int16_not_this_type<.*for_a_std_int32_t_write_ln>
  con::scanf("%d%n", &n, &host_int);
#elif CASE == 15  // the_platform_long_is_32_bits_the_lesson_declares_it_std_int32_t: %ld
  con::scanf("%ld", &host_long);
#elif CASE == 16  // scanf_l_takes_a_pointer_to_int32_not_this_type<short( int)? ?\*>: 16 bits
  con::scanf("%ld", &n);
#elif CASE == 17  // scanf_refuses<its_1st_directive.*no_such_conversion>: %q
  con::scanf("%q", &n);
#elif CASE == 18  // scanf_refuses<its_2nd_directive.*no_such_conversion>: %q after a %d
  con::scanf("%d %q", &n, &n);
#elif CASE == 19  // scanf_refuses<a_directive_after_its_6th.*no_such_conversion>: the 7th
  con::scanf("%d%d%d%d%d%d%y", &n, &n, &n, &n, &n, &n, &n);
#elif CASE == 20  // scanf_refuses<its_1st_directive.*a_0_or_a_flag_before_the_width>
  con::scanf("%0d", &n);
#elif CASE == 21  // unsupported_directive: a width over 9999
  con::scanf("%10000d", &n);
#elif CASE == 22  // scanf_long_double_is_not_the_platforms_use_lf
  con::scanf("%Lf", &y);
#elif CASE == 23  // scanf_refuses<its_1st_directive.*no_such_conversion>: %lld, which it had not
  con::scanf("%lld", &l);
#elif CASE == 24  // scanf_refuses<its_1st_directive.*a_length_h_or_l_that_its_conversion_has_not>
  con::scanf("%hf", &x);
#elif CASE == 25  // scanf_refuses<its_2nd_directive.*a_length_h_or_l_that_its_conversion_has_not>
  con::scanf("%d %ls", &n, word);
#elif CASE == 26  // scanf_refuses<its_1st_directive.*n_reads_nothing_and_takes_no_star_or_width>
  con::scanf("%*n");
#elif CASE == 27  // scanf_set_has_no_closing_bracket
  con::scanf("%[a-z", word);
#elif CASE == 28  // scanf_set_has_no_closing_bracket: the bracket first is in the set
  con::scanf("%[]", word);
#elif CASE == 29  // scanf_s_width_leaves_no_room_for_the_nul_in_this_array<char ?\[10\]>
  con::scanf("%10s", word);
#elif CASE == 30  // scanf_set_width_leaves_no_room_for_the_nul_in_this_array<char ?\[2\]>
  con::scanf("%5[^\n]", two);
#elif CASE == 31  // scanf_set_into_a_char_pointer_has_no_bound_give_the_array<char ?\*>
  con::scanf("%[a-z]", pointer);
#elif CASE == 32  // scanf_set_takes_a_char_array_not_this_type<short( int)? ?\*>
  con::scanf("%[a-z]", &n);
#elif CASE == 33  // scanf_c_with_a_width_takes_a_char_array_that_holds_it<char ?\[2\]>
  con::scanf("%3c", two);
#elif CASE == 34  // scanf_c_with_a_width_takes_a_char_array_that_holds_it<char ?\*>: one char
  con::scanf("%3c", &letter);
#elif CASE == 35  // scanf_c_takes_a_pointer_to_char_not_this_type<short( int)? ?\*>
  con::scanf("%c", &n);
#elif CASE == 36  // scanf_f_takes_a_pointer_to_float_not_this_type<double ?\*.*write_lf>
  con::scanf("%f", &y);
#elif CASE == 37  // scanf_lf_takes_a_pointer_to_double_not_this_type<float ?\*>
  con::scanf("%lf", &x);
#elif CASE == 38  // scanf_stores_through_a_pointer_write_ampersand<float>: %f target without &
  con::scanf("%f", x);
#elif CASE == 39  // scanf_stores_through_a_pointer_write_ampersand<unsigned( int)?>: %lu
  con::scanf("%lu", ul);
#elif CASE == 40  // scanf_f_takes_a_pointer_to_float_not_this_type<short( int)? ?\*>
  con::scanf("%f", &n);
#elif CASE == 41  // scanf_d_takes_a_pointer_to_int16_not_this_type<.*for_a_std_int32_t_write_ld>
  con::scanf("%d", &l);
#elif CASE == 42  // scanf_format_must_be_a_string_literal: a format held in a variable
  const char* format = "%d";
  con::scanf(format, &n);
#elif CASE == 43  // scanf_format_has_more_than_16_directives_that_store_nothing
  con::scanf("%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d%*d");
#elif CASE == 44  // scanf_refuses<its_1st_directive.*no_such_conversion>: the first of two faults
  con::scanf("%q %y", &n, &n);
#endif
}
