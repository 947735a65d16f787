// The steps of formatted output. Each call of con::print is compiled from
// these steps, inlined: the type of each argument chooses its conversion,
// and the format's flags, widths and precisions are constants, so that only
// the work on the call's values is left. The conversions of reals are out
// of line, in real.cpp and real_exponent.cpp, and only a program that
// prints a real links them.
//
// Every directive is written by one field writer: blanks, a sign or a
// prefix, zeros, the digits or the text, blanks, each part counted once.
// It writes through a raw pointer into room the call has reserved, or into
// the output, each field asking for its own room and streamed when it is
// larger than the buffer. A call whose arguments bound its length (every
// one but a text given by a pointer or a '*' width) reserves room for all
// of it once, and writes it straight; any other goes piece by piece,
// each field through one of four writers out of line (stream_integer and
// its kin), so that a call compiles in only its choice among them.
//
// The format's constants fold only while its address does not escape:
// every step takes a directive by value.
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

// The bytes of a text up to its NUL, and at most most of them: no byte
// past them is read, though they hold no NUL.
CON_INLINE_WHEN_OPTIMISING inline std::size_t text_size_within(const char* text, std::size_t most) {
  const void* nul = std::memchr(text, '\0', most);
  return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : most;
}

// A real is written with six decimals unless the precision says otherwise.
CON_INLINE_WHEN_OPTIMISING constexpr int decimals_of(int precision) {
  return precision == no_precision ? 6 : precision;
}
CON_INLINE_WHEN_OPTIMISING constexpr int decimals_of(directive d) {
  return decimals_of(d.precision);
}

template <class T>
inline constexpr bool is_integer = std::is_integral_v<T> || std::is_enum_v<T>;

// What a call's directives leave for those after them: the counts that
// '*' gave.
struct print_state {
  int width = 0;
  int precision = no_precision;
};

// A directive's counts as it is written, from the format or from the
// arguments, a negative width from an argument meaning '-'.
struct field_spec {
  std::size_t width;
  int precision;  // no_precision, or digits
  std::uint8_t flags;
  CON_INLINE_WHEN_OPTIMISING constexpr bool has(std::uint8_t flag) const {
    return (flags & flag) != 0;
  }
};

CON_INLINE_WHEN_OPTIMISING inline field_spec spec_of(directive d, const print_state& state) {
  field_spec spec{d.width, d.precision, d.flags};
  if (d.flags & width_from_argument) {
    spec.width = static_cast<std::size_t>(state.width < 0 ? -state.width : state.width);
    if (state.width < 0) spec.flags |= left_flag;
  }
  // A precision from an argument is held to the most a format may write,
  // for every conversion alike.
  if (d.flags & precision_from_argument)
    spec.precision = state.precision < 0 ? no_precision : std::min(state.precision, max_precision);
  return spec;
}

// The parts of a field around its body: the blanks, on the left unless
// left says otherwise, a head of a sign or 0x, and zeros.
struct field {
  std::size_t blanks = 0;
  std::size_t zeros = 0;
  bool left = false;
  // The bytes the head may take, a constant where the format is one: a
  // directive with no head stores none.
  std::uint8_t head_room = 0;
  std::uint8_t head_size = 0;
  char head[2] = {};
  CON_INLINE_WHEN_OPTIMISING constexpr std::size_t size(std::size_t body) const {
    return blanks + head_size + zeros + body;
  }
};

// The one rule of padding: the blanks that fill spec's width around the
// head, zeros and body_size bytes; zero_pad turns blanks before them into
// zeros after the head.
CON_INLINE_WHEN_OPTIMISING inline field padded(field f, const field_spec& spec,
                                               std::size_t body_size, bool zero_pad) {
  f.left = spec.has(left_flag);
  const std::size_t size = f.head_size + f.zeros + body_size;
  f.blanks = spec.width > size ? spec.width - size : 0;
  if (zero_pad && !f.left) f.zeros += f.blanks, f.blanks = 0;
  return f;
}

// The bodies of fields. Each puts its size bytes at p, in room for copy
// bytes and output::slack more; stream hands them to an output instead.
// Where a body's size varies while its field's width is known, the end of
// the field is taken from the sum of the parts (varies), which the
// compiler folds; elsewhere from the steps, which it keeps in place.
struct text_body {
  static constexpr bool varies = false;
  const char* data;
  std::size_t size;
  std::size_t copy;    // the bytes put copies: size, or a whole array
  bool whole = false;  // copied whole, in a size known while compiling
  CON_INLINE_WHEN_OPTIMISING char* put(char* p) const {
    if (whole) {
      std::memcpy(p, data, copy);
      return p + size;
    }
    return output::put_bytes(p, data, size);
  }
  void stream(output& out) const { out.write(data, size); }
};

