// Timestamps of the text face: RFC 3339 and the members' styles, the
// resolutions of time points, years 1 to 9999, offsets, and agreement with
// gmtime_r, localtime_r and the timestamp members.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "qxfmt/qxfmt.h"
#include "qxfmt/text/time.h"
#include "test_support.h"
#include "text/timestamp_form.h"
#include "text_test_support.h"
#include "time/timestamp_text.h"
#include "time_zone.h"
#include "zone_test_support.h"

namespace {

using namespace std::chrono;
using qxfmt::date_style;
using qxfmt::time_part;
using qxfmt::utc_mark;
using qxfmt::utc_time;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;

constexpr std::int64_t kJune1 = 1591013045;  // 2020-06-01 12:04:05 UTC
// Adds 42 µs to the whole second, so the expected fraction .000042 also shows that leading zeros
// are kept.
const sys_time<microseconds> kJune1Micros{microseconds(kJune1 * 1000000 + 42)};

// The number of fraction digits follows the type of the time point, not its value: seconds give
// none, milliseconds three, microseconds six, nanoseconds nine. A count with a zero fraction in a
// finer type would still print its digits.
TEST(TextUtcTime, ExamplesAndResolutions) {
  EXPECT_EQ(Text(utc_time(kJune1Micros)), "2020-06-01T12:04:05.000042Z");
  EXPECT_EQ(Text(utc_time(sys_seconds(seconds(kJune1)))), "2020-06-01T12:04:05Z");
  EXPECT_EQ(Text(utc_time(sys_time<milliseconds>(milliseconds(kJune1 * 1000 + 7)))),
            "2020-06-01T12:04:05.007Z");
  // 1591013045 * 10^9 is about 1.59e18, below the 64-bit limit of about 9.22e18. A date after
  // April 2262 would overflow in this product.
  EXPECT_EQ(Text(utc_time(sys_time<nanoseconds>(nanoseconds(kJune1 * 1000000000 + 7)))),
            "2020-06-01T12:04:05.000000007Z");
  // Coarser and odd durations floor to the next finer of s, ms, us, ns.
  EXPECT_EQ(Text(utc_time(sys_days(2020y / 6 / 1))), "2020-06-01T00:00:00Z");
  EXPECT_EQ(Text(utc_time(sys_time<minutes>(minutes(-1)))), "1969-12-31T23:59:00Z");
  // One centisecond before 1970 is -10 ms. Milliseconds are the next finer unit, so three digits
  // appear: 1000 - 10 = 990 within the last second of 1969.
  EXPECT_EQ(Text(utc_time(sys_time<duration<long, std::centi>>(duration<long, std::centi>(-1)))),
            "1969-12-31T23:59:59.990Z");
  // Floating seconds floor as well: -0.5 becomes -1 and prints 23:59:59. Truncation toward zero
  // would give 0 and so the first second of 1970.
  EXPECT_EQ(Text(utc_time(sys_time<duration<double>>(duration<double>(-0.5)))),
            "1969-12-31T23:59:59Z");
  EXPECT_EQ(Text(utc_time()), "1970-01-01T00:00:00Z");
}

// A negative count splits into a floored second and a remainder that is not negative. INT64_MIN ns
// is -9223372036.854775808 s, so the second is -9223372037 and the fraction 1000000000 - 854775808
// = 145224192 ns.
TEST(TextUtcTime, BeforeNineteenSeventyTheFractionCountsForward) {
  EXPECT_EQ(Text(utc_time(sys_time<microseconds>(microseconds(-1)))),
            "1969-12-31T23:59:59.999999Z");
  EXPECT_EQ(Text(utc_time(sys_time<nanoseconds>(nanoseconds(INT64_MIN)))),
            "1677-09-21T00:12:43.145224192Z");
  EXPECT_EQ(Text(utc_time(sys_time<nanoseconds>(nanoseconds(INT64_MAX)))),
            "2262-04-11T23:47:16.854775807Z");
}

// Both ends of the range are tested from inside and outside. An instant past an end gives the
// bracketed text in place of a date, not a clipped or wrapped one.
TEST(TextUtcTime, YearsOneToNineThousandNineHundredNinetyNine) {
  const sys_seconds first = sys_days(year(1) / 1 / 1);
  const sys_seconds last = sys_days(year(9999) / 12 / 31) + 86399s;
  EXPECT_EQ(Text(utc_time(first)), "0001-01-01T00:00:00Z");
  EXPECT_EQ(Text(utc_time(last)), "9999-12-31T23:59:59Z");
  // The whole second decides the range, so 999 ms after the last second has begun is still inside
  // it.
  EXPECT_EQ(Text(utc_time(sys_time<milliseconds>(last) + 999ms)), "9999-12-31T23:59:59.999Z");
  // The members' style leaves the year unpadded while month and day keep two digits; RFC 3339 pads
  // the same year to 0001.
  EXPECT_EQ(Text(utc_time(first).style(date_style::ymd)), "1/01/01 00:00:00");
  EXPECT_EQ(Text(utc_time(first - 1s)), "[TIME_OUT_RANGE]");
  // One millisecond before year 1 floors into the second before it and is refused, though it is
  // less than a second away.
  EXPECT_EQ(Text(utc_time(sys_time<milliseconds>(first) - 1ms)), "[TIME_OUT_RANGE]");
  EXPECT_EQ(Text(utc_time(last + 1s)), "[TIME_OUT_RANGE]");
  // At the two ends of the 64-bit count even adding a small offset could overflow, so the refusal
  // has to hold here too.
  EXPECT_EQ(Text(utc_time(sys_seconds(seconds(INT64_MIN)))), "[TIME_OUT_RANGE]");
  EXPECT_EQ(Text(utc_time(sys_seconds(seconds(INT64_MAX)))), "[TIME_OUT_RANGE]");
  // Hours past 2^63 seconds have no 64-bit count.
  EXPECT_EQ(Text(utc_time(sys_time<hours>(hours(INT64_MAX)))), "[TIME_OUT_RANGE]");
}

// 1 June makes the orders distinguishable: ydm gives 01/06 after the year, mdy gives 06/01 before
// it. Only the RFC 3339 rows that contain a time end in an offset mark; the date alone and the
// members' styles carry none.
TEST(TextUtcTime, StylesPartsAndTheZeroOffset) {
  const struct {
    date_style style;
    time_part part;
    const char* want;
  } rows[] = {
      {date_style::rfc3339, time_part::date_time, "2020-06-01T12:04:05.000042Z"},
      {date_style::rfc3339, time_part::date, "2020-06-01"},
      {date_style::rfc3339, time_part::time, "12:04:05.000042Z"},
      {date_style::ymd, time_part::date_time, "2020/06/01 12:04:05.000042"},
      {date_style::ydm, time_part::date_time, "2020/01/06 12:04:05.000042"},
      {date_style::mdy, time_part::date_time, "06/01/2020 12:04:05.000042"},
      {date_style::month_name, time_part::date_time, "Jun. 1, 2020 12:04:05.000042"},
      {date_style::dmy, time_part::date_time, "01/06/2020 12:04:05.000042"},
      {date_style::month_name, time_part::date, "Jun. 1, 2020"},
      {date_style::dmy, time_part::time, "12:04:05.000042"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Text(utc_time(kJune1Micros).style(row.style).part(row.part)), row.want);
  }
  // The numeric form replaces "Z" by "+00:00", and it stays when just the time is asked for.
  EXPECT_EQ(Text(utc_time(kJune1Micros).zero_offset(utc_mark::numeric)),
            "2020-06-01T12:04:05.000042+00:00");
  EXPECT_EQ(Text(utc_time(kJune1Micros).zero_offset(utc_mark::numeric).part(time_part::time)),
            "12:04:05.000042+00:00");
}

// Formats a time point at an offset given in seconds, which utc_time itself has no way to take
// here. AppendTimePoint returns the end of what it wrote, and no terminator is relied on. The
// buffer has max_length<utc_time> units, so an offset with seconds must fit in that length too.
std::string Append(const qxfmt::detail::TimePointText& t, std::int32_t offset) {
  char text[qxfmt::max_length<utc_time>];
  return std::string(text, qxfmt::detail::AppendTimePoint(text, t, offset));
}

// Offsets as RFC 3339 writes them; an offset with seconds (local mean time)
// keeps them, so that the text names the same instant.
TEST(TextUtcTime, OffsetTexts) {
  // The offset is added to the UTC fields and also spelled out. 3208 is 53 * 60 + 28, so 12:04:05
  // becomes 12:57:33 with +00:53:28. INT32_MIN has no positive counterpart in 32 bits, so its
  // magnitude cannot be had by plain negation.
  const qxfmt::detail::TimePointText t = utc_time(sys_seconds(seconds(kJune1))).text();
  const struct {
    std::int32_t offset;
    const char* want;
  } rows[] = {
      {7200, "2020-06-01T14:04:05+02:00"},
      {-12600, "2020-06-01T08:34:05-03:30"},
      {3208, "2020-06-01T12:57:33+00:53:28"},
      // RFC 3339 offsets stop short of a day.
      {-(23 * 3600 + 59 * 60 + 59), "2020-05-31T12:04:06-23:59:59"},
      {24 * 3600, "[TIME_OUT_RANGE]"},
      {-(99 * 3600 + 59 * 60 + 59), "[TIME_OUT_RANGE]"},
      {100 * 3600, "[TIME_OUT_RANGE]"},
      {INT32_MIN, "[TIME_OUT_RANGE]"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Append(t, row.offset), row.want) << row.offset;
  }
  // The offset can carry the local time across either end of the range.
  const auto last = utc_time(sys_days(year(9999) / 12 / 31) + 86399s).text();
  // The UTC instant is in range in both checks; the local one decides. One second more reaches
  // year 10000, one second less stays in 9999.
  EXPECT_EQ(Append(last, 1), "[TIME_OUT_RANGE]");
  EXPECT_EQ(Append(last, -1), "9999-12-31T23:59:58-00:00:01");
}

// The fields of random instants of years 1 to 9999 against gmtime_r.
TEST(TextUtcTime, FieldsAgreeWithGmtime) {
  std::mt19937_64 random(20200601);
  // These are the first second of year 1 and the last of year 9999, both included, so that year
  // numbers with one to four digits occur.
  std::uniform_int_distribution<std::int64_t> seconds_in_range(-62135596800, 253402300799);
  std::uniform_int_distribution<std::int64_t> micros(0, 999999);
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const std::int64_t s = seconds_in_range(random);
    const std::int64_t us = micros(random);
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm fields;
    ASSERT_NE(gmtime_r(&t, &fields), nullptr);
    char want[64];
    // std::tm counts years from 1900 and months from 0, hence the two corrections. %04d pads early
    // years as RFC 3339 needs.
    std::snprintf(want, sizeof want, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec,
                  static_cast<int>(us));
    // The microseconds are added to s for negative s too, which matches the fraction counting
    // forward. The product stays near 2.5e17 and cannot overflow.
    ASSERT_EQ(qxfmt::to_string(utc_time(sys_time<microseconds>(microseconds(s * 1000000 + us)))),
              want)
        << s;
  }
}

