// Buffering and the text-mode rules for line ends, carriage returns and
// Ctrl-Z, shared by the standard streams and the in-memory ones.
#include <algorithm>
#include <cstring>

#include "stream.hpp"

namespace con {

// Bytes go in unchanged, with no line-end translation. The buffer is drained only when it is full
// and more bytes wait, so a write that just fills it stays there until the next write or flush.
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

// With crlf_ set, "a\nb" goes out as a, CR LF, b; a carriage return already in the text is kept,
// so "\r\n" becomes CR CR LF.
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

void output::fill(char byte, std::size_t count) {
  if (byte == '\n' && crlf_) {
    while (count-- > 0) put("\r\n", 2);
    return;
  }
  while (count > 0) {
    if (size_ == capacity_) flush();
    const std::size_t part = std::min(count, capacity_ - size_);
    std::memset(buffer_ + size_, byte, part);
    size_ += part;
    count -= part;
  }
}

void output::flush() {
  if (size_ == 0) return;
  const std::size_t size = size_;
  // Emptied before the drain, so that if drain throws, a later flush does not send the same bytes
  // again.
  size_ = 0;
  drain(buffer_, size);
}

namespace {

// Removes every carriage return from a block, returning its new length.
std::size_t drop_carriage_returns(char* block, std::size_t size) {
  char* cr = static_cast<char*>(std::memchr(block, '\r', size));
  if (cr == nullptr) return size;
  char* kept_end = cr;
  const char* const end = block + size;
  for (const char* from = cr + 1; from < end;) {
    const char* next_cr = static_cast<const char*>(std::memchr(from, '\r', end - from));
    const char* run_end = next_cr == nullptr ? end : next_cr;
    // The runs may overlap, hence memmove: in "a\rb\rc", b moves to index 1 and c to index 2,
    // giving length 3.
    std::memmove(kept_end, from, run_end - from);
    kept_end += run_end - from;
    from = run_end + 1;
  }
  return kept_end - block;
}

constexpr char ctrl_z = 26;

}  // namespace

bool input::refill() {
  while (!ended_) {
    std::size_t size = fill(buffer_, capacity_);
    if (size == 0) {
      ended_ = true;
      break;
    }
    // Bytes before the Ctrl-Z are still delivered; ended_ makes the next call return false without
    // reading again.
    if (const void* z = std::memchr(buffer_, ctrl_z, size)) {
      size = static_cast<const char*>(z) - buffer_;
      ended_ = true;
    }
    size = drop_carriage_returns(buffer_, size);
    // A block of nothing but carriage returns is not the end of input, so the loop reads another.
    if (size > 0) {
      next_ = buffer_;
      end_ = buffer_ + size;
      return true;
    }
  }
  next_ = end_ = nullptr;
  return false;
}

}  // namespace con