// The digits of an integer in base 10, 16 or 8; none where size is 0 (a
// precision of 0 and the value 0). A number below 100 is written as a pair
// at once, as most numbers in a report are.
struct digits_body {
  static constexpr bool varies = true;
  std::uint32_t magnitude;
  std::size_t size;
  std::size_t copy;  // as size: what room it needs
  unsigned base;
  bool upper;
  bool small;  // decimal, and below 100
  CON_INLINE_WHEN_OPTIMISING char* put(char* p) const {
    char* const end = p + size;
    std::uint32_t rest = magnitude;
    if (small) [[likely]] {
      std::memcpy(p, digit_pairs + 2 * rest + (rest < 10), 2);  // one byte spare
    } else if (base == 10) {
      decimal_digits(end, rest);
    } else {
      const char* const letters = upper ? "0123456789ABCDEF" : "0123456789abcdef";
      const unsigned shift = base == 16 ? 4 : 3;
      for (char* q = end; q != p; rest >>= shift) *--q = letters[rest & (base - 1)];
    }
    return end;
  }
  void stream(output& out) const {
    char digits[11 + output::slack];
    out.write(digits, static_cast<std::size_t>(put(digits) - digits));
  }
};

// A number below 100 as two bytes, one digit with a blank beside it.
struct pair_body {
  static constexpr bool varies = false;
  static constexpr std::size_t size = 2;
  static constexpr std::size_t copy = 2;
  const char* pair;
  CON_INLINE_WHEN_OPTIMISING char* put(char* p) const {
    std::memcpy(p, pair, 2);
    return p + 2;
  }
  void stream(output& out) const { out.write(pair, 2); }
};

// Zeros written a block at a time: a precision or a width from an
// argument may ask for thousands.
inline void stream_zeros(output& out, std::size_t count) {
  static constexpr char zeros[] =
      "0000000000000000000000000000000000000000000000000000000000000000";
  for (std::size_t part; count > 0; count -= part) {
    part = std::min(count, sizeof zeros - 1);
    out.write(zeros, part);
  }
}

// Writes a field at p, in room for f.size(body.copy) bytes and
// output::slack more; returns the end.
template <class Body>
CON_INLINE_WHEN_OPTIMISING inline char* put_field(char* p, const field& f, const Body& body) {
  // The end of digits, whose count varies, is worked out from the parts'
  // sizes in one sum, which the compiler folds where the width is known.
  char* const end = p + f.size(body.size);
  if (!f.left && f.blanks != 0) p = output::put_blanks(p, f.blanks);
  // The head is stored whole, and the end moved past the bytes it has.
  if (f.head_room >= 1) p[0] = f.head[0];
  if (f.head_room == 2) p[1] = f.head[1];
  p += f.head_size;
  if (f.zeros != 0) {  // as blanks are: a short run in one store
    std::memset(p, '0', f.zeros <= output::slack ? output::slack : f.zeros);
    p += f.zeros;
  }
  p = body.put(p);
  if (f.left && f.blanks != 0) p = output::put_blanks(p, f.blanks);
  if constexpr (Body::varies) return end;
  return p;
}

// A field larger than the whole buffer, streamed part by part: rare, and
// out of line, so that no call compiles it in.
template <class Body>
CON_GNU(noinline)
void stream_field(output& out, const field& f, const Body& body) {
  if (!f.left) out.blanks(f.blanks);
  out.write(f.head, f.head_size);
  stream_zeros(out, f.zeros);
  body.stream(out);
  if (f.left) out.blanks(f.blanks);
}

// Where a call's fields go. A room is the call's own reserved room, written
// through a raw pointer; a stream is the output, each field asking for
// room of its own, and streamed where it is larger than the whole buffer.
struct room_sink {
  char* p;
  char* const start;
  CON_INLINE_WHEN_OPTIMISING std::size_t written() const {
    return static_cast<std::size_t>(p - start);
  }
  template <class Body>
  CON_INLINE_WHEN_OPTIMISING void put(const field& f, const Body& body, std::size_t) {
    p = put_field(p, f, body);
  }
};

