// Compact counts: the count's integer digits rounded once at the place its
// unit and precision ask for, from the exact value.
#include "qxfmt/text/compact.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "core/fixed_text.h"
#include "core/text_writer.h"
#include "number/number_text.h"
#include "text/write_bounded.h"

namespace qxfmt {
namespace {

using detail::BasicTextWriter;

constexpr std::string_view kShortUnits[] = {"", "K", "M", "B", "T"};
constexpr std::string_view kLongUnits[] = {"", " thousand", " million", " billion", " trillion"};
constexpr int kLargestUnit = 4;

// What lies below the integer digits of a double: nothing, less than a
// half, exactly a half, more.
enum class Fraction { kNone, kBelowHalf, kHalf, kAboveHalf };

// The integer digits of a count, most significant first, and its fraction.
struct IntegerDigits {
  char digits[320];
  int length = 0;
  Fraction fraction = Fraction::kNone;
};

void SetDigits(IntegerDigits& d, std::uint64_t value) {
  char reversed[20];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = 0; i < n; ++i) d.digits[i] = reversed[n - 1 - i];
  d.length = n;
}

// `magnitude` is finite and at least 1.
void SetDigits(IntegerDigits& d, double magnitude) {
  if (magnitude < 9223372036854775808.0) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    SetDigits(d, whole);
    const double fraction = magnitude - static_cast<double>(whole);  // exact
    d.fraction = fraction == 0     ? Fraction::kNone
                 : fraction < 0.5  ? Fraction::kBelowHalf
                 : fraction == 0.5 ? Fraction::kHalf
                                   : Fraction::kAboveHalf;
    return;
  }
  // From 2^63 up every double is an integer: its exact digits.
  d.length = detail::WriteFixed(d.digits, sizeof d.digits, magnitude, 0,
                                detail::UnitPoint<char>{'.'}, char(0));
}

// The digits of `d` with the last `drop` dropped and rounded to nearest,
// ties to even, into `kept`; returns their count (one more on a carry out).
int RoundDigits(const IntegerDigits& d, int drop, char* kept) {
  const int keep = d.length - drop;
  std::memcpy(kept + 1, d.digits, static_cast<std::size_t>(keep));
  kept[0] = '0';  // room for a carry
  bool up;
  if (drop == 0) {
    up = d.fraction == Fraction::kAboveHalf ||
         (d.fraction == Fraction::kHalf && (kept[keep] - '0') % 2 == 1);
  } else {
    const char first = d.digits[keep];
    bool rest = d.fraction != Fraction::kNone;
    for (int i = keep + 1; i < d.length && !rest; ++i) rest = d.digits[i] != '0';
    up = first > '5' || (first == '5' && (rest || (keep > 0 && (kept[keep] - '0') % 2 == 1)));
  }
  int i = keep;
  for (; up && i >= 0; --i) {
    if (kept[i] == '9') {
      kept[i] = '0';
    } else {
      ++kept[i];
      up = false;
    }
  }
  if (kept[0] == '1') return keep + 1;
  std::memmove(kept, kept + 1, static_cast<std::size_t>(keep));
  return keep;
}

// Integer digits, grouped by threes with "," from five digits on.
template <class Char>
void AppendMantissaInteger(BasicTextWriter<Char>& out, const char* digits, int count) {
  const bool grouped = count >= 5;
  for (int i = 0; i < count; ++i) {
    if (grouped && i > 0 && (count - i) % 3 == 0) out.Char(Char(','));
    out.Char(static_cast<Char>(digits[i]));
  }
}

