// The console of the programs: formatted output and formatted input on the
// standard streams, in text mode, with formats checked while compiling.
//
//   con::printf("%5s:%d\n", row.name, row.count);
//   con::scanf("%d %s %c %c", &num, name, &sex, &job);
//
// The platform's int is std::int16_t (%d), its long std::int32_t (%ld), its
// char a signed char (%c). con::printf takes C's whole output: %d %i %u %o
// %x %X %c %s %f %e %E %g %G %p %n %%, the flags - + blank # 0, a width and
// a precision (either as *, an int value), and h and l. An integer
// directive takes any integer, as C passes it (a char, a bool, an
// enumeration, an int expression), kept as the platform's arithmetic would
// have left it: its low 16 bits for %d, 32 for %ld and 8 for %c; %f and
// its kin take a float or a double, %s a char array or pointer, %p a
// pointer (its low 16 bits, as 4 hex digits), and L is refused.
//
// con::scanf stores through pointers, as in C, each target checked against
// its directive while compiling:
//
//   %d %i %u %o %x %X, %hd ...  &n, n a std::int16_t or std::uint16_t
//   %ld %li %lu %lo %lx          &n, n a std::int32_t or std::uint32_t
//   %f %e %g %E %G, %lf ...      &x, x a float; with l, a double
//   %c                           &c, c a char; with a width, a char array
//   %s %[...]                    a char array itself, which bounds the text
//   %n, %ln                      &n: the characters read so far by the call
//   %*d and the like             no target: read and dropped
//
// White space in a format skips any white space, other characters must
// come next, and %% matches a '%'. A word or set read into an array keeps
// at most the array's size less one bytes, and the rest of it is read and
// dropped; a width must leave room for the NUL, and a bare char pointer,
// which bounds nothing, is refused. A number past 32 bits ends at the digit
// that carries it there, that digit taken, the value all ones (0 if
// negative), of which the target keeps its low bits. scanf returns the
// number of targets stored, or EOF when the input ends before the first
// directive has read its item. getchar, putchar and puts are in
// characters.hpp.
#pragma once

#include <type_traits>
#include <utility>

#include "attributes.hpp"
#include "characters.hpp"
#include "print.hpp"
#include "print_format.hpp"
#include "scan.hpp"
#include "scan_format.hpp"
#include "stream.hpp"

namespace con {

// Inlined, with the steps it is made of, so that each call is compiled for
// its own format and the types of its own arguments. Returns the count of
// characters written, as C's printf (a line end is one, though it leaves
// as CR LF).
template <class... Args>
CON_INLINE_WHEN_OPTIMISING inline int print(
    output& out, detail::print_format<std::type_identity_t<Args>...> format, const Args&... args) {
  return detail::print_each(out, format, std::index_sequence_for<Args...>{}, args...);
}

template <class... Args>
CON_INLINE_WHEN_OPTIMISING inline int printf(
    detail::print_format<std::type_identity_t<Args>...> format, const Args&... args) {
  return print(standard_output(), format, args...);
}

// Returns how many targets were stored, or EOF.
template <class... Targets>
CON_INLINE_WHEN_OPTIMISING inline int scan(
    input& in, detail::scan_format<std::type_identity_t<Targets>...> format, Targets&&... targets) {
  return detail::scan_each(in, format, std::index_sequence_for<Targets...>{},
                           std::forward<Targets>(targets)...);
}

template <class... Targets>
CON_INLINE_WHEN_OPTIMISING inline int scanf(
    detail::scan_format<std::type_identity_t<Targets>...> format, Targets&&... targets) {
  return scan(standard_input(), format, std::forward<Targets>(targets)...);
}

}  // namespace con
