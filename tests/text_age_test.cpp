// Ages: the unit each difference reaches, at each bound and a second
// either side, and days, months and years on the local calendar.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "qxfmt/text.h"
#include "test_support.h"

namespace {

using namespace std::chrono;
using qxfmt::age;

// 2024-03-15 12:00:00 UTC, a Friday; 2024 is a leap year.
constexpr sys_seconds kNow{seconds{1710504000}};

std::string Age(seconds ago) { return qxfmt::to_string(age(kNow - ago, kNow)); }

TEST(Age, EachUnitFromItsBound) {
  const struct {
    seconds ago;
    const char* text;
  } cases[] = {
      {0s, "now"},
      {1s, "1 second ago"},
      {59s, "59 seconds ago"},
      {60s, "1 minute ago"},
      {3599s, "59 minutes ago"},
      {3600s, "1 hour ago"},
      {86399s, "23 hours ago"},
      {86400s, "yesterday"},            // from 24 hours on, calendar days count
      {86400s + 43199s, "yesterday"},   // 2024-03-14 00:00:01
      {86400s + 43201s, "2 days ago"},  // 2024-03-13 23:59:59
      {6 * 86400s + 43200s, "6 days ago"},
      {6 * 86400s + 43201s, "1 week ago"},
      {14 * 86400s - 1s, "2 weeks ago"},  // 14 calendar days
      {13 * 86400s + 43200s, "1 week ago"},
      {29 * 86400s - 1s, "4 weeks ago"},  // 2024-02-15 12:00:01: not yet a month
      {29 * 86400s, "1 month ago"},       // 2024-02-15 12:00:00
      {366 * 86400s - 1s, "11 months ago"},
      {366 * 86400s, "1 year ago"},  // 2023-03-15 12:00:00
      {-1s, "in 1 second"},
      {-300s, "in 5 minutes"},
      {-86400s, "tomorrow"},
      {-3 * 86400s, "in 3 days"},
      {-400 * 86400s, "in 1 year"},
  };
  for (const auto& c : cases) EXPECT_EQ(Age(c.ago), c.text) << c.ago.count();
}

TEST(Age, LessThanASecondIsNowAtAnyResolution) {
  const sys_time<nanoseconds> now{nanoseconds{1710504000'000000000}};
  EXPECT_EQ(qxfmt::to_string(age(now - 999999999ns, now)), "now");
  EXPECT_EQ(qxfmt::to_string(age(now - 1000000000ns, now)), "1 second ago");
  EXPECT_EQ(qxfmt::to_string(age(now + 999ms, now)), "now");
  // Two resolutions: seconds against milliseconds.
  EXPECT_EQ(qxfmt::to_string(age(kNow, time_point_cast<milliseconds>(kNow) + 1500ms)),
            "1 second ago");
  EXPECT_EQ(qxfmt::to_string(age(sys_days{2024y / 3 / 14}, kNow)), "yesterday");
}

TEST(Age, DaysAreCalendarDays) {
  // 23:00 to 01:00 the next day: hours, not yesterday.
  const sys_seconds late = sys_days{2024y / 3 / 14} + 23h;
  EXPECT_EQ(qxfmt::to_string(age(late, late + 2h)), "2 hours ago");
  // 01:00 to 23:00 the next day is 46 hours, but one calendar day.
  const sys_seconds early = sys_days{2024y / 3 / 14} + 1h;
  EXPECT_EQ(qxfmt::to_string(age(early, early + 46h)), "yesterday");
  // 23:00 to 01:00 two days later: 26 hours, two calendar days.
  EXPECT_EQ(qxfmt::to_string(age(late, late + 26h)), "2 days ago");
}

TEST(Age, MonthsAreWholeCalendarMonths) {
  const auto at = [](year_month_day d) { return sys_seconds{sys_days{d}}; };
  EXPECT_EQ(qxfmt::to_string(age(at(2024y / 1 / 31), at(2024y / 2 / 29))), "4 weeks ago");
  EXPECT_EQ(qxfmt::to_string(age(at(2024y / 1 / 31), at(2024y / 3 / 1))), "1 month ago");
  EXPECT_EQ(qxfmt::to_string(age(at(2023y / 2 / 1), at(2023y / 3 / 1))), "1 month ago");
  EXPECT_EQ(qxfmt::to_string(age(at(2024y / 2 / 29), at(2025y / 2 / 28))), "11 months ago");
  EXPECT_EQ(qxfmt::to_string(age(at(2024y / 2 / 29), at(2025y / 3 / 1))), "1 year ago");
  EXPECT_EQ(qxfmt::to_string(age(at(2000y / 1 / 1), at(2024y / 1 / 1))), "24 years ago");
  EXPECT_EQ(qxfmt::to_string(age(at(-1000y / 1 / 1), at(2024y / 1 / 1))), "3,024 years ago");
}

TEST(Age, LocalCalendarOfAZoneAcrossAChangeOfTime) {
  QXFMT_NEEDS(access("/usr/share/zoneinfo/Europe/Berlin", R_OK) == 0, "the zone files (tzdata)");
  const auto berlin = qxfmt::zone::locate("Europe/Berlin");
  // 2024-03-31 02:00 CET became 03:00 CEST. 2024-03-30 23:30 CET is
  // 22:30 UTC; 2024-03-31 23:30 CEST is 21:30 UTC, 23 hours later: hours.
  const sys_seconds before = sys_days{2024y / 3 / 30} + 22h + 30min;
  EXPECT_EQ(qxfmt::to_string(age(before, before + 23h).in(berlin)), "23 hours ago");
  // 24 hours later it is already April 1 in Berlin: yesterday in UTC,
  // two calendar days ago in Berlin (March 30 to April 1).
  EXPECT_EQ(qxfmt::to_string(age(before, before + 25h)), "yesterday");
  EXPECT_EQ(qxfmt::to_string(age(before, before + 25h).in(berlin)), "2 days ago");
  // A day that has 25 hours in the zone (2024-10-27) is still one day.
  const sys_seconds autumn = sys_days{2024y / 10 / 26} + 22h;  // 00:00 CEST on the 27th
  EXPECT_EQ(qxfmt::to_string(age(autumn, autumn + 24h).in(berlin)), "yesterday");
  // Month ends are local too: 2024-01-31 23:30 in Berlin is 22:30 UTC.
  const sys_seconds january = sys_days{2024y / 1 / 31} + 22h + 30min;
  const sys_seconds march = sys_days{2024y / 2 / 29} + 23h + 30min;  // 2024-03-01 00:30 CET
  EXPECT_EQ(qxfmt::to_string(age(january, march).in(berlin)), "1 month ago");
  EXPECT_EQ(qxfmt::to_string(age(january, march)), "4 weeks ago");
}

TEST(Age, ShortFormAndWriting) {
  const auto a = age(kNow - 300s, kNow);
  EXPECT_EQ(qxfmt::to_string(age(a).short_form()), "5 min. ago");
  EXPECT_EQ(qxfmt::to_u16string(a), u"5 minutes ago");
  EXPECT_EQ(qxfmt::to_string(age(kNow - 3 * 3600s, kNow).short_form()), "3 hr. ago");
  EXPECT_EQ(qxfmt::to_string(age(kNow + 3 * 86400s, kNow).short_form()), "in 3 days");
  EXPECT_EQ(a.read().unit, qxfmt::age_unit::minute);
  EXPECT_EQ(a.read().count, 5);
  char buffer[13];
  EXPECT_EQ(qxfmt::write(buffer, buffer + 12, a).ec, std::errc::value_too_large);
  EXPECT_EQ(qxfmt::write(buffer, buffer + 13, a).ec, std::errc{});
}

TEST(Age, ExtremesFitMaxLength) {
  const sys_seconds first{seconds{INT64_MIN}}, last{seconds{INT64_MAX}};
  const std::string oldest = qxfmt::to_string(age(first, last));
  EXPECT_EQ(oldest, "584,554,049,253 years ago");
  EXPECT_LE(oldest.size(), qxfmt::max_length<age>);
  EXPECT_EQ(qxfmt::to_string(age(last, first)), "in 584,554,049,253 years");
  // A time point whose count does not fit 64 bits in its resolution.
  const sys_time<duration<long long, std::ratio<86400 * 366>>> far{
      duration<long long, std::ratio<86400 * 366>>{INT64_MAX / 1000}};
  EXPECT_EQ(qxfmt::to_string(age(far, kNow)), "[TIME_OUT_RANGE]");
  // The first nanosecond a 64-bit count holds, 1677-09-21 00:12:43.145224192
  // UTC, split into seconds and nanoseconds with no overflow.
  const sys_time<nanoseconds> first_ns{nanoseconds{INT64_MIN}};
  EXPECT_EQ(qxfmt::to_string(age(first_ns, sys_seconds{})), "292 years ago");
  EXPECT_EQ(qxfmt::to_string(age(sys_seconds{}, first_ns)), "in 292 years");
  EXPECT_EQ(qxfmt::to_string(age(first_ns, first_ns + 999ms)), "now");
}

}  // namespace