// A count of at least 1000 (or one that rounds to it: `unit` at least 1),
// in the largest unit its rounded value reaches.
template <class Char>
void AppendScaled(BasicTextWriter<Char>& out, const IntegerDigits& d, int unit,
                  const compact& value) {
  char kept[322];
  int length = 0, decimals = 0;
  for (;;) {
    const int integer_digits = d.length - 3 * unit;  // 0 when rounding reached this unit
    decimals = value.decimal_count() >= 0 ? value.decimal_count() : integer_digits <= 1 ? 1 : 0;
    length = RoundDigits(d, 3 * unit - decimals, kept);
    if (length - decimals < 4 || unit == kLargestUnit) break;
    ++unit;  // "1000K" is "1M"
  }
  int shown = decimals;
  while (shown > 0 && kept[length - decimals + shown - 1] == '0') --shown;
  AppendMantissaInteger(out, kept, length - decimals);
  if (shown > 0) {
    out.Char(Char('.'));
    for (int i = 0; i < shown; ++i) out.Char(static_cast<Char>(kept[length - decimals + i]));
  }
  out.Ascii((value.is_long() ? kLongUnits : kShortUnits)[unit]);
}

// A double below 1000 in magnitude: two significant digits (or the asked
// decimals), correctly rounded, trailing zeros dropped. Returns false,
// having written nothing, when it rounds to 1000.
template <class Char>
bool AppendSmall(BasicTextWriter<Char>& out, double v, const compact& value) {
  const double magnitude = std::fabs(v);
  int decimals = value.decimal_count();
  if (decimals < 0) {
    decimals = 0;
    if (magnitude < 10) {
      // 1 - the decimal exponent: 1 for [1, 10), 2 for [0.1, 1), ...
      decimals = 1;
      for (double power = 1; magnitude != 0 && magnitude < power && decimals < 32; power /= 10) {
        ++decimals;
      }
    }
  }
  Char text[64];
  BasicTextWriter<Char> scratch(text, 64);
  detail::AppendDecimal(scratch, v, decimals, false, detail::kDotCommaStyle<Char>);
  int length = static_cast<int>(scratch.position() - text);
  // A value that rounds to 1000 ("1000", "1000.0") steps up to "1K".
  const Char* digits = text[0] == Char('-') ? text + 1 : text;
  const int digit_count = length - static_cast<int>(digits - text);
  if (digit_count >= 4 && digits[0] == Char('1') && digits[1] == Char('0') &&
      digits[2] == Char('0') && digits[3] == Char('0') &&
      (digit_count == 4 || digits[4] == Char('.'))) {
    return false;
  }
  bool has_point = false;
  for (int i = 0; i < length; ++i) has_point = has_point || text[i] == Char('.');
  if (has_point) {
    while (text[length - 1] == Char('0')) --length;
    if (text[length - 1] == Char('.')) --length;
  }
  out.Units(text, static_cast<std::size_t>(length));
  return true;
}

template <class Char>
void AppendCompact(BasicTextWriter<Char>& out, const compact& value) {
  IntegerDigits d;
  int unit = 0;
  if (value.is_floating()) {
    const double v = value.value();
    if (!std::isfinite(v)) {
      detail::AppendDecimal(out, v, 0, false, detail::kDotCommaStyle<Char>);
    } else if (std::fabs(v) < 1000 && AppendSmall(out, v, value)) {
      // written
    } else {
      SetDigits(d, std::fabs(v));
      unit = d.length < 4 ? 1 : (d.length - 1) / 3;
      if (std::signbit(v)) out.Char(Char('-'));
      AppendScaled(out, d, unit > kLargestUnit ? kLargestUnit : unit, value);
    }
  } else {
    if (value.is_negative()) out.Char(Char('-'));
    if (value.magnitude() < 1000) {
      out.Unsigned(value.magnitude());
    } else {
      SetDigits(d, value.magnitude());
      unit = (d.length - 1) / 3;
      AppendScaled(out, d, unit > kLargestUnit ? kLargestUnit : unit, value);
    }
  }
  if (value.is_per_second()) out.Ascii("/s");
}

template <class Char>
write_result<Char> WriteCompact(Char* first, Char* last, const compact& value) noexcept {
  return detail::WriteWith<compact::max_length>(
      first, last, [&](BasicTextWriter<Char>& out) { AppendCompact(out, value); });
}

}  // namespace

write_result<char> write(char* first, char* last, const compact& value) noexcept {
  return WriteCompact(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const compact& value) noexcept {
  return WriteCompact(first, last, value);
}

}  // namespace qxfmt
