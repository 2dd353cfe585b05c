// Fixed-point texts of floats with 0 to 4 decimals, the float percentages'
// usual texts, correctly rounded from the float's exact value in 64-bit
// arithmetic: a float's 24-bit significand times 10^4 stays below 2^38, so
// the split needs no 128-bit product, and the decimals are one or two
// fixed pieces. Every other float takes the double route (fixed_text.h),
// which gives the same text for the same value.
#ifndef QXFMT_SRC_CORE_FLOAT_FIXED_TEXT_H_
#define QXFMT_SRC_CORE_FLOAT_FIXED_TEXT_H_

#include <langinfo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/decimal_point.h"
#include "core/digits.h"
#include "core/fixed_text.h"

namespace qxfmt::detail {

// Most decimals of the float short path.
inline constexpr int kMaxFloatShortDecimals = 4;

namespace fixed {

// A float's magnitude rounded to `decimals` (0 to 4): its integer part and
// its decimals as one integer below 10^decimals.
struct FloatParts {
  std::uint32_t integer;
  std::uint32_t fraction;
};

// Splits the float whose bits without the sign are `magnitude_bits`, 0 or
// from 2^-40 up to 2^32 (shifts of the significand from 8 left to 63
// right); false for the rest (tiny and subnormal values, larger ones,
// infinities, NaN).
[[gnu::always_inline]] inline bool SplitFloatShort(std::uint32_t magnitude_bits, int decimals,
                                                   FloatParts& parts) {
  parts = {0, 0};
  if (magnitude_bits == 0) return true;
  const int shift = 150 - static_cast<int>(magnitude_bits >> 23);  // value = m * 2^-shift
  if (shift < -8 || shift > 63) return false;
  const std::uint64_t m = (magnitude_bits & 0x7FFFFFu) | 0x800000u;
  if (shift <= 0) {
    parts.integer = static_cast<std::uint32_t>(m << -shift);
    return true;
  }
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  parts.integer = static_cast<std::uint32_t>(m >> shift);
  const std::uint64_t scaled = (m & mask) * kPowersOf10[decimals];  // below 2^38
  parts.fraction = static_cast<std::uint32_t>(scaled >> shift);
  if (RoundsUp(scaled & mask, shift, decimals > 0 ? parts.fraction : parts.integer)) {
    // The integer part is below 2^24 wherever there is a fraction: no overflow.
    if (decimals == 0) {
      ++parts.integer;
    } else if (++parts.fraction == kPowersOf10[decimals]) {
      parts.fraction = 0;
      ++parts.integer;
    }
  }
  return true;
}

// Writes the split float as WriteParts writes a split double. Returns -1,
// having written nothing, when the text needs more than `room` units.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline int WriteFloatParts(Char* out, std::size_t room, bool negative,
                                                  FloatParts parts, int decimals,
                                                  const Point& point, const Separator& separator) {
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
  const std::uint32_t f = parts.fraction;
  switch (decimals) {
    case 1:
      p[0] = static_cast<Char>('0' + f);
      break;
    case 2:
      WritePair(p, f);
      break;
    case 3:
      p[0] = static_cast<Char>('0' + f / 100);
      WritePair(p + 1, f % 100);
      break;
    default:
      WritePair(p, f / 100);
      WritePair(p + 2, f % 100);
      break;
  }
  return length;
}

inline std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace fixed

// WriteFixed of a float: the same text as WriteFixed of the double of the
// same value, with the short path for 0 to 4 decimals.
template <class Char, class Point, class Separator = Char>
[[gnu::always_inline]] inline int WriteFloatFixed(Char* out, std::size_t room, float value,
                                                  int decimals, const Point& point,
                                                  const Separator& separator = Separator{}) {
  const std::uint32_t bits = fixed::BitsOf(value);
  fixed::FloatParts parts;
  if (static_cast<unsigned>(decimals) <= kMaxFloatShortDecimals &&
      fixed::SplitFloatShort(bits & 0x7FFFFFFFu, decimals, parts)) {
    return fixed::WriteFloatParts(out, room, (bits >> 31) != 0, parts, decimals, point, separator);
  }
  return WriteFixed(out, room, static_cast<double>(value), decimals, point, separator);
}

// The same in the C locale's style, as WriteFixedInLocale.
template <class Char>
[[gnu::always_inline]] inline int WriteFloatFixedInLocale(Char* out, std::size_t room, float value,
                                                          int decimals, bool grouped) {
  if (static_cast<unsigned>(decimals) > kMaxFloatShortDecimals) {
    return WriteFixedInLocale(out, room, static_cast<double>(value), decimals, grouped);
  }
  const char* const text = nl_langinfo(RADIXCHAR);
  if (IsUnitPoint(text)) {
    const UnitPoint<Char> point{static_cast<Char>(text[0])};
    Char separator = 0;
    if (grouped) separator = text[0] == '.' ? Char(',') : LocaleUnitSeparator<Char>(text);
    if (!grouped || separator != 0) {
      return WriteFloatFixed(out, room, value, decimals, point, separator);
    }
  }
  return WriteFixedWithLocaleText(out, room, static_cast<double>(value), decimals, grouped, text);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_FLOAT_FIXED_TEXT_H_
