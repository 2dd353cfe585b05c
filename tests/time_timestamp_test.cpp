// Calendar timestamps: date styles, resolutions, range, zones, slots, and
// agreement with localtime_r plus snprintf on many random instants.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"
#include "test_support.h"
#include "time_zone.h"

namespace {

namespace slots = qxfmt::detail::slots;

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::HasZoneFile;
using qxfmt::testing::ScopedZone;
using qxfmt::testing::Utf8;

// Day 1 and month 6 differ and both have one digit, so a swapped pair or a missing padding zero
// shows in the date text.
constexpr std::int64_t kJune1 = 1591013045;  // 2020-06-01 12:04:05 UTC
constexpr std::int64_t kMay31 = 1590883200;  // 2020-05-31 00:00:00 UTC
// Midnight of 1971/01/01 at UTC+8, which is 365 * 86400 - 28800. The limits are fixed counts of
// seconds and do not move with the local zone.
constexpr std::int64_t kFirst = 31507200;    // first accepted second
// Midnight of 3000/01/01 at UTC+8. This second itself is still accepted, with any fraction after
// it.
constexpr std::int64_t kLast = 32503651200;  // last accepted second

// The casts let a row pass values such as 6 or -1 that lie outside the documented styles.
QXFMT_DATE_FORMAT Style(int value) { return static_cast<QXFMT_DATE_FORMAT>(value); }
QXFMT_TIME_ACCURACY Accuracy(int value) { return static_cast<QXFMT_TIME_ACCURACY>(value); }

// Puts the process-wide date-time format back after a test changes it.
class ScopedDateFormat {
 public:
  // The old setting is read in the initializer, before the body overwrites it; the other way round
  // the destructor would put back the test's own value.
  explicit ScopedDateFormat(int format) : m_saved(QXFMT_GetDateTimeFormat()) {
    QXFMT_SetDateTimeFormat(format);
  }
  // Running in the destructor, this also covers a test that leaves early through a failed ASSERT.
  ~ScopedDateFormat() { QXFMT_SetDateTimeFormat(m_saved); }

