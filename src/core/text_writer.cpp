#include "core/text_writer.h"

#include <langinfo.h>

#include <charconv>
#include <cmath>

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

int WriteFixed(char16_t* out, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxFixedDecimals) decimals = kMaxFixedDecimals;
  // A NaN's sign means nothing to a reader: every NaN shows as "nan".
  if (std::isnan(value)) value = std::fabs(value);
  // std::to_chars in fixed notation with a precision is exact: it rounds
  // the double's exact binary value, ties to even, as glibc's printf does.
  char text[kMaxFixedUnits];
  const auto result = std::to_chars(text, text + sizeof text, value,
                                    std::chars_format::fixed, decimals);
  const int length = static_cast<int>(result.ptr - text);
  char16_t point[4];
  int point_units = 0;
  int n = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '.') {
      if (point_units == 0) point_units = LocaleDecimalPoint(point);
      for (int j = 0; j < point_units; ++j) out[n++] = point[j];
    } else {
      out[n++] = static_cast<char16_t>(text[i]);
    }
  }
  return n;
}

}  // namespace qxfmt::detail
