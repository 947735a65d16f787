// Streams held in memory, for tests and benchmarks: output collected in a
// string, input served from bytes in blocks of a chosen size.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "stream.hpp"

namespace con {

class string_output final : public output {
 public:
  explicit string_output(bool crlf = false) : output(buffer_, sizeof buffer_, crlf) {}

  const std::string& text() {
    flush();
    return text_;
  }
  void clear() {
    flush();
    text_.clear();
  }

 private:
  void drain(const char* bytes, std::size_t size) override { text_.append(bytes, size); }

  char buffer_[512];
  std::string text_;
};

// The small block a test may choose lets it put a word, a CR or a Ctrl-Z
// across the edge between two blocks.
class memory_input final : public input {
 public:
  explicit memory_input(std::string bytes, std::size_t block = sizeof buffer_)
      : input(buffer_, std::min(block, sizeof buffer_)), bytes_(std::move(bytes)) {}

 private:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min(capacity, bytes_.size() - taken_);
    std::memcpy(buffer, bytes_.data() + taken_, size);
    taken_ += size;
    return size;
  }

  char buffer_[4096];
  std::string bytes_;
  std::size_t taken_ = 0;
};

}  // namespace con