 private:
  int m_saved;
};

// A row stores its call as a function and not as a finished text, because the call may run only
// once the row's zone is set. ExpectRows supplies the object it runs on.
struct StampCase {
  const char* tz;
  const char* call;  // shown when the row fails
  std::function<const char16_t*(CQXDataFormat&)> format;
  const char* want;
};

void ExpectRows(const std::vector<StampCase>& rows) {
  for (const StampCase& row : rows) {
    // The zone has to be in place before the call. Both it and the format object are new for each
    // row, so no row sees slots or settings left by the one before, and the object outlives the
    // conversion of its text.
    ScopedZone zone(row.tz);
    CQXDataFormat format;
    EXPECT_EQ(Utf8(row.format(format)), row.want) << row.call << " in " << row.tz;
  }
}

// Expands to two initializers, the call as text and as a lambda, which fill the call and format
// fields of a StampCase. Commas inside the call's own parentheses do not split the macro argument.
// The lambda captures nothing, so a local name used in a row must be a constant expression.
#define CALL(expr) #expr, [](CQXDataFormat & f) { return f.expr; }

TEST(Timestamp, DateStylesAndMonthNames) {
  // Style 2 puts the day before the month, so June 1 reads "2020/01/06". Only the month-name style
  // leaves the day unpadded, and its month has a full stop when it is shortened, which May is not.
  ExpectRows({
      {"UTC0", CALL(FormatDate(kJune1, Style(1))), "2020/06/01"},
      {"UTC0", CALL(FormatDate(kJune1, Style(2))), "2020/01/06"},
      {"UTC0", CALL(FormatDate(kJune1, Style(3))), "06/01/2020"},
      {"UTC0", CALL(FormatDate(kJune1, Style(4))), "Jun. 1, 2020"},
      {"UTC0", CALL(FormatDate(kJune1, Style(5))), "01/06/2020"},
      // Any style outside 0 to 5 is year/month/day.
      {"UTC0", CALL(FormatDate(kJune1, Style(6))), "2020/06/01"},
      {"UTC0", CALL(FormatDate(kJune1, Style(-1))), "2020/06/01"},
      {"UTC0", CALL(FormatDate(kMay31, Style(4))), "May 31, 2020"},  // no full stop
      {"UTC0", CALL(FormatDate(1600000000, Style(4))), "Sep. 13, 2020"},
      {"UTC0", CALL(FormatDate(1577836800, Style(4))), "Jan. 1, 2020"},
      {"UTC0", CALL(FormatDate(1609372800, Style(4))), "Dec. 31, 2020"},
  });
}

TEST(Timestamp, DefaultStyleReadsTheSettingAtEachCall) {
  ScopedZone zone("UTC0");
  // The object is built before any setting is changed. A style remembered at construction would
  // therefore fail in the rows that want another order.
  CQXDataFormat format;
  // Settings 0, 6 and -1 name no order of their own and fall back to year/month/day, just as an
  // explicit style outside the known ones does.
  const struct {
    int setting;
    const char* want;
  } rows[] = {
      {0, "2020/06/01"},   {1, "2020/06/01"}, {2, "2020/01/06"}, {3, "06/01/2020"},
      {4, "Jun. 1, 2020"}, {5, "01/06/2020"}, {6, "2020/06/01"}, {-1, "2020/06/01"},
  };
  for (const auto& row : rows) {
    // Lives for one row only, so the saved setting is back before the next row changes it again.
    ScopedDateFormat setting(row.setting);
    EXPECT_EQ(Utf8(format.FormatDate(kJune1, QXFMT_DATE_DEFAULT)), row.want) << row.setting;
    EXPECT_EQ(Utf8(format.FormatDateTime(kJune1, QXFMT_DATE_DEFAULT)),
              std::string(row.want) + " 12:04:05")
        << row.setting;
    // An explicit style wins over the setting.
    EXPECT_EQ(Utf8(format.FormatDate(kJune1, QXFMT_DATE_MDY)), "06/01/2020") << row.setting;
  }
}

TEST(Timestamp, EveryResolution) {
  // The same second is given in the unit of each member: seconds, then milliseconds, microseconds
  // and nanoseconds. Small fractions such as 007 and 000042 check that leading zeros are kept; all
  // nines check that nothing rounds up into the seconds.
  ExpectRows({
      {"UTC0", CALL(FormatTime(kJune1)), "12:04:05"},
      {"UTC0", CALL(FormatDateTime(kJune1, Style(4))), "Jun. 1, 2020 12:04:05"},
      {"UTC0", CALL(FormatMSecondDataTime(1591013045123, Style(1))), "2020/06/01 12:04:05.123"},
      {"UTC0", CALL(FormatMSecondTime(1591013045123)), "12:04:05.123"},
      {"UTC0", CALL(FormatMSecondTime(1591013045007)), "12:04:05.007"},
      {"UTC0", CALL(FormatHiResDateTime(1591013045000042, Style(3))), "06/01/2020 12:04:05.000042"},
      {"UTC0", CALL(FormatHiResTime(1591013045999999)), "12:04:05.999999"},
      {"UTC0", CALL(FormatMaxHiResDateTime(1591013045000000007, Style(5))),
       "01/06/2020 12:04:05.000000007"},
      {"UTC0", CALL(FormatMaxHiResTime(1591013045123456789)), "12:04:05.123456789"},
      // The longest text of all: 32 units.
      {"UTC0", CALL(FormatMaxHiResDateTime(1601510399999999999, Style(4))),
       "Sep. 30, 2020 23:59:59.999999999"},
  });
}

TEST(Timestamp, DispatchByAccuracy) {
  // Must be constexpr: the lambdas made by CALL capture nothing and can use a local only as a
  // constant.
  constexpr std::int64_t ns = 1591013045123456789;
  // Finer digits are cut off, not rounded: accuracy 2 shows ".123456" although 789 ns follow. The
  // division also decides between the two constant answers: -999 ns at accuracy 2 becomes 0 and
  // gives the empty text, -1000 becomes -1 and is refused.
  ExpectRows({
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(0), Style(1))), "2020/06/01 12:04:05"},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(1), Style(1))), "2020/06/01 12:04:05.123"},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(2), Style(1))), "2020/06/01 12:04:05.123456"},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(3), Style(1))), "2020/06/01 12:04:05.123456789"},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(3), Style(4))),
       "Jun. 1, 2020 12:04:05.123456789"},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(4), Style(1))), ""},
      {"UTC0", CALL(FormatAllDateTime(ns, Accuracy(-1), Style(1))), ""},
      {"UTC0", CALL(FormatAllTime(ns, Accuracy(0))), "12:04:05"},
      {"UTC0", CALL(FormatAllTime(ns, Accuracy(1))), "12:04:05.123"},
      {"UTC0", CALL(FormatAllTime(ns, Accuracy(2))), "12:04:05.123456"},
      {"UTC0", CALL(FormatAllTime(ns, Accuracy(3))), "12:04:05.123456789"},
      {"UTC0", CALL(FormatAllTime(ns, Accuracy(4))), ""},
      // Counts below the divisor reach the member as 0: the empty text.
      {"UTC0", CALL(FormatAllTime(999999999, Accuracy(0))), ""},
      {"UTC0", CALL(FormatAllTime(-999, Accuracy(2))), ""},
      {"UTC0", CALL(FormatAllDateTime(999999, Accuracy(1), Style(1))), ""},
      // ... while a count of 1 s and more in the wrong range is refused.
      {"UTC0", CALL(FormatAllTime(1000000000, Accuracy(0))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatAllTime(-1000, Accuracy(2))), "TIME_OUT_RANGE"},
  });
}

