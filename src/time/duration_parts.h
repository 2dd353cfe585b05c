// A length of time split into days, hours, minutes, seconds, milliseconds,
// microseconds and nanoseconds, and cut to its largest units: the parts
// every worded text of a length (durations, ages) is made of.
#ifndef QXFMT_SRC_TIME_DURATION_PARTS_H_
#define QXFMT_SRC_TIME_DURATION_PARTS_H_

#include <cstdint>
#include <string_view>

#include "qxfmt/text/duration.h"

namespace qxfmt::detail {

// The units, largest first.
enum DurationUnit : int {
  kDays,
  kHours,
  kMinutes,
  kSeconds,
  kMilliseconds,
  kMicroseconds,
  kNanoseconds,
  kDurationUnitCount
};

// Their lengths: whole seconds for the units of a second and up, else
// nanoseconds.
inline constexpr std::uint64_t kUnitSeconds[] = {86400, 3600, 60, 1};
inline constexpr std::uint32_t kUnitNanoseconds[] = {0, 0, 0, 1000000000, 1000000, 1000, 1};

// The count of each unit: days unbounded, the others below the next.
struct DurationParts {
  std::uint64_t count[kDurationUnitCount];
};

constexpr DurationParts SplitDuration(const DurationValue& value) {
  const std::uint64_t s = value.seconds;
  const std::uint32_t ns = value.nanoseconds;
  return {
      {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60, ns / 1000000, ns / 1000 % 1000, ns % 1000}};
}

// The smallest of the `n` largest non-zero units (kNanoseconds when fewer
// than n are non-zero, or for a zero length).
constexpr DurationUnit SmallestOfLargest(const DurationParts& parts, int n) {
  for (int unit = kDays; unit < kNanoseconds; ++unit) {
    if (parts.count[unit] != 0 && --n == 0) return static_cast<DurationUnit>(unit);
  }
  return kNanoseconds;
}

// `value` as a whole number of `unit`: the rest dropped, or rounded to the
// nearest with a half away from zero. A value of at most 2^63 seconds
// rounds to less than 2^64.
constexpr DurationValue RoundToUnit(DurationValue value, DurationUnit unit,
                                    duration_rounding rounding) {
  const bool nearest = rounding == duration_rounding::nearest;
  if (unit <= kSeconds) {
    const std::uint64_t length = kUnitSeconds[unit];
    const std::uint64_t rest = value.seconds % length;
    // Twice the rest against the unit, in nanoseconds: below 2 days' worth.
    const bool up = nearest && 2 * (rest * 1000000000u + value.nanoseconds) >= length * 1000000000u;
    value.seconds -= rest;
    value.nanoseconds = 0;
    if (up) value.seconds += length;
  } else {
    const std::uint32_t length = kUnitNanoseconds[unit];
    const std::uint32_t rest = value.nanoseconds % length;
    value.nanoseconds -= rest;
    if (nearest && 2 * rest >= length) {
      value.nanoseconds += length;
      if (value.nanoseconds == 1000000000u) {
        value.nanoseconds = 0;
        ++value.seconds;
      }
    }
  }
  return value;
}

// `value` cut to its `n` largest non-zero units (all of them for n of 0).
constexpr DurationValue KeepLargestUnits(const DurationValue& value, int n,
                                         duration_rounding rounding) {
  if (n <= 0) return value;
  return RoundToUnit(value, SmallestOfLargest(SplitDuration(value), n), rounding);
}

// Unit names: the words form's, and the long form's in the singular (the
// plural adds "s").
inline constexpr std::string_view kShortUnitNames[] = {"d", "h", "m", "s", "ms", "us", "ns"};
inline constexpr std::string_view kLongUnitNames[] = {
    "day", "hour", "minute", "second", "millisecond", "microsecond", "nanosecond"};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_DURATION_PARTS_H_
