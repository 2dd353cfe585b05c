// The decimal point of a locale whose point is not one ASCII character.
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

}  // namespace qxfmt::detail
