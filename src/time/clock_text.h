// Clock-like texts of durations ("01:02:03.004"), written once for the
// duration members and the text face, for either code unit.
//
// The caller gives room for kMaxClockUnits units, so nothing is checked per
// unit. Every divisor is a template argument: one body per resolution, each
// dividing by a constant.
#ifndef QXFMT_SRC_TIME_CLOCK_TEXT_H_
#define QXFMT_SRC_TIME_CLOCK_TEXT_H_

#include <cstdint>
#include <string_view>

#include "core/digits.h"

namespace qxfmt::detail {

// The most negative 64-bit count gives the longest text: 24 units at ms, us
// and ns alike ("-2562047788:00:54.775808"), 23 for whole seconds.
inline constexpr std::u16string_view kLongestClock = u"-2562047788015:12:55.808";
inline constexpr int kMaxClockUnits = static_cast<int>(kLongestClock.size());

// The text face's answer for an instant or duration it cannot show.
inline constexpr std::string_view kTimeOutOfRangeText = "[TIME_OUT_RANGE]";

template <class Char>
Char* AppendTimeOutOfRange(Char* out) {
  return AppendAscii(out, kTimeOutOfRangeText);
}

// Which fields the text shows: the full form always has hours and minutes;
// the short forms drop leading fields under an hour or a minute.
enum class ClockForm {
  kFull,          // "00:00:05", "00:00:01.500"
  kShortWhole,    // whole seconds: "05" under a minute, else full
  kShortFraction  // with a fraction: "1.500" under a minute, "01:00.000" under an hour
};

// Digits of `value` (at least two) at `out`; returns the end.
template <class Char>
Char* AppendAtLeastTwoDigits(Char* out, std::uint64_t value) {
  if (value < 100) {
    WritePair(out, static_cast<unsigned>(value));
    return out + 2;
  }
  Char* end = out + CountDigits(value);
  WriteDigitsBackward(end, value);
  return end;
}

// Exactly kDigits digits of `value` (below 10^kDigits), zero-filled.
template <int kDigits, class Char>
Char* AppendFixedDigits(Char* out, std::uint32_t value) {
  WriteDigitsExactly(out + kDigits, value, kDigits);
  return out + kDigits;
}

// Hours, minutes and seconds of a whole-second count, in the form's fields.
template <class Char>
Char* AppendClockFields(Char* out, std::uint64_t seconds, ClockForm form) {
  const bool hours = form == ClockForm::kFull || seconds >= 3600 ||
                     (form == ClockForm::kShortWhole && seconds >= 60);
  const bool minutes = hours || seconds >= 60;
  if (hours) {
    out = AppendAtLeastTwoDigits(out, seconds / 3600);
    *out++ = ':';
  }
  if (minutes) {
    WritePair(out, static_cast<unsigned>(seconds / 60 % 60));
    out[2] = ':';
    out += 3;
  }
  const unsigned s = static_cast<unsigned>(seconds % 60);
  if (minutes || form == ClockForm::kShortWhole || s >= 10) {
    WritePair(out, s);
    return out + 2;
  }
  *out = static_cast<Char>('0' + s);  // "1.500": no leading zero
  return out + 1;
}

// A signed count of 1 / kPerSecond seconds: "-" for a negative count, then
// the fields of its magnitude and, below the second, a fraction of 3, 6 or 9
// digits. The most negative count is negated without overflow.
template <std::uint32_t kPerSecond, class Char>
Char* AppendClock(Char* out, std::int64_t count, ClockForm form) {
  static_assert(kPerSecond == 1 || kPerSecond == 1000 || kPerSecond == 1000000 ||
                kPerSecond == 1000000000);
  if (count < 0) *out++ = '-';
  const std::uint64_t magnitude = Magnitude(count);
  out = AppendClockFields(out, magnitude / kPerSecond, form);
  if constexpr (kPerSecond > 1) {
    constexpr int kDigits = kPerSecond == 1000 ? 3 : kPerSecond == 1000000 ? 6 : 9;
    *out++ = '.';
    out = AppendFixedDigits<kDigits>(out, static_cast<std::uint32_t>(magnitude % kPerSecond));
  }
  return out;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CLOCK_TEXT_H_
