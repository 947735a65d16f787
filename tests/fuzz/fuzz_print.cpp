// Arbitrary values through every conversion, flags and counts, each result compared with
// the host's snprintf, whose rules agree with ours on these formats. A
// string is an exact-size heap array that need not hold a NUL, so a read
// past its end is caught. Then directives drawn from the table of
// directives itself, made as the program runs: every conversion, each
// flag, length and count its rule takes, given an array, a pointer or a
// null pointer where it takes a text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <con/console.hpp>
#include "memory.hpp"

namespace {

constexpr std::size_t text_size = 24;

struct values {
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  char c = 0;
  float f = 0;
  double d = 0;
  int host_int = 0;  // as a learner writes them: kept in their directive's low bits
  long host_long = 0;
  std::int16_t precision = 0;  // for '*': every precision of a real, 0 to 99
  std::int16_t width = 0;      // for '*': a negative one is the '-' flag
  std::unique_ptr<char[][text_size]> text{new char[1][text_size]};
};

template <class T>
T take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = std::min(sizeof value, size);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

con::string_output out;

template <class... Host>
void expect(const char* libc_format, Host... host) {
  char want[1024];
  const int n = std::snprintf(want, sizeof want, libc_format, host...);
  const std::string& got = out.text();
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof want || got != std::string(want, n)) {
    std::fprintf(stderr, "format %s: got [%s] want [%.*s]\n", libc_format, got.c_str(), n, want);
    std::abort();
  }
  out.clear();
}

using con::detail::directive;
using con::detail::directive_rule;
using con::detail::print_conversion;
using con::detail::value_class;

// The host's spelling of d, with h where the platform's int is meant.
std::string host_format(const directive& d, char letter, char length) {
  std::string f = "%";
  for (const auto& [flag, sign] : {std::pair{con::detail::left_flag, '-'},
                                   {con::detail::plus_flag, '+'},
                                   {con::detail::space_flag, ' '},
                                   {con::detail::alternate_flag, '#'},
                                   {con::detail::zero_flag, '0'}})
    if (d.flags & flag) f += sign;
  if (d.width > 0) f += std::to_string(d.width);
  if (d.precision != con::detail::no_precision) f += '.' + std::to_string(d.precision);
  if (length) f += length;
  return f + letter;
}

