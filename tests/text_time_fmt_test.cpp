// Durations and timestamps through {fmt}: format letters for forms, styles,
// parts and the zero offset; width and alignment as for every value type.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qxfmt/fmt.h"

namespace {

using namespace std::chrono;
using qxfmt::utc_time;

// 1591013045 whole seconds plus 42 microseconds, 12:04:05.000042 UTC. Month 6 and day 1 differ, so
// a style that swaps them gives another text.
const sys_time<microseconds> kJune1{microseconds(1591013045000042)};

TEST(TextTimeFmt, ClockLettersAndAlignment) {
  EXPECT_EQ(fmt::format("{}", qxfmt::clock(3723004ms)), "01:02:03.004");
  EXPECT_EQ(fmt::format("{:s}", qxfmt::clock(1500ms)), "1.500");
  EXPECT_EQ(fmt::format("{:sf}", qxfmt::clock(1500ms)), "00:00:01.500");
  // "1.500" takes five of the eight units, so three spaces come first. A clock pads on the left by
  // default, unlike the timestamp rows below, where "{:12d}" puts its two spaces after the date.
  EXPECT_EQ(fmt::format("{:8s}|", qxfmt::clock(1500ms)), "   1.500|") << "right by default";
  EXPECT_EQ(fmt::format("{:<8s}|", qxfmt::clock(1500ms)), "1.500   |");
}

TEST(TextTimeFmt, TimestampLetters) {
  const struct {
    const char* field;
    const char* want;
  } rows[] = {
      {"{}", "2020-06-01T12:04:05.000042Z"},
      {"{:R}", "2020-06-01T12:04:05.000042Z"},
      {"{:Y}", "2020/06/01 12:04:05.000042"},
      {"{:X}", "2020/01/06 12:04:05.000042"},
      {"{:M}", "06/01/2020 12:04:05.000042"},
      {"{:N}", "Jun. 1, 2020 12:04:05.000042"},
      {"{:D}", "01/06/2020 12:04:05.000042"},
      {"{:d}", "2020-06-01"},
      {"{:Dd}", "01/06/2020"},
      {"{:t}", "12:04:05.000042Z"},
      {"{:to}", "12:04:05.000042+00:00"},
      {"{:oz}", "2020-06-01T12:04:05.000042Z"},
      {"{:>12d}|", "  2020-06-01|"},
      {"{:12d}|", "2020-06-01  |"},
  };
  // The field comes from a table at run time, so it needs fmt::runtime. In "{:oz}" the later
  // letter wins, and the zero offset is written as Z.
  for (const auto& row : rows) {
    EXPECT_EQ(fmt::format(fmt::runtime(row.field), utc_time(kJune1)), row.want) << row.field;
  }
  // These fields go through fmt::runtime too, since a bad literal would stop the build instead of
  // throwing. Refused are an unknown letter, a precision, and a date style given to a clock.
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:q}"), utc_time(kJune1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.3}"), utc_time(kJune1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:Y}"), qxfmt::clock(1s)), fmt::format_error);
}

}  // namespace