TEST(Timestamp, RangeEndsAndRefusals) {
  // The range is tested on whole seconds, so kLast with 999999 microseconds passes and one
  // microsecond more is refused. The test for an empty answer looks at the count as passed in: 999
  // ms is not 0, so it is out of range although its whole seconds are 0. Both limits are checked
  // in UTC and at UTC+8, where the same counts read as round midnights.
  ExpectRows({
      {"UTC0", CALL(FormatDateTime(kFirst, Style(1))), "1970/12/31 16:00:00"},
      {"<+08>-8", CALL(FormatDateTime(kFirst, Style(1))), "1971/01/01 00:00:00"},
      {"UTC0", CALL(FormatDateTime(kFirst - 1, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDateTime(kLast, Style(1))), "2999/12/31 16:00:00"},
      {"<+08>-8", CALL(FormatDateTime(kLast, Style(1))), "3000/01/01 00:00:00"},
      {"UTC0", CALL(FormatDateTime(kLast + 1, Style(1))), "TIME_OUT_RANGE"},
      // FormatDate keeps the same range as the date-time members.
      {"UTC0", CALL(FormatDate(kFirst - 1, QXFMT_DATE_YMD)), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDate(kLast + 1, QXFMT_DATE_YMD)), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDate(kFirst, QXFMT_DATE_YMD)), "1970/12/31"},
      {"UTC0", CALL(FormatDate(kLast, QXFMT_DATE_YMD)), "2999/12/31"},
      {"UTC0", CALL(FormatDateTime(-1, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDateTime(INT64_MIN, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDateTime(INT64_MAX, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatHiResDateTime(-5, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatMSecondTime(999)), "TIME_OUT_RANGE"},  // whole seconds 0
      {"UTC0", CALL(FormatMSecondTime(kFirst * 1000 - 1)), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatMSecondTime(kFirst * 1000)), "16:00:00.000"},
      {"UTC0", CALL(FormatHiResTime(kLast * 1000000 + 999999)), "16:00:00.999999"},
      {"UTC0", CALL(FormatHiResTime(kLast * 1000000 + 1000000)), "TIME_OUT_RANGE"},
      // Nanoseconds reach only 2262, well inside the range.
      {"UTC0", CALL(FormatMaxHiResDateTime(31507200000000000, Style(1))),
       "1970/12/31 16:00:00.000000000"},
      {"UTC0", CALL(FormatMaxHiResDateTime(31507199999999999, Style(1))), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatMaxHiResDateTime(INT64_MAX, Style(1))), "2262/04/11 23:47:16.854775807"},
      {"UTC0", CALL(FormatMaxHiResTime(INT64_MIN)), "TIME_OUT_RANGE"},
      {"UTC0", CALL(FormatDate(0, Style(1))), ""},
      {"UTC0", CALL(FormatTime(0)), ""},
      {"UTC0", CALL(FormatMSecondTime(0)), ""},
      {"UTC0", CALL(FormatMaxHiResDateTime(0, Style(1))), ""},
  });
}

TEST(Timestamp, LocalTimeFollowsTheZoneAndDaylightSaving) {
  // In a POSIX zone string the offset is what must be added to local time to reach UTC, so zones
  // east of Greenwich have a minus sign, as in "<+08>-8". This one starts daylight saving on the
  // second Sunday of March and ends it on the first Sunday of November.
  constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";
  // The paired rows are one microsecond or one second apart across a clock change. In November the
  // local time runs back from 01:59:59 to 01:00:00, so the offset has to come from the instant,
  // since the local hour occurs twice.
  ExpectRows({
      {"<+08>-8", CALL(FormatDateTime(kJune1, Style(1))), "2020/06/01 20:04:05"},
      {kEastern, CALL(FormatDateTime(kJune1, Style(1))), "2020/06/01 08:04:05"},      // EDT
      {kEastern, CALL(FormatDateTime(1577836800, Style(1))), "2019/12/31 19:00:00"},  // EST
      // 2020-03-08: 01:59:59 EST is followed by 03:00:00 EDT.
      {kEastern, CALL(FormatHiResDateTime(1583650799999999, Style(1))),
       "2020/03/08 01:59:59.999999"},
      {kEastern, CALL(FormatHiResDateTime(1583650800000000, Style(1))),
       "2020/03/08 03:00:00.000000"},
      // 2020-11-01: 01:59:59 EDT is followed by 01:00:00 EST.
      {kEastern, CALL(FormatDateTime(1604210399, Style(1))), "2020/11/01 01:59:59"},
      {kEastern, CALL(FormatDateTime(1604210400, Style(1))), "2020/11/01 01:00:00"},
      {kEastern, CALL(FormatDateTime(kLast, Style(1))), "2999/12/31 11:00:00"},
      {"<-1030>10:30", CALL(FormatTime(kJune1)), "01:34:05"},
  });
}

TEST(Timestamp, FollowsTzChangedAtRunTime) {
  ScopedZone zone("UTC0");
  CQXDataFormat format;
  EXPECT_EQ(Utf8(format.FormatTime(kJune1)), "12:04:05");
  // The object and the instant stay the same while the zone changes, so an offset kept from the
  // first call would show 12 again instead of 12 + 8 = 20, and then 12 - 3 = 9.
  ScopedZone::Set("<+08>-8");
  EXPECT_EQ(Utf8(format.FormatTime(kJune1)), "20:04:05");
  ScopedZone::Set("<-03>3");
  EXPECT_EQ(Utf8(format.FormatTime(kJune1)), "09:04:05");
}

TEST(Timestamp, ZoneFilesWithHalfHoursAndHistory) {
  // Every zone file the rows need, or none of the rows: a machine with
  // some of tzdata would otherwise pass on what is left. In CI (tzdata)
  // a missing file fails the test.
  for (const char* name : {"Asia/Kolkata", "Australia/Lord_Howe", "Europe/Moscow"}) {
    QXFMT_NEEDS(HasZoneFile(name), std::string("the zone file ") + name + " (tzdata)");
  }
  // The offset must be the one in force at the instant shown, not today's: Moscow gives 04:00 for
  // midnight UTC in 2014 and 03:00 in 2020. Half-hour offsets check that minutes move too: 12:04
  // plus 5:30 is 17:34.
  ExpectRows({
      {"Asia/Kolkata", CALL(FormatDateTime(kJune1, Style(1))), "2020/06/01 17:34:05"},
      // +10:30 in the southern winter, +11:00 (a half-hour shift) in summer.
      {"Australia/Lord_Howe", CALL(FormatDateTime(kJune1, Style(1))), "2020/06/01 22:34:05"},
      {"Australia/Lord_Howe", CALL(FormatDateTime(1577836800, Style(1))), "2020/01/01 11:00:00"},
      // +04:00 from 2011 to 2014, +03:00 since.
      {"Europe/Moscow", CALL(FormatDateTime(1388534400, Style(1))), "2014/01/01 04:00:00"},
      {"Europe/Moscow", CALL(FormatDateTime(1577836800, Style(1))), "2020/01/01 03:00:00"},
  });
}

TEST(Timestamp, ConstantAnswersTakeNoSlot) {
  ScopedZone zone("UTC0");
  CQXDataFormat format;
  // With every slot gone, the answers that need no text of their own must still come out. The
  // pointers are compared by address, so the shared constants themselves are expected.
  ArenaAccess::Exhaust(format);
  EXPECT_EQ(format.FormatDate(0, QXFMT_DATE_YMD), qxfmt::detail::kEmptyText);
  EXPECT_EQ(format.FormatMaxHiResTime(0), qxfmt::detail::kEmptyText);
  // The unknown accuracy gives the empty text although the count is not 0.
  EXPECT_EQ(format.FormatAllTime(kJune1, Accuracy(7)), qxfmt::detail::kEmptyText);
  EXPECT_EQ(format.FormatDateTime(-1, QXFMT_DATE_YMD), qxfmt::detail::kTimeOutRange);
  // 5 microseconds is a nonzero count with 0 whole seconds, so it is refused and not shown as
  // empty, and the refusal comes before a slot is asked for.
  EXPECT_EQ(format.FormatHiResTime(5), qxfmt::detail::kTimeOutRange);
  // With a timestamp to show, no slot means "[MEM_ERR]".
  EXPECT_EQ(format.FormatDate(kJune1, QXFMT_DATE_YMD), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatTime(kJune1), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatHiResDateTime(kJune1 * 1000000, QXFMT_DATE_YMD), qxfmt::detail::kMemErr);
  // The dispatcher hands on the error of the member it calls. The product, about 1.59 * 10^18,
  // still fits in 64 bits.
  EXPECT_EQ(format.FormatAllDateTime(kJune1 * 1000000000, Accuracy(3), QXFMT_DATE_YMD),
            qxfmt::detail::kMemErr);
}

TEST(Timestamp, DatePartTakesASecondSlot) {
  ScopedZone zone("UTC0");
  CQXDataFormat format;
  // One slot: the member's own text stands, "[MEM_ERR]" as its date part.
  ArenaAccess::LeaveRoomFor(format, {slots::kStamp.bytes});
  // The member takes its own slot first and only then asks for the date part. The failed date is
  // written into the text like any other, so the time after it survives and the caller gets a
  // composed text, not the kMemErr constant.
  EXPECT_EQ(Utf8(format.FormatHiResDateTime(1591013045000042, QXFMT_DATE_YMD)),
            "[MEM_ERR] 12:04:05.000042");
  format.Reset();
  // The same check for a whole-second text, after the Reset has undone the first call's slot.
  ArenaAccess::LeaveRoomFor(format, {slots::kStamp.bytes});
  EXPECT_EQ(Utf8(format.FormatDateTime(kJune1, QXFMT_DATE_MONTH_NAME)), "[MEM_ERR] 12:04:05");
  format.Reset();
  // Two slots: both texts, the date part kept in the second.
  ArenaAccess::LeaveRoomFor(format, {slots::kStamp.bytes, slots::kDate.bytes});
  EXPECT_EQ(Utf8(format.FormatMSecondDataTime(1591013045123, QXFMT_DATE_DMY)),
            "01/06/2020 12:04:05.123");
  // Both slots were used by the one call above. The date part's slot is not given back once its
  // text has been copied, so even a plain date finds no room.
  EXPECT_EQ(format.FormatDate(kJune1, QXFMT_DATE_DMY), qxfmt::detail::kMemErr);
  format.Reset();
  // The time-only members take one slot; FormatTime's is smaller.
  static_assert(slots::kTime.bytes < slots::kStamp.bytes);
  // Room for one timestamp slot is enough here because no date part is built; the FormatTime call
  // that follows then fails for want of any room.
  ArenaAccess::LeaveRoomFor(format, {slots::kStamp.bytes});
  EXPECT_EQ(Utf8(format.FormatMaxHiResTime(1591013045000000001)), "12:04:05.000000001");
  EXPECT_EQ(format.FormatTime(kJune1), qxfmt::detail::kMemErr);
  format.Reset();
  // Room of only kTime.bytes shows that FormatTime asks for the smaller slot, and the second call
  // that it uses the whole of it.
  ArenaAccess::LeaveRoomFor(format, {slots::kTime.bytes});
  EXPECT_EQ(Utf8(format.FormatTime(kJune1)), "12:04:05");
  EXPECT_EQ(format.FormatTime(kJune1), qxfmt::detail::kMemErr);
}

TEST(Timestamp, TextsStayValidUntilReset) {
  ScopedZone zone("UTC0");
  CQXDataFormat format;
  // Both pointers are taken before either text is read. If the second call reused the first one's
  // slot, the first comparison would fail.
  const char16_t* a = format.FormatDateTime(kJune1, QXFMT_DATE_YMD);
  const char16_t* b = format.FormatDate(kMay31, QXFMT_DATE_MONTH_NAME);
  EXPECT_EQ(Utf8(a), "2020/06/01 12:04:05");
  EXPECT_EQ(Utf8(b), "May 31, 2020");
}

// --- Agreement with localtime_r and an independent snprintf formatting ---

constexpr const char* kOracleMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May",  "Jun.",
                                           "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

// Expects fields already in local time. Style 1 and any unlisted value take the default branch,
// year/month/day.
std::string OracleDate(const std::tm& t, int style) {
  char text[64];
  // std::tm counts years from 1900 and months from 0, so June 2020 is held as 120 and 5. The
  // month-name branch indexes with the raw tm_mon for the same reason.
  const int y = t.tm_year + 1900, m = t.tm_mon + 1, d = t.tm_mday;
  switch (style) {
    case 2:
      std::snprintf(text, sizeof text, "%d/%02d/%02d", y, d, m);
      break;
    case 3:
      std::snprintf(text, sizeof text, "%02d/%02d/%d", m, d, y);
      break;
    case 4:
      std::snprintf(text, sizeof text, "%s %d, %d", kOracleMonths[t.tm_mon], d, y);
      break;
    case 5:
      std::snprintf(text, sizeof text, "%02d/%02d/%d", d, m, y);
      break;
    default:
      std::snprintf(text, sizeof text, "%d/%02d/%02d", y, m, d);
      break;
  }
  return text;
}

std::string OracleTime(const std::tm& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string WithFraction(const std::string& text, int digits, std::int64_t fraction) {
  char tail[16];
  // The star takes the width from digits, so 7 with 3 digits becomes ".007". The fraction must not
  // be negative, which holds because the instants tested are after 1970.
  std::snprintf(tail, sizeof tail, ".%0*lld", digits, static_cast<long long>(fraction));
  return text + tail;
}

// Compares the timestamp members with the oracle for one instant in the zone the caller has set. s
// must lie in kFirst to kLast and ns_part in 0 to 999999999; outside that the members answer with
// constants the oracle does not know.
void CheckInstant(CQXDataFormat& format, std::int64_t s, std::int64_t ns_part) {
  const std::time_t t = static_cast<std::time_t>(s);
  std::tm fields;
  // The system's own conversion supplies the expected fields. A failed ASSERT leaves only this
  // function, so the caller has to look for failures itself.
  ASSERT_NE(localtime_r(&t, &fields), nullptr) << s;
  const std::string time = OracleTime(fields);
  const std::int64_t ms = s * 1000 + ns_part / 1000000;
  const std::int64_t us = s * 1000000 + ns_part / 1000;
  // The accepted seconds run to the year 3000 but int64 nanoseconds only to 2262. Taking 999999999
  // off first leaves room for the largest ns_part, so the highest second allowed is 9223372035.
  const bool ns_fits = s <= (INT64_MAX - 999999999) / 1000000000;
  // The 0 only avoids an overflowing product; ns is read nowhere unless ns_fits holds.
  const std::int64_t ns = ns_fits ? s * 1000000000 + ns_part : 0;

  EXPECT_EQ(Utf8(format.FormatTime(s)), time) << s;
  EXPECT_EQ(Utf8(format.FormatMSecondTime(ms)), WithFraction(time, 3, ms % 1000)) << s;
  EXPECT_EQ(Utf8(format.FormatHiResTime(us)), WithFraction(time, 6, us % 1000000)) << s;
  if (ns_fits) {
    EXPECT_EQ(Utf8(format.FormatMaxHiResTime(ns)), WithFraction(time, 9, ns_part)) << s;
    // The dispatcher starts from nanoseconds and cuts to microseconds, so it must agree with the
    // text made from us directly.
    EXPECT_EQ(Utf8(format.FormatAllTime(ns, QXFMT_TIME_ACCURACY_USECOND)),
              WithFraction(time, 6, us % 1000000))
        << s;
  }
  // Style 0 is left out because its result depends on the process-wide setting, which this
  // function does not control.
  for (int style = 1; style <= 5; ++style) {
    const std::string date = OracleDate(fields, style);
    const std::string date_time = date + " " + time;
    const QXFMT_DATE_FORMAT st = Style(style);
    EXPECT_EQ(Utf8(format.FormatDate(s, st)), date) << s << " style " << style;
    EXPECT_EQ(Utf8(format.FormatDateTime(s, st)), date_time) << s;
    EXPECT_EQ(Utf8(format.FormatMSecondDataTime(ms, st)), WithFraction(date_time, 3, ms % 1000))
        << s;
    EXPECT_EQ(Utf8(format.FormatHiResDateTime(us, st)), WithFraction(date_time, 6, us % 1000000))
        << s;
    if (ns_fits) {
      EXPECT_EQ(Utf8(format.FormatMaxHiResDateTime(ns, st)), WithFraction(date_time, 9, ns_part))
          << s;
      EXPECT_EQ(Utf8(format.FormatAllDateTime(ns, QXFMT_TIME_ACCURACY_MSECOND, st)),
                WithFraction(date_time, 3, ms % 1000))
          << s;
    }
  }
  // One instant takes dozens of slots, two for a text with a date. They are given back here so
  // that the next instant does not run into "[MEM_ERR]".
  format.Reset();
}

TEST(Timestamp, AgreesWithLocaltimeAndSnprintfOnRandomInstants) {
  // These four are complete POSIX rules and need no zone files, so the test has work to do on any
  // machine.
  std::vector<std::string> zones = {"UTC0", "<+08>-8", "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30"};
  for (const char* file :
       {"America/New_York", "Asia/Kolkata", "Australia/Lord_Howe", "Europe/Moscow"}) {
    // A zone file that is not installed just shortens the list; the test of the zone files is the
    // one that insists on them.
    if (HasZoneFile(file)) zones.push_back(file);
  }
  std::mt19937_64 random(20200601);
  // Both ends are included in what the distribution can draw, and the range members accept both.
  std::uniform_int_distribution<std::int64_t> any_second(kFirst, kLast);
  // Most instants in the years where zones changed their rules most.
  std::uniform_int_distribution<std::int64_t> recent_second(kFirst, 2208988800);  // to 2040
  std::uniform_int_distribution<std::int64_t> fraction(0, 999999999);
  // One object is used through all the zones, so an offset it kept from the previous zone would
  // show up as a mismatch.
  CQXDataFormat format;
  for (const std::string& tz : zones) {
    ScopedZone zone(tz.c_str());
    // The messages of CheckInstant name the second but not the zone; the trace adds it.
    SCOPED_TRACE(tz);
    for (int i = 0; i < qxfmt::testing::Rounds(1500); ++i) {
      // One instant in three comes from the whole range, where those after 2262 skip the
      // nanosecond members. The other two fall before 2040, where zone files hold their recorded
      // changes.
      const std::int64_t s = i % 3 == 0 ? any_second(random) : recent_second(random);
      CheckInstant(format, s, fraction(random));
    }
    // Random draws are unlikely to hit the ends, so they are checked outright in each zone: the
    // first second with no fraction and the last one with the largest.
    CheckInstant(format, kFirst, 0);
    CheckInstant(format, kLast, 999999999);
    // Ends after the first zone with a failure; the zones that follow would mostly repeat the same
    // messages.
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
