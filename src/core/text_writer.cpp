#include "core/text_writer.h"

#include <langinfo.h>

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

// nl_langinfo is a pointer lookup, cheap per call. A malformed point falls
// back to the code points before it, or to ".".
template <class Char>
DecimalPoint<Char> LocaleDecimalPoint() {
  const auto* p = reinterpret_cast<const unsigned char*>(nl_langinfo(RADIXCHAR));
  DecimalPoint<Char> point{{}, 0};
  if (p != nullptr && !(p[0] == '.' && p[1] == 0)) {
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

template DecimalPoint<char> LocaleDecimalPoint();
template DecimalPoint<char16_t> LocaleDecimalPoint();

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
template <class Char>
int WriteFixedExactly(Char* out, std::size_t room, bool negative, const FixedParts& parts,
                      int decimals, const DecimalPoint<Char>& point) {
  const int point_units = decimals == 0 ? 0 : point.size;
  const int integer_digits = CountDigits(parts.integer);
  const int length = (negative ? 1 : 0) + integer_digits + point_units + decimals;
  if (static_cast<std::size_t>(length) > room) return -1;
  int n = 0;
  if (negative) out[n++] = Char('-');
  n += integer_digits;
  WriteDigitsBackward(out + n, parts.integer);
  if (decimals == 0) return n;
  for (int i = 0; i < point_units; ++i) out[n++] = point.units[i];
  Char* const decimals_end = out + n + decimals;
  Char* fill = WriteDigitsBackward(decimals_end, parts.fraction);
  while (fill > out + n) *--fill = Char('0');
  return length;
}

}  // namespace

template <class Char>
int WriteFixed(Char* out, std::size_t room, double value, int decimals,
               const DecimalPoint<Char>& point) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  // A NaN's sign means nothing to a reader: every NaN shows as "nan".
  if (std::isnan(value)) value = std::fabs(value);
  FixedParts parts;
  if (decimals <= kMaxExactDecimals && SplitExactly(std::fabs(value), decimals, parts)) {
    return WriteFixedExactly(out, room, std::signbit(value), parts, decimals, point);
  }
  // std::to_chars in fixed notation with a precision is exact: it rounds
  // the double's exact binary value, ties to even, as glibc's printf does.
  char text[kMaxFixedUnits];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  const int length = static_cast<int>(result.ptr - text);
  const char* dot =
      static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(length)));
  const int point_units = dot == nullptr ? 0 : point.size;
  if (static_cast<std::size_t>(length + (point_units > 0 ? point_units - 1 : 0)) > room) return -1;
  int n = 0;
  for (int i = 0; i < length; ++i) {
    if (text + i == dot) {
      for (int j = 0; j < point_units; ++j) out[n++] = point.units[j];
    } else {
      out[n++] = static_cast<Char>(text[i]);
    }
  }
  return n;
}

template int WriteFixed(char*, std::size_t, double, int, const DecimalPoint<char>&);
template int WriteFixed(char16_t*, std::size_t, double, int, const DecimalPoint<char16_t>&);

}  // namespace qxfmt::detail
