#include "core/text_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qxfmt::detail {
namespace {

// Decodes one UTF-8 code point at `p`; returns its length in bytes (1 to
// 4), or 0 for a malformed sequence.
int DecodeUtf8(const unsigned char* p, char32_t& cp) {
  int extra;
  if (*p < 0x80) {
    cp = *p;
    extra = 0;
  } else if ((*p & 0xE0) == 0xC0) {
    cp = *p & 0x1Fu;
    extra = 1;
  } else if ((*p & 0xF0) == 0xE0) {
    cp = *p & 0x0Fu;
    extra = 2;
  } else if ((*p & 0xF8) == 0xF0) {
    cp = *p & 0x07u;
    extra = 3;
  } else {
    return 0;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  return extra + 1;
}

// Appends one code point in the code unit if it fits in the point's units.
bool AppendCodePoint(DecimalPoint<char>& point, const unsigned char* bytes, int length, char32_t) {
  if (point.size + length > kMaxPointUnits) return false;
  for (int i = 0; i < length; ++i) point.units[point.size++] = static_cast<char>(bytes[i]);
  return true;
}

bool AppendCodePoint(DecimalPoint<char16_t>& point, const unsigned char*, int, char32_t cp) {
  const int length = cp >= 0x10000 ? 2 : 1;
  if (point.size + length > kMaxPointUnits) return false;
  if (length == 2) {
    cp -= 0x10000;
    point.units[point.size++] = static_cast<char16_t>(0xD800 + (cp >> 10));
    point.units[point.size++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    point.units[point.size++] = static_cast<char16_t>(cp);
  }
  return true;
}

}  // namespace

template <class Char>
DecimalPoint<Char> DecodeDecimalPoint(const char* text) {
  DecimalPoint<Char> point{{}, 0};
  if (text != nullptr) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
      char32_t cp;
      const int length = DecodeUtf8(p, cp);
      if (length == 0 || !AppendCodePoint(point, p, length, cp)) break;
      p += length;
    }
  }
  if (point.size == 0) return kDotPoint<Char>;
  return point;
}

template DecimalPoint<char> DecodeDecimalPoint(const char*);
template DecimalPoint<char16_t> DecodeDecimalPoint(const char*);

