// Durations of the text face in words: Go's form, the words and long forms
// and ISO 8601, each written once for both code units.
#include "qxfmt/text/duration.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/digits.h"
#include "text/write_bounded.h"
#include "time/clock_text.h"
#include "time/duration_parts.h"

namespace qxfmt {
namespace {

using detail::AppendAscii;
using detail::DurationParts;
using detail::DurationValue;

static_assert(detail::kTimeOutOfRangeText.size() <= duration::max_length);
// Go's longest text: 2^63 s has 16 digits of hours.
static_assert(sizeof("-2562047788015215h59m59.999999999s") - 1 <= duration::max_length);

// A count below 100 that more text follows: both digits are written and
// the second moved over the first when there is one digit, so that there
// is no branch on the count's length (durations come in every length);
// the unit written next covers the stray digit.
template <class Char>
[[gnu::always_inline]] inline Char* AppendBelow100ThenMore(Char* out, std::uint32_t value) {
  detail::WritePair(out, value);
  const bool one_digit = value < 10;
  out[0] = one_digit ? out[1] : out[0];
  return out + 2 - static_cast<int>(one_digit);
}

// Any count that more text follows. Hours and days are mostly below 100:
// those skip the digit count.
template <class Char>
[[gnu::always_inline]] inline Char* AppendCount(Char* out, std::uint64_t value) {
  if (value < 100) return AppendBelow100ThenMore(out, static_cast<std::uint32_t>(value));
  Char* end = out + detail::CountDigits(value);
  detail::WriteDigitsBackward(end, value);
  return end;
}

// A count below 1000 (the parts below a day): no digit count to find.
template <class Char>
[[gnu::always_inline]] inline Char* AppendSmall(Char* out, std::uint32_t value) {
  if (value < 10) {
    *out = static_cast<Char>('0' + value);
    return out + 1;
  }
  if (value < 100) {
    detail::WritePair(out, value);
    return out + 2;
  }
  *out = static_cast<Char>('0' + value / 100);
  detail::WritePair(out + 1, value % 100);
  return out + 3;
}

// ".5" of 500000000 at 9 digits: the fraction without its trailing zeros,
// nothing for 0. Whole groups of three zeros go first, then the last one
// or two: no loop, and nothing written past the text.
template <int kDigits, class Char>
[[gnu::always_inline]] inline Char* AppendFraction(Char* out, std::uint32_t fraction) {
  if (fraction == 0) return out;
  *out++ = Char('.');
  int digits = kDigits;
  if constexpr (kDigits == 9) {
    if (fraction % 1000000 == 0) {
      fraction /= 1000000;
      digits = 3;
    } else if (fraction % 1000 == 0) {
      fraction /= 1000;
      digits = 6;
    }
  } else if constexpr (kDigits == 6) {
    if (fraction % 1000 == 0) {
      fraction /= 1000;
      digits = 3;
    }
  }
  if (fraction % 100 == 0) {
    fraction /= 100;
    digits -= 2;
  } else if (fraction % 10 == 0) {
    fraction /= 10;
    digits -= 1;
  }
  detail::WriteDigitsExactly(out + digits, fraction, digits);
  return out + digits;
}

// "µ" (U+00B5, Go's micro sign): two units in UTF-8, one in UTF-16.
template <class Char>
Char* AppendMicroSign(Char* out) {
  if constexpr (sizeof(Char) == 1) {
    out[0] = static_cast<Char>(0xC2);
    out[1] = static_cast<Char>(0xB5);
    return out + 2;
  } else {
    *out = Char(0x00B5);
    return out + 1;
  }
}

// Go's time.Duration.String(): under a second the largest of ns, µs and ms
// with a fraction ("1.5µs"), else hours, minutes and seconds from the
// largest non-zero one down ("1h0m0s", "2m0.5s").
template <class Char>
Char* AppendGo(Char* out, const DurationValue& v, bool ascii) {
  if (v.seconds == 0) {
    const std::uint32_t ns = v.nanoseconds;
    if (ns == 0) return AppendAscii(out, "0s");
    if (v.negative) *out++ = Char('-');
    if (ns < 1000) {
      out = AppendSmall(out, ns);
      return AppendAscii(out, "ns");
    }
    if (ns < 1000000) {
      out = AppendFraction<3>(AppendSmall(out, ns / 1000), ns % 1000);
      out = ascii ? AppendAscii(out, "u") : AppendMicroSign(out);
      *out = Char('s');
      return out + 1;
    }
    out = AppendFraction<6>(AppendSmall(out, ns / 1000000), ns % 1000000);
    return AppendAscii(out, "ms");
  }
  if (v.negative) *out++ = Char('-');
  const std::uint64_t minutes = v.seconds / 60;
  const auto seconds = static_cast<std::uint32_t>(v.seconds - minutes * 60);
  if (minutes != 0) {
    const std::uint64_t hours = minutes / 60;
    if (hours != 0) {
      out = AppendCount(out, hours);
      *out++ = Char('h');
    }
    out = AppendBelow100ThenMore(out, static_cast<std::uint32_t>(minutes - hours * 60));
    *out++ = Char('m');
  }
  out = AppendFraction<9>(AppendBelow100ThenMore(out, seconds), v.nanoseconds);
  *out = Char('s');
  return out + 1;
}

// One part of the words forms, its unit a constant: "4h" or "4 hours",
// after a blank unless it is the first.
template <int kUnit, class Char>
Char* AppendWordsPart(Char* out, std::uint64_t count, bool spelled, bool& first) {
  if (count == 0) return out;
  if (!first) *out++ = Char(' ');
  first = false;
  out = kUnit == detail::kDays ? AppendCount(out, count)
                               : AppendSmall(out, static_cast<std::uint32_t>(count));
  if (!spelled) return AppendAscii(out, detail::kShortUnitNames[kUnit]);
  *out++ = Char(' ');
  out = AppendAscii(out, detail::kLongUnitNames[kUnit]);
  if (count != 1) *out++ = Char('s');
  return out;
}

// "3d 4h 5m 6s", "1s 500ms"; or spelled, "3 days 4 hours 1 minute".
template <class Char>
Char* AppendWords(Char* out, const DurationValue& v, bool spelled) {
  if (v.seconds == 0 && v.nanoseconds == 0) return AppendAscii(out, spelled ? "0 seconds" : "0s");
  if (v.negative) *out++ = Char('-');
  const DurationParts parts = detail::SplitDuration(v);
  bool first = true;
  // Unrolled, so that every unit's name is a constant copy.
  [&]<int... kUnit>(std::integer_sequence<int, kUnit...>) {
    ((out = AppendWordsPart<kUnit>(out, parts.count[kUnit], spelled, first)), ...);
  }
  (std::make_integer_sequence<int, detail::kDurationUnitCount>());
  return out;
}

// XML Schema's dayTimeDuration: "P3DT4H5M6.5S", "PT0S", "-PT1S".
template <class Char>
Char* AppendIso8601(Char* out, const DurationValue& v) {
  if (v.negative) *out++ = Char('-');
  *out++ = Char('P');
  const std::uint64_t days = v.seconds / 86400;
  const auto rest = static_cast<std::uint32_t>(v.seconds % 86400);
  if (days != 0) {
    out = AppendCount(out, days);
    *out++ = Char('D');
    if (rest == 0 && v.nanoseconds == 0) return out;
  }
  *out++ = Char('T');
  if (rest >= 3600) {
    out = AppendSmall(out, rest / 3600);
    *out++ = Char('H');
  }
  if (rest / 60 % 60 != 0) {
    out = AppendSmall(out, rest / 60 % 60);
    *out++ = Char('M');
  }
  // The seconds also stand for a zero length: "PT0S".
  if (rest % 60 != 0 || v.nanoseconds != 0 || (days == 0 && rest == 0)) {
    out = AppendFraction<9>(AppendSmall(out, rest % 60), v.nanoseconds);
    *out++ = Char('S');
  }
  return out;
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendForm(Char* out, const DurationValue& v,
                                               const duration& d) {
  switch (d.style()) {
    case duration_style::words:
      return AppendWords(out, v, false);
    case duration_style::long_form:
      return AppendWords(out, v, true);
    case duration_style::iso8601:
      return AppendIso8601(out, v);
    case duration_style::go:
      break;
  }
  return AppendGo(out, v, d.is_ascii());
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendDuration(Char* out, const duration& d) {
  if (!d.representable()) return detail::AppendTimeOutOfRange(out);
  // The value is read in place, field by field: a copy of it loads fields
  // the caller has just stored one by one as wider words, which the
  // processor cannot forward from its stores (measured: half the time of
  // a short text).
  if (d.largest_units() == 0) return AppendForm(out, d.value(), d);
  return AppendForm(out, detail::KeepLargestUnits(d.value(), d.largest_units(), d.rounding()), d);
}

template <class Char>
write_result<Char> WriteDuration(Char* first, Char* last, const duration& d) noexcept {
  return detail::WriteBounded<duration::max_length>(
      first,
      last, [&d](Char * out) __attribute__((always_inline)) { return AppendDuration(out, d); });
}

}  // namespace

write_result<char> write(char* first, char* last, const duration& value) noexcept {
  return WriteDuration(first, last, value);
}

write_result<char16_t> write(char16_t* first, char16_t* last, const duration& value) noexcept {
  return WriteDuration(first, last, value);
}

}  // namespace qxfmt