// Reads "YYYY-MM-DDTHH:MM:SS+HH:MM[:SS]" back to seconds since 1970 with
// timegm, or returns false.
bool ReadRfc3339(const std::string& text, std::int64_t& seconds) {
  // os starts at 0 because the seconds of the offset are optional; used receives the length read
  // up to the offset's minutes.
  int y, mo, d, h, mi, s, oh, om, os = 0, used = 0;
  char sign;
  // Nine conversions are counted, the sign among them, as %n does not add to sscanf's result. A
  // text ending in "Z" or the out-of-range text therefore returns false.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                  &sign, &oh, &om, &used) != 9 ||
      (sign != '+' && sign != '-'))
    return false;
  // If the text ends after the minutes, the character at used is the terminator and os stays 0. A
  // colon there must be followed by a number.
  if (text.c_str()[used] == ':' && std::sscanf(text.c_str() + used, ":%2d", &os) != 1) return false;
  std::tm f{};
  f.tm_year = y - 1900;
  f.tm_mon = mo - 1;
  f.tm_mday = d;
  f.tm_hour = h;
  f.tm_min = mi;
  f.tm_sec = s;
  // The sign applies to the whole sum: "-03:30" is -(3 * 3600 + 30 * 60) = -12600. The text shows
  // local time, which is UTC plus offset, so subtracting the offset gives back the instant. timegm
  // reads the fields as UTC whatever the host zone is.
  const std::int64_t offset = (sign == '-' ? -1 : 1) * (oh * 3600 + om * 60 + os);
  seconds = static_cast<std::int64_t>(timegm(&f)) - offset;
  return true;
}

