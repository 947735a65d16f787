// The console of the programs: formatted output and formatted input on the
// standard streams, in text mode, with formats checked while compiling.
//
//   con::printf("%5s:%d\n", row.name, row.count);
//   con::scanf("%d %s %c %c", num, name, sex, job);
//
// The platform's int is std::int16_t (%d), its long std::int32_t (%ld), its
// char a signed char (%c); %s takes a char array or pointer, %f a float or a
// double. con::scanf takes its targets by reference: a word read into a char
// array keeps at most the array's size less one bytes, and the rest of that
// word is read and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "format.hpp"
#include "stream.hpp"

namespace con {
namespace detail {

struct text_argument {
  const char* chars;
  std::size_t capacity;  // no byte at or past this is read
};

union argument {
  std::int32_t integer;
  double real;
  char character;
  text_argument text;
};

template <class T>
argument make_argument(const T& value) {
  argument a{};
  if constexpr (std::is_array_v<T>) {
    a.text = {value, std::extent_v<T>};
  } else if constexpr (std::is_pointer_v<T>) {
    a.text = {value, std::strlen(value)};
  } else if constexpr (std::is_same_v<T, char>) {
    a.character = value;
  } else if constexpr (std::is_floating_point_v<T>) {
    a.real = static_cast<double>(value);
  } else {
    a.integer = value;
  }
  return a;
}

void print(output& out, const literal* literals, const directive* directives,
           const argument* arguments, std::size_t count);

int scan(input& in, const scan_step* steps, std::size_t size, const target* targets);

template <class T>
target make_target(T& object) {
  return {&object, sizeof object};
}

}  // namespace detail

template <class... Args>
void print(output& out, detail::print_format<std::type_identity_t<Args>...> format,
           const Args&... args) {
  const detail::argument arguments[] = {detail::make_argument(args)..., {}};
  detail::print(out, format.literals.data(), format.directives.data(), arguments, sizeof...(Args));
}

template <class... Args>
void printf(detail::print_format<std::type_identity_t<Args>...> format, const Args&... args) {
  print(standard_output(), format, args...);
}

// Returns how many targets were stored.
template <class... Targets>
int scan(input& in, detail::scan_format<std::type_identity_t<Targets>...> format,
         Targets&... targets) {
  const detail::target list[] = {detail::make_target(targets)..., {nullptr, 0}};
  return detail::scan(in, format.steps.data(), format.size, list);
}

template <class... Targets>
int scanf(detail::scan_format<std::type_identity_t<Targets>...> format, Targets&... targets) {
  return scan(standard_input(), format, targets...);
}

}  // namespace con
