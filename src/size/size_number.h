// The number of a size or rate text, written into a bounded writer of
// either code unit.
//
// Counts are divided exactly: count / 1024^k (or / 1000^k for byte counts
// in powers of ten) has a finite decimal expansion, so its digits come from
// the integer quotient and the remainder, rounded to the decimals with ties
// to even, or cut toward zero where bytes are cut. No double is involved,
// so a count past 2^53 keeps its digits. Bits in powers of ten and double
// rates are divided as doubles and printed by WriteFixed, correctly rounded
// from the quotient's exact value.
#ifndef QXFMT_SRC_SIZE_SIZE_NUMBER_H_
#define QXFMT_SRC_SIZE_SIZE_NUMBER_H_

#include <cstdint>

#include "core/digits.h"
#include "core/text_writer.h"

namespace qxfmt::detail {

// How the number is spelt: the decimal point, and the separator of the
// integer part's groups of three, or 0 for none.
template <class Char>
struct NumberSpelling {
  DecimalPoint<Char> point;
  Char separator;
};

// The members' spelling: the C locale's decimal point and, when grouped,
// "," unless the point is itself ",", where "." separates the groups, so
// that "1.205.632,71" still reads as one number.
template <class Char>
NumberSpelling<Char> LocaleSpelling(bool grouped) {
  const DecimalPoint<Char> point = LocaleDecimalPoint<Char>();
  const bool comma_point = point.size == 1 && point.units[0] == Char(',');
  return {point, grouped ? Char(comma_point ? '.' : ',') : Char(0)};
}

// The face's spelling: "." and "," whatever the locale.
template <class Char>
constexpr NumberSpelling<Char> PlainSpelling(bool grouped) {
  return {kDotPoint<Char>, grouped ? Char(',') : Char(0)};
}

// Longest integer part: 20 digits and 6 separators.
inline constexpr int kMaxGroupedDigits = kMaxUnsignedDigits + (kMaxUnsignedDigits - 1) / 3;
// Longest exact number: a sign, the integer part, a point and 32 decimals.
inline constexpr int kMaxQuotientUnits = 1 + kMaxGroupedDigits + kMaxPointUnits + kMaxFixedDecimals;

// Writes the digits of `value` so that they end just before `end`, a
// separator between groups of three when `separator` is not 0; returns
// the first unit written.
template <class Char>
Char* WriteIntegerBackward(Char* end, std::uint64_t value, Char separator) {
  if (separator == 0) return WriteDigitsBackward(end, value);
  while (value >= 1000) {
    const auto group = static_cast<unsigned>(value % 1000);
    value /= 1000;
    end -= 3;
    WritePair(end + 1, group % 100);
    *end = static_cast<Char>('0' + group / 100);
    *--end = separator;
  }
  return WriteDigitsBackward(end, value);
}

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

// Writes (negative ? -1 : 1) * magnitude / divisor exactly, with `decimals`
// (clamped to 0..32) decimals, ties to even; when `cut`, only the integer
// part, the fraction dropped. "-" stays on a negative value that rounds to
// zero ("-0.00"), as the double print of the same quotient shows it.
// Returns the length; `out` holds kMaxQuotientUnits units.
template <class Char, class Divisor>
int WriteQuotient(Char* out, bool negative, std::uint64_t magnitude, Divisor divisor, int decimals,
                  bool cut, const NumberSpelling<Char>& spelling) {
  decimals = decimals < 0 ? 0 : (decimals > kMaxFixedDecimals ? kMaxFixedDecimals : decimals);
  std::uint64_t integer = divisor.Quotient(magnitude);
  std::uint64_t rest = divisor.Remainder(magnitude);
  Char fraction[kMaxFixedDecimals];
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;  // below 10 * 2^60: no overflow
    fraction[i] = static_cast<Char>('0' + divisor.Quotient(rest));
    rest = divisor.Remainder(rest);
  }
  if (!cut) {
    const int half = divisor.CompareHalf(rest);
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
  } else {
    decimals = 0;
  }
  Char integer_text[kMaxGroupedDigits];
  Char* const integer_end = integer_text + kMaxGroupedDigits;
  const Char* first = WriteIntegerBackward(integer_end, integer, spelling.separator);
  Char* p = out;
  if (negative) *p++ = Char('-');
  while (first != integer_end) *p++ = *first++;
  if (decimals > 0) {
    for (int i = 0; i < spelling.point.size; ++i) *p++ = spelling.point.units[i];
    for (int i = 0; i < decimals; ++i) *p++ = fraction[i];
  }
  return static_cast<int>(p - out);
}

// Appends a double in fixed notation, its integer part grouped when the
// spelling has a separator. Infinities and NaN have no digits to group.
template <class Char>
void AppendFixed(BasicTextWriter<Char>& out, double value, int decimals,
                 const NumberSpelling<Char>& spelling) {
  if (spelling.separator == 0) {
    out.Fixed(value, decimals, spelling.point);
    return;
  }
  Char plain[kMaxFixedUnits];
  const int length = WriteFixed(plain, kMaxFixedUnits, value, decimals, spelling.point);
  int digits_begin = length > 0 && plain[0] == Char('-') ? 1 : 0;
  int digits_end = digits_begin;
  while (digits_end < length && plain[digits_end] >= Char('0') && plain[digits_end] <= Char('9')) {
    ++digits_end;
  }
  out.Units(plain, static_cast<std::size_t>(digits_begin));
  for (int i = digits_begin; i < digits_end; ++i) {
    out.Char(plain[i]);
    const int after = digits_end - i - 1;
    if (after > 0 && after % 3 == 0) out.Char(spelling.separator);
  }
  out.Units(plain + digits_end, static_cast<std::size_t>(length - digits_end));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_SIZE_NUMBER_H_