// Any instant of the range at any offset (with minutes and seconds) reads
// back from its RFC 3339 text to the same instant.
TEST(TextUtcTime, Rfc3339ReadsBackToTheSameInstant) {
  std::mt19937_64 random(3339);
  // A day is left free at both ends, so that moving the local time by the offset does not leave
  // years 1 to 9999.
  std::uniform_int_distribution<std::int64_t> seconds_in_range(-62135596800 + 86400,
                                                               253402300799 - 86400);
  std::uniform_int_distribution<std::int32_t> offsets(-24 * 3600, 24 * 3600);
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const std::int64_t s = seconds_in_range(random);
    // Even rounds use the offset as drawn, odd rounds cut it toward zero to a quarter hour: 3208
    // becomes 2700, or 00:45. So both the form with seconds and the shorter one are read back.
    const std::int32_t offset = i % 2 == 0 ? offsets(random) : offsets(random) / 900 * 900;
    qxfmt::detail::TimePointText t{};
    t.count = s;
    // ReadRfc3339 wants a sign and digits, so an offset of 0 must not be written as "Z".
    t.zero_offset = utc_mark::numeric;
    const std::string text = Append(t, offset);
    std::int64_t read = 0;
    ASSERT_TRUE(ReadRfc3339(text, read)) << text;
    ASSERT_EQ(read, s) << text << " at offset " << offset;
  }
}

