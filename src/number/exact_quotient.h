// Exact quotients of integers by powers of 1024 and of 1000, written as
// numbers into a bounded writer of either code unit: the number of a size
// or rate text.
//
// Counts are divided exactly: count / 1024^k (or / 1000^k for byte counts
// in powers of ten) has a finite decimal expansion, so its digits come from
// the integer quotient and the remainder, rounded to the decimals with ties
// to even, or cut toward zero where bytes are cut. No double is involved,
// so a count past 2^53 keeps its digits. Bits in powers of ten and double
// rates are divided as doubles and written by the number writer, correctly
// rounded from the quotient's exact value.
#ifndef QXFMT_SRC_NUMBER_EXACT_QUOTIENT_H_
#define QXFMT_SRC_NUMBER_EXACT_QUOTIENT_H_

#include <cstdint>

#include "core/digits.h"
#include "core/text_writer.h"
#include "number/number_text.h"

namespace qxfmt::detail {

// The first `decimals` decimals of rest / divisor as one integer below
// 10^decimals, and how what is left compares with half a last decimal
// (-1, 0, 1).
struct FractionDigits {
  std::uint64_t digits;
  int half;
};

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
  // 1 to 19 decimals: rest * 10^decimals is below 2^124, and shifted by
  // 1 to 60 below 10^decimals. The shift and the remainder are 64-bit
  // operations on the product's halves (128-bit ones cost twice as much).
  FractionDigits Fraction(std::uint64_t rest, int decimals) const {
    __extension__ typedef unsigned __int128 Uint128;
    if (shift == 0) return {0, -1};
    const Uint128 scaled = static_cast<Uint128>(rest) * kPowersOf10[decimals];
    const auto low = static_cast<std::uint64_t>(scaled);
    const auto high = static_cast<std::uint64_t>(scaled >> 64);
    const std::uint64_t digits = (high << (64 - shift)) | (low >> shift);
    return {digits, CompareHalf(Remainder(low))};
  }
};

// Division by 10^exponent (exponent 0 to 18).
struct DecimalDivisor {
  int exponent;
  std::uint64_t Quotient(std::uint64_t x) const { return x / kPowersOf10[exponent]; }
  std::uint64_t Remainder(std::uint64_t x) const { return x % kPowersOf10[exponent]; }
  int CompareHalf(std::uint64_t r) const { return CompareHalfOf(r, kPowersOf10[exponent]); }
  // 1 to 19 decimals: the remainder's own digits, shifted.
  FractionDigits Fraction(std::uint64_t rest, int decimals) const {
    if (decimals >= exponent) return {rest * kPowersOf10[decimals - exponent], -1};
    const std::uint64_t step = kPowersOf10[exponent - decimals];
    return {rest / step, CompareHalfOf(rest % step, step)};
  }

 private:
  static int CompareHalfOf(std::uint64_t r, std::uint64_t divisor) {
    const std::uint64_t twice = 2 * r;  // r < 10^18: no overflow
    return twice < divisor ? -1 : (twice > divisor ? 1 : 0);
  }
};

// 20 to 32 decimals, one digit at a time. Rare: kept out of line.
template <class Char, class Divisor, class Point, class Separator>
[[gnu::noinline]] void AppendLongQuotient(BasicTextWriter<Char>& out, bool negative,
                                          std::uint64_t integer, std::uint64_t rest,
                                          Divisor divisor, int decimals, bool grouped,
                                          const NumberStyle<Char, Point, Separator>& style) {
  Char fraction[kMaxFixedDecimals];
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;  // below 10 * 2^60: no overflow
    fraction[i] = static_cast<Char>('0' + divisor.Quotient(rest));
    rest = divisor.Remainder(rest);
  }
  const int half = divisor.CompareHalf(rest);
  if (half > 0 || (half == 0 && ((fraction[decimals - 1] - '0') & 1) != 0)) {
    int i = decimals - 1;
    while (i >= 0 && fraction[i] == Char('9')) fraction[i--] = Char('0');
    if (i >= 0) {
      ++fraction[i];
    } else {
      ++integer;
    }
  }
  AppendInteger(out, integer, negative, style.SeparatorIf(grouped));
  Char* const text = out.Reserve(static_cast<std::size_t>(style.point.size + decimals));
  if (text == nullptr) return;
  Char* const digits = style.point.CopyTo(text);
  for (int i = 0; i < decimals; ++i) digits[i] = fraction[i];
}

// Most decimals whose digits fit one 64-bit integer.
inline constexpr int kMaxIntegerFraction = 19;

// Appends (negative ? -1 : 1) * magnitude / divisor exactly, with
// `decimals` (clamped to 0..32) decimals, ties to even, the integer part
// grouped when `grouped`; when `cut`, only the integer part, the fraction
// dropped. "-" stays on a negative value that rounds to zero ("-0.00"), as
// the double print of the same quotient shows it.
template <class Char, class Divisor, class Point, class Separator>
[[gnu::always_inline]] inline void AppendQuotient(
    BasicTextWriter<Char>& out, bool negative, std::uint64_t magnitude, Divisor divisor,
    int decimals, bool cut, bool grouped, const NumberStyle<Char, Point, Separator>& style) {
  decimals = decimals < 0 ? 0 : (decimals > kMaxFixedDecimals ? kMaxFixedDecimals : decimals);
  if (cut) decimals = 0;
  std::uint64_t integer = divisor.Quotient(magnitude);
  const std::uint64_t rest = divisor.Remainder(magnitude);
  if (decimals > kMaxIntegerFraction) {
    AppendLongQuotient(out, negative, integer, rest, divisor, decimals, grouped, style);
    return;
  }
  // Up to 19 decimals: the fraction's digits as one integer, written in
  // one piece.
  FractionDigits fraction{0, cut ? -1 : divisor.CompareHalf(rest)};
  if (decimals > 0) fraction = divisor.Fraction(rest, decimals);
  const bool odd = ((decimals > 0 ? fraction.digits : integer) & 1) != 0;
  if (fraction.half > 0 || (fraction.half == 0 && odd)) {
    if (decimals == 0) {
      ++integer;  // a remainder exists, so divisor > 1 and integer < 2^63
    } else if (++fraction.digits == kPowersOf10[decimals]) {
      fraction.digits = 0;
      ++integer;
    }
  }
  AppendInteger(out, integer, negative, style.SeparatorIf(grouped));
  if (decimals == 0) return;
  Char* const text = out.Reserve(static_cast<std::size_t>(style.point.size + decimals));
  if (text == nullptr) return;
  Char* const digits = style.point.CopyTo(text);
  const Char* first = WriteDigitsBackward(digits + decimals, fraction.digits);
  for (Char* p = digits; p != first; ++p) *p = Char('0');
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NUMBER_EXACT_QUOTIENT_H_
