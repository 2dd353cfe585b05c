// Digit tests and values shared by the address readers. Only the ten ASCII
// digits and the ASCII hex letters count; no locale is consulted.
#ifndef QXFMT_SRC_NET_READ_DIGITS_H_
#define QXFMT_SRC_NET_READ_DIGITS_H_

namespace qxfmt::detail {

constexpr bool IsDecimalDigit(char16_t c) { return static_cast<unsigned>(c - u'0') < 10u; }

// The value of one hex digit, either case, or -1 for any other unit.
constexpr int HexDigitValue(char16_t c) {
  if (IsDecimalDigit(c)) return c - u'0';
  // Setting bit 5 folds 'A'..'F' onto 'a'..'f' and moves no other unit there.
  const unsigned folded = static_cast<unsigned>(c | 0x20u) - u'a';
  return folded < 6u ? static_cast<int>(folded) + 10 : -1;
}

// The hex pair rule: a first unit that is no hex digit counts as 0, and a
// second unit joins only when it is a hex digit ("1Z" is 1, "Z1" is 1).
// `second` is read by the caller only when `first` is not the terminator.
constexpr unsigned char HexPairValue(char16_t first, char16_t second) {
  const int high = HexDigitValue(first);
  const unsigned value = high < 0 ? 0u : static_cast<unsigned>(high);
  const int low = HexDigitValue(second);
  return static_cast<unsigned char>(low < 0 ? value : value * 16u + static_cast<unsigned>(low));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_READ_DIGITS_H_
