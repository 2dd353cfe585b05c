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
#include "time/time_pieces.h"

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
[[gnu::always_inline]] inline Char* AppendAtLeastTwoDigits(Char* out, std::uint64_t value) {
  if (value < 100) [[likely]] {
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
// The hours split off in 64 bits; the second of the hour, under 3600, is
// split in 32.
template <ClockForm kForm, class Char>
[[gnu::always_inline]] inline Char* AppendClockFields(Char* out, std::uint64_t seconds) {
  const std::uint64_t hour_count = seconds / 3600;
  const auto second_of_hour = static_cast<std::uint32_t>(seconds - hour_count * 3600);
  const std::uint32_t minute = second_of_hour / 60;
  const std::uint32_t second = second_of_hour - minute * 60;
  bool minutes = true;
  if constexpr (kForm != ClockForm::kFull) {
    const bool hours = seconds >= (kForm == ClockForm::kShortWhole ? 60 : 3600);
    minutes = hours || seconds >= 60;
    if (hours) {
      out = AppendAtLeastTwoDigits(out, hour_count);
      *out++ = ':';
    }
  } else {
    out = AppendAtLeastTwoDigits(out, hour_count);
    *out++ = ':';
  }
  if (minutes) {
    WritePair(out, minute);
    out[2] = ':';
    WritePair(out + 3, second);
    return out + 5;
  }
  if (kForm == ClockForm::kShortWhole || second >= 10) {
    WritePair(out, second);
    return out + 2;
  }
  *out = static_cast<Char>('0' + second);  // "1.500": no leading zero
  return out + 1;
}

// A signed count of 1 / kPerSecond seconds in one form: "-" for a negative
// count, then the fields of its magnitude and, below the second, a fraction
// of 3, 6 or 9 digits. The most negative count is negated without overflow.
template <std::uint32_t kPerSecond, ClockForm kForm, class Char>
[[gnu::always_inline]] inline Char* AppendClockIn(Char* out, std::int64_t count) {
  static_assert(kPerSecond == 1 || kPerSecond == 1000 || kPerSecond == 1000000 ||
                kPerSecond == 1000000000);
  if (count < 0) *out++ = '-';
  const std::uint64_t magnitude = Magnitude(count);
  const std::uint64_t seconds = magnitude / kPerSecond;
  out = AppendClockFields<kForm>(out, seconds);
  if constexpr (kPerSecond > 1) {
    constexpr int kDigits = kPerSecond == 1000 ? 3 : kPerSecond == 1000000 ? 6 : 9;
    out =
        AppendFraction<kDigits>(out, static_cast<std::uint32_t>(magnitude - seconds * kPerSecond));
  }
  return out;
}

// The same with the form chosen at run time: one body per form, so that
// each tests only what its own fields need.
template <std::uint32_t kPerSecond, class Char>
Char* AppendClock(Char* out, std::int64_t count, ClockForm form) {
  switch (form) {
    case ClockForm::kShortWhole:
      return AppendClockIn<kPerSecond, ClockForm::kShortWhole>(out, count);
    case ClockForm::kShortFraction:
      return AppendClockIn<kPerSecond, ClockForm::kShortFraction>(out, count);
    default:
      return AppendClockIn<kPerSecond, ClockForm::kFull>(out, count);
  }
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CLOCK_TEXT_H_
