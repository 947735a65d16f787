// Streams held in memory, for tests and benchmarks: output collected in a
// string, input served from bytes in blocks of a chosen size.
//
// Each stream's buffer is exactly its capacity, on the heap and in a block
// of its own, so that the sanitizers see any byte written or read past it.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <con/stream.hpp>

namespace con {

// A heap block of exactly size bytes. A base class, so that it is made
// before the stream that is handed its bytes.
class exact_buffer {
 protected:
  explicit exact_buffer(std::size_t size) : bytes_(new char[size]) {}
  char* storage() { return bytes_.get(); }

 private:
  std::unique_ptr<char[]> bytes_;
};

class string_output final : private exact_buffer, public output {
 public:
  explicit string_output(bool crlf = false, std::size_t capacity = least_capacity)
      : exact_buffer(capacity), output(storage(), capacity, crlf) {}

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

  std::string text_;
};

// The small block a test may choose lets it put a word, a CR or a Ctrl-Z
// across the edge between two blocks.
class memory_input final : private exact_buffer, public input {
 public:
  static constexpr std::size_t default_block = 4096;

  explicit memory_input(std::string bytes, std::size_t block = default_block)
      : exact_buffer(block), input(storage(), block), bytes_(std::move(bytes)) {}

 private:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min(capacity, bytes_.size() - taken_);
    std::memcpy(buffer, bytes_.data() + taken_, size);
    taken_ += size;
    return size;
  }

  std::string bytes_;
  std::size_t taken_ = 0;
};

}  // namespace con
