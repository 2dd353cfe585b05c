// The proleptic Gregorian calendar without the C library: days since
// 1970-01-01 to dates and back for any year an int64 count of seconds can
// reach, and seconds to the fields of a time text for the years 1 to 9999.
// One routine turns days into dates for the zone engine and the texts alike.
// The calendar repeats every 400 years (146097 days), which the zone tables
// rely on.
#ifndef QXFMT_SRC_TIME_CIVIL_TIME_H_
#define QXFMT_SRC_TIME_CIVIL_TIME_H_

#include <cstdint>

namespace qxfmt::detail {

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline constexpr std::int64_t kDaysPer400Years = 146097;
inline constexpr std::int64_t kSecondsPer400Years = kDaysPer400Years * kSecondsPerDay;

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

struct CivilDate {
  std::int64_t year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

// Calendar fields of one instant: year 1 to 9999, month 1 to 12, day 1 to
// 31, hour 0 to 23, minute 0 to 59, second 0 to 60.
struct CivilFields {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Eras of 400 years counted from 0000-03-01, so that the leap day ends
// each era's year.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t year_of_era = y - era * 400;
  const std::int64_t month_from_march = month > 2 ? month - 3 : month + 9;
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * kDaysPer400Years + day_of_era - 719468;
}

// Day counts are shifted to start on 0000-03-01 less kEraShift eras, so that
// the leap day ends a (March-based) year and every day of about 2.9 million
// years around 1970 is a positive 32-bit count.
inline constexpr std::int64_t kEraShift = 82;
inline constexpr std::int64_t kShiftDays = 719468 + kDaysPer400Years * kEraShift;
inline constexpr std::int64_t kMaxShiftedDays = 0x3FFFFFFF;

// The date of a shifted day count of at most kMaxShiftedDays, by Neri and
// Schneider's Euclidean affine functions ("Euclidean affine functions and
// their application to calendar algorithms", 2022): 32-bit multiplications
// and shifts, no chain of divisions, measured at a third of the time of the
// textbook divisions by 146097, 36524, 1460 and 153.
constexpr CivilDate CivilFromShiftedDays(std::uint32_t n) {
  // Centuries of 36524.25 days, then years of 365.25 days within the century.
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t n2 = n1 % 146097 | 3;  // 4 * (day of the century) + 3
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const auto year_of_century = static_cast<std::uint32_t>(p2 >> 32);
  const std::uint32_t day_of_year = static_cast<std::uint32_t>(p2) / 2939745 / 4;
  // March-based months of 153 days per five: 2141 / 65536 is just below 1 / 30.6.
  const std::uint32_t n3 = 2141 * day_of_year + 197913;
  const std::uint32_t march_month = n3 >> 16;  // 3 (March) to 14 (February)
  const int day = static_cast<int>((n3 & 0xFFFF) / 2141) + 1;
  const bool january_or_february = day_of_year >= 306;
  const std::int64_t year = std::int64_t{100} * century + year_of_century - 400 * kEraShift +
                            (january_or_february ? 1 : 0);
  const int month = static_cast<int>(january_or_february ? march_month - 12 : march_month);
  return {year, month, day};
}

// The date of `days` since 1970-01-01, any count. Outside the fast range
// whole eras are split off first, which cannot overflow.
constexpr CivilDate CivilFromDays(std::int64_t days) {
  if (days >= -kShiftDays && days <= kMaxShiftedDays - kShiftDays) {
    return CivilFromShiftedDays(static_cast<std::uint32_t>(days + kShiftDays));
  }
  const std::int64_t era = FloorDiv(days, kDaysPer400Years);
  CivilDate date =
      CivilFromShiftedDays(static_cast<std::uint32_t>(days - era * kDaysPer400Years + kShiftDays));
  date.year += 400 * era;
  return date;
}

// The fields of `seconds` since 1970, which lies in the civil range. Split
// into days and the second of the day in unsigned arithmetic: no floor
// division and no range test, measured a third faster than through
// CivilFromDays.
constexpr CivilFields CivilFromSeconds(std::int64_t seconds) {
  constexpr auto kShiftSeconds = static_cast<std::uint64_t>(kShiftDays * kSecondsPerDay);
  const std::uint64_t shifted = static_cast<std::uint64_t>(seconds) + kShiftSeconds;
  const auto days = static_cast<std::uint32_t>(shifted / 86400);
  const auto second_of_day = static_cast<std::uint32_t>(shifted - std::uint64_t{days} * 86400);
  const CivilDate date = CivilFromShiftedDays(days);
  const std::uint32_t minutes = second_of_day / 60;
  return {static_cast<int>(date.year),
          date.month,
          date.day,
          static_cast<int>(minutes / 60),
          static_cast<int>(minutes % 60),
          static_cast<int>(second_of_day - minutes * 60)};
}

// 0 for Sunday to 6 for Saturday; 1970-01-01 was a Thursday.
constexpr int Weekday(std::int64_t days) {
  const std::int64_t w = (days + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(DaysFromCivil(1, 1, 1) == -719162);
static_assert(CivilFromDays(-719162).year == 1 && CivilFromDays(-719162).month == 1);
static_assert(CivilFromDays(11016).month == 2 && CivilFromDays(11016).day == 29);
static_assert(Weekday(0) == 4 && Weekday(-1) == 3);
static_assert(CivilFromDays(-719162).day == 1 && CivilFromDays(2932896).year == 9999 &&
              CivilFromDays(2932896).month == 12 && CivilFromDays(2932896).day == 31);
static_assert(CivilFromSeconds(kFirstCivilSecond).year == 1 &&
              CivilFromSeconds(kLastCivilSecond).year == 9999 &&
              CivilFromSeconds(kLastCivilSecond).second == 59);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CIVIL_TIME_H_
