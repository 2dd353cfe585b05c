// The decimal point of a locale whose point is not one ASCII character, and
// the grouping separator that goes with a locale's point.
#include "core/decimal_point.h"

#include <cstdint>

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

// Appends one code point in the code unit if it fits in `units`, of which
// `size` of kMaxPointUnits are taken.
bool AppendCodePoint(char* units, int& size, const unsigned char* bytes, int length, char32_t) {
  if (size + length > kMaxPointUnits) return false;
  for (int i = 0; i < length; ++i) units[size++] = static_cast<char>(bytes[i]);
  return true;
}

bool AppendCodePoint(char16_t* units, int& size, const unsigned char*, int, char32_t cp) {
  const int length = cp >= 0x10000 ? 2 : 1;
  if (size + length > kMaxPointUnits) return false;
  if (length == 2) {
    cp -= 0x10000;
    units[size++] = static_cast<char16_t>(0xD800 + (cp >> 10));
    units[size++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    units[size++] = static_cast<char16_t>(cp);
  }
  return true;
}

// Decodes the UTF-8 `text` into `units` (room for kMaxPointUnits), whole
// code points while they are well formed and fit; returns the units
// written. `whole` tells whether the text ended there.
template <class Char>
int DecodeText(const char* text, Char* units, bool& whole) {
  int size = 0;
  whole = text != nullptr;
  if (text == nullptr) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    char32_t cp;
    const int length = DecodeUtf8(p, cp);
    if (length == 0 || !AppendCodePoint(units, size, p, length, cp)) {
      whole = false;
      break;
    }
    p += length;
  }
  return size;
}

}  // namespace

static_assert(kMaxSeparatorUnits == kMaxPointUnits, "one decoder fills both");

template <class Char>
DecimalPoint<Char> DecodeDecimalPoint(const char* text) {
  DecimalPoint<Char> point{{}, 0};
  bool whole;
  point.size = DecodeText(text, point.units, whole);
  if (point.size == 0) return kDotPoint<Char>;
  return point;
}

template <class Char>
SeparatorText<Char> SeparatorOf(const DecimalPoint<Char>& point, const char* thousands) {
  const bool one_unit = point.size == 1;
  if (one_unit && point.units[0] == Char('.')) return {{Char(',')}, 1};
  SeparatorText<Char> separator{{}, 0};
  bool whole;
  separator.size = DecodeText(thousands, separator.units, whole);
  bool same = separator.size == point.size;
  for (int i = 0; same && i < point.size; ++i) same = separator.units[i] == point.units[i];
  if (whole && separator.size > 0 && !same) return separator;
  return {{one_unit && point.units[0] == Char(',') ? Char('.') : Char(',')}, 1};
}

template <class Char>
Char LocaleUnitSeparator(const char* point_text) {
  const char* const thousands = nl_langinfo(THOUSEP);
  // An ASCII point other than "." with an ASCII separator of its own
  // (de_DE), as SeparatorOf would find it, without decoding either.
  if (IsUnitPoint(point_text) && point_text[0] != '.' && IsUnitPoint(thousands) &&
      thousands[0] != point_text[0]) {
    return static_cast<Char>(thousands[0]);
  }
  const SeparatorText<Char> separator = SeparatorOf(DecimalPointOf<Char>(point_text), thousands);
  return separator.size == 1 ? separator.units[0] : Char(0);
}

template DecimalPoint<char> DecodeDecimalPoint(const char*);
template DecimalPoint<char16_t> DecodeDecimalPoint(const char*);
template SeparatorText<char> SeparatorOf(const DecimalPoint<char>&, const char*);
template SeparatorText<char16_t> SeparatorOf(const DecimalPoint<char16_t>&, const char*);
template char LocaleUnitSeparator(const char*);
template char16_t LocaleUnitSeparator(const char*);

}  // namespace qxfmt::detail