struct stream_sink {
  output& out;
  std::size_t count = 0;
  CON_INLINE_WHEN_OPTIMISING std::size_t written() const { return count; }
  // most is the bound of the field, or no_bound.
  template <class Body>
  CON_INLINE_WHEN_OPTIMISING void put(const field& f, const Body& body, std::size_t most) {
    count += f.size(body.size);
    if (output::always_fits(most)) {
      out.make_room_for(most);
    } else if (!out.room_for(f.size(body.copy))) {
      return stream_field(out, f, body);
    }
    out.commit(put_field(out.end(), f, body));
  }
};

// Larger than any buffer: what a directive counts as whose length the
// format does not bound, so that its call goes piece by piece.
inline constexpr std::size_t no_bound = std::size_t{1} << 24;

// The most bytes that d can write for a value of type T, its field
// included: a text given by a pointer, or a count from an argument, has no
// such bound. A char array counts whole, as it is copied whole.
template <class T>
CON_INLINE_WHEN_OPTIMISING constexpr std::size_t most_bytes(directive d) {
  using pc = print_conversion;
  using U = std::remove_cv_t<T>;
  if (d.kind == pc::star || d.kind == pc::n) return 0;
  if (d.flags & (width_from_argument | precision_from_argument)) return no_bound;
  const std::size_t precision = d.precision == no_precision ? 0 : std::size_t(d.precision);
  std::size_t most = 0;
  if constexpr (is_char_array<U>) {
    if (d.kind == pc::s) most = std::extent_v<U> + d.width;  // copied whole, after its blanks
  } else if constexpr (is_char_pointer<U>) {
    if (d.kind == pc::s) return no_bound;
  } else if constexpr (is_real<U>) {
    const std::size_t integer_digits = std::is_same_v<U, float> ? 39 : 309;
    // A sign, the digits, the point (and a second for '#') and the decimals;
    // or the exponent forms.
    most =
        d.kind == pc::f ? 1 + integer_digits + 2 + std::size_t(decimals_of(d)) : exponent_capacity;
  }
  // Digits of the widest value, the sign of %d among them, and a prefix.
  const bool wide = d.is_long();
  if (d.kind == pc::d) most = wide ? 11 : 6;
  if (d.kind == pc::u) most = wide ? 10 : 5;
  if (d.kind == pc::o) most = wide ? 11 : 6;
  if (d.kind == pc::x || d.kind == pc::X) most = wide ? 8 : 4;
  if (d.kind == pc::d || d.kind == pc::u || d.kind == pc::o || d.kind == pc::x || d.kind == pc::X)
    most =
        std::max(most, precision) + (d.flags & (plus_flag | space_flag | alternate_flag) ? 2 : 0);
  if (d.kind == pc::c) most = 1;
  if (d.kind == pc::p) most = 4;
  return std::max<std::size_t>(most, d.width);
}

// The integer that kind prints for value, converted as C converts it to
// the directive's type: the platform's int or unsigned, 16 bits, or with l
// its long or unsigned long, 32. A type that one of them alone takes looks
// at no directive. 40000 for %d is -25536.
struct integer_value {
  std::uint32_t bits;  // two's complement where negative
  bool negative;
  CON_INLINE_WHEN_OPTIMISING constexpr std::uint32_t magnitude() const {
    return negative ? 0u - bits : bits;
  }
};
template <class T>
CON_INLINE_WHEN_OPTIMISING inline integer_value integer_of(directive d, const T& value) {
  const bool wide = as_long<T>(d);
  if (d.kind == print_conversion::d) {
    const std::int32_t number =
        wide ? static_cast<std::int32_t>(value) : static_cast<std::int16_t>(value);
    return {static_cast<std::uint32_t>(number), number < 0};
  }
  return {wide ? static_cast<std::uint32_t>(value) : static_cast<std::uint16_t>(value), false};
}

