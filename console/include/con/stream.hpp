// Buffered text-mode streams: where formatted output goes and where
// formatted input comes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "attributes.hpp"

namespace con {

namespace detail {
// Stops the program, with a line on standard error: a buffer of capacity
// bytes was given to an output, fewer than it needs.
[[noreturn]] void refuse_small_buffer(std::size_t capacity);
}  // namespace detail

// Collects output in a buffer and hands it on in blocks. In CR LF mode every
// line feed written, from a format or from a value, leaves as CR LF. An
// output that writes each line as it ends hands on its block at every line
// feed.
//
// A writer asks for room for the most bytes it may write, writes them
// straight into the buffer at end(), and then commits what it wrote.
class output {
 public:
  output(const output&) = delete;
  output& operator=(const output&) = delete;

  // Room is always given with this many bytes to spare, so that a short run
  // of blanks can be laid down with one store.
  static constexpr std::size_t slack = 16;
  // Every output's buffer holds at least this many bytes.
  static constexpr std::size_t least_capacity = 512;

  // The room that size bytes may need: in CR LF mode each may become two.
  static constexpr std::size_t room(std::size_t size) { return 2 * size + slack; }
  // Whether room(size) fits in any output once it is emptied. For a writer
  // whose bound the compiler knows, this is known while compiling.
  static constexpr bool always_fits(std::size_t size) { return room(size) <= least_capacity; }

  CON_INLINE_WHEN_OPTIMISING bool has_room(std::size_t size) {
    return room(size) <= static_cast<std::size_t>(limit_ - end_);
  }
  // Makes room(size) at end(), handing on what is pending if need be; size
  // must always fit.
  CON_INLINE_WHEN_OPTIMISING void make_room_for(std::size_t size) {
    if (!has_room(size)) flush();
  }
  // The same for any size; false when even the empty buffer is too small.
  CON_INLINE_WHEN_OPTIMISING bool room_for(std::size_t size) {
    if (has_room(size)) return true;
    flush();
    return room(size) <= static_cast<std::size_t>(limit_ - buffer_);
  }
  // The quick way of a call whose bytes are bounded: room for size bytes
  // at end(), which a commit need only take. Where a commit does more (CR
  // LF, or a terminal's lines), the quick way's limit is the buffer's start,
  // so that this one check sends every call the other way.
  CON_INLINE_WHEN_OPTIMISING bool has_quick_room(std::size_t size) const {
    return reinterpret_cast<std::uintptr_t>(end_) + size + slack <=
           reinterpret_cast<std::uintptr_t>(quick_limit_);
  }
  CON_INLINE_WHEN_OPTIMISING char* end() { return end_; }
  // Takes what was written at end(), up to new_end.
  CON_INLINE_WHEN_OPTIMISING void commit(char* new_end) {
    if (commit_checks_)
      return commit_checked(new_end);  // out of line, and last, so the common path saves nothing
    end_ = new_end;
  }
  // The same after has_quick_room.
  CON_INLINE_WHEN_OPTIMISING void commit_quick(char* new_end) { end_ = new_end; }

  // The writers' two moves, each returning where it ends. Most pieces of a
  // report are a few bytes long; a library call would cost more than
  // copying them.
  CON_INLINE_WHEN_OPTIMISING static char* put_bytes(char* to, const char* from, std::size_t size) {
    if (size > 16) {
      std::memcpy(to, from, size);
    } else if (size >= 8) {  // two overlapping words cover 8 to 16 bytes
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
      for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    }
    return to + size;
  }
  CON_INLINE_WHEN_OPTIMISING static char* put_blanks(char* to, std::size_t count) {
    std::memset(to, ' ', count <= slack ? slack : count);  // one store; only count are kept
    return to + count;
  }

  // Text, or blanks, that may be larger than the whole buffer.
  void write(const char* bytes, std::size_t size);
  void blanks(std::size_t count);

  void flush();

  // Whether each line end leaves as CR LF.
  bool crlf() const { return crlf_; }

