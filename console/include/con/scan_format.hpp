// Input formats read while the program is compiled: see format.hpp.
//
// An input format holds white space, which skips any amount of white space
// in the input; other characters, each of which must come next in the
// input; and directives: %d %i %u %o %x %X (integers), %c, %s, %[...] (a
// set of characters), %f %e %g %E %G (reals), %n (the count of characters
// read so far) and %%, which matches one '%'. A directive may have '*', to
// read without storing, a width, and the length h (the platform's short,
// which is its int) or l (its long, or a double for the reals).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "directives.hpp"
#include "format.hpp"

namespace con {
class input;
}

namespace con::detail {

// Which directive is refused, by its place in the format.
struct its_1st_directive;
struct its_2nd_directive;
struct its_3rd_directive;
struct its_4th_directive;
struct its_5th_directive;
struct its_6th_directive;
struct a_directive_after_its_6th;

// Why a directive is refused.
struct no_such_conversion;
struct a_0_or_a_flag_before_the_width;
struct a_length_h_or_l_that_its_conversion_has_not;
struct n_reads_nothing_and_takes_no_star_or_width;

// A refused directive (see refusal): the message names which directive and
// why, as the compiler names the arguments.
template <class Where, class Why>
void scanf_refuses();

template <class Why>
constexpr void refuse_directive(int ordinal, refusal& r) {
  switch (ordinal) {
    case 1: CON_REFUSE_TYPE(r, scanf_refuses, its_1st_directive, Why);
    case 2: CON_REFUSE_TYPE(r, scanf_refuses, its_2nd_directive, Why);
    case 3: CON_REFUSE_TYPE(r, scanf_refuses, its_3rd_directive, Why);
    case 4: CON_REFUSE_TYPE(r, scanf_refuses, its_4th_directive, Why);
    case 5: CON_REFUSE_TYPE(r, scanf_refuses, its_5th_directive, Why);
    case 6: CON_REFUSE_TYPE(r, scanf_refuses, its_6th_directive, Why);
    default: CON_REFUSE_TYPE(r, scanf_refuses, a_directive_after_its_6th, Why);
  }
}

void scanf_set_has_no_closing_bracket();
void scanf_long_double_is_not_the_platforms_use_lf();
void scanf_format_has_more_than_16_directives_that_store_nothing();
enum class scan_fault : std::uint8_t { no_closing_bracket, long_double, too_many_unstored };

consteval void refuse_scan(scan_fault fault, refusal& r) {
  switch (fault) {
    case scan_fault::no_closing_bracket:
      CON_REFUSE(r, scanf_set_has_no_closing_bracket, scanf_set_has_no_closing_bracket(), nullptr);
      break;
    case scan_fault::long_double:
      CON_REFUSE(r, scanf_long_double_is_not_the_platforms_use_lf,
                 scanf_long_double_is_not_the_platforms_use_lf(), nullptr);
      break;
    case scan_fault::too_many_unstored:
      CON_REFUSE(r, scanf_format_has_more_than_16_directives_that_store_nothing,
                 scanf_format_has_more_than_16_directives_that_store_nothing(), nullptr);
      break;
  }
}

// Why a 32-bit target, or one of the host's long, is refused.
struct for_a_std_int32_t_write_ld;
struct for_a_std_int32_t_write_ln;
struct for_a_std_int32_t_put_l_first;  // %li, %lu, %lo, %lx
struct the_platform_long_is_32_bits_the_lesson_declares_it_std_int32_t;
struct for_a_double_write_lf;
struct not_why;

// A target that its directive does not take: the name says what the
// directive takes, and the compiler names the type, T.
template <class T>
void scanf_d_stores_through_a_pointer_write_ampersand();
template <class T>
void scanf_c_stores_through_a_pointer_write_ampersand();
template <class T>
void scanf_stores_through_a_pointer_write_ampersand();
template <class T, class Why = not_why>
void scanf_d_takes_a_pointer_to_int16_not_this_type();
template <class T, class Why = not_why>
void scanf_i_u_o_x_take_a_pointer_to_int16_not_this_type();
template <class T, class Why = not_why>
void scanf_n_takes_a_pointer_to_int16_not_this_type();
template <class T, class Why = not_why>
void scanf_l_takes_a_pointer_to_int32_not_this_type();
template <class T>
void scanf_c_takes_a_pointer_to_char_not_this_type();
template <class T>
void scanf_c_with_a_width_takes_a_char_array_that_holds_it();
template <class T>
void scanf_s_into_a_char_pointer_has_no_bound_give_the_array();
template <class T>
void scanf_s_takes_the_array_itself_not_its_address();
template <class T>
void scanf_s_takes_a_char_array_not_this_type();
template <class T>
void scanf_s_width_leaves_no_room_for_the_nul_in_this_array();
template <class T>
void scanf_set_into_a_char_pointer_has_no_bound_give_the_array();
template <class T>
void scanf_set_takes_a_char_array_not_this_type();
template <class T>
void scanf_set_width_leaves_no_room_for_the_nul_in_this_array();
template <class T, class Why = not_why>
void scanf_f_takes_a_pointer_to_float_not_this_type();
template <class T>
void scanf_lf_takes_a_pointer_to_double_not_this_type();

// What an input directive reads: the directives' own table says it.
using scan_kind = input_item;

// Which refusal a target that its directive does not take meets: see
// check_scan.
enum class scan_refusal : std::uint8_t { d, integer, count, character, word, set, real };

// What a conversion letter reads and what it stores into, as the
// directives' table gives it (directives.hpp): its kind, the base of an
// integer (0: by its prefix), and the size in bytes of what its target
// holds with no length, with h and with l (0 where that length is refused).
struct scan_conversion {
  char letter;
  scan_kind kind;
  std::uint8_t base;
  std::uint8_t size, h_size, l_size;
  scan_refusal refusal;
};

constexpr scan_conversion scan_conversion_from(const directive_rule& rule) {
  const scan_kind kind = rule.input;
  const bool integer = kind == scan_kind::integer || kind == scan_kind::count;
  const bool real = kind == scan_kind::real;
  const std::uint8_t size = integer ? 2 : real ? 4 : 1;
  const std::uint8_t h_size = (rule.input_lengths & h_length) ? 2 : 0;
  const std::uint8_t l_size = (rule.input_lengths & l_length) ? (real ? 8 : 4) : 0;
  const scan_refusal refusal = kind == scan_kind::integer
                                   ? (rule.letter == 'd' ? scan_refusal::d : scan_refusal::integer)
                               : kind == scan_kind::count     ? scan_refusal::count
                               : kind == scan_kind::character ? scan_refusal::character
                               : kind == scan_kind::word      ? scan_refusal::word
                               : kind == scan_kind::set       ? scan_refusal::set
                                                              : scan_refusal::real;
  return {rule.letter, kind,   integer || real ? rule.base : std::uint8_t{0}, size, h_size,
          l_size,      refusal};
}

// The conversions scanf has, in the table's order.
inline constexpr auto scan_conversions = [] {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const directive_rule& rule : directive_rules) n += rule.input != scan_kind::none;
    return n;
  }();
  std::array<scan_conversion, count> conversions{};
  std::size_t i = 0;
  for (const directive_rule& rule : directive_rules)
    if (rule.input != scan_kind::none) conversions[i++] = scan_conversion_from(rule);
  return conversions;
}();

