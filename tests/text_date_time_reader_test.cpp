// Reading back the local date and time of the member styles: what each
// style refuses, and every text utc_time and zoned write, in every style
// and resolution, reading back to its local fields.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/text/date_time_reader.h"
#include "qxfmt/text/time.h"
#include "test_support.h"
#include "time_zone.h"

namespace {

using namespace std::chrono;
using qxfmt::date_style;
using qxfmt::parse_error;
using qxfmt::parse_local_date_time;

// Reads texts back into local calendar fields and checks them three ways: fixed texts per style, a
// table of refusals, and random instants sent through the zoned writer. This helper folds a result
// into one count of nanoseconds since 1970 in local time, with -1 for a refusal, so a row needs a
// single comparison. The count fits 64 bits only for years near the present, roughly 1678 to 2261,
// so the tests that reach further compare seconds and subseconds separately.
std::int64_t LocalCount(std::string_view text, date_style style) {
  const auto r = parse_local_date_time(text, style);
  return r ? r->seconds.time_since_epoch().count() * 1000000000 + r->subseconds.count() : -1;
}

TEST(ParseLocalDateTime, ReadsEveryStyle) {
  // One expected count serves all six styles, which shows that only the field order differs: 01/06
  // under ydm and dmy is the same first of June as 06/01 under ymd and mdy.
  const std::int64_t want = 1591020245000042000;  // 2020-06-01 14:04:05.000042
  EXPECT_EQ(LocalCount("2020/06/01 14:04:05.000042", date_style::ymd), want);
  EXPECT_EQ(LocalCount("2020/01/06 14:04:05.000042", date_style::ydm), want);
  EXPECT_EQ(LocalCount("06/01/2020 14:04:05.000042", date_style::mdy), want);
  EXPECT_EQ(LocalCount("Jun. 1, 2020 14:04:05.000042", date_style::month_name), want);
  EXPECT_EQ(LocalCount("01/06/2020 14:04:05.000042", date_style::dmy), want);
  // The +02:00 must be read but not applied: the result is the local time shown, so the count
  // equals that of the styles without an offset.
  EXPECT_EQ(LocalCount("2020-06-01T14:04:05.000042+02:00", date_style::rfc3339), want);
  // May is its own abbreviation and takes no dot. The text has no fraction, so the count ends in
  // whole seconds, exactly one day before the others.
  EXPECT_EQ(LocalCount("May 31, 2020 14:04:05", date_style::month_name), 1590933845000000000);
  // A year below 1000 has no leading zero. Its nanosecond count would overflow 64 bits, so the
  // fields are checked directly. The single digit of ".5" must scale to 500 ms, with
  // fraction_digits keeping how many digits were written.
  const auto r = parse_local_date_time(u"987/06/01 00:00:00.5", date_style::ymd);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->seconds, local_days(year(987) / 6 / 1));
  EXPECT_EQ(r->subseconds, milliseconds(500));
  EXPECT_EQ(r->fraction_digits, 1);
}

