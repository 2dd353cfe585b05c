// Durations of the text face: the clock texts of std::chrono durations,
// their resolutions, the members' texts they share, and snprintf as an
// oracle.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "qxfmt/qxfmt.h"
#include "qxfmt/text/durations.h"
#include "test_support.h"
#include "text_test_support.h"

namespace {

using namespace std::chrono_literals;
using qxfmt::clock;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;

// The number of fraction digits follows the duration's period, not its value: 3723 s prints no
// fraction, while 3723004 ms is 3723 s and 4 ms, with the 4 zero-padded to three digits.
TEST(TextClock, ResolutionComesFromTheDurationType) {
  EXPECT_EQ(Text(clock(std::chrono::milliseconds(3723004))), "01:02:03.004");
  EXPECT_EQ(Text(clock(3723s)), "01:02:03");
  EXPECT_EQ(Text(clock(std::chrono::microseconds(3723000004))), "01:02:03.000004");
  EXPECT_EQ(Text(clock(std::chrono::nanoseconds(61000000001))), "00:01:01.000000001");
  // Coarser durations are whole seconds; odd ones truncate toward zero to
  // the next finer of s, ms, us, ns.
  EXPECT_EQ(Text(clock(std::chrono::minutes(-90))), "-01:30:00");
  // Hours are the top field and never wrap into days, so they grow past two digits.
  EXPECT_EQ(Text(clock(std::chrono::hours(100))), "100:00:00");
  EXPECT_EQ(Text(clock(std::chrono::duration<int, std::centi>(-150))), "-00:00:01.500");
  // A third of a second is 333.33 ms, so the finer unit is ms. Truncation gives -333, where
  // rounding down would give -334.
  EXPECT_EQ(Text(clock(std::chrono::duration<long, std::ratio<1, 3>>(-1))), "-00:00:00.333");
  EXPECT_EQ(Text(clock(std::chrono::duration<long long, std::pico>(1999))), "00:00:00.000000001");
  // A floating count still takes its resolution from the period: whole seconds here, so the .25 is
  // dropped.
  EXPECT_EQ(Text(clock(std::chrono::duration<double>(1.25))), "00:00:01");
  EXPECT_EQ(Text(clock(std::chrono::duration<double, std::milli>(-1.75))), "-00:00:00.001");
}

TEST(TextClock, ExtremesAndCountsThatDoNotFit) {
  // The magnitude of INT64_MIN is 2^63, one more than a signed 64-bit integer holds, so negating
  // the count as signed would overflow.
  EXPECT_EQ(Text(clock(std::chrono::milliseconds(INT64_MIN))), "-2562047788015:12:55.808");
  EXPECT_EQ(Text(clock(std::chrono::nanoseconds(INT64_MAX))), "2562047:47:16.854775807");
  EXPECT_EQ(Text(clock(std::chrono::seconds(INT64_MIN))), "-2562047788015215:30:08");
  // Hours whose seconds pass 2^63 have no 64-bit count.
  EXPECT_EQ(Text(clock(std::chrono::hours(INT64_MAX))), "[TIME_OUT_RANGE]");
  EXPECT_EQ(Text(clock(std::chrono::duration<double>(1e300))), "[TIME_OUT_RANGE]");
  // NaN compares false with both ends of a range, so it must be turned away explicitly and not by
  // a plain "too small or too large" test.
  EXPECT_EQ(Text(clock(std::chrono::duration<double>(std::nan("")))), "[TIME_OUT_RANGE]");
  EXPECT_EQ(Text(clock()), "00:00:00");
}

// The short form drops leading zero fields: -60000 ms keeps its minutes but loses its hours.
// Seconds standing alone are unpadded before a fraction ("1.500") but padded without one ("05"),
// except that zero is "0".
TEST(TextClock, ShortForm) {
  EXPECT_EQ(Text(clock(std::chrono::milliseconds(1500)).short_form()), "1.500");
  EXPECT_EQ(Text(clock(std::chrono::milliseconds(-60000)).short_form()), "-01:00.000");
  EXPECT_EQ(Text(clock(std::chrono::milliseconds(0)).short_form()), "0.000");
  EXPECT_EQ(Text(clock(5s).short_form()), "05");
  EXPECT_EQ(Text(clock(0s).short_form()), "0");
  EXPECT_EQ(Text(clock(0s)), "00:00:00");
  EXPECT_EQ(Text(clock(3600s).short_form()), "01:00:00");
  // The last call wins, so passing false restores the full form.
  EXPECT_EQ(Text(clock(1500ms).short_form().short_form(false)), "00:00:01.500");
}

// The face writes through the duration members' routine: a few counts of
// each resolution and form guard the glue.
TEST(TextClock, EqualsTheDurationMembers) {
  CQXDataFormat format;
  for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-1500}, std::int64_t{3723004},
                                   std::int64_t{59999999999}, INT64_MIN, INT64_MAX}) {
    for (int full = 0; full <= 1; ++full) {
      // The members take a flag for the full form and the face one for the short form, hence the
      // inversion.
      const auto face = [full](auto d) { return qxfmt::to_string(clock(d).short_form(full == 0)); };
      EXPECT_EQ(face(std::chrono::milliseconds(count)),
                Utf8(format.FormatDurationMSecond(count, full)));
      EXPECT_EQ(face(std::chrono::microseconds(count)),
                Utf8(format.FormatDurationUSecond(count, full)));
      EXPECT_EQ(face(std::chrono::nanoseconds(count)),
                Utf8(format.FormatDurationNSecond(count, full)));
      // The member gets the undivided count, the face whole seconds. Division truncates toward
      // zero, so 59999999999 must give 59 seconds, and -1500 must give zero without a minus sign.
      EXPECT_EQ(face(std::chrono::seconds(count / 1000000000)),
                Utf8(format.FormatDurationAllSecond(count, QXFMT_TIME_ACCURACY_SECOND, full)));
    }
    EXPECT_EQ(qxfmt::to_string(clock(std::chrono::milliseconds(count))),
              Utf8(format.FormatHiResTimeRange(count)));
    format.Reset();
  }
}

