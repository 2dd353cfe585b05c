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
// shifted to start on 0000-03-01, so that the leap day ends a (March-based)
// year and every step is unsigned. Days to a date by Neri and Schneider's
// Euclidean affine functions ("Euclidean affine functions and their
// application to calendar algorithms", 2022): a few multiplications and
// shifts, no chain of divisions.
constexpr CivilFields CivilFromSeconds(std::int64_t seconds) {
  constexpr std::uint64_t kSecondsFromMarch0000 = 719468ull * 86400;  // to 1970-01-01
  const std::uint64_t shifted = static_cast<std::uint64_t>(seconds) + kSecondsFromMarch0000;
  const auto days = static_cast<std::uint32_t>(shifted / 86400);
  const auto second_of_day = static_cast<std::uint32_t>(shifted - std::uint64_t{days} * 86400);

  // Centuries of 36524.25 days, then years of 365.25 days within the century.
  const std::uint32_t n1 = 4 * days + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t n2 = n1 % 146097 | 3;  // 4 * (day of the century) + 3
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const auto year_of_century = static_cast<std::uint32_t>(p2 >> 32);
  const std::uint32_t day_of_year = static_cast<std::uint32_t>(p2) / 2939745 / 4;
  // March-based months of 153 days per five: 2141 / 65536 is just below 1 / 30.6.
  const std::uint32_t n3 = 2141 * day_of_year + 197913;
  const std::uint32_t march_month = n3 >> 16;  // 3 (March) to 14 (February)
  const std::uint32_t day = (n3 & 0xFFFF) / 2141 + 1;
  const bool january_or_february = day_of_year >= 306;

  const std::uint32_t year = 100 * century + year_of_century + (january_or_february ? 1 : 0);
  const std::uint32_t month = january_or_february ? march_month - 12 : march_month;
  const std::uint32_t minutes = second_of_day / 60;
  return {static_cast<int>(year),         static_cast<int>(month),
          static_cast<int>(day),          static_cast<int>(minutes / 60),
          static_cast<int>(minutes % 60), static_cast<int>(second_of_day - minutes * 60)};
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CIVIL_TIME_H_
