// The fixed-point texts outside the short path: tiny magnitudes, 2^64 and
// more, more than 19 decimals, infinities, NaN.
#include "core/fixed_text.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace qxfmt::detail::fixed {
namespace {

// The magnitude is m * 2^e with m below 2^53. Its integer part and fraction
// bits come from shifts; the fraction times a power of ten is an exact
// 128-bit product whose remainder decides the rounding. Returns false
// outside the exact range (magnitudes of 2^64 and more, infinities, NaN;
// with more than 19 decimals, magnitudes below about 2^-22).
bool SplitExactly(double magnitude, int decimals, Parts& parts) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased_exponent = static_cast<int>(bits >> 52);  // the sign is clear
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;  // subnormals
  if (biased_exponent != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased_exponent - 1075;
  }
  const bool two_steps = decimals > kMaxOneStepDecimals;
  parts = {0, 0, 0, two_steps ? decimals - kLowDigits : decimals, two_steps ? kLowDigits : 0};
  if (e >= 0) {
    if (e > 11) return false;  // 2^64 or more (or not finite)
    parts.integer = m << e;
    return true;
  }
  const int shift = -e;
  if (two_steps && shift > kMaxTwoStepShift) return false;
  std::uint64_t fraction_bits = m;
  if (shift < 64) {
    parts.integer = m >> shift;
    fraction_bits = m & ((std::uint64_t{1} << shift) - 1);
  }
  if (shift >= 118) return true;  // below 2^-65: every decimal up to 19 rounds to 0
  const Uint128 mask = (Uint128{1} << shift) - 1;
  // scaled / 2^shift is the fraction times 10^high_digits, exactly.
  const Uint128 scaled = Uint128{fraction_bits} * kPowersOf10[parts.high_digits];
  parts.high = static_cast<std::uint64_t>(scaled >> shift);
  Uint128 rest = scaled & mask;
  if (two_steps) {
    const Uint128 scaled_low = rest * kPowersOf10[kLowDigits];
    parts.low = static_cast<std::uint64_t>(scaled_low >> shift);
    rest = scaled_low & mask;
  }
  const std::uint64_t last_digits =
      two_steps ? parts.low : (parts.high_digits > 0 ? parts.high : parts.integer);
  if (RoundsUp(rest, shift, last_digits)) AddOneLastUnit(parts);
  return true;
}

// The rest through std::to_chars, whose fixed notation with a precision is
// exact: it rounds the double's exact binary value, ties to even, as glibc's
// printf does. Its text is copied in runs (sign, integer digits in groups of
// three, point, decimals), with no test per unit.
template <class Char, class Separator>
int WriteThroughToChars(Char* out, std::size_t room, double value, int decimals,
                        const DecimalPoint<Char>& point, const Separator& separator) {
  // A NaN's sign means nothing to a reader: every NaN shows as "nan".
  if (std::isnan(value)) value = std::fabs(value);
  char text[kMaxFixedUnits];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const char* const end = result.ptr;
  const char* from = text;
  const bool negative = *from == '-';
  if (negative) ++from;
  const char* digits_end = from;
  while (digits_end < end && *digits_end >= '0' && *digits_end <= '9') ++digits_end;
  const int digits = static_cast<int>(digits_end - from);
  const int separator_units = SeparatorUnits(separator);
  const int separators = separator_units != 0 && digits > 0 ? (digits - 1) / 3 : 0;
  const bool has_point = digits_end < end && *digits_end == '.';
  const int tail = static_cast<int>(end - digits_end) - (has_point ? 1 : 0);
  const int length = (negative ? 1 : 0) + digits + separators * separator_units +
                     (has_point ? point.size : 0) + tail;
  if (static_cast<std::size_t>(length) > room) return -1;
  Char* to = out;
  if (negative) *to++ = Char('-');
  for (int lead = digits - 3 * separators; lead > 0; --lead) *to++ = static_cast<Char>(*from++);
  for (int group = 0; group < separators; ++group, to += 3, from += 3) {
    if constexpr (std::is_same_v<Separator, Char>) {
      *to++ = separator;
    } else {
      to = separator.CopyTo(to);
    }
    to[0] = static_cast<Char>(from[0]);
    to[1] = static_cast<Char>(from[1]);
    to[2] = static_cast<Char>(from[2]);
  }
  if (has_point) {
    to = point.CopyTo(to);
    ++from;
  }
  for (int i = 0; i < tail; ++i) *to++ = static_cast<Char>(*from++);
  return length;
}

}  // namespace

template <class Char, class Separator>
int WriteRest(Char* out, std::size_t room, double value, int decimals,
              const DecimalPoint<Char>& point, Separator separator) {
  Parts parts;
  if (SplitExactly(std::fabs(value), decimals, parts)) {
    return WriteParts(out, room, std::signbit(value), parts, decimals, point, separator);
  }
  return WriteThroughToChars(out, room, value, decimals, point, separator);
}

template int WriteRest(char*, std::size_t, double, int, const DecimalPoint<char>&, char);
template int WriteRest(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&,
                       char16_t);
template int WriteRest(char*, std::size_t, double, int, const DecimalPoint<char>&,
                       SeparatorText<char>);
template int WriteRest(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&,
                       SeparatorText<char16_t>);

}  // namespace qxfmt::detail::fixed

namespace qxfmt::detail {

template <class Char>
int WriteFixedWithLocaleText(Char* out, std::size_t room, double value, int decimals, bool grouped,
                             const char* text) {
  const DecimalPoint<Char> point = DecimalPointOf<Char>(text);
  if (!grouped) return WriteFixed(out, room, value, decimals, point);
  const SeparatorText<Char> separator = LocaleSeparatorFor(point);
  if (separator.size == 1) return WriteFixed(out, room, value, decimals, point, separator.units[0]);
  return WriteFixed(out, room, value, decimals, point, separator);
}

template int WriteFixedWithLocaleText(char*, std::size_t, double, int, bool, const char*);
template int WriteFixedWithLocaleText(char16_t*, std::size_t, double, int, bool, const char*);

}  // namespace qxfmt::detail
