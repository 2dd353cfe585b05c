// The calendar shared by the zone engine and the time texts: day counts and
// seconds to dates, against gmtime_r and against the textbook way back.
#include "time/civil_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

#include "test_support.h"

namespace {

using qxfmt::detail::CivilDate;
using qxfmt::detail::CivilFields;
using qxfmt::detail::CivilFromDays;
using qxfmt::detail::CivilFromSeconds;
using qxfmt::detail::DaysFromCivil;
using qxfmt::detail::DaysInMonth;

// A real date that DaysFromCivil takes back to `days`: with the month and
// day in range, the round trip leaves no other answer.
::testing::AssertionResult IsDateOf(std::int64_t days) {
  const CivilDate d = CivilFromDays(days);
  if (d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month) &&
      DaysFromCivil(d.year, d.month, d.day) == days) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "day " << days << ": " << d.year << "-" << d.month << "-" << d.day;
}

// Every day of years 1 to 9999 (every 50th day in quick runs) against
// gmtime_r, from the day count and from the last second of the day: the
// date conversion has no table or branch that random instants could miss.
TEST(CivilTime, EveryDayAgreesWithGmtime) {
  const std::int64_t first_day = -719162;  // 0001-01-01
  const std::int64_t last_day = 2932896;   // 9999-12-31
  const std::int64_t step = qxfmt::testing::Rounds(50) == 1 ? 50 : 1;
  for (std::int64_t day = first_day; day <= last_day; day += step) {
    const std::time_t t = static_cast<std::time_t>(day * 86400 + 86399);
    std::tm f;
    ASSERT_NE(gmtime_r(&t, &f), nullptr);
    const CivilFields c = CivilFromSeconds(day * 86400 + 86399);
    ASSERT_TRUE(c.year == f.tm_year + 1900 && c.month == f.tm_mon + 1 && c.day == f.tm_mday &&
                c.hour == 23 && c.minute == 59 && c.second == 59)
        << "day " << day << ": " << c.year << "-" << c.month << "-" << c.day;
    const CivilDate d = CivilFromDays(day);
    ASSERT_TRUE(d.year == c.year && d.month == c.month && d.day == c.day) << "day " << day;
  }
}

// Beyond the fast 32-bit range whole eras are split off first: the days on
// both sides of each edge, and the farthest days a count of seconds reaches,
// are still real dates that go back to their count.
TEST(CivilTime, DaysFarFromNowRoundTrip) {
  using qxfmt::detail::kMaxShiftedDays;
  using qxfmt::detail::kShiftDays;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (const std::int64_t edge : {-kShiftDays, kMaxShiftedDays - kShiftDays}) {
    for (std::int64_t days = edge - 800; days <= edge + 800; ++days) ASSERT_TRUE(IsDateOf(days));
  }
  for (const std::int64_t days :
       {qxfmt::detail::FloorDiv(kMin, 86400), qxfmt::detail::FloorDiv(kMax, 86400),
        std::int64_t{-4000000000}, std::int64_t{4000000000}}) {
    EXPECT_TRUE(IsDateOf(days));
  }
  // And a sample of every year in between, one day in 7 to 13.
  std::int64_t checked = 0;
  for (std::int64_t days = -800000; days < 3000000; days += 7 + checked % 7, ++checked) {
    ASSERT_TRUE(IsDateOf(days));
  }
}

}  // namespace
