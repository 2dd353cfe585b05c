// One routine writes every size and rate text, for the members (UTF-16) and
// the text face (UTF-8 or UTF-16): the number of the value in a unit step,
// a blank and the step's label.
#ifndef QXFMT_SRC_SIZE_SIZE_TEXT_H_
#define QXFMT_SRC_SIZE_SIZE_TEXT_H_

#include <cstdint>
#include <string_view>

#include "core/digits.h"
#include "core/text_writer.h"
#include "number/exact_quotient.h"

namespace qxfmt::detail {

// Unit steps above the plain unit: K, M, G, T, P, E.
inline constexpr int kMaxUnitStep = 6;

// What a text counts and how its steps go.
struct SizeKind {
  bool bytes;   // byte counts are cut toward zero with 0 decimals; bits never are
  bool binary;  // steps of 1024, else of 1000
};

// The value: an integer count given by sign and magnitude, or a double.
struct SizeAmount {
  bool is_double;
  bool negative;
  std::uint64_t magnitude;
  double value;

  static constexpr SizeAmount Count(std::uint64_t count) { return {false, false, count, 0}; }
  static constexpr SizeAmount Signed(std::int64_t count) {
    return {false, count < 0, Magnitude(count), 0};
  }
  static constexpr SizeAmount Double(double rate) { return {true, false, 0, rate}; }
};

inline constexpr double kBinaryFactors[] = {1.0,     0x1p-10, 0x1p-20, 0x1p-30,
                                            0x1p-40, 0x1p-50, 0x1p-60};
inline constexpr double kDecimalDivisors[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18};

// Writes the number of `amount` in `step` (0 for the plain unit, up to
// kMaxUnitStep). Counts in powers of two, and byte counts in powers of
// ten, are divided exactly; a count in the plain unit shows its own digits.
// Bit counts in steps of 1000 are divided as doubles (count / 1000^k), as
// the members always did; doubles are scaled as doubles: times 1024^-k (an
// exact power of two) or divided by 1000^k.
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline void AppendSizeNumber(
    BasicTextWriter<Char>& out, SizeKind kind, const SizeAmount& amount, int step, int decimals,
    bool grouped, const NumberStyle<Char, Point, Separator>& style) {
  if (amount.is_double) {
    const double scaled =
        kind.binary ? amount.value * kBinaryFactors[step] : amount.value / kDecimalDivisors[step];
    AppendDecimal(out, scaled, decimals, grouped, style);
    return;
  }
  if (!kind.binary && !kind.bytes && step > 0) {
    const double scaled = static_cast<double>(amount.magnitude) / kDecimalDivisors[step];
    AppendDecimal(out, amount.negative ? -scaled : scaled, decimals, grouped, style);
    return;
  }
  // Bytes are cut with 0 or fewer decimals (2047 B is 1 KB); a negative
  // count is rounded, as a negative double rate is.
  const bool cut = kind.bytes && !amount.negative && decimals <= 0;
  if (kind.binary) {
    AppendQuotient(out, amount.negative, amount.magnitude, BinaryDivisor{10 * step}, decimals, cut,
                   grouped, style);
  } else {
    AppendQuotient(out, amount.negative, amount.magnitude, DecimalDivisor{3 * step}, decimals, cut,
                   grouped, style);
  }
}

// The whole text: the number, a blank and the label. Inlined into each
// member and face writer, so that the shared library's call trees stay as
// flat as a static link's (an out-of-line copy shared by every caller cost
// a call and the caller's constants).
template <class Char, class Point, class Separator>
[[gnu::always_inline]] inline void AppendSizeText(BasicTextWriter<Char>& out, SizeKind kind,
                                                  const SizeAmount& amount, int step, int decimals,
                                                  bool grouped,
                                                  const NumberStyle<Char, Point, Separator>& style,
                                                  std::string_view label) {
  AppendSizeNumber(out, kind, amount, step, decimals, grouped, style);
  out.Char(Char(' ')).Ascii(label);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_SIZE_TEXT_H_