// In a UTC host zone the members' styles give the members' texts, at every
// resolution, for the date, the time and both.
TEST(TextUtcTime, MemberStylesEqualTheTimestampMembers) {
  qxfmt::testing::ScopedZone zone("UTC0");
  std::mt19937_64 random(31507200);
  std::uniform_int_distribution<std::int64_t> seconds_in_range(31507200, 32503651200);
  CQXDataFormat format;
  // The order matters: the loop below pairs styles[k] with the member format whose value is k + 1.
  const date_style styles[] = {date_style::ymd, date_style::ydm, date_style::mdy,
                               date_style::month_name, date_style::dmy};
  for (int i = 0; i < qxfmt::testing::Rounds(5000); ++i) {
    const std::int64_t s = seconds_in_range(random);
    // One nanosecond remainder serves all resolutions; dividing it by 10^6 or 10^3 cuts it to
    // milliseconds or microseconds.
    const auto sub = static_cast<std::int64_t>(random() % 1000000000);
    // Nanoseconds since 1970 fit in 64 bits only until 2262, while s runs much further. 0 marks an
    // instant without such a count; it cannot be a real one, as s is at least 31507200.
    const auto nanos = s < INT64_MAX / 1000000000 ? s * 1000000000 + sub : 0;
    for (int k = 0; k < 5; ++k) {
      const auto member = static_cast<QXFMT_DATE_FORMAT>(k + 1);
      const auto face = [&](auto t, time_part part = time_part::date_time) {
        return qxfmt::to_string(utc_time(t).style(styles[k]).part(part));
      };
      const sys_seconds t(seconds{s});
      EXPECT_EQ(face(t), Utf8(format.FormatDateTime(s, member)));
      EXPECT_EQ(face(t, time_part::date), Utf8(format.FormatDate(s, member)));
      const auto ms = s * 1000 + sub / 1000000;
      EXPECT_EQ(face(sys_time<milliseconds>(milliseconds(ms))),
                Utf8(format.FormatMSecondDataTime(ms, member)));
      const auto us = s * 1000000 + sub / 1000;
      EXPECT_EQ(face(sys_time<microseconds>(microseconds(us))),
                Utf8(format.FormatHiResDateTime(us, member)));
      // The member for the time of day takes no format, so the face has to give the same text
      // under each of the five styles.
      EXPECT_EQ(face(sys_time<microseconds>(microseconds(us)), time_part::time),
                Utf8(format.FormatHiResTime(us)));
      if (nanos != 0) {
        EXPECT_EQ(face(sys_time<nanoseconds>(nanoseconds(nanos))),
                  Utf8(format.FormatMaxHiResDateTime(nanos, member)));
      }
    }
    format.Reset();
    // EXPECT_EQ lets the loop go on, so without this return one fault could be reported for
    // thousands of instants.
    if (::testing::Test::HasFailure()) return;
  }
}

