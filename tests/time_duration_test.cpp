// Durations and time ranges: forms, zero constants, signs, slot rules,
// counts beyond 2^32 seconds, and agreement with a snprintf oracle.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"
#include "test_support.h"

namespace {

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Utf8;

// One row of a form table: a count in the unit of the member under test, then the UTF-8 text
// wanted for a nonzero flag and the one wanted for flag 0. The count is a signed 64-bit value for
// all members, so one table type serves both the unsigned second member and the signed ones.
struct FormsCase {
  std::int64_t count;
  const char* full;
  const char* short_form;
};

// One helper per member: both forms of each row.
template <class Member>
void ExpectForms(Member member, const char* name, std::initializer_list<FormsCase> rows) {
  // The same object serves the whole table with no Reset between rows, so the slots of earlier
  // rows stay taken. A table long enough to fill the arena would start comparing against the
  // "[MEM_ERR]" text.
  CQXDataFormat format;
  for (const FormsCase& row : rows) {
    EXPECT_EQ(Utf8(member(format, row.count, 1)), row.full) << name << "(" << row.count << ", 1)";
    EXPECT_EQ(Utf8(member(format, row.count, 0)), row.short_form)
        << name << "(" << row.count << ", 0)";
  }
}

// This member counts in unsigned seconds, so the row's value is narrowed here. 4294967295 still
// fits, but a negative row or one of 2^32 and more would wrap to another count before the call;
// such rows belong to the signed members.
const auto kSecond = [](CQXDataFormat& f, std::int64_t v, int full) {
  return f.FormatDurationSecond(static_cast<unsigned>(v), full);
};
// The three sub-second members receive the signed count unchanged, which lets their rows go
// negative and down to INT64_MIN.
const auto kMSecond = [](CQXDataFormat& f, std::int64_t v, int full) {
  return f.FormatDurationMSecond(v, full);
};
const auto kUSecond = [](CQXDataFormat& f, std::int64_t v, int full) {
  return f.FormatDurationUSecond(v, full);
};
const auto kNSecond = [](CQXDataFormat& f, std::int64_t v, int full) {
  return f.FormatDurationNSecond(v, full);
};
// The accuracy is a template argument so that AllSecond<0> has the same three-parameter shape as
// the lambdas above and can be handed to ExpectForms. The count is in nanoseconds whatever the
// accuracy.
template <int kAccuracy>
const char16_t* AllSecond(CQXDataFormat& f, std::int64_t v, int full) {
  return f.FormatDurationAllSecond(v, static_cast<QXFMT_TIME_ACCURACY>(kAccuracy), full);
}

TEST(Duration, WholeSecondForms) {
  // Hours have at least two digits and do not wrap at 24. The short form drops hours and minutes
  // only below 60 seconds and has no minutes:seconds stage, so 60 already gives the full text. The
  // last row is 1193046 * 3600 = 4294965600 seconds plus 1695, which is 28 minutes 15.
  ExpectForms(kSecond, "FormatDurationSecond",
              {
                  {0, "00:00:00", "0"},
                  {5, "00:00:05", "05"},  // two digits, unlike the sub-second short form
                  {59, "00:00:59", "59"},
                  {60, "00:01:00", "00:01:00"},
                  {3599, "00:59:59", "00:59:59"},
                  {3600, "01:00:00", "01:00:00"},
                  {86400, "24:00:00", "24:00:00"},
                  {360000, "100:00:00", "100:00:00"},
                  {4294967295, "1193046:28:15", "1193046:28:15"},
              });
}

TEST(Duration, MillisecondForms) {
  // Here the short form has three stages: unpadded seconds below a minute, minutes:seconds below
  // an hour, and the full text from there on. The rows sit on both sides of each border: 59999 and
  // 60000, 3599999 and 3600000. The stage depends on the magnitude, so -60000 gives "-01:00.000".
  ExpectForms(kMSecond, "FormatDurationMSecond",
              {
                  {0, "00:00:00.000", "0.000"},
                  {1, "00:00:00.001", "0.001"},
                  {-1, "-00:00:00.001", "-0.001"},
                  {1500, "00:00:01.500", "1.500"},
                  {-1500, "-00:00:01.500", "-1.500"},
                  {59999, "00:00:59.999", "59.999"},
                  {60000, "00:01:00.000", "01:00.000"},
                  {-60000, "-00:01:00.000", "-01:00.000"},
                  {3599999, "00:59:59.999", "59:59.999"},
                  {3600000, "01:00:00.000", "01:00:00.000"},
                  {-3723004, "-01:02:03.004", "-01:02:03.004"},
                  {360000000, "100:00:00.000", "100:00:00.000"},
                  {4294967295999, "1193046:28:15.999", "1193046:28:15.999"},
              });
}

TEST(Duration, MicroAndNanosecondForms) {
  // The same stages with six digits of fraction: 3723000004 is 3723 whole seconds and 4
  // microseconds, and the 4 must be padded to ".000004".
  ExpectForms(kUSecond, "FormatDurationUSecond",
              {
                  {0, "00:00:00.000000", "0.000000"},
                  {1500000, "00:00:01.500000", "1.500000"},
                  {-59999999, "-00:00:59.999999", "-59.999999"},
                  {3723000004, "01:02:03.000004", "01:02:03.000004"},
              });
  // 61000000001 is 61 seconds and 1 nanosecond, so the short form is in its minutes stage. The
  // last row has the largest whole-second count that fits in 32 bits, with a full fraction.
  ExpectForms(kNSecond, "FormatDurationNSecond",
              {
                  {0, "00:00:00.000000000", "0.000000000"},
                  {-1, "-00:00:00.000000001", "-0.000000001"},
                  {61000000001, "00:01:01.000000001", "01:01.000000001"},
                  {4294967295999999999, "1193046:28:15.999999999", "1193046:28:15.999999999"},
              });
}

TEST(Duration, DispatchByAccuracy) {
  CQXDataFormat format;
  // The nanosecond count is divided down to the unit of the accuracy and the rest is cut off, not
  // rounded: at accuracy 1, 3723004005006 becomes 3723004 ms and shows ".004". Accuracy 3 divides
  // by nothing, so -1 keeps its sign there.
  const struct {
    // Held as a plain int so that the table can also carry 4 and -1, which name no accuracy and
    // must give the empty text in both forms.
    int accuracy;
    std::int64_t ns;
    const char* full;
    const char* short_form;
  } rows[] = {
      {0, 3723004005006, "01:02:03", "01:02:03"},
      {1, 3723004005006, "01:02:03.004", "01:02:03.004"},
      {2, 3723004005006, "01:02:03.004005", "01:02:03.004005"},
      {3, 3723004005006, "01:02:03.004005006", "01:02:03.004005006"},
      {0, 5000000000, "00:00:05", "05"},
      {1, 1500000000, "00:00:01.500", "1.500"},
      {4, 3723004005006, "", ""},
      {-1, 3723004005006, "", ""},
      // Counts below the divisor truncate to 0: the zero constant, no sign.
      {1, -999999, "00:00:00.000", "0.000"},
      {0, -999999999, "00:00:00", "0"},
      {3, -1, "-00:00:00.000000001", "-0.000000001"},
  };
  for (const auto& row : rows) {
    const auto accuracy = static_cast<QXFMT_TIME_ACCURACY>(row.accuracy);
    EXPECT_EQ(Utf8(format.FormatDurationAllSecond(row.ns, accuracy, 1)), row.full)
        << row.ns << " accuracy " << row.accuracy;
    EXPECT_EQ(Utf8(format.FormatDurationAllSecond(row.ns, accuracy, 0)), row.short_form)
        << row.ns << " accuracy " << row.accuracy;
  }
}

TEST(Duration, TimeRange) {
  CQXDataFormat format;
  // The count is in milliseconds and there is no form flag; the text is the full form even below a
  // minute. INT64_MAX splits into 9223372036854775 seconds and 807 ms, and those seconds are
  // 2562047788015 hours with 775 left, which is 12:55.
  const struct {
    std::int64_t ms;
    const char* want;
  } rows[] = {
      {0, "00:00:00.000"},
      {1500, "00:00:01.500"},
      {-1, "-00:00:00.001"},
      {-3723004, "-01:02:03.004"},
      {360000000, "100:00:00.000"},
      {4294967295999, "1193046:28:15.999"},
      // No value is refused: every count has its true text.
      {4294967296000, "1193046:28:16.000"},
      {INT64_MAX, "2562047788015:12:55.807"},
      {INT64_MIN, "-2562047788015:12:55.808"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Utf8(format.FormatHiResTimeRange(row.ms)), row.want) << row.ms;
  }
}

// Whole-second counts of 2^32 and more keep all their bits (hours from 64-bit
// arithmetic), and the most negative count is negated without overflow.
TEST(Duration, CountsBeyondTwoToThe32SecondsShowTheirTrueHours) {
  // 4294967296000 ms is exactly 2^32 seconds. Held in 32 bits that would be 0 and the text would
  // read "00:00:00.000". INT64_MIN has a magnitude one above INT64_MAX, hence ".808" against
  // ".807".
  ExpectForms(kMSecond, "FormatDurationMSecond",
              {
                  {4294967296000, "1193046:28:16.000", "1193046:28:16.000"},
                  {INT64_MAX, "2562047788015:12:55.807", "2562047788015:12:55.807"},
                  {INT64_MIN, "-2562047788015:12:55.808", "-2562047788015:12:55.808"},
              });
  ExpectForms(kUSecond, "FormatDurationUSecond",
              {
                  {4294967296000000, "1193046:28:16.000000", "1193046:28:16.000000"},
                  {INT64_MIN, "-2562047788:00:54.775808", "-2562047788:00:54.775808"},
              });
  // In nanoseconds the whole int64 range is only about 2562047 hours, so the lowest count is the
  // extreme to check here: 9223372036 seconds leave 2836 after the hours, which is 47:16.
  ExpectForms(kNSecond, "FormatDurationNSecond",
              {
                  {INT64_MIN, "-2562047:47:16.854775808", "-2562047:47:16.854775808"},
              });
  // At second accuracy the sign and every bit of the whole seconds stay.
  ExpectForms(AllSecond<0>, "FormatDurationAllSecond(second)",
              {
                  {-5000000000, "-00:00:05", "-05"},
                  {-3723004005006, "-01:02:03", "-01:02:03"},
                  {4294967296000000000, "1193046:28:16", "1193046:28:16"},
                  {INT64_MIN, "-2562047:47:16", "-2562047:47:16"},
                  {INT64_MAX, "2562047:47:16", "2562047:47:16"},
              });
}

TEST(Duration, ZeroConstantsAndSlots) {
  CQXDataFormat format;
  // With no slot left, a call can succeed only if it answers from a constant. EXPECT_EQ on two
  // char16_t pointers compares addresses, so these checks demand the very constant and not merely
  // an equal text.
  ArenaAccess::Exhaust(format);
  // FormatDurationSecond answers 0 before it takes a slot ...
  EXPECT_EQ(format.FormatDurationSecond(0, 1), qxfmt::detail::kZeroSecondsFull);
  EXPECT_EQ(format.FormatDurationSecond(0, 0), qxfmt::detail::kZeroSecondsShort);
  // -1 ns divided by 10^9 truncates to 0, so the dispatcher ends at the zero constant without a
  // sign and without a slot.
  EXPECT_EQ(format.FormatDurationAllSecond(-1, QXFMT_TIME_ACCURACY_SECOND, 0),
            qxfmt::detail::kZeroSecondsShort);
  // The unknown accuracy is what decides here: the count is 0, yet the answer is the empty text
  // and not a zero constant.
  EXPECT_EQ(format.FormatDurationAllSecond(0, static_cast<QXFMT_TIME_ACCURACY>(9), 0),
            qxfmt::detail::kEmptyText);
  EXPECT_EQ(format.FormatDurationSecond(1, 1), qxfmt::detail::kMemErr);
  // ... the sub-second members take their slot first, so zero needs one too.
  EXPECT_EQ(format.FormatDurationMSecond(0, 1), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatDurationUSecond(0, 0), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatDurationNSecond(0, 0), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatHiResTimeRange(0), qxfmt::detail::kMemErr);
  format.Reset();

  // A zero count leaves its slot taken and empty, and returns the constant.
  ArenaAccess::LeaveRoomFor(format, {qxfmt::detail::slots::kDurationMSecond.bytes});
  // There is room for exactly one slot. The zero count uses it up although its text is a constant,
  // which the failure of the next call proves.
  EXPECT_EQ(format.FormatDurationMSecond(0, 1), qxfmt::detail::kZeroMSecondsFull);
  EXPECT_EQ(format.FormatDurationMSecond(1, 1), qxfmt::detail::kMemErr);
  // The calls below need a slot each, so the arena must have its room back before them.
  ArenaAccess::Restore(format);
  EXPECT_EQ(format.FormatDurationMSecond(0, 0), qxfmt::detail::kZeroMSecondsShort);
  EXPECT_EQ(format.FormatDurationUSecond(0, 1), qxfmt::detail::kZeroUSecondsFull);
  EXPECT_EQ(format.FormatDurationUSecond(0, 0), qxfmt::detail::kZeroUSecondsShort);
  EXPECT_EQ(format.FormatDurationNSecond(0, 1), qxfmt::detail::kZeroNSecondsFull);
  EXPECT_EQ(format.FormatDurationNSecond(0, 0), qxfmt::detail::kZeroNSecondsShort);
  // Any nonzero flag is the full form.
  EXPECT_EQ(Utf8(format.FormatDurationMSecond(1500, -7)), "00:00:01.500");
  // INT_MIN is negative and its low bits are all zero, so a flag test such as "greater than 0" or
  // "lowest bit set" would wrongly pick the short form "05".
  EXPECT_EQ(Utf8(format.FormatDurationSecond(5, INT_MIN)), "00:00:05");
}

// --- Agreement with an oracle written from the form tables with snprintf ---

std::string Sprint(const char* form, unsigned long long a, unsigned long long b = 0,
                   unsigned long long c = 0, unsigned long long d = 0) {
  // A form may use fewer than four conversions; snprintf ignores the arguments left over. The
  // conversions must be of the llu kind, since that is the type passed. 64 bytes hold even 13
  // digits of hours with minutes, seconds and nine digits of fraction.
  char text[64];
  std::snprintf(text, sizeof text, form, a, b, c, d);
  return text;
}

std::string OracleSubSecond(std::int64_t count, unsigned long long per_second, bool full) {
  // The width is kept as text because it is spliced into a printf form below. Any per_second other
  // than 1000 and 1000000 is taken as nanoseconds.
  const char* digits = per_second == 1000 ? "3" : per_second == 1000000 ? "6" : "9";
  if (count == 0) {
    return std::string(full ? "00:00:00." : "0.") +
           std::string(static_cast<std::size_t>(*digits - '0'), '0');
  }
  // INT64_MIN has no positive int64 counterpart, so the negation is done in unsigned arithmetic,
  // where 0 - 2^63 wraps to 2^63, the true magnitude.
  const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                                 : static_cast<unsigned long long>(count);
  const unsigned long long s = magnitude / per_second, fraction = magnitude % per_second;
  const std::string sign = count < 0 ? "-" : "";
  // For milliseconds this builds ".%03llu", so a fraction of 4 prints as ".004".
  const std::string tail = std::string(".%0") + digits + "llu";
  if (full || s >= 3600) {
    return sign +
           Sprint(("%02llu:%02llu:%02llu" + tail).c_str(), s / 3600, s / 60 % 60, s % 60, fraction);
  }
  // Below an hour the minutes need no % 60: 61 seconds give 61 / 60 = 1 and 61 % 60 = 1, "01:01".
  if (s >= 60) return sign + Sprint(("%02llu:%02llu" + tail).c_str(), s / 60, s % 60, fraction);
  return sign + Sprint(("%llu" + tail).c_str(), s, fraction);
}

std::string OracleWholeSeconds(std::int64_t seconds, bool full) {
  // Zero must be answered first: the short branch below would print it as "00", while the wanted
  // text is the single digit "0".
  if (seconds == 0) return full ? "00:00:00" : "0";
  const unsigned long long s = seconds < 0 ? 0ULL - static_cast<unsigned long long>(seconds)
                                           : static_cast<unsigned long long>(seconds);
  const std::string sign = seconds < 0 ? "-" : "";
  // Two digits here, "05" for 5, where the sub-second oracle prints the seconds unpadded.
  if (!full && s < 60) return sign + Sprint("%02llu", s);
  return sign + Sprint("%02llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
}

TEST(Duration, AgreesWithSnprintfOnRandomCounts) {
  // The fixed seed repeats the same sequence, so a failing count comes back on the next run.
  std::mt19937_64 random(3723004);
  std::uniform_int_distribution<int> bits(1, 63);  // below 2^63: negation is safe
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    // Magnitudes spread over every length, both signs, and the extremes.
    std::int64_t count = static_cast<std::int64_t>(random() >> bits(random));
    if (random() & 1) count = -count;
    // The shift above yields at most 2^63 - 1, so INT64_MIN can never be drawn and has to be set
    // by hand.
    if (i == 0) count = INT64_MIN;
    if (i == 1) count = INT64_MAX;
    for (int full = 0; full <= 1; ++full) {
      EXPECT_EQ(Utf8(format.FormatDurationMSecond(count, full)), OracleSubSecond(count, 1000, full))
          << count;
      EXPECT_EQ(Utf8(format.FormatDurationUSecond(count, full)),
                OracleSubSecond(count, 1000000, full))
          << count;
      EXPECT_EQ(Utf8(format.FormatDurationNSecond(count, full)),
                OracleSubSecond(count, 1000000000, full))
          << count;
      // The oracle gets the count after a division that truncates toward zero, so -1500000000
      // becomes -1 and -999999999 becomes 0, without a sign.
      EXPECT_EQ(Utf8(format.FormatDurationAllSecond(count, QXFMT_TIME_ACCURACY_SECOND, full)),
                OracleWholeSeconds(count / 1000000000, full))
          << count;
      EXPECT_EQ(Utf8(format.FormatDurationAllSecond(count, QXFMT_TIME_ACCURACY_MSECOND, full)),
                OracleSubSecond(count / 1000000, 1000, full))
          << count;
      EXPECT_EQ(Utf8(format.FormatDurationAllSecond(count, QXFMT_TIME_ACCURACY_USECOND, full)),
                OracleSubSecond(count / 1000, 1000000, full))
          << count;
      // The cast keeps the low 32 bits, so any drawn count gives a usable value: -1 becomes
      // 4294967295. Widened again for the oracle, it is never negative.
      const unsigned seconds = static_cast<unsigned>(count);
      EXPECT_EQ(Utf8(format.FormatDurationSecond(seconds, full)), OracleWholeSeconds(seconds, full))
          << seconds;
    }
    EXPECT_EQ(Utf8(format.FormatHiResTimeRange(count)),
              count == 0 ? "00:00:00.000" : OracleSubSecond(count, 1000, true))
        << count;
    // A round takes a slot for nearly all of its 15 calls. Without the Reset the arena would fill
    // up and later rounds would be compared with "[MEM_ERR]".
    format.Reset();
    // Stops at the first failing count, so that one fault does not print thousands of messages.
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