// "-HH:MM:SS.fff" by snprintf from the count's magnitude, for `digits`
// fraction digits (0, 3, 6 or 9).
std::string ClockOracle(std::int64_t count, int digits) {
  std::uint64_t per_second = 1;
  for (int i = 0; i < digits; ++i) per_second *= 10;
  // Subtracting in unsigned arithmetic is defined for INT64_MIN too and yields 2^63; negating the
  // signed count would overflow.
  const std::uint64_t magnitude =
      count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const std::uint64_t seconds = magnitude / per_second;
  char text[64];
  // %02llu sets a least width, so long hour counts print whole. The sign is written separately
  // because the fields come from the magnitude; n marks where the fraction goes.
  int n = std::snprintf(text, sizeof text, "%s%02llu:%02llu:%02llu", count < 0 ? "-" : "",
                        static_cast<unsigned long long>(seconds / 3600),
                        static_cast<unsigned long long>(seconds / 60 % 60),
                        static_cast<unsigned long long>(seconds % 60));
  if (digits > 0) {
    // The width comes from digits: 3723004 at 3 digits leaves 3723004 % 1000 = 4, printed as
    // ".004".
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), ".%0*llu", digits,
                  static_cast<unsigned long long>(magnitude % per_second));
  }
  return text;
}

// The full form of counts of every length, both signs and the extremes,
// at each resolution, against snprintf.
TEST(TextClock, FullFormAgreesWithSnprintf) {
  std::mt19937_64 random(1500);
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    // A shift of 1 to 63 clears the top bit, so the negation below cannot overflow, and it spreads
    // the counts over all lengths; unshifted values would nearly all be huge.
    std::int64_t count = static_cast<std::int64_t>(random() >> (1 + random() % 63));
    if (random() & 1) count = -count;
    if (i == 0) count = INT64_MIN;
    if (i == 1) count = INT64_MAX;
    if (i == 2) count = 0;
    ASSERT_EQ(Text(clock(std::chrono::seconds(count))), ClockOracle(count, 0));
    ASSERT_EQ(Text(clock(std::chrono::milliseconds(count))), ClockOracle(count, 3));
    ASSERT_EQ(Text(clock(std::chrono::microseconds(count))), ClockOracle(count, 6));
    ASSERT_EQ(Text(clock(std::chrono::nanoseconds(count))), ClockOracle(count, 9));
  }
}

}  // namespace