// %d %u %o %x %X, and %p as the 4 hex digits of the platform's small
// model.
template <class Sink>
CON_INLINE_WHEN_OPTIMISING inline void put_integer(Sink& sink, const field_spec& spec,
                                                   print_conversion kind, integer_value value,
                                                   std::size_t most) {
  using pc = print_conversion;
  const unsigned base = kind == pc::o ? 8 : kind == pc::x || kind == pc::X ? 16 : 10;
  // Below 100 the bits are the magnitude: no negative number is.
  const bool small = base == 10 && value.bits < 100;
  std::uint32_t m;
  std::size_t size;
  if (small) [[likely]] {
    m = value.bits;
    size = 1 + (m >= 10);
  } else {
    m = value.magnitude();
    if (base == 10)
      size = digit_count(m);
    else
      size = (static_cast<std::size_t>(std::bit_width(m | 1)) + (base == 16 ? 3 : 2)) /
             (base == 16 ? 4 : 3);
  }
  if (m == 0 && spec.precision == 0) size = 0;  // a precision of 0 writes no digit for 0
  field f;
  if (spec.precision != no_precision && static_cast<std::size_t>(spec.precision) > size)
    f.zeros = static_cast<std::size_t>(spec.precision) - size;
  if (kind == pc::d) {
    // A '-' is stored where no flag asks for another sign, and kept only
    // where the value is negative.
    const bool sign = spec.has(plus_flag | space_flag);
    f.head_room = !small || sign;
    f.head[0] = value.negative ? '-' : spec.has(plus_flag) ? '+' : spec.has(space_flag) ? ' ' : '-';
    f.head_size = (!small && value.negative) || sign;
  }
  if (spec.has(alternate_flag)) {
    // # makes an octal number start with 0, a hex one other than 0 with 0x.
    if (kind == pc::o && f.zeros == 0 && (size == 0 || m != 0)) f.zeros = 1;
    if (kind == pc::x || kind == pc::X) {
      f.head_room = 2;
      f.head[0] = '0', f.head[1] = kind == pc::X ? 'X' : 'x';
      f.head_size = m != 0 ? 2 : 0;
    }
  }
  // With a precision, the 0 flag is not looked at.
  const bool zero_pad = spec.has(zero_flag) && spec.precision == no_precision;
  f = padded(f, spec, size, zero_pad);
  // In a field of two or more with only blanks around it, a number below
  // 100 is two bytes of small_digits, its blank on the side of the field's
  // blanks: every part of the field then lies where the format puts it.
  if (small && size != 0 && f.head_size == 0 && f.zeros == 0 && spec.width >= 2) {
    f.blanks = spec.width - 2;
    return sink.put(f, pair_body{small_digits.data() + 2 * m + (f.left || m >= 10)}, most);
  }
  sink.put(f, digits_body{m, size, size, base, kind == pc::X, small}, most);
}

// %f %e %E %g %G: the conversion's text, its sign taken as the field's
// head, so that zeros go after it.
template <class Sink>
CON_INLINE_WHEN_OPTIMISING inline void put_real(Sink& sink, const field_spec& spec,
                                                print_conversion kind, double value,
                                                std::size_t most) {
  using pc = print_conversion;
  const decimals precision{decimals_of(spec.precision)};
  const bool alternate = spec.has(alternate_flag);
  // Neither an infinity nor a NaN less itself is 0 (and <cmath> is a
  // large header for every lesson to compile).
  const bool finite = value - value == 0;
  char text[fixed_capacity + 1];
  char* end;
  if (kind == pc::e || kind == pc::E) {
    end = exponent(text, value, precision, exponent_style{kind == pc::E, alternate});
  } else if (kind == pc::g || kind == pc::G) {
    end = general(text, value, precision, exponent_style{kind == pc::G, alternate});
  } else {
    end = fixed(text, value, precision);
    if (alternate && precision.count == 0 && finite) *end++ = '.';
  }
  const char* body = text;
  field f;
  if (spec.has(plus_flag | space_flag)) {
    f.head_room = 1;
    f.head[0] = *body == '-' ? '-' : spec.has(plus_flag) ? '+' : ' ';
    f.head_size = 1;
    body += *body == '-';
  } else if (spec.has(zero_flag)) {
    f.head_room = 1;
    f.head[0] = '-';
    f.head_size = *body == '-';
    body += f.head_size;
  }
  // An infinity or a NaN is padded with blanks, never zeros.
  const bool zero_pad = spec.has(zero_flag) && finite;
  const auto size = static_cast<std::size_t>(end - body);
  sink.put(padded(f, spec, size, zero_pad), text_body{body, size, size}, most);
}