// The entry of letter; one of kind none where it is no conversion. (A copy,
// not a pointer: g++ with -fsanitize=undefined cannot compare a pointer
// into the table with null while compiling.)
constexpr scan_conversion scan_conversion_of(char letter) {
  for (const scan_conversion& c : scan_conversions)
    if (c.letter == letter) return c;
  return {letter, scan_kind::none, 0, 0, 0, 0, scan_refusal::d};
}

// What a read did: stored its item, found the input not matching, or met
// the end of input before the item's first character.
enum class outcome : std::int8_t { ended = -1, failed = 0, done = 1 };

struct scan_directive;
// The read of a directive that stores nothing. A format holds the address
// of only the reads its own such directives take, chosen while it is
// compiled, so that a program links no others (the reals' read brings the
// host's strtod).
using unstored_read = outcome (*)(input& in, const scan_directive& d);
outcome read_unstored_integer(input& in, const scan_directive& d);
outcome read_unstored_text(input& in, const scan_directive& d);
outcome read_unstored_real(input& in, const scan_directive& d);

// The bytes of a %[...], one bit each, looked at as 0 to 255.
struct scan_set {
  std::array<std::uint64_t, 4> bits{};
  constexpr bool has(unsigned char c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
  constexpr void add(unsigned char c) { bits[c >> 6] |= std::uint64_t{1} << (c & 63); }
};

// The set whose text starts just after the '[' at text: its bytes, and
// where its closing ']' is, or 0 where it has none. A ']' first, after the
// '^' if there is one, is in the set; a '-' between two characters, the
// first not above the second, is the range between them; any other '-' is
// itself, one just after a range too. Read while compiling, to check the
// format, and again as the set is read: a format keeps no table of 32
// bytes per set.
constexpr std::size_t read_set(const char* text, scan_set& set) {
  std::size_t i = 0;
  const bool negated = text[i] == '^';
  if (negated) ++i;
  scan_set chosen;
  const std::size_t first = i;
  for (; text[i] != ']' || i == first; ++i) {
    if (text[i] == '\0') return 0;
    const auto c = static_cast<unsigned char>(text[i]);
    const auto to = static_cast<unsigned char>(text[i + 1] == '-' ? text[i + 2] : 0);
    if (text[i + 1] == '-' && to != ']' && to != 0 && to >= c) {
      for (unsigned b = c; b <= to; ++b) chosen.add(static_cast<unsigned char>(b));
      i += 2;
    } else {
      chosen.add(c);
    }
  }
  for (unsigned b = 0; b < 256; ++b)
    if (chosen.has(static_cast<unsigned char>(b)) != negated)
      set.add(static_cast<unsigned char>(b));
  return i;
}

// A directive, with the format's text before it. The record is small, and
// the reads are handed only its fields: the compiler then knows each
// call's format whole and keeps only the steps it takes.
struct scan_directive {
  // The text before the directive, to match first: white space and other
  // characters. blank_before: it is only white space, which the readers of
  // most directives skip anyway.
  const char* before = nullptr;
  const char* set = nullptr;     // of a %[, just after its '['
  unstored_read read = nullptr;  // of one that stores nothing
  std::uint32_t before_size = 0;
  std::uint16_t width = 0;  // 0: none
  scan_kind kind = scan_kind::none;
  char conversion = 0;     // the letter, for the messages
  std::uint8_t base = 10;  // of an integer; 0 as %i: by its prefix
  std::uint8_t size = 0;   // of what the target holds, in bytes
  // Of a directive that stores: the directives that store nothing before
  // it, after the one before it, as the format's unstored[from .. from + count].
  std::uint8_t unstored_from = 0, unstored_count = 0;
  bool stores = true;  // false after '*'
  bool blank_before = true;
};

// The most directives that store nothing in one format, as the format
// keeps a record of each.
inline constexpr std::size_t most_unstored = 16;

// Reads the input directive that starts at the '%' at text[i]; leaves i
// after it.
consteval scan_directive read_input_directive(const char* text, std::size_t& i, int ordinal,
                                              refusal& r) {
  scan_directive d;
  ++i;
  if (text[i] == '*') d.stores = false, ++i;
  if (text[i] == '0') return refuse_directive<a_0_or_a_flag_before_the_width>(ordinal, r), d;
  d.width = static_cast<std::uint16_t>(read_count(text, i, max_width, r));
  char length = 0;
  if (text[i] == 'h' || text[i] == 'l' || text[i] == 'L') length = text[i++];
  if (length == 'L') return refuse_scan(scan_fault::long_double, r), d;
  d.conversion = text[i++];
  const scan_conversion c = scan_conversion_of(d.conversion);
  if (c.kind == scan_kind::none) return refuse_directive<no_such_conversion>(ordinal, r), d;
  d.kind = c.kind;
  d.base = c.base;
  d.size = length == 'h' ? c.h_size : length == 'l' ? c.l_size : c.size;
  if (d.size == 0)
    return refuse_directive<a_length_h_or_l_that_its_conversion_has_not>(ordinal, r), d;
  if (d.kind == scan_kind::count && (!d.stores || d.width != 0))
    return refuse_directive<n_reads_nothing_and_takes_no_star_or_width>(ordinal, r), d;
  if (d.kind == scan_kind::character && d.width == 0) d.width = 1;
  if (d.kind == scan_kind::set) {
    d.set = text + i;
    scan_set unused;
    const std::size_t close = read_set(d.set, unused);
    if (close == 0) return refuse_scan(scan_fault::no_closing_bracket, r), d;
    i += close + 1;
  }
  if (!d.stores) {
    d.read = d.kind == scan_kind::integer ? &read_unstored_integer
             : d.kind == scan_kind::real  ? &read_unstored_real
                                          : &read_unstored_text;
  }
  return d;
}

template <class T>
inline constexpr bool is_16_bit_pointer =
    std::is_same_v<T, std::int16_t*> || std::is_same_v<T, std::uint16_t*>;
template <class T>
inline constexpr bool is_32_bit_pointer =
    std::is_same_v<T, std::int32_t*> || std::is_same_v<T, std::uint32_t*>;

// The char array that Target names, as given (a reference to what was
// named), and its size; 0 for any other target.
template <class Target>
constexpr std::size_t array_size() {
  using A = std::remove_reference_t<Target>;
  if constexpr (std::is_lvalue_reference_v<Target> && std::is_array_v<A> &&
                std::is_same_v<std::remove_extent_t<A>, char>)
    return std::extent_v<A>;
  return 0;
}

// Whether an input directive stores into Target, the type of the argument
// as given (a reference to what was named, or a pointer). As in C, the
// numbers and %c store through a pointer: &num. %s and %[ take the char
// array itself, whose size bounds what they store, as %c with a width does.
template <class Target>
constexpr bool stores_as(const scan_directive& d) {
  using U = std::remove_cvref_t<Target>;
  switch (d.kind) {
    case scan_kind::integer:
    case scan_kind::count: return d.size == 2 ? is_16_bit_pointer<U> : is_32_bit_pointer<U>;
    case scan_kind::character:
      return (d.width == 1 && std::is_same_v<U, char*>) || array_size<Target>() >= d.width;
    case scan_kind::word:
    case scan_kind::set: return array_size<Target>() > d.width;
    case scan_kind::real:
      return d.size == 4 ? std::is_same_v<U, float*> : std::is_same_v<U, double*>;
    case scan_kind::none: break;
  }
  return false;
}

template <class Target>
constexpr void check_integer_target(const scan_directive& d, refusal& r) {
  using U = std::remove_cvref_t<Target>;
  using T = std::remove_reference_t<Target>;
  const scan_refusal refused_as = scan_conversion_of(d.conversion).refusal;
  if (std::is_integral_v<U>) {
    if (refused_as == scan_refusal::d)
      CON_REFUSE_TYPE(r, scanf_d_stores_through_a_pointer_write_ampersand, T);
    CON_REFUSE_TYPE(r, scanf_stores_through_a_pointer_write_ampersand, T);
  }
  using platform_long = the_platform_long_is_32_bits_the_lesson_declares_it_std_int32_t;
  // The host's int is 32 bits, and on most hosts std::int32_t.
  constexpr bool host_32 =
      is_32_bit_pointer<U> || std::is_same_v<U, int*> || std::is_same_v<U, unsigned*>;
  constexpr bool host_long = std::is_same_v<U, long*> || std::is_same_v<U, unsigned long*>;
  if (d.size == 4) {
    if (host_long)
      CON_REFUSE_TYPE(r, scanf_l_takes_a_pointer_to_int32_not_this_type, T, platform_long);
    CON_REFUSE_TYPE(r, scanf_l_takes_a_pointer_to_int32_not_this_type, T);
  }
  if (refused_as == scan_refusal::count) {
    if (host_32)
      CON_REFUSE_TYPE(r, scanf_n_takes_a_pointer_to_int16_not_this_type, T,
                      for_a_std_int32_t_write_ln);
    CON_REFUSE_TYPE(r, scanf_n_takes_a_pointer_to_int16_not_this_type, T);
  }
  if (refused_as == scan_refusal::d) {
    if (host_32)
      CON_REFUSE_TYPE(r, scanf_d_takes_a_pointer_to_int16_not_this_type, T,
                      for_a_std_int32_t_write_ld);
    CON_REFUSE_TYPE(r, scanf_d_takes_a_pointer_to_int16_not_this_type, T);
  }
  if (host_32)
    CON_REFUSE_TYPE(r, scanf_i_u_o_x_take_a_pointer_to_int16_not_this_type, T,
                    for_a_std_int32_t_put_l_first);
  CON_REFUSE_TYPE(r, scanf_i_u_o_x_take_a_pointer_to_int16_not_this_type, T);
}

template <class Target>
constexpr void check_text_target(const scan_directive& d, refusal& r) {
  using U = std::remove_cvref_t<Target>;
  using T = std::remove_reference_t<Target>;
  const bool word = d.kind == scan_kind::word;
  if (is_char_pointer<U>) {
    if (word) CON_REFUSE_TYPE(r, scanf_s_into_a_char_pointer_has_no_bound_give_the_array, T);
    CON_REFUSE_TYPE(r, scanf_set_into_a_char_pointer_has_no_bound_give_the_array, T);
  }
  if (std::is_pointer_v<U> && is_char_array<std::remove_pointer_t<U>>)
    CON_REFUSE_TYPE(r, scanf_s_takes_the_array_itself_not_its_address, T);
  if (array_size<Target>() != 0) {
    if (word) CON_REFUSE_TYPE(r, scanf_s_width_leaves_no_room_for_the_nul_in_this_array, T);
    CON_REFUSE_TYPE(r, scanf_set_width_leaves_no_room_for_the_nul_in_this_array, T);
  }
  if (word) CON_REFUSE_TYPE(r, scanf_s_takes_a_char_array_not_this_type, T);
  CON_REFUSE_TYPE(r, scanf_set_takes_a_char_array_not_this_type, T);
}

template <class Target>
constexpr void check_scan(const scan_directive& d, refusal& r) {
  using U = std::remove_cvref_t<Target>;
  using T = std::remove_reference_t<Target>;  // as the compiler names it
  if (stores_as<Target>(d)) return;
  switch (scan_conversion_of(d.conversion).refusal) {
    case scan_refusal::d:
    case scan_refusal::integer:
    case scan_refusal::count: return check_integer_target<Target>(d, r);
    case scan_refusal::character:
      if (std::is_same_v<U, char>)
        CON_REFUSE_TYPE(r, scanf_c_stores_through_a_pointer_write_ampersand, T);
      if (d.width > 1 && (std::is_same_v<U, char*> || array_size<Target>() != 0))
        CON_REFUSE_TYPE(r, scanf_c_with_a_width_takes_a_char_array_that_holds_it, T);
      CON_REFUSE_TYPE(r, scanf_c_takes_a_pointer_to_char_not_this_type, T);
    case scan_refusal::word:
    case scan_refusal::set: return check_text_target<Target>(d, r);
    case scan_refusal::real:
      if (std::is_floating_point_v<U>)
        CON_REFUSE_TYPE(r, scanf_stores_through_a_pointer_write_ampersand, T);
      if (d.size == 8) CON_REFUSE_TYPE(r, scanf_lf_takes_a_pointer_to_double_not_this_type, T);
      if (std::is_same_v<U, double*>)
        CON_REFUSE_TYPE(r, scanf_f_takes_a_pointer_to_float_not_this_type, T,
                        for_a_double_write_lf);
      CON_REFUSE_TYPE(r, scanf_f_takes_a_pointer_to_float_not_this_type, T);
  }
}

consteval bool all_blank(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    if (!is_format_space(text[i])) return false;
  return true;
}

// The text of a format from before to i is the text before d.
consteval void take_before(scan_directive& d, const char* text, std::size_t before, std::size_t i) {
  d.before = text + before;
  d.before_size = static_cast<std::uint32_t>(i - before);
  d.blank_before = all_blank(d.before, d.before_size);
}

}  // namespace con::detail

