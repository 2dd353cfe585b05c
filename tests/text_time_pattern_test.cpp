// Time patterns: what a pattern accepts and refuses, the texts of every
// conversion against strftime on localtime_r's fields in ten zones, the
// fraction at each resolution, and agreement with zoned's own RFC 3339
// text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "qxfmt/text/time.h"
#include "qxfmt/text/time_pattern.h"
#include "test_support.h"
#include "time/pattern_text.h"
#include "time_zone.h"
#include "zone_test_support.h"

namespace {

using namespace std::chrono;
using qxfmt::parse_error;
using qxfmt::time_pattern;
using qxfmt::utc_time;
using qxfmt::zoned;

const sys_time<microseconds> kJune1Micros{microseconds(1591013045000042)};  // 12:04:05 UTC

// A pattern may not be a temporary: the result refers to it.
template <class V>
constexpr bool kTakesTemporaryPattern = requires(V v) {
  v.pattern(time_pattern("%F"));
};
static_assert(!kTakesTemporaryPattern<utc_time> && !kTakesTemporaryPattern<zoned>);
static_assert(qxfmt::text_value<qxfmt::patterned_time>);

TEST(TimePattern, Examples) {
  static const time_pattern log("%Y-%m-%d %H:%M:%S%f %Z");
  static const time_pattern rfc("%FT%T%f%:z");
  static const time_pattern words("%A, %d %B %Y, %l:%M %p (%a %b %e, day %j, week %V)");
  EXPECT_EQ(qxfmt::to_string(utc_time(kJune1Micros).pattern(log)),
            "2020-06-01 12:04:05.000042 UTC");
  EXPECT_EQ(qxfmt::to_u16string(utc_time(kJune1Micros).pattern(rfc)),
            u"2020-06-01T12:04:05.000042+00:00");
  EXPECT_EQ(qxfmt::to_string(utc_time(kJune1Micros).pattern(words)),
            "Monday, 01 June 2020, 12:04 PM (Mon Jun  1, day 153, week 23)");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_seconds(seconds(1591013045))).pattern(log)),
            "2020-06-01 12:04:05 UTC");  // no fraction at whole seconds
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_time<milliseconds>(milliseconds(-1))).pattern(rfc)),
            "1969-12-31T23:59:59.999+00:00");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_time<nanoseconds>(nanoseconds(7))).pattern(log)),
            "1970-01-01 00:00:00.000000007 UTC");
  EXPECT_EQ(qxfmt::to_string(utc_time(kJune1Micros).pattern(time_pattern::parse("%%%n%t").value())),
            "%\n\t");
  const time_pattern empty;
  EXPECT_EQ(qxfmt::to_string(utc_time(kJune1Micros).pattern(empty)), "");
  EXPECT_EQ(qxfmt::to_string(qxfmt::patterned_time()), "");
  // Years below 1000 unpadded, as strftime's %Y and the members' years.
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_days(year(987) / 6 / 1)).pattern(log)),
            "987-06-01 00:00:00 UTC");
}

TEST(TimePattern, ZonedTextsWithTheirOffsetAndAbbreviation) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  static const time_pattern p("%F %T%f %Z %z %:z");
  const qxfmt::zone berlin = qxfmt::zone::locate("Europe/Berlin");
  EXPECT_EQ(qxfmt::to_string(zoned(kJune1Micros, berlin).pattern(p)),
            "2020-06-01 14:04:05.000042 CEST +0200 +02:00");
  const zoned winter(sys_days(2020y / 1 / 1), berlin);
  EXPECT_EQ(qxfmt::to_string(winter.pattern(p)), "2020-01-01 01:00:00 CET +0100 +01:00");
  // Local mean time: %z drops the seconds as strftime does, %:z keeps them
  // as the RFC 3339 style does.
  EXPECT_EQ(qxfmt::to_string(zoned(sys_days(1800y / 1 / 1), berlin).pattern(p)),
            "1800-01-01 00:53:28 LMT +0053 +00:53:28");
}

TEST(TimePattern, OutOfRangeInstants) {
  static const time_pattern p("%F");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_days(year(10000) / 1 / 1)).pattern(p)),
            "[TIME_OUT_RANGE]");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_time<hours>(hours(INT64_MAX))).pattern(p)),
            "[TIME_OUT_RANGE]");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_days(year(1) / 1 / 1)).pattern(p)), "1-01-01");
  EXPECT_EQ(qxfmt::to_string(utc_time(sys_days(year(1) / 1 / 1) - seconds(1)).pattern(p)),
            "[TIME_OUT_RANGE]");
}

