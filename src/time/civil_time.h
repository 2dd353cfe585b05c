// Seconds since 1970-01-01 00:00:00 to proleptic Gregorian calendar fields,
// without the C library: exact for years 1 to 9999.
#ifndef QXFMT_SRC_TIME_CIVIL_TIME_H_
#define QXFMT_SRC_TIME_CIVIL_TIME_H_

#include <cstdint>

#include "time/calendar_text.h"

namespace qxfmt::detail {

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 as seconds since 1970.
inline constexpr std::int64_t kFirstCivilSecond = -62135596800;
inline constexpr std::int64_t kLastCivilSecond = 253402300799;

constexpr bool InCivilRange(std::int64_t seconds) {
  return seconds >= kFirstCivilSecond && seconds <= kLastCivilSecond;
}

// Whether `seconds` lies within `margin` seconds of the civil range.
constexpr bool InCivilRangeWithin(std::int64_t seconds, std::int64_t margin) {
  return seconds >= kFirstCivilSecond - margin && seconds <= kLastCivilSecond + margin;
}

// The fields of `seconds`, which lies in the civil range. The count is
// shifted to start on 0000-03-01, so that every step is an unsigned division
// by a constant and the leap day ends a (March-based) year: a 400-year era
// has 146097 days, a century 36524 (the era's last, 36525), four years 1461.
constexpr CivilFields CivilFromSeconds(std::int64_t seconds) {
  constexpr std::uint64_t kSecondsFromMarch0000 = 719468ull * 86400;  // to 1970-01-01
  const std::uint64_t shifted = static_cast<std::uint64_t>(seconds) + kSecondsFromMarch0000;
  const std::uint64_t days = shifted / 86400;
  const auto second_of_day = static_cast<std::uint32_t>(shifted % 86400);

  const std::uint64_t era = days / 146097;
  const auto day_of_era = static_cast<std::uint32_t>(days - era * 146097);
  // Years of the era: every 1460th day, 36524th and 146096th day is not a
  // new year's day of a 365-day count.
  const std::uint32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::uint32_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // March-based months of 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 28/29
  // days: 153 days per five months.
  const std::uint32_t march_month = (5 * day_of_year + 2) / 153;
  const std::uint32_t day = day_of_year - (153 * march_month + 2) / 5 + 1;
  const std::uint32_t month = march_month < 10 ? march_month + 3 : march_month - 9;
  const auto year = static_cast<std::int64_t>(era * 400 + year_of_era) + (month <= 2 ? 1 : 0);

  return {static_cast<int>(year),
          static_cast<int>(month),
          static_cast<int>(day),
          static_cast<int>(second_of_day / 3600),
          static_cast<int>(second_of_day / 60 % 60),
          static_cast<int>(second_of_day % 60)};
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CIVIL_TIME_H_
