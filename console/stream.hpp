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
  void write(const char* bytes, std::size_t size) {
    if (!crlf_ && size <= capacity_ - size_) {
      std::memcpy(buffer_ + size_, bytes, size);
      size_ += size;
    } else {
      write_slowly(bytes, size);
    }
  }
  void fill(char byte, std::size_t count) {
    if (!crlf_ && count <= capacity_ - size_) {
      std::memset(buffer_ + size_, byte, count);
      size_ += count;
    } else {
      fill_slowly(byte, count);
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
  void write_slowly(const char* bytes, std::size_t size);
  void fill_slowly(char byte, std::size_t count);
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