namespace con {

// An input format checked against the types of its targets: a directive
// for each target, and after them the text after the last. The directives
// that store nothing are kept apart, in the order of the format, each
// counted with the directive that stores after it.
template <class... Targets>
struct scan_format {
  static constexpr std::size_t count = sizeof...(Targets);

  template <std::size_t N>
  consteval scan_format(const char (&text)[N]) {
    static_assert(N < UINT32_MAX, "format too long");
    detail::refusal refused;  // the first fault: the read stops at it
    read(text, N - 1, refused);
    keep(refused);
  }

  // A format held in a variable, a char pointer, cannot be read while
  // compiling: the message says so (taken as print_format takes it).
  template <class Pointer>
  requires std::is_same_v < std::remove_cv_t<Pointer>,
  const char* > ||
      std::is_same_v<std::remove_cv_t<Pointer>, char*> consteval scan_format(const Pointer&) {
    detail::refusal refused;
    detail::refuse_format(refused, detail::format_fault::scanf_variable);
    keep(refused);
  }

#if !defined(__clang__)
  // Null but in a refused format; first, as g++ writes them first (see
  // refusal and print_format).
  const char* fault = nullptr;
  void (*type)() = nullptr;
#endif
  // The last holds only the text after the last target, and the
  // directives that store nothing in it. (It is also one to spare:
  // clang++ 14 leaves the whole object unset, made by this consteval
  // constructor, where an array in it is empty.)
  std::array<detail::scan_directive, count + 1> directives{};
  std::array<detail::scan_directive, detail::most_unstored> unstored{};
  bool counts = false;  // whether a %n needs the count of characters read