// --- Zoned instants ---

TEST(TextZoned, Examples) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  const auto berlin = qxfmt::zone::locate("Europe/Berlin");
  EXPECT_EQ(Text(qxfmt::zoned(kJune1Micros, berlin)), "2020-06-01T14:04:05.000042+02:00");
  EXPECT_EQ(Text(qxfmt::zoned(kJune1Micros, berlin).style(date_style::ymd)),
            "2020/06/01 14:04:05.000042");
  EXPECT_EQ(Text(qxfmt::zoned(kJune1Micros, berlin).part(time_part::time)),
            "14:04:05.000042+02:00");
  // Winter time, and local mean time (+00:53:28) before standard time.
  EXPECT_EQ(Text(qxfmt::zoned(sys_seconds(seconds(1577880000)), berlin)),
            "2020-01-01T13:00:00+01:00");
  // In 1800 the offset is 3208 s, so midnight UTC is 00:53:28 in Berlin and the offset shows its
  // seconds.
  EXPECT_EQ(Text(qxfmt::zoned(sys_days(year(1800) / 1 / 1), berlin)),
            "1800-01-01T00:53:28+00:53:28");
  // A zero offset is numeric unless "Z" is asked for.
  EXPECT_EQ(Text(qxfmt::zoned(kJune1Micros, qxfmt::zone::utc())),
            "2020-06-01T12:04:05.000042+00:00");
  EXPECT_EQ(Text(qxfmt::zoned(kJune1Micros, qxfmt::zone::utc()).zero_offset(utc_mark::z)),
            "2020-06-01T12:04:05.000042Z");
  EXPECT_EQ(Text(qxfmt::zoned()), "1970-01-01T00:00:00+00:00");
  // The local year decides the range.
  const sys_seconds first = sys_days(year(1) / 1 / 1);
  // The same instant is accepted in Berlin, where local time is ahead of UTC, and refused in New
  // York, where it is behind and so still before year 1.
  EXPECT_EQ(Text(qxfmt::zoned(first, berlin)), "0001-01-01T00:53:28+00:53:28");
  EXPECT_EQ(Text(qxfmt::zoned(first, qxfmt::zone::locate("America/New_York"))), "[TIME_OUT_RANGE]");
}

