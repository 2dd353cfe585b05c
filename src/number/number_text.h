// The number writer: the texts of integers, decimals and counts appended to
// any BasicTextWriter, in either code unit. Every number text of the
// library comes from here: the FormatNumber and FormatNumberEx members, the
// percentages, the sizes and rates (which append their number and then
// their unit to their own writer), and the text face's number types. A
// caller picks the style: the members follow the C locale, the text face
// always writes "." and ",".
#ifndef QXFMT_SRC_NUMBER_NUMBER_TEXT_H_
#define QXFMT_SRC_NUMBER_NUMBER_TEXT_H_

#include <langinfo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/digits.h"
#include "core/text_writer.h"

namespace qxfmt::detail {

// The decimal point (a DecimalPoint, or a UnitPoint held in a register)
// and the grouping separator (one unit as a Char, or a SeparatorText) of a
// number text.
template <class Char, class Point = DecimalPoint<Char>, class Separator = Char>
struct NumberStyle {
  Point point;
  Separator separator;

  // The separator when `grouped`, else none.
  Separator SeparatorIf(bool grouped) const { return grouped ? separator : Separator{}; }
};

// "." and ",": the texts that ignore the C locale.
template <class Char>
inline constexpr NumberStyle<Char, UnitPoint<Char>> kDotCommaStyle{{Char('.')}, Char(',')};

// Runs `write` (a lambda marked always_inline, else the shared library
// calls it) with the C locale's style as the calling thread sees it now:
// its decimal point and the separator that goes with it (SeparatorOf). A
// point of one ASCII unit with a separator of one unit, nearly every
// locale's, comes as a UnitPoint and a Char; under "." the locale's
// separator is not even read.
template <class Char, class Write>
[[gnu::always_inline]] inline void WithLocaleNumberStyle(Write&& write) {
  const char* const text = nl_langinfo(RADIXCHAR);
  if (IsUnitPoint(text)) {
    const UnitPoint<Char> point{static_cast<Char>(text[0])};
    const Char separator = text[0] == '.' ? Char(',') : LocaleUnitSeparator<Char>(text);
    if (separator != 0) [[likely]] {
      write(NumberStyle<Char, UnitPoint<Char>>{point, separator});
      return;
    }
  }
  // A point (ps_AF) or a separator of more than one unit. Inline as well:
  // handing `write` to a routine out of line moved its captures to memory
  // on every path, a fifth of a rate's cost.
  const DecimalPoint<Char> point = DecimalPointOf<Char>(text);
  write(
      NumberStyle<Char, DecimalPoint<Char>, SeparatorText<Char>>{point, LocaleSeparatorFor(point)});
}

// The C locale's separator for a text without a decimal point when it is
// one unit, else 0 (then LocaleSeparatorText).
template <class Char>
[[gnu::always_inline]] inline Char LocaleSeparator() {
  const char* const text = nl_langinfo(RADIXCHAR);
  return IsDotPoint(text) ? Char(',') : LocaleUnitSeparator<Char>(text);
}

// The C locale's separator as a text, whatever its length.
template <class Char>
inline SeparatorText<Char> LocaleSeparatorText() {
  return LocaleSeparatorFor(DecimalPointOf<Char>(nl_langinfo(RADIXCHAR)));
}

// "-" when `negative`, then the digits of `magnitude`, grouped by threes
// with `separator` (a Char, or a SeparatorText) unless it is none:
// (1234567, false, ',') is "1,234,567". The room is checked once for the
// whole text. Always inline, so that the members' call trees stay flat in
// the shared library.
template <class Char, class Separator>
[[gnu::always_inline]] inline void AppendInteger(BasicTextWriter<Char>& out,
                                                 std::uint64_t magnitude, bool negative,
                                                 const Separator& separator) {
  const int digits = CountDigits(magnitude);
  const int separator_units = SeparatorUnits(separator);
  const int length =
      (negative ? 1 : 0) + (separator_units != 0 ? GroupedLength(digits, separator_units) : digits);
  Char* const text = out.Reserve(static_cast<std::size_t>(length));
  if (text == nullptr) return;
  if (negative) text[0] = Char('-');
  if (separator_units != 0) {
    WriteGroupedDigitsBackward(text + length, magnitude, separator);
  } else {
    WriteDigitsBackward(text + length, magnitude);
  }
}

// The point and `zeros` zeros, the decimals of a whole number; nothing for
// 0 or fewer.
template <class Char, class Point>
[[gnu::always_inline]] inline void AppendZeroDecimals(BasicTextWriter<Char>& out, int zeros,
                                                      const Point& point) {
  if (zeros <= 0) return;
  Char* const tail = out.Reserve(static_cast<std::size_t>(point.size + zeros));
  if (tail == nullptr) return;
  Char* const first_zero = point.CopyTo(tail);
  for (int i = 0; i < zeros; ++i) first_zero[i] = Char('0');
}

// An integer count as a decimal: its digits (grouped when `grouped`), then,
// with `zeros` above 0, the point and that many zeros:
// (5000000000, false, 2, true) is "5,000,000,000.00".
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline void AppendCount(BasicTextWriter<Char>& out, std::uint64_t magnitude,
                                               bool negative, int zeros, bool grouped,
                                               const NumberStyle<Char, Point, Separator>& style) {
  AppendInteger(out, magnitude, negative, style.SeparatorIf(grouped));
  AppendZeroDecimals(out, zeros, style.point);
}

// A double in fixed notation with `decimals` (0 to 32), correctly rounded,
// the integer part grouped when `grouped`: (1234567.891, 2, true) is
// "1,234,567.89"; "inf", "-inf" and "nan" are never grouped.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline void AppendDecimal(BasicTextWriter<Char>& out, double value,
                                                 int decimals, bool grouped,
                                                 const NumberStyle<Char, Point, Separator>& style) {
  out.Fixed(value, decimals, style.point, style.SeparatorIf(grouped));
}

