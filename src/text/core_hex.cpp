// Hex integers of the text face.
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/digits.h"
#include "qxfmt/text/hex.h"
#include "text/write_bounded.h"

namespace qxfmt {
namespace {

// Digit pairs "00" to "ff" (and "FF"), so that a byte is one copy of two
// units.
template <class Char>
struct HexPairTable {
  Char lower[256][2];
  Char upper[256][2];
  constexpr HexPairTable() : lower(), upper() {
    for (unsigned v = 0; v < 256; ++v) {
      lower[v][0] = detail::HexDigit<Char>(v >> 4, false);
      lower[v][1] = detail::HexDigit<Char>(v & 0xF, false);
      upper[v][0] = detail::HexDigit<Char>(v >> 4, true);
      upper[v][1] = detail::HexDigit<Char>(v & 0xF, true);
    }
  }
};
template <class Char>
inline constexpr HexPairTable<Char> kHexPairs{};

template <class Char>
Char* AppendHex(Char* out, const hex& value) {
  if (value.has_prefix()) {
    *out++ = Char('0');
    *out++ = Char('x');
  }
  std::uint64_t bits = value.value();
  // One digit per started group of 4 bits; 0 has one digit.
  int digits = (64 - std::countl_zero(bits | 1) + 3) / 4;
  if (digits < value.min_digits()) digits = value.min_digits();
  const auto& pairs = value.is_upper() ? kHexPairs<Char>.upper : kHexPairs<Char>.lower;
  // A byte per pair from the right (zeros past the value's top), then the
  // odd digit.
  Char* const end = out + digits;
  Char* p = end;
  for (int n = digits; n >= 2; n -= 2, bits >>= 8) {
    p -= 2;
    std::memcpy(p, pairs[bits & 0xFF], 2 * sizeof(Char));
  }
  if (p != out) *out = pairs[bits & 0xF][1];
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
