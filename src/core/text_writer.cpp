#include "core/text_writer.h"

#include <langinfo.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qxfmt::detail {
namespace {

// The current C locale's decimal point as UTF-16 (nl_langinfo follows
// setlocale and uselocale; it is a pointer lookup, cheap per call).
int LocaleDecimalPoint(char16_t (&out)[4]) {
  const auto* p = reinterpret_cast<const unsigned char*>(nl_langinfo(RADIXCHAR));
  if (p == nullptr || p[0] == 0 || (p[0] == '.' && p[1] == 0)) {
    out[0] = u'.';
    return 1;
  }
  // Decode UTF-8 code points until the end or until 4 units are used.
  int n = 0;
  while (*p != 0 && n < 3) {
    char32_t cp;
    int extra;
    if (*p < 0x80) {
      cp = *p;
      extra = 0;
    } else if ((*p & 0xE0) == 0xC0) {
      cp = *p & 0x1F;
      extra = 1;
    } else if ((*p & 0xF0) == 0xE0) {
      cp = *p & 0x0F;
      extra = 2;
    } else {
      cp = *p & 0x07;
      extra = 3;
    }
    ++p;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) return n > 0 ? n : (out[0] = u'.', 1);
      cp = (cp << 6) | (*p++ & 0x3F);
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(cp);
    }
  }
  return n;
}

}  // namespace

int WriteDecimalPoint(char16_t* out) {
  char16_t point[4];
  const int n = LocaleDecimalPoint(point);
  for (int i = 0; i < n; ++i) out[i] = point[i];
  return n;
}

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kMaxExactDecimals = 19;  // 10^19 still fits 64 bits

// A finite magnitude below 2^64 rounded to `decimals` (at most 19) decimals:
// its integer part and the decimals as one integer below 10^decimals.
struct FixedParts {
  std::uint64_t integer;
  std::uint64_t fraction;
};

// The magnitude is m * 2^e with m below 2^53. Its integer part and fraction
// bits come from shifts; the fraction times 10^decimals (below 2^117) is one
// 128-bit product whose exact remainder decides the rounding, half to even,
// as std::to_chars and printf round. Returns false outside that range
// (magnitudes of 2^64 and more, infinities, NaN).
bool SplitExactly(double magnitude, int decimals, FixedParts& parts) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased_exponent = static_cast<int>(bits >> 52);  // the sign is clear
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;  // subnormals
  if (biased_exponent != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased_exponent - 1075;
  }
  if (e >= 0) {
    if (e > 11) return false;  // 2^64 or more (or not finite)
    parts = {m << e, 0};
    return true;
  }
  const int shift = -e;
  std::uint64_t integer = 0;
  std::uint64_t fraction_bits = m;
  if (shift < 64) {
    integer = m >> shift;
    fraction_bits = m & ((std::uint64_t{1} << shift) - 1);
  }
  // scaled / 2^shift is the fraction times 10^decimals, exactly.
  const Uint128 scaled = Uint128{fraction_bits} * kPowersOf10[decimals];
  std::uint64_t fraction = 0;
  if (shift < 118) {  // else scaled < 2^117 <= half a unit: rounds to 0
    fraction = static_cast<std::uint64_t>(scaled >> shift);
    const Uint128 rest = scaled & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    const std::uint64_t last_digit = decimals == 0 ? integer : fraction;
    if (rest > half || (rest == half && (last_digit & 1) != 0)) {
      if (++fraction == kPowersOf10[decimals]) {
        fraction = 0;
        ++integer;  // below 2^53 here, so no overflow
      }
    }
  }
  parts = {integer, fraction};
  return true;
}

// The measured common case (|value| below 2^64, up to 19 decimals) without
// std::to_chars: about a third of its cost. Returns -1, having written
// nothing, when the text would need more than `room` units.
int WriteFixedExactly(char16_t* out, std::size_t room, bool negative, const FixedParts& parts,
                      int decimals) {
  char16_t point[4];
  const int point_units = decimals == 0 ? 0 : LocaleDecimalPoint(point);
  const int integer_digits = CountDigits(parts.integer);
  const int length = (negative ? 1 : 0) + integer_digits + point_units + decimals;
  if (static_cast<std::size_t>(length) > room) return -1;
  int n = 0;
  if (negative) out[n++] = u'-';
  n += integer_digits;
  WriteDigitsBackward(out + n, parts.integer);
  if (decimals == 0) return n;
  for (int i = 0; i < point_units; ++i) out[n++] = point[i];
  char16_t* const decimals_end = out + n + decimals;
  char16_t* fill = WriteDigitsBackward(decimals_end, parts.fraction);
  while (fill > out + n) *--fill = u'0';
  return length;
}

}  // namespace

int WriteFixed(char16_t* out, std::size_t room, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  // A NaN's sign means nothing to a reader: every NaN shows as "nan".
  if (std::isnan(value)) value = std::fabs(value);
  FixedParts parts;
  if (decimals <= kMaxExactDecimals && SplitExactly(std::fabs(value), decimals, parts)) {
    return WriteFixedExactly(out, room, std::signbit(value), parts, decimals);
  }
  // std::to_chars in fixed notation with a precision is exact: it rounds
  // the double's exact binary value, ties to even, as glibc's printf does.
  char text[kMaxFixedUnits];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const int length = static_cast<int>(result.ptr - text);
  char16_t point[4];
  const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(length)));
  const int point_units = dot == nullptr ? 0 : LocaleDecimalPoint(point);
  if (static_cast<std::size_t>(length + (point_units > 0 ? point_units - 1 : 0)) > room) return -1;
  int n = 0;
  for (int i = 0; i < length; ++i) {
    if (text + i == dot) {
      for (int j = 0; j < point_units; ++j) out[n++] = point[j];
    } else {
      out[n++] = static_cast<char16_t>(text[i]);
    }
  }
  return n;
}

int WriteFixed(char16_t* out, double value, int decimals) {
  return WriteFixed(out, kMaxFixedUnits, value, decimals);
}

}  // namespace qxfmt::detail