 private:
  consteval void keep([[maybe_unused]] const detail::refusal& r) {
#if !defined(__clang__)
    fault = r.fault, type = r.type;
#endif
  }

  consteval void read(const char* text, std::size_t size, detail::refusal& refused) {
    std::size_t next = 0, before = 0, unstored_count = 0;
    int ordinal = 0;
    for (std::size_t i = 0; i < size;) {
      if (text[i] == '\0') return detail::refuse_format(refused, detail::format_fault::holds_a_nul);
      if (text[i] != '%' || text[i + 1] == '%') {  // text to match, "%%" among it
        i += text[i] == '%' ? 2 : 1;
        continue;
      }
      const std::size_t start = i;
      // Assigned, not initialised: clang++ 14 takes a consteval call that
      // initialises a local here for a constant expression of its own.
      detail::scan_directive d;
      d = detail::read_input_directive(text, i, ++ordinal, refused);
      if (refused.fault) return;
      detail::take_before(d, text, before, start);
      before = i;
      if (!d.stores) {
        if (unstored_count == detail::most_unstored)
          return detail::refuse_scan(detail::scan_fault::too_many_unstored, refused);
        unstored[unstored_count++] = d;
        ++directives[next].unstored_count;
        continue;
      }
      if (next == count) return detail::refuse_format(refused, detail::format_fault::too_few);
      d.unstored_from = directives[next].unstored_from;
      d.unstored_count = directives[next].unstored_count;
      std::size_t at = 0;  // the check of the target's own type
      ((at++ == next ? detail::check_scan<Targets>(d, refused) : void()), ...);
      if (refused.fault) return;
      counts |= d.kind == detail::scan_kind::count;
      directives[next++] = d;
      directives[next].unstored_from = static_cast<std::uint8_t>(unstored_count);
    }
    if (next != count) return detail::refuse_format(refused, detail::format_fault::too_many);
    detail::take_before(directives[count], text, before, size);
  }
};

}  // namespace con

namespace con::detail {
using con::scan_format;
}  // namespace con::detail
