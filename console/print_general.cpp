// The general writers of integers, texts and pointers: each field in its
// parts, blanks, a sign or a prefix, zeros, digits, streamed.
#include <con/print_general.hpp>

#include <algorithm>
#include <cstring>

namespace con::detail {

namespace {

// Zeros written a block at a time: a precision or a width from an
// argument may ask for thousands.
void put_zeros(output& out, std::size_t count) {
  static constexpr char zeros[] =
      "0000000000000000000000000000000000000000000000000000000000000000";
  for (std::size_t part; count > 0; count -= part) {
    part = std::min(count, sizeof zeros - 1);
    out.write(zeros, part);
  }
}

}  // namespace

std::size_t put_field(output& out, field_spec spec, bool zero_pad, const char* head,
                      std::size_t head_size, std::size_t zeros, const char* body,
                      std::size_t body_size) {
  const std::size_t size = head_size + zeros + body_size;
  const auto width = static_cast<std::size_t>(spec.width);
  std::size_t blanks = width > size ? width - size : 0;
  const bool left = spec.has(left_flag);
  if (zero_pad && !left) zeros += blanks, blanks = 0;
  const std::size_t total = head_size + zeros + body_size + blanks;
  if (out.room_for(total)) {  // the whole field at once, as the plain writers write theirs
    char* p = out.end();
    if (!left) p = static_cast<char*>(std::memset(p, ' ', blanks)) + blanks;
    if (head_size != 0) p = static_cast<char*>(std::memcpy(p, head, head_size)) + head_size;
    p = static_cast<char*>(std::memset(p, '0', zeros)) + zeros;
    p = static_cast<char*>(std::memcpy(p, body, body_size)) + body_size;
    if (left) p = static_cast<char*>(std::memset(p, ' ', blanks)) + blanks;
    out.commit(p);
    return total;
  }
  if (!left) out.blanks(blanks);
  out.write(head, head_size);
  put_zeros(out, zeros);
  out.write(body, body_size);
  if (left) out.blanks(blanks);
  return total;
}

std::size_t print_integer(output& out, field_spec spec, print_conversion kind,
                          integer_value value) {
  using enum print_conversion;
  char digits[11];  // the 11 octal digits of 32 bits, the most of any base
  char* const end = digits + sizeof digits;
  char* start = end;
  const unsigned base = kind == o ? 8 : kind == x || kind == X ? 16 : 10;
  const char* const letters = kind == X ? "0123456789ABCDEF" : "0123456789abcdef";
  // A precision of 0 writes no digit for 0. Each base divides by its own
  // constant, which the compiler turns into a multiplication.
  const bool no_digit = value.magnitude == 0 && spec.precision == 0;
  std::uint32_t rest = value.magnitude;
  if (no_digit) {
    // nothing
  } else if (base == 10) {
    do *--start = static_cast<char>('0' + rest % 10);
    while ((rest /= 10) != 0);
  } else if (base == 16) {
    do *--start = letters[rest & 15];
    while ((rest >>= 4) != 0);
  } else {
    do *--start = static_cast<char>('0' + (rest & 7));
    while ((rest >>= 3) != 0);
  }
  const auto size = static_cast<std::size_t>(end - start);
  std::size_t zeros = 0;
  if (spec.precision != no_precision && static_cast<std::size_t>(spec.precision) > size)
    zeros = static_cast<std::size_t>(spec.precision) - size;
  char head[2];
  std::size_t head_size = 0;
  if (kind == d) {
    if (value.negative)
      head[head_size++] = '-';
    else if (spec.has(plus_flag))
      head[head_size++] = '+';
    else if (spec.has(space_flag))
      head[head_size++] = ' ';
  }
  if (spec.has(alternate_flag)) {
    // # makes an octal number start with 0, a hex one other than 0 with 0x.
    if (kind == o && zeros == 0 && (size == 0 || *start != '0')) zeros = 1;
    if ((kind == x || kind == X) && value.magnitude != 0)
      head[head_size++] = '0', head[head_size++] = kind == X ? 'X' : 'x';
  }
  // With a precision, the 0 flag is not looked at.
  const bool zero_pad = spec.has(zero_flag) && spec.precision == no_precision;
  return put_field(out, spec, zero_pad, head, head_size, zeros, start, size);
}

std::size_t print_text(output& out, field_spec spec, const char* text, std::size_t size) {
  return put_field(out, spec, false, nullptr, 0, 0, text, size);
}

// A pointer as the platform wrote a data pointer of its small model: its
// 16-bit offset in 4 hex digits, in capitals. The host's address is wider;
// its low 16 bits are shown, so that two pointers into one array differ as
// they did on the platform, by the bytes between them.
std::size_t print_pointer(output& out, field_spec spec, std::uintptr_t address) {
  char digits[4];
  for (std::size_t i = sizeof digits; i-- > 0; address >>= 4)
    digits[i] = "0123456789ABCDEF"[address & 15];
  return put_field(out, spec, false, nullptr, 0, 0, digits, sizeof digits);
}

}  // namespace con::detail