// AppendDecimal of a double that holds a float's value exactly (the face's
// float percentages), by the float short path; any other value as
// AppendDecimal. Only magnitudes below 2^32 are narrowed: the short path
// takes no larger ones, and a double out of the float range has no float.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline void AppendDecimalOfFloat(
    BasicTextWriter<Char>& out, double value, int decimals, bool grouped,
    const NumberStyle<Char, Point, Separator>& style) {
  if (static_cast<unsigned>(decimals) <= kMaxFloatShortDecimals && value > -0x1p32 &&
      value < 0x1p32) {
    const auto narrow = static_cast<float>(value);
    if (static_cast<double>(narrow) == value) {
      out.FloatFixed(narrow, decimals, style.point, style.SeparatorIf(grouped));
      return;
    }
  }
  AppendDecimal(out, value, decimals, grouped, style);
}

// Units of a bit string of `bits` bits: a space at every fourth position,
// "1111 111 1" for 8 bits (10), 20 for 16, 42 for 32, 84 for 64.
constexpr int BitStringLength(int bits) { return bits + (bits - 2) / 3; }

// The pieces of a bit string, each copied as one: the four units of the
// first four bits, and " ddd" (a blank, then three bits) of every group
// after them.
template <class Char>
struct BitPieceTable {
  Char first[16][4];
  Char group[8][4];
  constexpr BitPieceTable() : first(), group() {
    for (int v = 0; v < 16; ++v) {
      for (int i = 0; i < 4; ++i) first[v][i] = static_cast<Char>('0' + ((v >> (3 - i)) & 1));
    }
    for (int v = 0; v < 8; ++v) {
      group[v][0] = Char(' ');
      for (int i = 0; i < 3; ++i) group[v][1 + i] = static_cast<Char>('0' + ((v >> (2 - i)) & 1));
    }
  }
};
template <class Char>
inline constexpr BitPieceTable<Char> kBitPieces{};

// The low `bits` bits of `value` (8 to 64), most significant first, a
// space at every fourth position of the text: the groups hold 4 bits,
// then 3, 3, ...; 0xA5 in 8 bits is "1010 010 1". Whole groups are pieces
// (a unit per bit cost five times as much); a last group of one or two
// bits is written unit by unit, so that nothing lands past the text.
template <class Char>
inline void AppendBits(BasicTextWriter<Char>& out, std::uint64_t value, int bits) {
  Char* p = out.Reserve(static_cast<std::size_t>(BitStringLength(bits)));
  if (p == nullptr) return;
  int rest = bits - 4;  // bits after the first group
  std::memcpy(p, kBitPieces<Char>.first[(value >> rest) & 15], 4 * sizeof(Char));
  p += 4;
  for (; rest >= 3; p += 4) {
    rest -= 3;
    std::memcpy(p, kBitPieces<Char>.group[(value >> rest) & 7], 4 * sizeof(Char));
  }
  if (rest == 0) return;
  *p++ = Char(' ');
  while (rest > 0) *p++ = static_cast<Char>('0' + ((value >> --rest) & 1u));
}

// --- The members' number texts, in the C locale's style. ------------------
// The FormatNumberEx members write exactly the text of AppendNumberEx into
// their slots, FormatPercentage(float) the double one into its own; a
// caller that shows a member's number inside its own text (as the sizes
// and rates do) appends it to its own writer instead of reading another
// member's slot.

// The double member's text (decimals clamped to 0..32 by the writer).
template <class Char>
[[gnu::always_inline]] inline void AppendNumberEx(BasicTextWriter<Char>& out, double value,
                                                  int decimals, int group) {
  out.Fixed(value, decimals, group != 0);
}

// The float percentage's number: the double member's text of the same
// value, by the float short path where it serves.
template <class Char>
[[gnu::always_inline]] inline void AppendNumberEx(BasicTextWriter<Char>& out, float value,
                                                  int decimals, int group) {
  out.FloatFixed(value, decimals, group != 0);
}

// Most zeros the unsigned count member writes behind its point.
inline constexpr int kMaxCountZeros = 6;

// The unsigned count member's text: decimals give 0 to 6 zeros.
template <class Char>
[[gnu::always_inline]] inline void AppendNumberEx(BasicTextWriter<Char>& out, std::uint64_t value,
                                                  int decimals, int group) {
  const int zeros = decimals < 0 ? 0 : (decimals > kMaxCountZeros ? kMaxCountZeros : decimals);
  WithLocaleNumberStyle<Char>([&](const auto& style) __attribute__((always_inline)) {
    AppendCount(out, value, false, zeros, group != 0, style);
  });
}

// The signed count member's text: a value of 0 or more is the unsigned
// member's text; a negative one is the double member's text for it, its
// digits exact past 2^53: (-5, 2, 1) is "-5.00".
template <class Char>
[[gnu::always_inline]] inline void AppendNumberEx(BasicTextWriter<Char>& out, std::int64_t value,
                                                  int decimals, int group) {
  if (value >= 0) return AppendNumberEx(out, static_cast<std::uint64_t>(value), decimals, group);
  const int zeros =
      decimals < 0 ? 0 : (decimals > kMaxFixedDecimals ? kMaxFixedDecimals : decimals);
  WithLocaleNumberStyle<Char>([&](const auto& style) __attribute__((always_inline)) {
    AppendCount(out, Magnitude(value), true, zeros, group != 0, style);
  });
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NUMBER_NUMBER_TEXT_H_
