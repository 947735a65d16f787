// The steps of formatted input, in scan.cpp.
#pragma once

#include <cstddef>

#include "format.hpp"
#include "stream.hpp"

namespace con::detail {

// Returns how many targets were stored.
int scan(input& in, const scan_step* steps, std::size_t size, const target* targets);

template <class T>
target make_target(T& object) {
  return {&object, sizeof object};
}

}  // namespace con::detail
