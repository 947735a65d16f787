// Buffering for both kinds of stream, and the text-mode rules: on output,
// line ends; on input, Ctrl-Z and carriage returns.
#include <con/stream.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "system.hpp"
#include "vector.hpp"

namespace con {
namespace {

// Drops every carriage return from text, moving the rest up; returns the
// size that is left.
std::size_t drop_carriage_returns(char* text, std::size_t size) {
  const char* const end = text + size;
  char* kept = static_cast<char*>(std::memchr(text, input::carriage_return, size));
  if (kept == nullptr) return size;
  for (const char* from = kept + 1; from < end;) {
    const char* next =
        static_cast<const char*>(std::memchr(from, input::carriage_return, end - from));
    if (next == nullptr) next = end;
    std::memmove(kept, from, next - from);
    kept += next - from;
    from = next + 1;
  }
  return static_cast<std::size_t>(kept - text);
}

// The first byte below 33 from p on, or end: 128 bytes at a time, the
// least of them found first.
const char* first_below_33(const char* p, const char* end) {
  using detail::least, detail::load;
  for (; end - p >= 128; p += 128) {
    const detail::bytes16 low =
        least(least(least(load(p), load(p + 16)), least(load(p + 32), load(p + 48))),
              least(least(load(p + 64), load(p + 80)), least(load(p + 96), load(p + 112))));
    if (detail::any(detail::below(low, 33))) break;
  }
  while (p != end && static_cast<unsigned char>(*p) >= 33) ++p;
  return p;
}

}  // namespace

// A writer that trusts always_fits would overrun such a buffer: nothing the
// program does after this can be relied on, so it stops at once.
void detail::refuse_small_buffer(std::size_t capacity) {
  char given[24] = "", least[24] = "";
  std::to_chars(given, given + sizeof given - 1, capacity);
  std::to_chars(least, least + sizeof least - 1, output::least_capacity);
  const char* parts[] = {system::program_name(),
                         ": an output buffer of ",
                         given,
                         " bytes is below the least capacity, ",
                         least,
                         " (buffer_below_least_capacity)\n"};
  for (const char* part : parts) system::write_error(part);
  std::abort();
}

void output::commit_checked(char* new_end) {
  if constexpr (!system::has_terminals) return commit_crlf(new_end);
  const bool line_ended =
      system::has_terminals && each_line_ &&
      std::memchr(end_, '\n', static_cast<std::size_t>(new_end - end_)) != nullptr;
  if (crlf_)
    commit_crlf(new_end);
  else
    end_ = new_end;
  if (line_ended) flush();
}

// Each line feed written since end_ becomes CR LF, the bytes after it
// moving up; there is room for them. Once every line feed is passed, the
// bytes before the last one are already in place.
void output::commit_crlf(char* new_end) {
  const std::size_t line_feeds = static_cast<std::size_t>(std::count(end_, new_end, '\n'));
  end_ = new_end + line_feeds;
  for (char* to = end_; to != new_end;) {
    const char c = *--new_end;
    *--to = c;
    if (c == '\n') *--to = '\r';
  }
}

void output::put(const char* bytes, std::size_t size) {
  while (size > 0) {
    if (end_ == limit_) flush();
    const std::size_t part = std::min(size, static_cast<std::size_t>(limit_ - end_));
    std::memcpy(end_, bytes, part);
    end_ += part;
    bytes += part;
    size -= part;
  }
}

void output::write(const char* bytes, std::size_t size) {
  const char* const end = bytes + size;
  while (crlf_ && bytes != end) {
    const char* line_end = static_cast<const char*>(std::memchr(bytes, '\n', end - bytes));
    if (line_end == nullptr) break;
    put(bytes, line_end - bytes);
    put("\r\n", 2);
    bytes = line_end + 1;
  }
  put(bytes, end - bytes);
  if (system::has_terminals && each_line_ && std::memchr(end - size, '\n', size) != nullptr)
    flush();
}

void output::blanks(std::size_t count) {
  while (count > 0) {
    if (end_ == limit_) flush();
    const std::size_t part = std::min(count, static_cast<std::size_t>(limit_ - end_));
    std::memset(end_, ' ', part);
    end_ += part;
    count -= part;
  }
}

void output::flush() {
  if (end_ == buffer_) return;
  const std::size_t size = static_cast<std::size_t>(end_ - buffer_);
  end_ = buffer_;
  drain(buffer_, size);
}

// Reads blocks until one holds some text. The text of a block is what comes
// before its first Ctrl-Z, if it has one, with its carriage returns dropped.
bool input::refill() {
  while (!ended_) {
    std::size_t size = fill(buffer_, capacity_);
    if (size == 0) {
      ended_ = true;
      break;
    }
    // Ctrl-Z and CR are below 33: a block of plain text is looked at once.
    const char* const plain_until = first_below_33(buffer_, buffer_ + size);
    const std::size_t plain = static_cast<std::size_t>(plain_until - buffer_);
    if (plain < size) {
      if (const void* stop = std::memchr(plain_until, ctrl_z, size - plain)) {
        size = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_);
        ended_ = true;  // after the text before it
      }
      size = plain + drop_carriage_returns(buffer_ + plain, size - plain);
    }
    if (end_ != nullptr) passed_ += static_cast<std::size_t>(end_ - buffer_);
    plain_until_ = plain_until;
    next_ = buffer_;
    end_ = buffer_ + size;
    if (size > 0) return true;
  }
  return false;
}

}  // namespace con