TEST(TimePattern, RefusesWhatItCannotRead) {
  const struct {
    std::string_view pattern;
    parse_error error;
  } rows[] = {
      {"%Q", parse_error::invalid},
      {"%H %", parse_error::invalid},         // unfinished
      {"%:", parse_error::invalid},           // unfinished
      {"%:Z", parse_error::invalid},          // only %:z
      {"%Ey", parse_error::invalid},          // no alternative eras
      {"%Od", parse_error::invalid},          // no alternative digits
      {"%-d", parse_error::invalid},          // no GNU padding flags
      {"%5Y", parse_error::invalid},          // no widths
      {"\xC3\xA9 %F", parse_error::invalid},  // texts are ASCII
      {std::string_view("%F\0", 3), parse_error::invalid},
      // The longest text: 28 weekday names of at most 9 units are 252, 29 are 261.
      {"%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A", parse_error::out_of_range},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(time_pattern::parse(row.pattern).error(), row.error) << row.pattern;
    EXPECT_THROW(time_pattern{row.pattern}, qxfmt::pattern_error) << row.pattern;
  }
  EXPECT_EQ(time_pattern(std::string(256, 'x')).longest_text(), 256u);
  EXPECT_EQ(time_pattern::parse(std::string(257, 'x')).error(), parse_error::out_of_range);
  EXPECT_EQ(time_pattern("%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A%A").longest_text(),
            252u);
  EXPECT_TRUE(time_pattern::parse(""));
  // The message says what and where.
  try {
    time_pattern p("%H %Q");
    FAIL() << "read";
  } catch (const qxfmt::pattern_error& e) {
    EXPECT_STREQ(e.what(), "unknown conversion \"%Q\" at 3 in time pattern");
  }
}

// Texts written into exactly the room they need, or one unit less.
TEST(TimePattern, WritesWithinTheRoomGiven) {
  static const time_pattern p("%c %Z");
  const qxfmt::patterned_time v = utc_time(kJune1Micros).pattern(p);
  const std::string text = qxfmt::to_string(v);
  ASSERT_EQ(text, "Mon Jun  1 12:04:05 2020 UTC");
  for (std::size_t room = 0; room <= text.size(); ++room) {
    std::unique_ptr<char16_t[]> memory(new char16_t[room + 1]);
    const auto r = qxfmt::write(memory.get(), memory.get() + room, v);
    if (room < text.size()) {
      EXPECT_EQ(r.ec, std::errc::value_too_large) << room;
    } else {
      ASSERT_EQ(r.ec, std::errc{});
      EXPECT_EQ(std::u16string(memory.get(), r.ptr), qxfmt::testing::Utf16(text));
    }
  }
}