// A text of the wrong shape is invalid, while one of the right shape whose value cannot be is
// out_of_range. So 2021/02/29 is well formed but names no day, 2020/01/13 under ydm asks for month
// 13, and a tenth fraction digit is finer than a nanosecond.
TEST(ParseLocalDateTime, RefusesWhatTheWriterDoesNotWrite) {
  const struct {
    const char* text;
    date_style style;
    parse_error error;
  } rows[] = {
      {"", date_style::ymd, parse_error::empty},
      {"2020-06-01 14:04:05", date_style::ymd, parse_error::invalid},
      {"2020/06/01T14:04:05", date_style::ymd, parse_error::invalid},
      {"2020/06/01 14:04", date_style::ymd, parse_error::invalid},
      {"2020/6/01 14:04:05", date_style::ymd, parse_error::invalid},
      {"02020/06/01 14:04:05", date_style::ymd, parse_error::invalid},  // a leading zero
      {"0987/06/01 14:04:05", date_style::ymd, parse_error::invalid},
      {"20201/06/01 14:04:05", date_style::ymd, parse_error::invalid},
      {"0/06/01 14:04:05", date_style::ymd, parse_error::invalid},
      {"2020/06/01 14:04:05 ", date_style::ymd, parse_error::invalid},
      {"2020/06/01 14:04:05.", date_style::ymd, parse_error::invalid},
      {"2020/06/01 14:04:05+02:00", date_style::ymd, parse_error::invalid},
      {"Jun 1, 2020 14:04:05", date_style::month_name, parse_error::invalid},
      {"Jun. 01, 2020 14:04:05", date_style::month_name, parse_error::invalid},
      {"May. 1, 2020 14:04:05", date_style::month_name, parse_error::invalid},
      {"jun. 1, 2020 14:04:05", date_style::month_name, parse_error::invalid},
      {"Jun. 1 2020 14:04:05", date_style::month_name, parse_error::invalid},
      {"2020-06-01T14:04:05", date_style::rfc3339, parse_error::invalid},
      {"2021/02/29 14:04:05", date_style::ymd, parse_error::out_of_range},
      {"2020/13/01 14:04:05", date_style::ymd, parse_error::out_of_range},
      {"2020/01/13 14:04:05", date_style::ydm, parse_error::out_of_range},
      {"Jun. 31, 2020 14:04:05", date_style::month_name, parse_error::out_of_range},
      {"2020/06/01 24:00:00", date_style::ymd, parse_error::out_of_range},
      {"2020/06/01 23:59:60", date_style::ymd, parse_error::out_of_range},
      {"2020/06/01 14:04:05.1234567890", date_style::ymd, parse_error::out_of_range},
  };
  for (const auto& row : rows) {
    // A text accepted by mistake has the error none, which no row expects, so it fails here too.
    EXPECT_EQ(parse_local_date_time(row.text, row.style).error(), row.error) << row.text;
    // The same row again in UTF-16: the kind of error must not depend on the unit.
    EXPECT_EQ(parse_local_date_time(qxfmt::testing::Utf16(row.text), row.style).error(), row.error)
        << row.text;
  }
}

// Every date-time text of every style reads back to the local time it
// shows, at its resolution, over years 1 to 9999 and in zones with
// historical offsets.
TEST(ParseLocalDateTime, ReadsBackEveryTextTheWritersWrite) {
  std::vector<qxfmt::zone> zones = {qxfmt::zone::utc()};
  for (const char* name : {"Europe/Berlin", "America/St_Johns", "Asia/Kathmandu"}) {
    if (qxfmt::testing::HasZoneFile(name)) zones.push_back(qxfmt::zone::locate(name));
  }
  // UTC plus the three named zones make four; with fewer, the historical offsets would go partly
  // untested.
  QXFMT_NEEDS(zones.size() == 4, "tzdata's zone files");
  const date_style styles[] = {date_style::rfc3339, date_style::ymd,        date_style::ydm,
                               date_style::mdy,     date_style::month_name, date_style::dmy};
  std::mt19937_64 random(1971);
  // The bounds are the first and last second of years 1 to 9999, drawn in by a day at each end so
  // that adding a zone's offset cannot push the local year out of that range.
  std::uniform_int_distribution<std::int64_t> any_year(-62135596800 + 86400, 253402300799 - 86400);
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    // Taking the zones in turn gives them equal shares of the rounds.
    const qxfmt::zone& z = zones[static_cast<std::size_t>(i) % zones.size()];
    const std::int64_t s = any_year(random);
    const std::int64_t us = static_cast<std::int64_t>(random() % 1000000);
    // The microseconds are added forward even when s is negative, so s stays the whole second at
    // or before the instant, and the fraction shown is us on both sides of 1970.
    const sys_time<microseconds> t{microseconds(s * 1000000 + us)};
    // The expected value comes from the zone's offset at that instant, not from the text.
    const std::int64_t local = s + z.at(s).utc_offset;
    for (const date_style style : styles) {
      // An RFC 3339 text with a +hh:mm offset takes 19 units for date and time, 7 for the dot and
      // six digits, and 6 for the offset: 32 in all. Anything longer has seconds in its offset.
      const std::string text = qxfmt::to_string(qxfmt::zoned(t, z).style(style));
      // An offset with seconds (local mean time) is no RFC 3339.
      if (style == date_style::rfc3339 && text.size() > 32) continue;
      const auto r = parse_local_date_time(text, style);
      ASSERT_TRUE(r) << text << ": " << r.error();
      ASSERT_EQ(r->seconds.time_since_epoch().count(), local) << text;
      // Subseconds come back in nanoseconds, hence the factor of 1000.
      ASSERT_EQ(r->subseconds.count(), us * 1000) << text;
      // The writer keeps trailing zeros at microsecond resolution, so the count is 6 even for half
      // a second.
      ASSERT_EQ(r->fraction_digits, 6) << text;
    }
  }
}

}  // namespace
