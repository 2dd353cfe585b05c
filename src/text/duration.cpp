// Durations of the text face in words: Go's form, the words and long forms
// and ISO 8601, each written once for both code units.
#include "qxfmt/text/duration.h"

#include <cstdint>
#include <string_view>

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

template <class Char>
Char* AppendCount(Char* out, std::uint64_t value) {
  Char* end = out + detail::CountDigits(value);
  detail::WriteDigitsBackward(end, value);
  return end;
}

// ".5" for 500000000 of 9 digits: the fraction without its trailing zeros,
// nothing for 0.
template <class Char>
Char* AppendFraction(Char* out, std::uint32_t fraction, int digits) {
  if (fraction == 0) return out;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  *out++ = Char('.');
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
      out = AppendCount(out, ns);
      return AppendAscii(out, "ns");
    }
    if (ns < 1000000) {
      out = AppendFraction(AppendCount(out, ns / 1000), ns % 1000, 3);
      out = ascii ? AppendAscii(out, "u") : AppendMicroSign(out);
      *out = Char('s');
      return out + 1;
    }
    out = AppendFraction(AppendCount(out, ns / 1000000), ns % 1000000, 6);
    return AppendAscii(out, "ms");
  }
  if (v.negative) *out++ = Char('-');
  const std::uint64_t hours = v.seconds / 3600;
  const std::uint64_t minutes = v.seconds / 60 % 60;
  if (hours != 0) {
    out = AppendCount(out, hours);
    *out++ = Char('h');
  }
  if (hours != 0 || minutes != 0) {
    out = AppendCount(out, minutes);
    *out++ = Char('m');
  }
  out = AppendFraction(AppendCount(out, v.seconds % 60), v.nanoseconds, 9);
  *out = Char('s');
  return out + 1;
}

// "3d 4h 5m 6s", "1s 500ms"; or spelled, "3 days 4 hours 1 minute".
template <class Char>
Char* AppendWords(Char* out, const DurationValue& v, bool spelled) {
  if (v.seconds == 0 && v.nanoseconds == 0) return AppendAscii(out, spelled ? "0 seconds" : "0s");
  if (v.negative) *out++ = Char('-');
  const DurationParts parts = detail::SplitDuration(v);
  bool first = true;
  for (int unit = detail::kDays; unit < detail::kDurationUnitCount; ++unit) {
    const std::uint64_t count = parts.count[unit];
    if (count == 0) continue;
    if (!first) *out++ = Char(' ');
    first = false;
    out = AppendCount(out, count);
    if (spelled) {
      *out++ = Char(' ');
      out = AppendAscii(out, detail::kLongUnitNames[unit]);
      if (count != 1) *out++ = Char('s');
    } else {
      out = AppendAscii(out, detail::kShortUnitNames[unit]);
    }
  }
  return out;
}

// XML Schema's dayTimeDuration: "P3DT4H5M6.5S", "PT0S", "-PT1S".
template <class Char>
Char* AppendIso8601(Char* out, const DurationValue& v) {
  if (v.negative) *out++ = Char('-');
  *out++ = Char('P');
  const std::uint64_t days = v.seconds / 86400;
  const std::uint64_t rest = v.seconds % 86400;
  if (days != 0) {
    out = AppendCount(out, days);
    *out++ = Char('D');
    if (rest == 0 && v.nanoseconds == 0) return out;
  }
  *out++ = Char('T');
  if (rest >= 3600) {
    out = AppendCount(out, rest / 3600);
    *out++ = Char('H');
  }
  if (rest / 60 % 60 != 0) {
    out = AppendCount(out, rest / 60 % 60);
    *out++ = Char('M');
  }
  // The seconds also stand for a zero length: "PT0S".
  if (rest % 60 != 0 || v.nanoseconds != 0 || (days == 0 && rest == 0)) {
    out = AppendFraction(AppendCount(out, rest % 60), v.nanoseconds, 9);
    *out++ = Char('S');
  }
  return out;
}

template <class Char>
Char* AppendDuration(Char* out, const duration& d) {
  if (!d.representable()) return detail::AppendTimeOutOfRange(out);
  const DurationValue v = detail::KeepLargestUnits(d.value(), d.largest_units(), d.rounding());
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
write_result<Char> WriteDuration(Char* first, Char* last, const duration& d) noexcept {
  return detail::WriteBounded<duration::max_length>(
      first, last, [&d](Char* out) { return AppendDuration(out, d); });
}

}  // namespace

write_result<char> write(char* first, char* last, const duration& value) noexcept {
  return WriteDuration(first, last, value);
}

write_result<char16_t> write(char16_t* first, char16_t* last, const duration& value) noexcept {
  return WriteDuration(first, last, value);
}

}  // namespace qxfmt