// RFC 3339 text of localtime_r's fields and offset.
std::string LocaltimeText(std::int64_t s, std::int64_t us) {
  const std::time_t t = static_cast<std::time_t>(s);
  std::tm f;
  // A text that cannot match makes the caller's comparison fail with a readable reason.
  if (localtime_r(&t, &f) == nullptr) return "localtime_r failed";
  // The sign is printed separately, so the parts are taken from the magnitude: -12600 gives 12600
  // / 3600 = 3 and 12600 / 60 % 60 = 30, written "-03:30".
  const long offset = f.tm_gmtoff < 0 ? -f.tm_gmtoff : f.tm_gmtoff;
  char text[64];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d%c%02ld:%02ld",
                        f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec,
                        static_cast<int>(us), f.tm_gmtoff < 0 ? '-' : '+', offset / 3600,
                        offset / 60 % 60);
  // Seconds are written over the terminator at n, and just when they are not zero, as the face
  // does.
  if (offset % 60 != 0) std::snprintf(text + n, sizeof text - n, ":%02ld", offset % 60);
  return text;
}

// zoned(t, zone::current()) against localtime_r after tzset, on random
// instants of 1971 to 2999, in zones with every kind of rule: half-hour
// daylight saving (Lord_Howe), negative daylight saving (Dublin), several
// changes a year (Casablanca), odd offsets (Kathmandu, Chatham, St_Johns),
// a date-line jump (Kiritimati), a two-hour shift (Troll), and rule strings.
// The members' styles give the members' texts for the same local fields.
TEST(TextZoned, FieldsAgreeWithLocaltime) {
  const char* zones[] = {"Europe/Berlin",
                         "America/New_York",
                         "Australia/Lord_Howe",
                         "Europe/Dublin",
                         "Africa/Casablanca",
                         "Pacific/Chatham",
                         "Asia/Kathmandu",
                         "Antarctica/Troll",
                         "America/St_Johns",
                         "Pacific/Kiritimati",
                         "EST5EDT,M3.2.0,M11.1.0",
                         "UTC0",
                         "<+08>-8"};
  std::mt19937_64 random(1971);
  std::uniform_int_distribution<std::int64_t> seconds_in_range(31536000, 32503679999);
  CQXDataFormat format;
  for (const char* name : zones) {
    // Names of the tz database need a file; the rule strings, told by '<', a comma or "UTC0",
    // describe themselves and need none.
    if (name[0] != '<' && std::string(name).find(',') == std::string::npos &&
        std::string(name) != "UTC0") {
      QXFMT_REQUIRE_ZONE_FILE(name);
    }
    qxfmt::testing::ScopedZone scoped(name);
    // Taken after ScopedZone has set the zone, as it would otherwise describe the host's own zone.
    // One value serves all rounds of this name.
    const qxfmt::zone here = qxfmt::zone::current();
    for (int i = 0; i < qxfmt::testing::Rounds(4000); ++i) {
      const std::int64_t s = seconds_in_range(random);
      const std::int64_t us = static_cast<std::int64_t>(random() % 1000000);
      const sys_time<microseconds> t{microseconds(s * 1000000 + us)};
      ASSERT_EQ(qxfmt::to_string(qxfmt::zoned(t, here)), LocaltimeText(s, us)) << name << " " << s;
      // The members are compared within the same bounds as in the UTC test above; the last hours
      // of 2999 are left to localtime_r alone.
      if (s >= 31507200 && s <= 32503651200) {
        ASSERT_EQ(qxfmt::to_string(qxfmt::zoned(t, here).style(date_style::month_name)),
                  Utf8(format.FormatHiResDateTime(s * 1000000 + us, QXFMT_DATE_MONTH_NAME)))
            << name << " " << s;
      }
      format.Reset();
    }
  }
}

}  // namespace
