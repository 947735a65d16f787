// Every word of an input, read with "%s" into an array of Size bytes until
// the end, each followed by "|": the words as a program would see them.
#pragma once

#include <cstddef>
#include <string>

#include <con/console.hpp>
#include "memory.hpp"

namespace con {

template <std::size_t Size = 20>
std::string every_word(const std::string& bytes, std::size_t block = memory_input::default_block) {
  memory_input in(bytes, block);
  std::string all;
  char word[Size];
  while (scan(in, "%s", word) == 1) all += std::string(word) + "|";
  return all;
}

}  // namespace con
