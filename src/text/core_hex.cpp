// Hex integers of the text face.
#include <bit>

#include "core/digits.h"
#include "qxfmt/text/hex.h"
#include "text/write_bounded.h"

namespace qxfmt {
namespace {

// Writes an integer of up to 64 bits in hex, with an optional prefix and a minimum width. Both
// write overloads pass through WriteHex, which bounds the text by hex::max_length; AppendHex then
// settles the digit count and fills the digits from the last one back.
template <class Char>
Char* AppendHex(Char* out, const hex& value) {
  if (value.has_prefix()) {
    *out++ = Char('0');
    *out++ = Char('x');
  }
  std::uint64_t bits = value.value();
  // One digit per started group of 4 bits; 0 has one digit.
  int digits = (64 - std::countl_zero(bits | 1) + 3) / 4;
  // For 0x1F, 5 bits give (5 + 3) / 4 = 2 digits. A minimum of 4 widens that, and the loop pads
  // with zeros once the bits run out: "001f".
  if (digits < value.min_digits()) digits = value.min_digits();
  Char* end = out + digits;
  for (Char* p = end; p != out; bits >>= 4) {
    *--p = detail::HexDigit<Char>(static_cast<unsigned>(bits & 0xF), value.is_upper());
  }
  return end;
}

template <class Char>
write_result<Char> WriteHex(Char* first, Char* last, const hex& value) noexcept {
  return detail::WriteBounded<hex::max_length>(
      first, last, [&value](Char* out) { return AppendHex(out, value); });
}

}  // namespace

write_result<char> write(char* first, char* last, const hex& value) noexcept {
  return WriteHex(first, last, value);
}

write_result<char16_t> write(char16_t* first, char16_t* last, const hex& value) noexcept {
  return WriteHex(first, last, value);
}

}  // namespace qxfmt
