// Buffered text-mode streams: where formatted output goes and where
// formatted input comes from.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace con {

// Collects output in a buffer and hands it on in blocks. In CR LF mode every
// line feed written, from a format or from a value, leaves as CR LF.
class output {
 public:
  [[gnu::always_inline]] void write(const char* bytes, std::size_t size) {
    if (!crlf_ && size <= capacity_ - size_) {
      copy(buffer_ + size_, bytes, size);
      size_ += size;
    } else {
      write_slowly(bytes, size);
    }
  }
  // Blanks, which pad a field; no line end is among them to translate.
  [[gnu::always_inline]] void blanks(std::size_t count) {
    if (count <= short_run && capacity_ - size_ >= short_run) {
      std::memset(buffer_ + size_, ' ', short_run);  // one store; only count bytes are kept
      size_ += count;
    } else {
      blanks_slowly(count);
    }
  }
  void flush();

 protected:
  constexpr output(char* buffer, std::size_t capacity, bool crlf)
      : buffer_(buffer), capacity_(capacity), crlf_(crlf) {}
  ~output() = default;
  output(const output&) = delete;
  output& operator=(const output&) = delete;

  // Takes a block of finished output.
  virtual void drain(const char* bytes, std::size_t size) = 0;

 private:
  // Most pieces of a report are a few bytes long; a library call would cost
  // more than copying them.
  static constexpr std::size_t short_run = 16;
  [[gnu::always_inline]] static void copy(char* to, const char* from, std::size_t size) {
    if (size > short_run) {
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
  }

  void write_slowly(const char* bytes, std::size_t size);
  void blanks_slowly(std::size_t count);
  void put(const char* bytes, std::size_t size);

  char* buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool crlf_;
};

// Hands out input bytes in blocks, to be read as a text-mode file is read:
// carriage returns are dropped and a Ctrl-Z byte ends the input. The end of
// input is lasting: once met, nothing more is read.
class input {
 public:
  static constexpr int end_of_input = -1;
  static constexpr char carriage_return = '\r';
  static constexpr char ctrl_z = 26;

  // The next byte, carriage returns passed over; end_of_input at the end.
  int peek() {
    if (next_ != end_ && *next_ != carriage_return && *next_ != ctrl_z)
      return static_cast<unsigned char>(*next_);
    return peek_slowly();
  }
  void take(std::size_t count) { next_ += count; }

  // The bytes read and not yet taken, as they came: carriage returns and a
  // Ctrl-Z may still be among them. Empty only at the end of input.
  std::string_view pending() {
    if (next_ == end_ && !refill()) return {};
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  // Ends the input here, for good: the reader has met a Ctrl-Z.
  void stop() {
    ended_ = true;
    next_ = end_ = nullptr;
  }

 protected:
  constexpr input(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
  ~input() = default;
  input(const input&) = delete;
  input& operator=(const input&) = delete;

  // Reads raw bytes into the buffer; 0 means the source has ended.
  virtual std::size_t fill(char* buffer, std::size_t capacity) = 0;

 private:
  bool refill();
  int peek_slowly();

  char* buffer_;
  std::size_t capacity_;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  bool ended_ = false;
};

// The program's own standard output and standard input. Reading standard
// input first writes out what is pending for standard output.
output& standard_output();
input& standard_input();

}  // namespace con
