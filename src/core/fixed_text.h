// Fixed-point texts of doubles, correctly rounded from the double's exact
// value, in either code unit. The common case (a magnitude below 2^64 with
// up to 19 decimals, or up to 32 from about 2^-22 up) is split exactly with
// integer arithmetic and written here, inline in every caller, so that a
// member's call tree stays flat in the shared library; the rest goes
// through std::to_chars, out of line.
#ifndef QXFMT_SRC_CORE_FIXED_TEXT_H_
#define QXFMT_SRC_CORE_FIXED_TEXT_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/decimal_point.h"
#include "core/digits.h"

namespace qxfmt::detail {

// Longest ungrouped fixed-point text of a finite double with 32 decimals: a
// sign, 309 integer digits, a decimal point of up to 4 units and 32
// decimals. Grouped, 102 separators more.
inline constexpr int kMaxFixedDecimals = 32;
inline constexpr int kMaxFixedUnits = 1 + 309 + kMaxPointUnits + kMaxFixedDecimals;

namespace fixed {

__extension__ typedef unsigned __int128 Uint128;

// The decimals of a finite magnitude below 2^64, rounded: up to 19 come
// from one 128-bit product (10^19 still fits 64 bits); 20 to 32 from two,
// the first `high_digits` and then 16 more, exact while the fraction has at
// most 74 bits (its remainder times 10^16 stays below 2^128), that is for
// magnitudes from about 2^-22 up.
inline constexpr int kMaxOneStepDecimals = 19;
inline constexpr int kLowDigits = 16;
inline constexpr int kMaxTwoStepShift = 74;

// The rounded magnitude: its integer part and its decimals as two runs of
// digits, `high` (high_digits digits) then `low` (low_digits digits).
struct Parts {
  std::uint64_t integer;
  std::uint64_t high;
  std::uint64_t low;
  int high_digits;
  int low_digits;
};

// Rounds half to even, as std::to_chars and printf do: `rest` is the part
// below the last digit, in units of 2^-shift.
template <class Bits>
[[gnu::always_inline]] inline bool RoundsUp(Bits rest, int shift, std::uint64_t last_digits) {
  const Bits half = Bits{1} << (shift - 1);
  return rest > half || (rest == half && (last_digits & 1) != 0);
}

// Adds one unit of the last decimal (of the integer part with 0
// decimals), carrying over full runs of nines. The integer part is below
// 2^53 wherever there are decimals, so it cannot overflow.
[[gnu::always_inline]] inline void AddOneLastUnit(Parts& parts) {
  if (parts.low_digits > 0) {
    if (++parts.low < kPowersOf10[parts.low_digits]) return;
    parts.low = 0;
  }
  if (parts.high_digits > 0) {
    if (++parts.high < kPowersOf10[parts.high_digits]) return;
    parts.high = 0;
  }
  ++parts.integer;
}

// The usual magnitudes, 0 and from 2^-11 up to 2^64, with 0 to 19
// decimals (the caller's check), split into `parts`: the integer part and the fraction bits
// come from one shift, the decimals from one 128-bit product whose low bits
// decide the rounding. `magnitude_bits` are the bits of a double without
// its sign. Returns false for the rest.
[[gnu::always_inline]] inline bool SplitShort(std::uint64_t magnitude_bits, int decimals,
                                              Parts& parts) {
  const int biased_exponent = static_cast<int>(magnitude_bits >> 52);
  parts = {0, 0, 0, decimals, 0};
  if (magnitude_bits == 0) return true;
  if (biased_exponent < 1075 - 63 || biased_exponent > 1075 + 11) return false;
  const std::uint64_t m = (magnitude_bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                  << 52;
  if (biased_exponent >= 1075) {
    parts.integer = m << (biased_exponent - 1075);
    return true;
  }
  const int shift = 1075 - biased_exponent;  // 1 to 63
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  parts.integer = m >> shift;
  const Uint128 scaled = Uint128{m & mask} * kPowersOf10[decimals];
  const auto low = static_cast<std::uint64_t>(scaled);
  // scaled >> shift, below 10^decimals: two 64-bit shifts, no 128-bit one.
  parts.high = (static_cast<std::uint64_t>(scaled >> 64) << (64 - shift)) | (low >> shift);
  if (RoundsUp(low & mask, shift, decimals > 0 ? parts.high : parts.integer)) {
    if (decimals == 0) {
      ++parts.integer;
    } else if (++parts.high == kPowersOf10[decimals]) {
      parts.high = 0;
      ++parts.integer;
    }
  }
  return true;
}

// Writes the split magnitude: the sign, the integer digits (grouped unless
// `separator`, a Char or a SeparatorText, is none), the point and the
// decimals. Returns -1, having written nothing, when the text would need
// more than `room` units.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline int WriteParts(Char* out, std::size_t room, bool negative,
                                             const Parts& parts, int decimals, const Point& point,
                                             const Separator& separator) {
  const int point_units = decimals == 0 ? 0 : point.size;
  const int digits = CountDigits(parts.integer);
  const int separator_units = SeparatorUnits(separator);
  const int integer_units =
      (negative ? 1 : 0) + (separator_units != 0 ? GroupedLength(digits, separator_units) : digits);
  const int length = integer_units + point_units + decimals;
  if (static_cast<std::size_t>(length) > room) return -1;
  if (negative) *out = Char('-');
  Char* p = out + integer_units;
  if (separator_units != 0) {
    WriteGroupedDigitsBackward(p, parts.integer, separator);
  } else {
    WriteDigitsBackward(p, parts.integer);
  }
  if (decimals == 0) return length;
  p = point.CopyTo(p);
  // The leading run as few digits as it has, zero-filled: measured faster
  // than an exact count for the usual 1 to 4 decimals.
  Char* const high_end = p + parts.high_digits;
  Char* fill = WriteDigitsBackward(high_end, parts.high);
  while (fill > p) *--fill = Char('0');
  if (parts.low_digits > 0)
    WriteDigitsExactly(high_end + parts.low_digits, parts.low, parts.low_digits);
  return length;
}

// Every other double (0 < magnitude below 2^-11, 2^64 and more, more
// than 19 decimals, infinities, NaN), with the same contract as WriteFixed.
// Rare: out of line.
template <class Char, class Separator>
int WriteRest(Char* out, std::size_t room, double value, int decimals,
              const DecimalPoint<Char>& point, Separator separator);

extern template int WriteRest(char*, std::size_t, double, int, const DecimalPoint<char>&, char);
extern template int WriteRest(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&,
                              char16_t);
extern template int WriteRest(char*, std::size_t, double, int, const DecimalPoint<char>&,
                              SeparatorText<char>);
extern template int WriteRest(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&,
                              SeparatorText<char16_t>);

}  // namespace fixed

namespace fixed {

inline std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline double DoubleOf(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// WriteFixed of the double whose bits are `bits`.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline int WriteBits(Char* out, std::size_t room, std::uint64_t bits,
                                            int decimals, const Point& point,
                                            const Separator& separator) {
  Parts parts;
  if (static_cast<unsigned>(decimals) <= kMaxOneStepDecimals &&
      SplitShort(bits & ~(std::uint64_t{1} << 63), decimals, parts)) {
    return WriteParts(out, room, (bits >> 63) != 0, parts, decimals, point, separator);
  }
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  if constexpr (requires { point.Whole(); }) {
    return WriteRest(out, room, DoubleOf(bits), decimals, point.Whole(), separator);
  } else {
    return WriteRest(out, room, DoubleOf(bits), decimals, point, separator);
  }
}

}  // namespace fixed

// Writes `value` in fixed notation with `decimals` (clamped to 0..32)
// decimals, correctly rounded from its exact value, with `point` (a
// DecimalPoint or a UnitPoint) as the decimal point and, unless
// `separator` (a Char or a SeparatorText) is none, the integer digits
// grouped by threes with it; "inf",
// "-inf" and "nan" (any NaN) for the others. Writes at most `room` units
// and no terminator. Returns the length, or -1, having written nothing
// past `room`, when the text needs more.
template <class Char, class Point, class Separator = Char>
[[gnu::always_inline]] inline int WriteFixed(Char* out, std::size_t room, double value,
                                             int decimals, const Point& point,
                                             const Separator& separator = Separator{}) {
  return fixed::WriteBits(out, room, fixed::BitsOf(value), decimals, point, separator);
}

// WriteFixedInLocale for a locale whose point is not one ASCII unit, as
// nl_langinfo gave it in `text`, or, grouped, whose separator is more than
// one unit. Rare: out of line.
template <class Char>
int WriteFixedWithLocaleText(Char* out, std::size_t room, double value, int decimals, bool grouped,
                             const char* text);

extern template int WriteFixedWithLocaleText(char*, std::size_t, double, int, bool, const char*);
extern template int WriteFixedWithLocaleText(char16_t*, std::size_t, double, int, bool,
                                             const char*);

// The same in the C locale's style: its decimal point, read at this call,
// and, when `grouped`, the separator that goes with it (SeparatorOf). The value's bits are taken
// before the locale is read and wait in a register across the call: the
// double kept in memory instead put a store and a load on the chain of
// every digit.
template <class Char>
[[gnu::always_inline]] inline int WriteFixedInLocale(Char* out, std::size_t room, double value,
                                                     int decimals, bool grouped) {
  std::uint64_t bits = fixed::BitsOf(value);
  // Left alone, the compiler moves the double to memory and takes its bits
  // after the call; the empty asm pins them in a register before it.
  asm("" : "+r"(bits));
  const char* const text = nl_langinfo(RADIXCHAR);
  if (!IsUnitPoint(text)) {
    return WriteFixedWithLocaleText(out, room, fixed::DoubleOf(bits), decimals, grouped, text);
  }
  const UnitPoint<Char> point{static_cast<Char>(text[0])};
  Char separator = 0;
  if (grouped) {
    separator = text[0] == '.' ? Char(',') : LocaleUnitSeparator<Char>(text);
    if (separator == 0) {
      return WriteFixedWithLocaleText(out, room, fixed::DoubleOf(bits), decimals, grouped, text);
    }
  }
  return fixed::WriteBits(out, room, bits, decimals, point, separator);
}

// The same with the C locale's decimal point, ungrouped.
template <class Char>
int WriteFixed(Char* out, std::size_t room, double value, int decimals) {
  return WriteFixedInLocale(out, room, value, decimals, false);
}
// The same into `out` of kMaxFixedUnits units; never fails.
template <class Char>
int WriteFixed(Char* out, double value, int decimals) {
  return WriteFixed(out, kMaxFixedUnits, value, decimals);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_FIXED_TEXT_H_
