// The decimal point of a fixed-point text: "." or the C locale's, as the
// calling thread sees it, in either code unit.
#ifndef QXFMT_SRC_CORE_DECIMAL_POINT_H_
#define QXFMT_SRC_CORE_DECIMAL_POINT_H_

#include <langinfo.h>

namespace qxfmt::detail {

inline constexpr int kMaxPointUnits = 4;

// A decimal point text of 1 to 4 code units.
template <class Char>
struct DecimalPoint {
  Char units[kMaxPointUnits];
  int size;

  // Writes the point at `out`; returns the unit after it. Unit by unit: a
  // loop here became a memcpy call, a tenth of a short number's cost.
  Char* CopyTo(Char* out) const {
    out[0] = units[0];
    if (size > 1) {
      out[1] = units[1];
      if (size > 2) {
        out[2] = units[2];
        if (size > 3) out[3] = units[3];
      }
    }
    return out + size;
  }
};

// A decimal point of one code unit, the point of nearly every locale. Held
// in a register: a DecimalPoint built per call went through memory, and
// reading its units back stalled on the stores.
template <class Char>
struct UnitPoint {
  static constexpr int size = 1;
  Char unit;

  Char* CopyTo(Char* out) const {
    *out = unit;
    return out + 1;
  }
  DecimalPoint<Char> Whole() const { return {{unit}, 1}; }
};

// ".", the point of every text that does not follow the C locale.
template <class Char>
inline constexpr DecimalPoint<Char> kDotPoint{{Char('.')}, 1};

// The point of a locale whose decimal point is not one ASCII character,
// decoded from its UTF-8 `text`: whole code points while they fit 4 units,
// "." when none does.
template <class Char>
DecimalPoint<Char> DecodeDecimalPoint(const char* text);

extern template DecimalPoint<char> DecodeDecimalPoint(const char*);
extern template DecimalPoint<char16_t> DecodeDecimalPoint(const char*);

// The locale text `text` (as nl_langinfo gives it) when it is one ASCII
// unit, the usual case: ".", ",", ...
// The test is on the byte's value, so a non-ASCII byte is refused whether
// char is signed or not.
inline bool IsUnitPoint(const char* text) {
  return text != nullptr && static_cast<unsigned char>(text[0]) - 1u < 0x7Fu && text[1] == 0;
}

// The decimal point that the locale text `text` (UTF-8, as nl_langinfo
// gives it) stands for. One object filled field by field and returned as
// it is: a copy of it read back as one 8-byte word what was stored in
// pieces, which stalled each call for about 3 ns.
template <class Char>
inline DecimalPoint<Char> DecimalPointOf(const char* text) {
  DecimalPoint<Char> point;
  if (IsUnitPoint(text)) {
    point.units[0] = static_cast<Char>(text[0]);
    point.size = 1;
  } else {
    point = DecodeDecimalPoint<Char>(text);
  }
  return point;
}

// The current C locale's decimal point. nl_langinfo follows setlocale and
// uselocale and is a few loads, so it is read at every call: a cached
// point could outlive the locale it came from. "." unless the host process
// set another locale. In char it is UTF-8, in char16_t UTF-16.
template <class Char>
inline DecimalPoint<Char> LocaleDecimalPoint() {
  return DecimalPointOf<Char>(nl_langinfo(RADIXCHAR));
}

// Most units of a grouping separator: one code point in UTF-8, or up to
// two in UTF-16.
inline constexpr int kMaxSeparatorUnits = 4;

// A grouping separator as a text of 1 to 4 code units, or of none when
// digits are not grouped. The separator of nearly every text is one unit,
// passed as a plain Char instead (0: not grouped); this form carries the
// rest, such as U+202F (French) in UTF-8.
template <class Char>
struct SeparatorText {
  Char units[kMaxSeparatorUnits];
  int size;

  Char* CopyTo(Char* out) const {
    for (int i = 0; i < size; ++i) out[i] = units[i];
    return out + size;
  }
};

// Units of a separator: a one-unit Char is 1, or 0 for none.
template <class Char>
constexpr int SeparatorUnits(Char separator) {
  return separator != 0 ? 1 : 0;
}
template <class Char>
constexpr int SeparatorUnits(const SeparatorText<Char>& separator) {
  return separator.size;
}

// The grouping separator that goes with `point` in a locale whose
// thousands separator (nl_langinfo's THOUSEP, UTF-8) is `thousands`:
// - "," when the point is ".", whatever the locale says (C, en_US);
// - else the locale's own separator when it is non-empty, is valid UTF-8 of
//   at most kMaxSeparatorUnits units and differs from the point (de_DE ".",
//   fr_FR U+202F, ps_AF U+066C);
// - else "." for a "," point, so that a grouped text never holds two kinds
//   of "," ("1.234.567,89" where "1,234,567,89" could not be read back),
//   and "," for any other point.
template <class Char>
SeparatorText<Char> SeparatorOf(const DecimalPoint<Char>& point, const char* thousands);

extern template SeparatorText<char> SeparatorOf(const DecimalPoint<char>&, const char*);
extern template SeparatorText<char16_t> SeparatorOf(const DecimalPoint<char16_t>&, const char*);

// The separator that goes with `point` in the current C locale, as the
// calling thread sees it.
template <class Char>
inline SeparatorText<Char> LocaleSeparatorFor(const DecimalPoint<Char>& point) {
  return SeparatorOf(point, nl_langinfo(THOUSEP));
}

// The same for the locale's point text `point_text` when the separator is
// one unit (de_DE, and fr_FR in UTF-16); 0 when it takes more. Out of
// line: the locale's separator is read only where the point is not ".".
template <class Char>
Char LocaleUnitSeparator(const char* point_text);

extern template char LocaleUnitSeparator(const char*);
extern template char16_t LocaleUnitSeparator(const char*);

// The point's text is ".", the C locale's.
inline bool IsDotPoint(const char* text) {
  return text != nullptr && text[0] == '.' && text[1] == 0;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_DECIMAL_POINT_H_