// One directive drawn by the bytes from the rules' own grammar: its
// letter, then of what the letter's rule takes, its flags, a length, a
// width and a precision; and a value of the class it takes. The host is
// given the same directive (with h for the platform's int) and value,
// but for %p, whose 4 hex digits are the platform's own, and %n.
void drawn_directive(const std::uint8_t*& data, std::size_t& size, values& v,
                     const std::unique_ptr<char[]>& unended, std::size_t unended_size) {
  const auto& rules = con::detail::directive_rules;
  const directive_rule& rule = rules[take<std::uint8_t>(data, size) % std::size(rules)];
  if (rule.output == print_conversion::none) return;
  directive d;
  d.kind = rule.output;
  d.flags = take<std::uint8_t>(data, size) & rule.flags;
  const std::uint8_t choice = take<std::uint8_t>(data, size);
  char length = 0;
  if (choice % 3 == 1 && (rule.lengths & con::detail::h_length)) length = 'h';
  if (choice % 3 == 2 && (rule.lengths & con::detail::l_length)) length = 'l';
  if (length == 'l') d.flags |= con::detail::long_flag;
  if (rule.width) d.width = take<std::uint8_t>(data, size) % 30;
  if (rule.precision && (choice & 8))
    d.precision = static_cast<std::int8_t>(take<std::uint8_t>(data, size) % 100);
  con::detail::print_state state;
  out.clear();
  switch (rule.takes) {
    case value_class::integer:
      if (length == 'l' && d.kind == print_conversion::d) {
        con::detail::print_value(out, d, v.i32, state);
        expect(host_format(d, rule.letter, 'l').c_str(), long{v.i32});
      } else if (length == 'l') {
        const auto u = static_cast<std::uint32_t>(v.i32);
        con::detail::print_value(out, d, u, state);
        expect(host_format(d, rule.letter, 'l').c_str(), static_cast<unsigned long>(u));
      } else if (d.kind == print_conversion::d) {
        con::detail::print_value(out, d, v.host_int, state);  // kept to its low 16 bits
        expect(host_format(d, rule.letter, 'h').c_str(), static_cast<std::int16_t>(v.host_int));
      } else {
        con::detail::print_value(out, d, v.host_int, state);
        expect(host_format(d, rule.letter, 'h').c_str(), static_cast<unsigned>(v.host_int));
      }
      break;
    case value_class::character:
      con::detail::print_value(out, d, v.c, state);
      expect(host_format(d, rule.letter, 0).c_str(), v.c);
      break;
    case value_class::text: {
      // The text with no NUL is given a precision that it holds, as C reads
      // no more; a null pointer writes (null), as the host's does.
      const char* pointer = choice & 16 ? nullptr : unended.get();
      if (pointer && (d.precision == con::detail::no_precision ||
                      static_cast<std::size_t>(d.precision) > unended_size))
        d.precision = static_cast<std::int8_t>(unended_size);
      con::detail::print_value(out, d, pointer, state);
      // The host is given the same bytes with a NUL after them: the
      // sanitizers' check of its arguments reads a text to its NUL.
      const std::string ended = pointer ? std::string(pointer, unended_size) : std::string();
      expect(host_format(d, rule.letter, 0).c_str(), pointer ? ended.c_str() : pointer);
      break;
    }
    case value_class::real:
      con::detail::print_value(out, d, v.d, state);
      expect(host_format(d, rule.letter, 0).c_str(), v.d);
      break;
    case value_class::pointer: {
      const auto low = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&v) & 0xffff);
      char digits[8];
      std::snprintf(digits, sizeof digits, "%04X", low);
      con::detail::print_value(out, d, &v, state);
      expect(host_format(d, 's', 0).c_str(), digits);
      break;
    }
    case value_class::count: {
      std::int16_t count = -1;
      std::int32_t wide = -1;
      if (length == 'l')
        con::detail::print_value(out, d, &wide, state);
      else
        con::detail::print_value(out, d, &count, state);
      if ((length == 'l' ? wide : count) != 0) std::abort();  // nothing before it here
      expect("%s", "");
      break;
    }
    case value_class::none: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  values v;
  v.i16 = take<std::int16_t>(data, size);
  v.i32 = take<std::int32_t>(data, size);
  v.c = take<char>(data, size);
  v.f = take<float>(data, size);
  v.d = take<double>(data, size);
  v.host_int = take<int>(data, size);
  v.host_long = take<long>(data, size);
  v.precision = static_cast<std::int16_t>(take<std::uint8_t>(data, size) % 100);
  v.width = static_cast<std::int16_t>(take<std::int8_t>(data, size) % 40);
  std::memset(v.text[0], 0, text_size);
  std::memcpy(v.text[0], data, std::min(size, text_size));
  char(&text)[text_size] = v.text[0];
  const std::string c_text(text, strnlen(text, text_size));

  con::print(out, "%d", v.i16), expect("%d", v.i16);
  con::print(out, "%-6d|", v.i16), expect("%-6d|", v.i16);
  con::print(out, "%4d", v.i16), expect("%4d", v.i16);
  con::print(out, "%ld", v.i32), expect("%ld", long{v.i32});
  con::print(out, "%-12ld|", v.i32), expect("%-12ld|", long{v.i32});
  con::print(out, "%c", v.c), expect("%c", v.c);
  con::print(out, "%-3c|%2c", v.c, v.c), expect("%-3c|%2c", v.c, v.c);
  con::print(out, "%s", text), expect("%s", c_text.c_str());
  con::print(out, "%5s:", text), expect("%5s:", c_text.c_str());
  con::print(out, "%-20s|", text), expect("%-20s|", c_text.c_str());
  con::print(out, "%-10.s|", text), expect("%-10s|", c_text.c_str());  // bare point: no precision
  con::print(out, "%.3s|%-8.2s|", text, text),
      expect("%.3s|%-8.2s|", c_text.c_str(), c_text.c_str());
  con::print(out, "%f", v.f), expect("%f", double{v.f});
  con::print(out, "%5.1f", v.f), expect("%5.1f", double{v.f});
  con::print(out, "%-25.12f|", v.f), expect("%-25.12f|", double{v.f});
  con::print(out, "%f", v.d), expect("%f", v.d);
  con::print(out, "%.0f|%.99f", v.d, v.d), expect("%.0f|%.99f", v.d, v.d);
  const std::int16_t low_16 = static_cast<std::int16_t>(v.host_int);
  const long low_32 = static_cast<std::int32_t>(v.host_long);
  con::print(out, "%d%%|%-7d|", v.host_int, v.host_int), expect("%d%%|%-7d|", low_16, low_16);
  con::print(out, "%ld %ld", v.host_int, v.host_long), expect("%ld %ld", long{v.host_int}, low_32);
  con::print(out, "%%%3c%%", v.host_int), expect("%%%3c%%", static_cast<char>(v.host_int));

  // The rest of the conversions, each flag they take, counts from the
  // arguments; the host is given h where the platform's int is meant.
  const std::int16_t p = v.precision, w = v.width;
  const int hp = p, hw = w;
  const auto u16 = static_cast<std::uint16_t>(v.i16);
  const auto u32 = static_cast<std::uint32_t>(v.i32);
  const unsigned long hu32 = u32;
  con::print(out, "%+08.3d|% i|%-+*d", v.i16, v.i16, w, v.i16);
  expect("%+08.3hd|% hi|%-+*hd", v.i16, v.i16, hw, v.i16);
  con::print(out, "%u|%#o|%#x|%08X|%.*u", u16, u16, u16, u16, p, u16);
  expect("%hu|%#ho|%#hx|%08hX|%.*hu", u16, u16, u16, u16, hp, u16);
  con::print(out, "%lu|%#lo|%#12lx|%-+ld|%.*lX", u32, u32, u32, v.i32, p, u32);
  expect("%lu|%#lo|%#12lx|%-+ld|%.*lX", hu32, hu32, hu32, long{v.i32}, hp, hu32);
  con::print(out, "%u|%x|%c", v.host_int, v.host_int, v.host_int);
  expect("%hu|%hx|%c", static_cast<unsigned>(v.host_int), static_cast<unsigned>(v.host_int),
         static_cast<char>(v.host_int));
  con::print(out, "%*.*s|%*c", w, p, text, w, v.c);
  expect("%*.*s|%*c", hw, hp, c_text.c_str(), hw, v.c);
  con::print(out, "%.*f|%+#0*.*f", p, v.d, w, p, v.d);
  expect("%.*f|%+#0*.*f", hp, v.d, hw, hp, v.d);
  con::print(out, "%.*e|%# *.*E|%e", p, v.d, w, p, v.d, v.f);
  expect("%.*e|%# *.*E|%e", hp, v.d, hw, hp, v.d, double{v.f});
  con::print(out, "%.*g|%#0*.*G|%g|%-+12lg", p, v.d, w, p, v.d, v.f, v.d);
  expect("%.*g|%#0*.*G|%g|%-+12g", hp, v.d, hw, hp, v.d, double{v.f}, v.d);
  std::int16_t count = -1;
  con::print(out, "%s%n", text, &count);
  if (count != static_cast<std::int16_t>(c_text.size())) std::abort();
  expect("%s", c_text.c_str());

  // What the bytes hold past the values: a text of no NUL, of its exact
  // size on the heap, then directives drawn from the rules.
  const std::size_t unended_size = std::clamp<std::size_t>(size, 1, 8);
  const std::unique_ptr<char[]> unended(new char[unended_size]);
  for (std::size_t i = 0; i < unended_size; ++i)
    unended[i] = i < size && data[i] != 0 ? static_cast<char>(data[i]) : 'x';
  for (int round = 0; round < 8 && size > 0; ++round)
    drawn_directive(data, size, v, unended, unended_size);
  return 0;
}
