// The steps of formatted output. Each call of con::print is compiled from
// these steps, inlined: the type of each argument chooses its conversion,
// and the format's flags, widths and precisions are constants, so that only
// the work on the call's values is left. The conversion of reals is out of
// line, in real.cpp, and only a program that prints a real links it.
//
// A call whose arguments bound its length (every one but a text given by a
// pointer) asks the output once for room enough and writes into it straight.
// The bound is a constant, and so is whether it fits in the smallest
// buffer; a call that may not fit, or has no bound, goes piece by piece,
// each piece asking for its own room, and one larger than the buffer is
// streamed.
//
// The directives that the programs use, plain (see is_plain), have these
// writers of their own. Every other (a flag but '-', a '*', another
// conversion) goes piece by piece through the general writers, which are
// out of line (print_general.cpp, print_real.cpp), so that a program links
// only those of the conversions it uses.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "digits.hpp"
#include "print_format.hpp"
#include "print_general.hpp"
#include "real.hpp"
#include "stream.hpp"

namespace con::detail {

// How many decimal digits magnitude has. Numbers of one bit width have d
// or d + 1 digits, d + 1 from 10^d up; one addition of a per-width constant
// carries into bit 32 exactly there.
CON_INLINE_WHEN_OPTIMISING inline std::size_t digit_count(std::uint32_t magnitude) {
  static constexpr auto by_width = [] {
    std::array<std::uint64_t, 32> table{};
    for (int highest_bit = 0; highest_bit < 32; ++highest_bit) {
      std::uint64_t digits = 1, power = 10;  // of 2^highest_bit, and 10^digits
      while (power <= std::uint64_t{1} << highest_bit) ++digits, power *= 10;
      const std::uint64_t carry_from = power < (std::uint64_t{1} << 32) ? power : 1ull << 32;
      table[highest_bit] = (digits << 32) + ((std::uint64_t{1} << 32) - carry_from);
    }
    return table;
  }();
  const int highest_bit = 31 - std::countl_zero(magnitude | 1);  // 0 has a digit too
  return static_cast<std::size_t>((magnitude + by_width[highest_bit]) >> 32);
}

// The length of the text in a char array: up to its NUL, or the whole
// array when it holds none, since no byte past it may be read. memchr is
// worked out while compiling where the array is a literal.
template <std::size_t N>
CON_INLINE_WHEN_OPTIMISING inline std::size_t text_size(const char (&text)[N]) {
  const void* nul = std::memchr(text, '\0', N);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : N;
}

// A real is written with six decimals unless the precision says otherwise.
CON_INLINE_WHEN_OPTIMISING constexpr int decimals_of(const directive d) {
  return d.precision == no_precision ? 6 : d.precision;
}

template <class T>
inline constexpr bool is_integer = std::is_integral_v<T> || std::is_enum_v<T>;

// A precision is the most bytes of a text that are written.
CON_INLINE_WHEN_OPTIMISING inline std::size_t with_precision(const directive d, std::size_t size) {
  if (d.precision != no_precision && size > static_cast<std::size_t>(d.precision))
    return static_cast<std::size_t>(d.precision);
  return size;
}

// Blanks on the left of a field of size bytes, unless d puts them on the
// right; returns the end of the blanks.
CON_INLINE_WHEN_OPTIMISING inline char* left_blanks(char* p, const directive d, std::size_t size) {
  return !d.left() && d.width > size ? output::put_blanks(p, d.width - size) : p;
}
CON_INLINE_WHEN_OPTIMISING inline char* right_blanks(char* p, const directive d,
                                                     std::size_t size) {
  return d.left() && d.width > size ? output::put_blanks(p, d.width - size) : p;
}

// The number that d prints for an integer value: for %d in the platform's
// 16-bit int, for %ld in its 32-bit long. A wider value keeps its low bits,
// as the platform's arithmetic would have left it: 40000 for %d is -25536.
template <class T>
CON_INLINE_WHEN_OPTIMISING constexpr std::int32_t as_number(const directive d, const T& value) {
  if (as_long<T>(d)) return static_cast<std::int32_t>(value);
  return static_cast<std::int16_t>(value);
}

// Whether d prints an integer value as a character: %c keeps the low 8
// bits of any value that C passes as an int (321 is 'A').
template <class T>
CON_INLINE_WHEN_OPTIMISING constexpr bool as_character(const directive d) {
  return passes_as_int<T>() && d.kind == print_conversion::c;
}

// Writes a number in its field at p; returns the end.
CON_INLINE_WHEN_OPTIMISING inline char* put_number(char* p, const directive d,
                                                   std::int32_t number) {
  // Most numbers in a report are small and not negative: one digit or a
  // pair, written at once.
  const auto small = static_cast<std::uint32_t>(number);
  if (small < 100) {
    const std::size_t size = 1 + (small >= 10);
    p = left_blanks(p, d, size);
    std::memcpy(p, digit_pairs + 2 * small + (small < 10), 2);  // one byte spare
    return right_blanks(p + size, d, size);
  }
  const bool negative = number < 0;
  const std::uint32_t magnitude = negative ? 0u - small : small;
  const std::size_t size = digit_count(magnitude) + negative;
  p = left_blanks(p, d, size);
  *p = '-';  // overwritten by the first digit unless negative
  decimal_digits(p + size, magnitude);
  return right_blanks(p + size, d, size);
}

// Hands the bytes that d writes for value, the blanks of its field aside, to
// use, and returns what use returns.
template <class T, class Use>
CON_INLINE_WHEN_OPTIMISING inline auto convert(const directive d, const T& value, Use use) {
  if constexpr (is_integer<T>) {
    if (as_character<T>(d)) {
      const char character = static_cast<char>(value);
      return use(&character, 1);  // a NUL is one byte too
    }
    // The number's own bytes, in no field, as put_number writes them.
    char digits[11 + output::slack];  // a sign and the ten digits of a 32-bit magnitude
    const char* end = put_number(digits, directive{}, as_number(d, value));
    return use(digits, static_cast<std::size_t>(end - digits));
  } else if constexpr (is_real<T>) {
    char text[fixed_capacity];
    const char* end = fixed(text, static_cast<double>(value), decimals{decimals_of(d)});
    return use(text, static_cast<std::size_t>(end - text));
  } else if constexpr (is_char_array<T>) {
    return use(value, with_precision(d, text_size(value)));
  } else if constexpr (is_char_pointer<T>) {
    const text_piece text = pointed_text(value, d.precision);
    return use(text.data, text.size);
  } else {
    return use("", 0);  // never run: its format stopped the compile, and one message is enough
  }
}

// Larger than any buffer: what a directive that the general writers take
// counts as, so that its call goes piece by piece.
inline constexpr std::size_t no_bound = std::size_t{1} << 24;

// The most bytes that d can write for a value of type T, blanks included;
// a text given by a pointer has no such bound. A char array counts whole,
// as put_value copies it whole.
template <class T>
CON_INLINE_WHEN_OPTIMISING constexpr std::size_t most_bytes(const directive d) {
  if constexpr (std::is_array_v<T>) return std::extent_v<T> + d.width;
  std::size_t most = 0;
  if (d.kind == print_conversion::d) most = d.is_long() ? 11 : 6;  // in its directive's type
  if (d.kind == print_conversion::c) most = 1;
  if constexpr (std::is_same_v<std::remove_cv_t<T>, float>) most = 1 + 39 + 1 + decimals_of(d);
  if constexpr (std::is_same_v<std::remove_cv_t<T>, double>) most = 1 + 309 + 1 + decimals_of(d);
  return std::max<std::size_t>(most, d.width);
}

template <class T>
inline constexpr bool bounded = !std::is_pointer_v<T>;

// Writes bytes in their field at p; bytes longer than the field are
// written whole. There must be room for the field and output::slack bytes
// more. Returns the end.
CON_INLINE_WHEN_OPTIMISING
inline char* place(char* p, const directive d, const char* bytes, std::size_t size) {
  p = left_blanks(p, d, size);
  p = output::put_bytes(p, bytes, size);
  return right_blanks(p, d, size);
}

// Writes value in its field at p, in room for most_bytes<T>(d) and
// output::slack bytes more; returns the end. Numbers, letters and arrays
// are written in place; reals and texts by pointer go through convert.
template <class T>
CON_INLINE_WHEN_OPTIMISING inline char* put_value(char* p, const directive d, const T& value) {
  if constexpr (is_integer<T>) {
    if (as_character<T>(d)) {
      p = left_blanks(p, d, 1);
      *p = static_cast<char>(value);  // a NUL is one byte too
      return right_blanks(p + 1, d, 1);
    }
    return put_number(p, d, as_number(d, value));
  } else if constexpr (is_char_array<T>) {
    // The array is copied whole, in a size known here, and the end set after
    // its text; no byte past the array is read, though it holds no NUL.
    const std::size_t size = with_precision(d, text_size(value));
    p = left_blanks(p, d, size);
    std::memcpy(p, value, std::extent_v<T>);
    return right_blanks(p + size, d, size);
  } else {
    return convert(d, value,
                   [&](const char* bytes, std::size_t size) { return place(p, d, bytes, size); });
  }
}

// Hands write each part of a run of source bytes of a format that holds
// "%%": up to the first '%' of each, with it, the second left out. Every
// '%' in a run of text is one of such a pair.
template <class Write>
void each_part(const char* text, std::size_t source, Write write) {
  const char* const end = text + source;
  while (const void* found = std::memchr(text, '%', static_cast<std::size_t>(end - text))) {
    const char* const percent = static_cast<const char*>(found);
    write(text, static_cast<std::size_t>(percent + 1 - text));
    text = percent + 2;
  }
  write(text, static_cast<std::size_t>(end - text));
}

// Runs with a "%%" are rare: written out of line.
CON_GNU(noinline)
inline char* put_parts(char* p, const char* text, std::size_t source) {
  each_part(text, source,
            [&](const char* from, std::size_t count) { p = output::put_bytes(p, from, count); });
  return p;
}

CON_INLINE_WHEN_OPTIMISING inline char* put_literal(char* p, const literal& piece) {
  if (piece.percent_signs != 0) return put_parts(p, piece.text, piece.source());
  return output::put_bytes(p, piece.text, piece.size);
}

// One directive that the plain writers take and its value, in room of
// their own; a text by pointer, or a field larger than the whole buffer,
// is streamed. Returns the bytes it wrote, for a %n after it.
template <class T>
CON_INLINE_WHEN_OPTIMISING inline std::size_t print_plain(output& out, const directive d,
                                                          const T& value) {
  if constexpr (bounded<T>) {
    if (output::always_fits(most_bytes<T>(d))) {
      out.make_room_for(most_bytes<T>(d));
      char* const start = out.end();
      char* const end = put_value(start, d, value);
      out.commit(end);
      return static_cast<std::size_t>(end - start);
    }
  }
  return convert(d, value, [&](const char* bytes, std::size_t size) {
    const std::size_t blanks = d.width > size ? d.width - size : 0;
    if (out.room_for(size + blanks)) {
      out.commit(place(out.end(), d, bytes, size));
    } else {
      if (!d.left()) out.blanks(blanks);
      out.write(bytes, size);
      if (d.left()) out.blanks(blanks);
    }
    return size + blanks;
  });
}

// Any directive and its value, the writer chosen as the program runs: for
// a directive made at run time, as the tests make them. A format's own
// calls choose as the format is compiled (print_pieces).
template <class T>
inline std::size_t print_value(output& out, const directive d, const T& value,
                               print_state& state) {
  if (!is_plain(d)) return print_general(out, d, value, state);
  return print_plain(out, d, value);
}

CON_INLINE_WHEN_OPTIMISING inline std::size_t print_literal(output& out, const literal& piece) {
  if (output::always_fits(piece.size)) {
    out.make_room_for(piece.size);
    out.commit(put_literal(out.end(), piece));
    return piece.size;
  }
  if (piece.percent_signs == 0) {
    out.write(piece.text, piece.size);
    return piece.size;
  }
  each_part(piece.text, piece.source(),
            [&](const char* from, std::size_t count) { out.write(from, count); });
  return piece.size;
}

// Piece by piece, for the calls that cannot or need not be written at once.
// The format comes by value: were its address to escape, its constants
// would be read from memory in the inlined path as well. Returns the
// characters written, as C's printf: each line end counts one, as it left
// the program.
template <class... Args, std::size_t... I>
CON_GNU(noinline)
int print_pieces(output& out, const print_format<Args...> format, std::index_sequence<I...>,
                 const Args&... args) {
  print_state state;
  ((state.written += print_literal(out, format.literals[I]),
    state.written += format.general[I] ? format.general[I](out, format.directives[I], &args, state)
                                       : print_plain(out, format.directives[I], args)),
   ...);
  state.written += print_literal(out, format.literals[sizeof...(I)]);
  return static_cast<int>(state.written);
}

template <class... Args, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int print_each(output& out, const print_format<Args...>& format,
                                                 std::index_sequence<I...> pieces,
                                                 const Args&... args) {
  if constexpr ((bounded<Args> && ...)) {
    std::size_t most = format.literals[sizeof...(I)].size;
    // A directive that has a general writer has no bound here.
    ((most += format.literals[I].size +
              (format.general[I] ? no_bound : most_bytes<Args>(format.directives[I]))),
     ...);
    if (output::always_fits(most)) {
      out.make_room_for(most);
      char* const start = out.end();
      char* p = start;
      ((p = put_literal(p, format.literals[I]), p = put_value(p, format.directives[I], args)), ...);
      p = put_literal(p, format.literals[sizeof...(I)]);
      out.commit(p);
      return static_cast<int>(p - start);
    }
  }
  return print_pieces(out, format, pieces, args...);
}

}  // namespace con::detail