 protected:
  // A buffer smaller than least_capacity would be overrun by the writers
  // that trust always_fits: an array is checked while compiling, any other
  // buffer as the program runs, in every build: no writer checks again.
  template <std::size_t N>
  constexpr output(char (&buffer)[N], bool crlf) : output(buffer, N, crlf) {
    static_assert(N >= least_capacity, "buffer_below_least_capacity");
  }
  constexpr output(char* buffer, std::size_t capacity, bool crlf)
      : buffer_(buffer),
        end_(buffer),
        limit_(buffer + capacity),
        quick_limit_(crlf ? buffer : limit_),
        crlf_(crlf),
        commit_checks_(crlf) {
    if (capacity < least_capacity) detail::refuse_small_buffer(capacity);
  }
  ~output() = default;

  // From now on each line is handed on as it ends.
  void write_each_line() {
    each_line_ = true;
    commit_checks_ = true;
    quick_limit_ = buffer_;
  }

  // Takes a block of finished output.
  virtual void drain(const char* bytes, std::size_t size) = 0;

 private:
  void commit_checked(char* new_end);
  void commit_crlf(char* new_end);
  void put(const char* bytes, std::size_t size);

  char* buffer_;
  char* end_;          // of what is pending
  char* const limit_;  // of the buffer
  char* quick_limit_;  // limit_, or buffer_ where a commit does more than take the bytes
  bool crlf_;
  bool each_line_ = false;
  bool commit_checks_;  // crlf_ or each_line_: a commit does more than take the bytes
};

// A run of text in a buffer: what the input cursor hands out. It is its own
// small type, not std::string_view, whose header brings the host's stdio
// with it in some standard libraries; it converts to any view or string
// made from a pointer and a size.
class text_run {
 public:
  constexpr text_run() = default;
  constexpr text_run(const char* data, std::size_t size) : data_(data), size_(size) {}
  constexpr const char* data() const { return data_; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }
  constexpr text_run substr(std::size_t from) const { return {data_ + from, size_ - from}; }
  template <class View>
  requires requires(const char* data, std::size_t size) { View(data, size); }
  constexpr operator View() const { return View(data_, size_); }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// The input cursor: hands out the text of the input, read in blocks as a
// text-mode file is read. A Ctrl-Z byte ends the input where it stands,
// carriage returns are dropped, and the end of input is lasting: once met,
// nothing more is read. What the readers see is text, and nothing else.
class input {
 public:
  input(const input&) = delete;
  input& operator=(const input&) = delete;

  static constexpr int end_of_input = -1;
  static constexpr char carriage_return = '\r';
  static constexpr char ctrl_z = 26;

  // The text read and not yet taken; empty only at the end of input.
  text_run pending() {
    if (next_ == end_ && !refill()) return {};
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  // The next byte of text, or end_of_input.
  int peek() {
    if (next_ == end_ && !refill()) return end_of_input;
    return static_cast<unsigned char>(*next_);
  }
  void take(std::size_t count) { next_ += count; }
  // Up to here the text read holds no byte below 33: no white space and no
  // control byte. The cursor looks at each block whole as it reads it, so a
  // reader looking for white space need not look again before this point.
  const char* plain_until() const { return plain_until_; }
  // How many bytes of text have been taken since the input began.
  std::size_t position() const {
    return next_ == nullptr ? 0 : passed_ + static_cast<std::size_t>(next_ - buffer_);
  }

 protected:
  constexpr input(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
  ~input() = default;

  // Reads raw bytes into the buffer; 0 means the source has ended.
  virtual std::size_t fill(char* buffer, std::size_t capacity) = 0;

 private:
  bool refill();

  char* buffer_;
  std::size_t capacity_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  const char* plain_until_ = nullptr;
  std::size_t passed_ = 0;  // the text of the blocks before this one
  bool ended_ = false;
};

// The program's own standard output and standard input. Reading standard
// input first writes out what is pending for standard output.
namespace detail {
extern output& standard_out;
extern input& standard_in;
}  // namespace detail

inline output& standard_output() {
  return detail::standard_out;
}
inline input& standard_input() {
  return detail::standard_in;
}

}  // namespace con
