// The number of a size or rate text, written into a bounded writer of
// either code unit.
//
// Counts are divided exactly: count / 1024^k (or / 1000^k for byte counts
// in powers of ten) has a finite decimal expansion, so its digits come from
// the integer quotient and the remainder, rounded to the decimals with ties
// to even, or cut toward zero where bytes are cut. No double is involved,
// so a count past 2^53 keeps its digits. Bits in powers of ten and double
// rates are divided as doubles and written by the number writer, correctly
// rounded from the quotient's exact value.
#ifndef QXFMT_SRC_SIZE_SIZE_NUMBER_H_
#define QXFMT_SRC_SIZE_SIZE_NUMBER_H_

#include <cstdint>

#include "core/digits.h"
#include "core/text_writer.h"
#include "number/number_text.h"

namespace qxfmt::detail {

// Division by 2^shift (shift 0 to 60): shifts and masks.
struct BinaryDivisor {
  int shift;
  std::uint64_t Quotient(std::uint64_t x) const { return x >> shift; }
  std::uint64_t Remainder(std::uint64_t x) const { return x & ((std::uint64_t{1} << shift) - 1); }
  // -1, 0 or 1 as the remainder is below, at or above half the divisor.
  int CompareHalf(std::uint64_t r) const {
    if (shift == 0) return -1;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    return r < half ? -1 : (r > half ? 1 : 0);
  }
};

// Division by 10^exponent (exponent 0 to 18).
struct DecimalDivisor {
  std::uint64_t divisor;
  std::uint64_t Quotient(std::uint64_t x) const { return x / divisor; }
  std::uint64_t Remainder(std::uint64_t x) const { return x % divisor; }
  int CompareHalf(std::uint64_t r) const {
    const std::uint64_t twice = 2 * r;  // r < 10^18: no overflow
    return twice < divisor ? -1 : (twice > divisor ? 1 : 0);
  }
};

// Appends (negative ? -1 : 1) * magnitude / divisor exactly, with
// `decimals` (clamped to 0..32) decimals, ties to even, the integer part
// grouped when `grouped`; when `cut`, only the integer part, the fraction
// dropped. "-" stays on a negative value that rounds to zero ("-0.00"), as
// the double print of the same quotient shows it.
template <class Char, class Divisor>
void AppendQuotient(BasicTextWriter<Char>& out, bool negative, std::uint64_t magnitude,
                    Divisor divisor, int decimals, bool cut, bool grouped,
                    const NumberStyle<Char>& style) {
  decimals = decimals < 0 ? 0 : (decimals > kMaxFixedDecimals ? kMaxFixedDecimals : decimals);
  if (cut) decimals = 0;
  std::uint64_t integer = divisor.Quotient(magnitude);
  std::uint64_t rest = divisor.Remainder(magnitude);
  Char fraction[kMaxFixedDecimals];
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;  // below 10 * 2^60: no overflow
    fraction[i] = static_cast<Char>('0' + divisor.Quotient(rest));
    rest = divisor.Remainder(rest);
  }
  const int half = cut ? -1 : divisor.CompareHalf(rest);
  const bool odd = decimals > 0 ? ((fraction[decimals - 1] - '0') & 1) != 0 : (integer & 1) != 0;
  if (half > 0 || (half == 0 && odd)) {
    int i = decimals - 1;
    while (i >= 0 && fraction[i] == Char('9')) fraction[i--] = Char('0');
    if (i >= 0) {
      ++fraction[i];
    } else {
      ++integer;  // a remainder exists, so divisor > 1 and integer < 2^63
    }
  }
  AppendInteger(out, integer, negative, grouped ? style.separator : Char(0));
  if (decimals == 0) return;
  Char* const text = out.Reserve(static_cast<std::size_t>(style.point.size + decimals));
  if (text == nullptr) return;
  for (int i = 0; i < style.point.size; ++i) text[i] = style.point.units[i];
  for (int i = 0; i < decimals; ++i) text[style.point.size + i] = fraction[i];
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_SIZE_NUMBER_H_