// %s: the text of a char array up to its NUL, or of a char pointer up to
// its NUL or its precision. A null pointer writes "(null)", as glibc does,
// and nothing where the precision is too small to hold it whole.
template <class T>
CON_INLINE_WHEN_OPTIMISING inline text_body text_of(const T& value, int precision) {
  if constexpr (std::is_array_v<T>) {
    std::size_t size = text_size(value);
    if (precision != no_precision && size > static_cast<std::size_t>(precision))
      size = static_cast<std::size_t>(precision);
    return {value, size, std::extent_v<T>, true};
  } else {
    if (value == nullptr) {
      if (precision == no_precision || precision >= 6) return {"(null)", 6, 6};
      return {"", 0, 0};
    }
    const std::size_t size = precision == no_precision
                                 ? std::strlen(value)
                                 : text_size_within(value, static_cast<std::size_t>(precision));
    return {value, size, size};
  }
}

// %s and %c: a text in its field of blanks.
template <class Sink>
CON_INLINE_WHEN_OPTIMISING inline void put_text(Sink& sink, const field_spec& spec,
                                                const text_body& text, std::size_t most) {
  sink.put(padded(field{}, spec, text.size, false), text, most);
}

// Piece by piece, each field is written by one of these, out of line, the
// same for every call: a call compiles in only its choice among them, and
// a program links only the conversions it names.
CON_GNU(noinline)
inline void stream_integer(stream_sink& sink, const field_spec& spec, print_conversion kind,
                           integer_value value, std::size_t most) {
  put_integer<stream_sink>(sink, spec, kind, value, most);
}
CON_GNU(noinline)
inline void stream_text(stream_sink& sink, const field_spec& spec, const text_body& text,
                        std::size_t most) {
  put_text<stream_sink>(sink, spec, text, most);
}
CON_GNU(noinline)
inline void stream_fixed(stream_sink& sink, const field_spec& spec, double value,
                         std::size_t most) {
  put_real<stream_sink>(sink, spec, print_conversion::f, value, most);
}
CON_GNU(noinline)
inline void stream_exponent(stream_sink& sink, const field_spec& spec, print_conversion kind,
                            double value, std::size_t most) {
  put_real<stream_sink>(sink, spec, kind, value, most);
}
CON_INLINE_WHEN_OPTIMISING inline void put_integer(stream_sink& sink, const field_spec& spec,
                                                   print_conversion kind, integer_value value,
                                                   std::size_t most) {
  stream_integer(sink, spec, kind, value, most);
}
CON_INLINE_WHEN_OPTIMISING inline void put_text(stream_sink& sink, const field_spec& spec,
                                                const text_body& text, std::size_t most) {
  stream_text(sink, spec, text, most);
}
CON_INLINE_WHEN_OPTIMISING inline void put_real(stream_sink& sink, const field_spec& spec,
                                                print_conversion kind, double value,
                                                std::size_t most) {
  if (kind == print_conversion::f) return stream_fixed(sink, spec, value, most);
  stream_exponent(sink, spec, kind, value, most);
}

// A pointer as the platform wrote a data pointer of its small model: its
// 16-bit offset in 4 hex digits, in capitals. The host's address is wider;
// its low 16 bits are shown, so that two pointers into one array differ as
// they did on the platform, by the bytes between them.
template <class Sink, class T>
CON_INLINE_WHEN_OPTIMISING inline void put_pointer(Sink& sink, directive d,
                                                   const print_state& state, const T& value,
                                                   std::size_t most) {
  std::uintptr_t address = 0;
  if constexpr (!std::is_same_v<std::remove_cv_t<T>, std::nullptr_t>)
    address = reinterpret_cast<std::uintptr_t>(+value);
  field_spec spec = spec_of(d, state);
  spec.precision = 4;
  put_integer(sink, spec, print_conversion::X,
              {static_cast<std::uint32_t>(address & 0xFFFF), false}, most);
}