// Abbreviations are shown as ASCII and at most 16 units, whatever a
// hand-made zone file holds.
TEST(TimePattern, AbbreviationsStayAscii) {
  char out[32];
  const auto shown = [&](std::string_view abbreviation) {
    return std::string(out, qxfmt::detail::AppendAbbreviation(out, abbreviation));
  };
  EXPECT_EQ(shown("CEST"), "CEST");
  EXPECT_EQ(shown("+0530"), "+0530");
  EXPECT_EQ(shown("A\xC3\xA9 \x01"), "A????");
  EXPECT_EQ(shown("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ABCDEFGHIJKLMNOP");
}

// Every conversion strftime has, one pattern each and all in one.
constexpr std::string_view kSharedConversions[] = {
    "%Y", "%C", "%y", "%G", "%g", "%V", "%m", "%b", "%h", "%B", "%d", "%e", "%j", "%a",
    "%A", "%u", "%w", "%U", "%W", "%H", "%k", "%I", "%l", "%p", "%P", "%M", "%S", "%z",
    "%Z", "%s", "%F", "%T", "%D", "%x", "%R", "%X", "%r", "%c", "%n", "%t", "%%"};

std::string Strftime(const std::string& pattern, const std::tm& fields) {
  char text[512];
  const std::size_t n = std::strftime(text, sizeof text, pattern.c_str(), &fields);
  return std::string(text, n);
}

// On random instants of years 1 to 9999 (and more of 1900 to 2100) in ten
// zones, every conversion gives strftime's text for localtime_r's fields
// in the same zone.
TEST(TimePattern, EqualsStrftimeOnLocaltimeFields) {
  const char* zones[] = {"Europe/Berlin",       "America/New_York",   "Asia/Kathmandu",
                         "Australia/Lord_Howe", "Pacific/Chatham",    "America/St_Johns",
                         "Africa/Casablanca",   "Pacific/Kiritimati", "Europe/Dublin",
                         "Asia/Tokyo"};
  std::vector<time_pattern> patterns;
  std::string all;
  for (const std::string_view c : kSharedConversions) {
    patterns.emplace_back(c);
    all += std::string(c) + "|";
  }
  patterns.emplace_back(all);
  std::mt19937_64 random(1900);
  std::uniform_int_distribution<std::int64_t> any_year(-62135596800 + 86400, 253402300799 - 86400);
  std::uniform_int_distribution<std::int64_t> near_now(-2208988800, 4102444800);
  for (const char* name : zones) {
    QXFMT_REQUIRE_ZONE_FILE(name);
    qxfmt::testing::ScopedZone scoped(name);
    const qxfmt::zone z = qxfmt::zone::locate(name);
    for (int i = 0; i < qxfmt::testing::Rounds(3000); ++i) {
      const std::int64_t s = i % 2 == 0 ? any_year(random) : near_now(random);
      const std::time_t when = static_cast<std::time_t>(s);
      std::tm fields{};
      ASSERT_NE(localtime_r(&when, &fields), nullptr);
      const zoned value(sys_seconds(seconds(s)), z);
      for (std::size_t k = 0; k < patterns.size(); ++k) {
        const std::string pattern =
            k < std::size(kSharedConversions) ? std::string(kSharedConversions[k]) : all;
        ASSERT_EQ(qxfmt::to_string(value.pattern(patterns[k])), Strftime(pattern, fields))
            << name << " at " << s << " with " << pattern;
      }
    }
  }
}

// utc_time through the conversions equals strftime on gmtime_r's fields,
// but for %Z: "UTC" where gmtime_r says "GMT".
TEST(TimePattern, UtcEqualsStrftimeOnGmtimeFields) {
  qxfmt::testing::ScopedZone scoped("UTC0");  // for strftime's %s
  std::mt19937_64 random(1970);
  std::uniform_int_distribution<std::int64_t> any_year(-62135596800, 253402300799);
  for (int i = 0; i < qxfmt::testing::Rounds(5000); ++i) {
    const std::int64_t s = any_year(random);
    const std::time_t when = static_cast<std::time_t>(s);
    std::tm fields{};
    ASSERT_NE(gmtime_r(&when, &fields), nullptr);
    for (const std::string_view c : kSharedConversions) {
      const time_pattern p(c);
      const std::string want = c == "%Z" ? "UTC" : Strftime(std::string(c), fields);
      ASSERT_EQ(qxfmt::to_string(utc_time(sys_seconds(seconds(s))).pattern(p)), want)
          << s << " with " << c;
    }
  }
}

// A whole date or time of day with one separator after each of its first
// two fields is read into one step: those steps, next to each other, to
// literal text of every length and to fields that are not joined, equal
// strftime on gmtime_r's fields.
TEST(TimePattern, JoinedDatesAndTimesEqualStrftime) {
  qxfmt::testing::ScopedZone scoped("UTC0");
  const std::string long_text(240, 'x');  // the text at 250 units
  const std::string patterns[] = {"%Y/%m-%d %H.%M:%S",
                                  "%Y%m%d%H%M%S",
                                  "%Y-%m%d %H:%M%S",
                                  "%H:%M:%S%Y-%m-%d",
                                  "%Y-%m_%d-%m-%d",
                                  "%Y %m %d" + long_text,
                                  "%%%Y|%m|%d|%%",
                                  "%e %Y:%m.%d %H/%M-%S %p",
                                  "%T%F",
                                  "%H:%M:%S",
                                  "%Y/%m/%d%T%n%F%t"};
  std::mt19937_64 random(2038);
  std::uniform_int_distribution<std::int64_t> any_year(-62135596800, 253402300799);
  for (const std::string& pattern : patterns) {
    const time_pattern p(pattern);
    for (int i = 0; i < qxfmt::testing::Rounds(2000); ++i) {
      const std::int64_t s = any_year(random);
      const std::time_t when = static_cast<std::time_t>(s);
      std::tm fields{};
      ASSERT_NE(gmtime_r(&when, &fields), nullptr);
      ASSERT_EQ(qxfmt::to_string(utc_time(sys_seconds(seconds(s))).pattern(p)),
                Strftime(pattern, fields))
          << s << " with " << pattern;
    }
  }
}

// "%FT%T%f%:z" is zoned's RFC 3339 text with a numeric zero offset, at
// every resolution, in zones with every kind of offset, from year 1000 on
// (below it %Y has fewer than four digits, as strftime's).
TEST(TimePattern, SpellsOutZonedRfc3339) {
  std::vector<qxfmt::zone> zones = {qxfmt::zone::utc()};
  for (const char* name : {"Europe/Berlin", "Asia/Kathmandu", "America/St_Johns"}) {
    if (qxfmt::testing::HasZoneFile(name)) zones.push_back(qxfmt::zone::locate(name));
  }
  QXFMT_NEEDS(zones.size() == 4, "tzdata's zone files");
  static const time_pattern rfc("%FT%T%f%:z");
  std::mt19937_64 random(3339);
  std::uniform_int_distribution<std::int64_t> any_year(-30610224000 + 86400, 253402300799 + 86400);
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    const qxfmt::zone& z = zones[static_cast<std::size_t>(i) % zones.size()];
    const std::int64_t s = any_year(random);
    const std::int64_t us = static_cast<std::int64_t>(random() % 1000000);
    const auto check = [&](auto t) {
      ASSERT_EQ(qxfmt::to_string(zoned(t, z).pattern(rfc)), qxfmt::to_string(zoned(t, z)))
          << z.name() << " " << s;
    };
    check(sys_seconds(seconds(s)));
    check(sys_time<milliseconds>(milliseconds(s * 1000 + us / 1000)));
    check(sys_time<microseconds>(microseconds(s * 1000000 + us)));
    check(sys_time<nanoseconds>(nanoseconds(static_cast<std::int64_t>(random()))));
  }
}

}  // namespace
