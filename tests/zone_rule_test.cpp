// Rule strings as a zone file's footer holds them: what is one, and where
// its changes fall.
#include <gtest/gtest.h>

#include <cstdint>

#include "time/civil_time.h"
#include "zone/posix_rule.h"

namespace {

using qxfmt::detail::ChangeInstant;
using qxfmt::detail::DaysFromCivil;
using qxfmt::detail::ParsePosixZone;

TEST(ZoneRule, ReadsFootersWhole) {
  for (const char* rule :
       {"EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30", "UTC0", "<-00>0", "IST-2IDT,M3.4.4/26,M10.5.0",
        "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", "EET-2EEST,0/0,J365/25", "NZST-12NZDT,M9.5.0,M4.1.0/3",
        "EST5EDT"}) {  // daylight saving time without dates: M3.2.0,M11.1.0
    EXPECT_TRUE(ParsePosixZone(rule)) << rule;
  }
  for (const char* rule :
       {"", "EST", "<AB>5", "<+08-8", "EST5ED", "EST5EDT,",
        "EST5EDT,M13.1.0,M11.1.0",  // month 13
        "EST5EDT,M3.6.0,M11.1.0",   // week 6
        "EST5EDT,M3.2.7,M11.1.0",   // weekday 7
        "EST5EDT,J0,J365", "EST5EDT,366,0", "EST5EDT,M3.2.0,M11.1.0,", "EST5EDT,M3.2.0/,M11.1.0"}) {
    EXPECT_FALSE(ParsePosixZone(rule)) << rule;
  }
}

TEST(ZoneRule, ReadsEveryField) {
  const auto zone = ParsePosixZone("<-03>3:30<-02>2:15:10,J60/-2:30,100/26");
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->std_name, "-03");
  EXPECT_EQ(zone->std_offset, -(3 * 3600 + 30 * 60));
  EXPECT_EQ(zone->dst_name, "-02");
  EXPECT_EQ(zone->dst_offset, -(2 * 3600 + 15 * 60 + 10));
  EXPECT_EQ(zone->start.day, 60);
  EXPECT_EQ(zone->start.time, -(2 * 3600 + 30 * 60));
  EXPECT_EQ(zone->end.day, 100);
  EXPECT_EQ(zone->end.time, 26 * 3600);
  const auto plain = ParsePosixZone("EST5EDT");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->dst_offset, -4 * 3600);  // an hour ahead of standard time
  EXPECT_EQ(plain->start.month, 3);
  EXPECT_EQ(plain->end.month, 11);
}

TEST(ZoneRule, PlacesChanges) {
  auto at = [](const char* text, bool start, std::int64_t year, bool c_library_years = false) {
    const auto zone = ParsePosixZone(text);
    EXPECT_TRUE(zone) << text;
    return start ? ChangeInstant(zone->start, year, zone->std_offset, c_library_years)
                 : ChangeInstant(zone->end, year, zone->dst_offset, c_library_years);
  };
  auto utc = [](std::int64_t y, int m, int d, int hour) {
    return DaysFromCivil(y, m, d) * 86400 + hour * 3600;
  };
  // Second Sunday of March 2021 at 02:00 EST; first Sunday of November at 02:00 EDT.
  EXPECT_EQ(at("EST5EDT,M3.2.0,M11.1.0", true, 2021), utc(2021, 3, 14, 7));
  EXPECT_EQ(at("EST5EDT,M3.2.0,M11.1.0", false, 2021), utc(2021, 11, 7, 6));
  // Week 5 is the last: 31 October 2021, 26 March 2026 is a Thursday.
  EXPECT_EQ(at("CET-1CEST,M3.5.0,M10.5.0/3", false, 2021), utc(2021, 10, 31, 1));
  EXPECT_EQ(at("IST-2IDT,M3.4.4/26,M10.5.0", true, 2026), utc(2026, 3, 27, 0));
  // J60 is 1 March even in a leap year; 59 (from 0) is 29 February there.
  EXPECT_EQ(at("ABC0DEF,J60/0,J300/0", true, 2024), utc(2024, 3, 1, 0));
  EXPECT_EQ(at("ABC0DEF,59/0,300/0", true, 2024), utc(2024, 2, 29, 0));
  EXPECT_EQ(at("ABC0DEF,59/0,300/0", true, 2023), utc(2023, 3, 1, 0));
  // The C library counts the days of years before 1970 from 1970-01-01 in
  // TZ rules; a zone file's footer counts each year from its own start.
  EXPECT_EQ(at("ABC0DEF,J60/0,J300/0", true, 1969, true), utc(1970, 3, 1, 0));
  EXPECT_EQ(at("ABC0DEF,J60/0,J300/0", true, 1969), utc(1969, 3, 1, 0));
}

}  // namespace