// Writes one directive and its value through sink; state holds the counts
// of the stars before it.
template <class T, class Sink>
CON_INLINE_WHEN_OPTIMISING inline void put_directive(Sink& sink, directive d, const T& value,
                                                     print_state& state) {
  using pc = print_conversion;
  using U = std::remove_cv_t<T>;
  const std::size_t most = most_bytes<U>(d);
  if constexpr (is_integer<U>) {
    if (d.kind == pc::star) {
      const int count = static_cast<std::int16_t>(value);  // the platform's int
      if (d.flags & width_from_argument) state.width = count;
      if (d.flags & precision_from_argument) state.precision = count;
    } else if (d.kind == pc::c) {
      const char character = static_cast<char>(value);  // a NUL is one byte too
      put_text(sink, spec_of(d, state), text_body{&character, 1, 1}, most);
    } else {
      put_integer(sink, spec_of(d, state), d.kind, integer_of(d, value), most);
    }
  } else if constexpr (is_real<U>) {
    put_real(sink, spec_of(d, state), d.kind, static_cast<double>(value), most);
  } else if constexpr (std::is_same_v<U, std::int16_t*> || std::is_same_v<U, std::int32_t*>) {
    if (d.kind == pc::n) {
      *value = static_cast<std::remove_pointer_t<U>>(sink.written());
    } else {
      put_pointer(sink, d, state, value, most);
    }
  } else if constexpr (is_char_array<U> || is_char_pointer<U>) {
    if (d.kind == pc::p) return put_pointer(sink, d, state, value, most);
    const field_spec spec = spec_of(d, state);
    put_text(sink, spec, text_of(value, spec.precision), most);
  } else if constexpr (std::is_pointer_v<U> || std::is_array_v<U> ||
                       std::is_same_v<U, std::nullptr_t>) {
    put_pointer(sink, d, state, value, most);
  }
  // Any other type never gets here: its format stopped the compile.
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

CON_INLINE_WHEN_OPTIMISING inline char* put_literal(char* p, literal piece) {
  if (piece.percent_signs != 0) return put_parts(p, piece.text, piece.source());
  return output::put_bytes(p, piece.text, piece.size);
}

CON_INLINE_WHEN_OPTIMISING inline void put_literal(room_sink& sink, literal piece) {
  sink.p = put_literal(sink.p, piece);
}

CON_INLINE_WHEN_OPTIMISING inline void put_literal(stream_sink& sink, literal piece) {
  sink.count += piece.size;
  if (output::always_fits(piece.size)) {
    sink.out.make_room_for(piece.size);
    sink.out.commit(put_literal(sink.out.end(), piece));
  } else if (piece.percent_signs == 0) {
    sink.out.write(piece.text, piece.size);
  } else {
    each_part(piece.text, piece.source(),
              [&](const char* from, std::size_t count) { sink.out.write(from, count); });
  }
}

// Any directive and its value, made as the program runs, as the tests
// make them; returns the bytes written.
template <class T>
inline std::size_t print_value(output& out, directive d, const T& value, print_state& state) {
  stream_sink sink{out};
  put_directive(sink, d, value, state);
  return sink.written();
}

// A whole call: its literals and directives in turn, through sink.
// Returns the characters written, as C's printf: each line end counts one,
// as it left the program.
template <class Sink, class... Args, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int print_through(Sink& sink, const print_format<Args...>& format,
                                                    std::index_sequence<I...>,
                                                    const Args&... args) {
  [[maybe_unused]] print_state state;
  ((put_literal(sink, format.literals[I]), put_directive(sink, format.directives[I], args, state)),
   ...);
  put_literal(sink, format.literals[sizeof...(I)]);
  return static_cast<int>(sink.written());
}

// A call whose bound fits the buffer reserves room for all of it, and runs
// the same steps into it; any other goes piece by piece.
template <class... Args, std::size_t... I>
CON_INLINE_WHEN_OPTIMISING inline int print_each(output& out, const print_format<Args...>& format,
                                                 std::index_sequence<I...> pieces,
                                                 const Args&... args) {
  std::size_t most = format.literals[sizeof...(I)].size;
  ((most += format.literals[I].size + most_bytes<Args>(format.directives[I])), ...);
  if (output::always_fits(most)) {
    // One check chooses the quick way, whose commit only takes the bytes.
    const bool quick = out.has_quick_room(most);
    if (!quick) [[unlikely]]
      out.make_room_for(most);
    room_sink sink{out.end(), out.end()};
    const int written = print_through(sink, format, pieces, args...);
    // Text alone is a few stores, which the compiler copies into either
    // way, so that the quick way checks nothing more; a number's digits
    // take a loop, which it keeps once, and its commit looks at the
    // output's own mark, as any commit does.
    constexpr bool text_alone = !((is_integer<Args> || is_real<Args>) || ...);
    if (text_alone && quick) [[likely]]
      out.commit_quick(sink.p);
    else
      out.commit(sink.p);
    return written;
  }
  stream_sink sink{out};
  return print_through(sink, format, pieces, args...);
}

}  // namespace con::detail