namespace {

__extension__ typedef unsigned __int128 Uint128;

// The decimals of a finite magnitude below 2^64, rounded: up to 19 come
// from one 128-bit product (10^19 still fits 64 bits); 20 to 32 from two,
// the first `high_digits` and then 16 more, exact while the fraction has at
// most 74 bits (its remainder times 10^16 stays below 2^128), that is for
// magnitudes from about 2^-22 up.
constexpr int kMaxOneStepDecimals = 19;
constexpr int kLowDigits = 16;
constexpr int kMaxTwoStepShift = 74;

// The rounded magnitude: its integer part and its decimals as two runs of
// digits, `high` (high_digits digits) then `low` (low_digits digits).
struct FixedParts {
  std::uint64_t integer;
  std::uint64_t high;
  std::uint64_t low;
  int high_digits;
  int low_digits;
};

// Rounds half to even, as std::to_chars and printf do: `rest` is the part
// below the last digit, in units of 2^-shift.
template <class Bits>
bool RoundsUp(Bits rest, int shift, std::uint64_t last_digits) {
  const Bits half = Bits{1} << (shift - 1);
  return rest > half || (rest == half && (last_digits & 1) != 0);
}

// Adds one unit of the last decimal (of the integer part with 0
// decimals), carrying over full runs of nines. The integer part is below
// 2^53 wherever there are decimals, so it cannot overflow.
[[gnu::always_inline]] inline void AddOneLastUnit(FixedParts& parts) {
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

// The magnitude is m * 2^e with m below 2^53. Its integer part and fraction
// bits come from shifts; the fraction times a power of ten is an exact
// 128-bit product whose remainder decides the rounding. Returns false
// outside the exact range (magnitudes of 2^64 and more, infinities, NaN;
// with more than 19 decimals, magnitudes below about 2^-22).
// Always inline: it has one caller, and out of line (as LTO chose) its
// parts went through memory.
[[gnu::always_inline]] inline bool SplitExactly(double magnitude, int decimals, FixedParts& parts) {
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
  // The usual case in 64 bits: 10^d is below 2^(4d), so with shift + 4d up
  // to 64 the fraction times 10^d fits.
  if (!two_steps && shift < 64 && shift + 4 * decimals <= 64) {
    const std::uint64_t scaled = fraction_bits * kPowersOf10[decimals];
    parts.high = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    if (RoundsUp(rest, shift, decimals > 0 ? parts.high : parts.integer)) AddOneLastUnit(parts);
    return true;
  }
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

// Writes the sign and the integer digits, grouped unless `separator` is 0,
// into `units` units at `out`; returns the first unit after them.
template <class Char>
Char* WriteIntegerPart(Char* out, int units, bool negative, std::uint64_t integer, Char separator) {
  if (negative) *out = Char('-');
  Char* const end = out + units;
  if (separator != 0) {
    WriteGroupedDigitsBackward(end, integer, separator);
  } else {
    WriteDigitsBackward(end, integer);
  }
  return end;
}

// The measured common case (|value| below 2^64, most of all with few
// decimals) without std::to_chars: about a third of its cost. Returns -1,
// having written nothing, when the text would need more than `room` units.
template <class Char>
[[gnu::always_inline]] inline int WriteFixedExactly(Char* out, std::size_t room, bool negative,
                                                    const FixedParts& parts, int decimals,
                                                    const DecimalPoint<Char>& point,
                                                    Char separator) {
  const int point_units = decimals == 0 ? 0 : point.size;
  const int digits = CountDigits(parts.integer);
  const int integer_units = (negative ? 1 : 0) + (separator != 0 ? GroupedLength(digits) : digits);
  const int length = integer_units + point_units + decimals;
  if (static_cast<std::size_t>(length) > room) return -1;
  Char* p = WriteIntegerPart(out, integer_units, negative, parts.integer, separator);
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

// The rest through std::to_chars, whose fixed notation with a precision is
// exact: it rounds the double's exact binary value, ties to even, as glibc's
// printf does. Its text is copied in runs (sign, integer digits in groups of
// three, point, decimals), with no test per unit.
template <class Char>
int WriteFixedThroughToChars(Char* out, std::size_t room, double value, int decimals,
                             const DecimalPoint<Char>& point, Char separator) {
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
  const int separators = separator != 0 && digits > 0 ? (digits - 1) / 3 : 0;
  const bool has_point = digits_end < end && *digits_end == '.';
  const int tail = static_cast<int>(end - digits_end) - (has_point ? 1 : 0);
  const int length = (negative ? 1 : 0) + digits + separators + (has_point ? point.size : 0) + tail;
  if (static_cast<std::size_t>(length) > room) return -1;
  Char* to = out;
  if (negative) *to++ = Char('-');
  for (int lead = digits - 3 * separators; lead > 0; --lead) *to++ = static_cast<Char>(*from++);
  for (int group = 0; group < separators; ++group, to += 4, from += 3) {
    to[0] = separator;
    to[1] = static_cast<Char>(from[0]);
    to[2] = static_cast<Char>(from[1]);
    to[3] = static_cast<Char>(from[2]);
  }
  if (has_point) {
    to = point.CopyTo(to);
    ++from;
  }
  for (int i = 0; i < tail; ++i) *to++ = static_cast<Char>(*from++);
  return length;
}

}  // namespace

template <class Char>
int WriteFixed(Char* out, std::size_t room, double value, int decimals,
               const DecimalPoint<Char>& point, Char separator) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  // A NaN's sign means nothing to a reader: every NaN shows as "nan".
  if (std::isnan(value)) value = std::fabs(value);
  FixedParts parts;
  if (SplitExactly(std::fabs(value), decimals, parts)) {
    return WriteFixedExactly(out, room, std::signbit(value), parts, decimals, point, separator);
  }
  return WriteFixedThroughToChars(out, room, value, decimals, point, separator);
}

template <class Char>
int WriteFixedInLocale(Char* out, std::size_t room, double value, int decimals, bool grouped) {
  // The C locale's "." as a constant: measured a nanosecond faster than a
  // point built per call.
  const char* text = nl_langinfo(RADIXCHAR);
  if (text != nullptr && text[0] == '.' && text[1] == 0) {
    return WriteFixed(out, room, value, decimals, kDotPoint<Char>, grouped ? Char(',') : Char(0));
  }
  const DecimalPoint<Char> point = DecimalPointOf<Char>(text);
  return WriteFixed(out, room, value, decimals, point, grouped ? SeparatorFor(point) : Char(0));
}

template int WriteFixed(char*, std::size_t, double, int, const DecimalPoint<char>&, char);
template int WriteFixed(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&,
                        char16_t);

template int WriteFixedInLocale(char*, std::size_t, double, int, bool);
template int WriteFixedInLocale(char16_t*, std::size_t, double, int, bool);

}  // namespace qxfmt::detail
