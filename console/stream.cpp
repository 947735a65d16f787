// Buffering for both kinds of stream; on output, the text-mode rule for line
// ends; on input, carriage returns and Ctrl-Z where a single byte is read.
#include <algorithm>
#include <cstring>

#include "stream.hpp"

namespace con {

void output::put(const char* bytes, std::size_t size) {
  while (size > 0) {
    if (size_ == capacity_) flush();
    const std::size_t part = std::min(size, capacity_ - size_);
    std::memcpy(buffer_ + size_, bytes, part);
    size_ += part;
    bytes += part;
    size -= part;
  }
}

void output::write_slowly(const char* bytes, std::size_t size) {
  if (!crlf_) return put(bytes, size);
  const char* const end = bytes + size;
  while (bytes != end) {
    const char* line_end = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
    if (line_end == nullptr) return put(bytes, end - bytes);
    put(bytes, line_end - bytes);
    put("\r\n", 2);
    bytes = line_end + 1;
  }
}

void output::blanks_slowly(std::size_t count) {
  while (count > 0) {
    if (size_ == capacity_) flush();
    const std::size_t part = std::min(count, capacity_ - size_);
    std::memset(buffer_ + size_, ' ', part);
    size_ += part;
    count -= part;
  }
}

void output::flush() {
  if (size_ == 0) return;
  const std::size_t size = size_;
  size_ = 0;
  drain(buffer_, size);
}

bool input::refill() {
  if (ended_) return false;
  const std::size_t size = fill(buffer_, capacity_);
  if (size == 0) {
    stop();
    return false;
  }
  next_ = buffer_;
  end_ = buffer_ + size;
  return true;
}

int input::peek_slowly() {
  for (;;) {
    if (next_ == end_ && !refill()) return end_of_input;
    if (*next_ == ctrl_z) {
      stop();
      return end_of_input;
    }
    if (*next_ != carriage_return) return static_cast<unsigned char>(*next_);
    ++next_;
  }
}

}  // namespace con
