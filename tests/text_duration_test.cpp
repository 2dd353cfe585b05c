// Durations in words: the four forms, .largest(n), the conversions from
// std::chrono, the write contract, and parse_duration in every syntax with
// its round trip through the writers. Go's own answers are compared in
// text_duration_go_test.cpp.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "qxfmt/text/duration.h"
#include "test_support.h"
#include "text_test_support.h"

namespace {

using namespace std::chrono_literals;
using qxfmt::duration;
using qxfmt::duration_rounding;
using qxfmt::duration_syntax;
using qxfmt::parse_duration;
using qxfmt::parse_error;
using std::chrono::nanoseconds;

// The UTF-8 text, checked against the UTF-16 one ("µ" is one unit there)
// and against every shorter room (refused, nothing written past it).
std::string Text(const duration& d) {
  std::string narrow;
  std::u16string wide;
  // The result is the length written, or -1 when the room is refused, so a negative length here
  // means that max_length is too small.
  const std::ptrdiff_t length =
      qxfmt::testing::WriteFenced<char>(d, qxfmt::max_length<duration>, &narrow);
  EXPECT_GE(length, 0) << "longer than max_length";
  // This length is not compared with the narrow one, as "µ" takes two bytes but one UTF-16 unit;
  // converting the text back to UTF-8 compares them fairly.
  qxfmt::testing::WriteFenced<char16_t>(d, qxfmt::max_length<duration>, &wide);
  EXPECT_EQ(qxfmt::testing::Utf8(wide), narrow) << "UTF-16 differs from UTF-8";
  // Guards the subtraction below: a length of 0 or -1 less one would turn into a huge unsigned
  // room.
  if (length > 0) {
    // Room of exactly the text's length must do, and one unit less must be refused, which places
    // the limit precisely.
    EXPECT_EQ(qxfmt::testing::WriteFenced<char>(d, static_cast<std::size_t>(length), nullptr),
              length);
    EXPECT_EQ(qxfmt::testing::WriteFenced<char>(d, static_cast<std::size_t>(length - 1), nullptr),
              -1);
  }
  EXPECT_EQ(qxfmt::to_string(d), narrow);
  return narrow;
}

// One length with its text in the four forms. The Go form has no unit above the hour and writes
// "µs" by default, while the words form counts days and writes "us".
struct FormCase {
  nanoseconds d;
  const char* go;
  const char* words;
  const char* long_form;
  const char* iso8601;
};

// Nanoseconds in a day of 24 hours. A 64-bit count holds 106751 whole days of them.
constexpr std::int64_t kDay = 86400'000'000'000;

// The rows show where the forms part. For 60s the Go form keeps the zero seconds (1m0s) and the
// words drop them (1m); ISO folds everything below a second into a decimal fraction. The sign
// stands once, in front of the whole text. INT64_MIN is its own row because its magnitude is one
// more than INT64_MAX, so a signed negation would overflow.
const FormCase kForms[] = {
    {0ns, "0s", "0s", "0 seconds", "PT0S"},
    {1ns, "1ns", "1ns", "1 nanosecond", "PT0.000000001S"},
    {1500ns, "1.5µs", "1us 500ns", "1 microsecond 500 nanoseconds", "PT0.0000015S"},
    {2200us, "2.2ms", "2ms 200us", "2 milliseconds 200 microseconds", "PT0.0022S"},
    {500ms, "500ms", "500ms", "500 milliseconds", "PT0.5S"},
    {1s, "1s", "1s", "1 second", "PT1S"},
    {-1s, "-1s", "-1s", "-1 second", "-PT1S"},
    {-120500ms, "-2m0.5s", "-2m 500ms", "-2 minutes 500 milliseconds", "-PT2M0.5S"},
    {60s, "1m0s", "1m", "1 minute", "PT1M"},
    {90min, "1h30m0s", "1h 30m", "1 hour 30 minutes", "PT1H30M"},
    {3723500ms, "1h2m3.5s", "1h 2m 3s 500ms", "1 hour 2 minutes 3 seconds 500 milliseconds",
     "PT1H2M3.5S"},
    {24h, "24h0m0s", "1d", "1 day", "P1D"},
    {76h, "76h0m0s", "3d 4h", "3 days 4 hours", "P3DT4H"},
    {nanoseconds(3 * kDay + 5), "72h0m0.000000005s", "3d 5ns", "3 days 5 nanoseconds",
     "P3DT0.000000005S"},
    {nanoseconds(INT64_MAX), "2562047h47m16.854775807s", "106751d 23h 47m 16s 854ms 775us 807ns",
     "106751 days 23 hours 47 minutes 16 seconds 854 milliseconds 775 microseconds 807 "
     "nanoseconds",
     "P106751DT23H47M16.854775807S"},
    {nanoseconds(INT64_MIN), "-2562047h47m16.854775808s", "-106751d 23h 47m 16s 854ms 775us 808ns",
     "-106751 days 23 hours 47 minutes 16 seconds 854 milliseconds 775 microseconds 808 "
     "nanoseconds",
     "-P106751DT23H47M16.854775808S"},
};

TEST(TextDuration, EveryFormOfATable) {
  for (const FormCase& c : kForms) {
    // Text makes its own checks at shared lines, so the trace is what tells which row failed.
    SCOPED_TRACE(c.d.count());
    EXPECT_EQ(Text(duration(c.d)), c.go);
    EXPECT_EQ(Text(duration(c.d).words()), c.words);
    EXPECT_EQ(Text(duration(c.d).long_form()), c.long_form);
    EXPECT_EQ(Text(duration(c.d).iso8601()), c.iso8601);
  }
}

TEST(TextDuration, AsciiChangesOnlyTheMicroSign) {
  EXPECT_EQ(Text(duration(1500ns).ascii()), "1.5us");
  EXPECT_EQ(Text(duration(-999us).ascii()), "-999us");
  EXPECT_EQ(Text(duration(1ms).ascii()), "1ms");
  // The unit written is U+00B5, the micro sign, not the Greek letter mu, which the reader also
  // accepts.
  EXPECT_EQ(qxfmt::to_u16string(duration(1500ns)), u"1.5\u00B5s");
  // The words form already spells the unit "us", so ascii() leaves it as it is.
  EXPECT_EQ(Text(duration(1500ns).words().ascii()), "1us 500ns");
}

TEST(TextDuration, LongFormIsSingularAtExactlyOne) {
  EXPECT_EQ(Text(duration(std::chrono::seconds(86400 + 3600 + 60 + 1)).long_form()),
            "1 day 1 hour 1 minute 1 second");
  EXPECT_EQ(Text(duration(std::chrono::seconds(2 * 86400 + 2 * 3600 + 2 * 60 + 2)).long_form()),
            "2 days 2 hours 2 minutes 2 seconds");
  // 1001001 ns is one each of the three smallest units, which covers the singular below the
  // second.
  EXPECT_EQ(Text(duration(nanoseconds(1001001)).long_form()),
            "1 millisecond 1 microsecond 1 nanosecond");
}

// The count starts at the largest unit that is not zero and skips zero units. Rounding works on
// the value rather than on the printed parts, so a carry can pass through several units: 23h 59m
// 30s cut to two units rounds to 23h 60m, which is 24h and prints as 1d. Likewise 1h 59s 600ms
// keeps hours and seconds, rounds to 60 seconds and prints as 1h 1m.
TEST(TextDuration, LargestKeepsTheLargestNonZeroUnits) {
  const auto d = std::chrono::seconds(3 * 86400 + 4 * 3600 + 5 * 60 + 6);  // 3d 4h 5m 6s
  struct Case {
    std::chrono::nanoseconds d;
    int n;
    duration_rounding rounding;
    const char* words;
  };
  constexpr auto zero = duration_rounding::toward_zero;
  constexpr auto nearest = duration_rounding::nearest;
  const Case cases[] = {
      {d, 1, zero, "3d"},
      {d, 2, zero, "3d 4h"},
      {d, 3, zero, "3d 4h 5m"},
      {d, 4, zero, "3d 4h 5m 6s"},
      {d, 7, zero, "3d 4h 5m 6s"},
      {d, 0, zero, "3d 4h 5m 6s"},              // 0 keeps all
      {d, -1, zero, "3d 4h 5m 6s"},             // so does a negative count
      {3 * 24h + 5min + 6s, 2, zero, "3d 5m"},  // zero units do not count
      {119min, 1, zero, "1h"},
      {119min, 1, nearest, "2h"},
      {90min, 1, nearest, "2h"},  // a half rounds away from zero
      {89min + 59s, 1, nearest, "1h"},
      {-90min, 1, nearest, "-2h"},
      {-90min, 1, zero, "-1h"},
      {23h + 59min + 30s, 2, nearest, "1d"},  // the carry runs up to days
      {1h + 59s + 600ms, 2, nearest, "1h 1m"},
      {1500ms, 1, nearest, "2s"},
      {1499999999ns, 1, nearest, "1s"},
      {999999500ns, 1, nearest, "1s"},  // ns carry into the second
      {999999500ns, 2, nearest, "1s"},  // 999ms 999us 500ns to the us
      {1ns, 1, nearest, "1ns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d.count() << " largest(" << c.n << ")");
    EXPECT_EQ(Text(duration(c.d).words().largest(c.n, c.rounding)), c.words);
  }
  // Every form shows the value so cut.
  EXPECT_EQ(Text(duration(d).largest(2)), "76h0m0s");
  // Units are counted in days and hours whatever the form shows, so two units keep 3d 4h, which
  // the Go form above prints as 76h. Here the 5m 6s left over is under half an hour and adds
  // nothing.
  EXPECT_EQ(Text(duration(d).long_form().largest(2, nearest)), "3 days 4 hours");
  // The remaining 4h 5m 6s is under half a day, so rounding to one unit stays at three days.
  EXPECT_EQ(Text(duration(d).iso8601().largest(1, nearest)), "P3D");
}

TEST(TextDuration, ChronoDurationsOfEveryKind) {
  EXPECT_EQ(Text(duration(std::chrono::minutes(-90))), "-1h30m0s");
  EXPECT_EQ(Text(duration(std::chrono::duration<int, std::centi>(-150))), "-1.5s");
  // A third of a second is no whole number of nanoseconds; 333333333.33 is cut to 333333333.
  EXPECT_EQ(Text(duration(std::chrono::duration<long, std::ratio<1, 3>>(1))), "333.333333ms");
  // Finer integer counts truncate toward zero to the nanosecond.
  EXPECT_EQ(Text(duration(std::chrono::duration<long long, std::pico>(1999))), "1ns");
  EXPECT_EQ(Text(duration(std::chrono::duration<long long, std::pico>(-1999))), "-1ns");
  // A value cut to nothing must also lose its sign: "0s", not "-0s".
  EXPECT_EQ(Text(duration(std::chrono::duration<long long, std::pico>(-999))), "0s");
  // The count is above what a signed 32-bit integer holds, so it must be widened as unsigned. It
  // is 4000000 seconds: 1111 hours, 6 minutes and 40 seconds.
  EXPECT_EQ(Text(duration(std::chrono::duration<unsigned, std::milli>(4000000000u))), "1111h6m40s");
  // Unsigned 64-bit counts keep their top bit.
  EXPECT_EQ(Text(duration(std::chrono::duration<std::uint64_t, std::milli>(UINT64_MAX))),
            "5124095576030h25m51.615s");
  // The same count in milliseconds fits, since it is about 1.8e16 seconds; as seconds it is about
  // twice the limit of 2^63.
  EXPECT_EQ(Text(duration(std::chrono::duration<std::uint64_t>(UINT64_MAX))), "[TIME_OUT_RANGE]");
  // Floating counts round to the nearest nanosecond: 0.3 as a double is
  // just below 0.3.
  EXPECT_EQ(Text(duration(std::chrono::duration<double>(0.3))), "300ms");
  // Floating counts round where integer ones are cut: -1.5 ns becomes -2 ns, while -1999 ps above
  // became -1 ns.
  EXPECT_EQ(Text(duration(std::chrono::duration<double, std::nano>(-1.5))), "-2ns");
  EXPECT_EQ(Text(duration(std::chrono::duration<float, std::milli>(2.5f))), "2.5ms");
  EXPECT_EQ(Text(duration(std::chrono::duration<double, std::ratio<3600>>(1.5))), "1h30m0s");
  // A negative zero prints without a sign.
  EXPECT_EQ(Text(duration(std::chrono::duration<double>(-0.0))), "0s");
  // Beyond the nanosecond count, up to 2^63 seconds.
  EXPECT_EQ(Text(duration(std::chrono::seconds(INT64_MIN)).words()),
            "-106751991167300d 15h 30m 8s");
  EXPECT_EQ(Text(duration(std::chrono::seconds(INT64_MAX))), "2562047788015215h30m7s");
  // The 15h 30m 8s is more than half a day, so the day count grows away from zero. The rounded
  // length lies 30592 seconds beyond 2^63 seconds and must still be shown, not turned into the
  // out-of-range text.
  EXPECT_EQ(Text(duration(std::chrono::seconds(INT64_MIN))
                     .long_form()
                     .largest(1, duration_rounding::nearest)),
            "-106751991167301 days");
}

TEST(TextDuration, LengthsThatCannotBeShown) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // These fail for different reasons: hours that overflow once turned into seconds, a value that
  // is no number, an infinity, and a finite count above 2^63, about 9.22e18.
  for (const duration& d :
       {duration(std::chrono::hours(INT64_MAX)), duration(std::chrono::duration<double>(nan)),
        duration(std::chrono::duration<double>(-inf)),
        duration(std::chrono::duration<double>(1e19))}) {
    EXPECT_FALSE(d.representable());
    EXPECT_EQ(Text(d), "[TIME_OUT_RANGE]");
    // Choosing a form must not change the fixed text.
    EXPECT_EQ(Text(duration(d).words()), "[TIME_OUT_RANGE]");
  }
  // Just under 2^63 seconds, so this side of the limit is still shown.
  EXPECT_TRUE(duration(std::chrono::duration<double>(9.2e18)).representable());
  EXPECT_EQ(Text(duration()), "0s");
}

TEST(TextDuration, StreamsItsText) {
  std::ostringstream out;
  out << duration(90min).words() << '|' << duration(1500ns);
  EXPECT_EQ(out.str(), "1h 30m|1.5\xC2\xB5s");
}

// --- Reading ---------------------------------------------------------------

struct ReadCase {
  // A view, so a row's text carries its own length.
  std::string_view text;
  std::int64_t ns;  // the value when `error` is none
  parse_error error;
};

// Reads one text in UTF-8 and again in UTF-16 and asks for the same error and value. The value is
// checked against the row only where a read should succeed.
void ExpectReads(const ReadCase& c, duration_syntax syntax) {
  SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
  const auto narrow = parse_duration(c.text, syntax);
  EXPECT_EQ(narrow.error(), c.error);
  if (c.error == parse_error::none) {
    EXPECT_EQ(narrow->count(), c.ns);
  }
  // UTF-16 reads the same; "µ" and "μ" are single units there.
  std::u16string wide;
  for (std::size_t i = 0; i < c.text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(c.text[i]);
    // 0xC2 and 0xCE lead the two-byte forms of "µ" (C2 B5) and "μ" (CE BC). The bound keeps a lead
    // byte at the very end from reading past the view; it is then copied as a single unit.
    if ((byte == 0xC2 || byte == 0xCE) && i + 1 < c.text.size()) {
      const auto next = static_cast<unsigned char>(c.text[++i]);
      // Joins the low five bits of the lead byte with the low six of the next: C2 B5 gives 0x80 |
      // 0x35 = 0xB5, and CE BC gives 0x380 | 0x3C = 0x3BC. The second byte is not checked, so the
      // malformed "\xC2s" becomes the single unit 0xB3, which is still an unknown unit, as in
      // UTF-8.
      wide += static_cast<char16_t>(((byte & 0x1F) << 6) | (next & 0x3F));
    } else {
      wide += static_cast<char16_t>(byte);
    }
  }
  const auto from_wide = parse_duration(wide, syntax);
  EXPECT_EQ(from_wide.error(), c.error) << "UTF-16";
  // Comparing the values is fine after a failure too: a failed result holds a zero value, so both
  // sides are 0.
  EXPECT_EQ(from_wide->count(), narrow->count()) << "UTF-16";
}

// Nanoseconds in a second, as an integer, so that the expected values are exact.
constexpr std::int64_t kS = 1'000'000'000;

// Only zero may go without a unit. The limits are tried from both sides: 2^63 ns is refused when
// positive and read when negative, and 9223372036854775807ns1ns shows that the sum of the parts is
// checked as well as each part.
TEST(ParseDuration, GoGrammar) {
  const ReadCase cases[] = {
      {"300ms", 300'000'000, parse_error::none},
      {"-1.5h", -5400 * kS, parse_error::none},
      {"2h45m", 9900 * kS, parse_error::none},
      {"1µs", 1000, parse_error::none},
      {"1\xCE\xBCs", 1000, parse_error::none},  // Greek mu
      {"1us", 1000, parse_error::none},
      {"0", 0, parse_error::none},
      {"-0", 0, parse_error::none},
      {"+5s", 5 * kS, parse_error::none},
      {".5s", kS / 2, parse_error::none},
      {"5.s", 5 * kS, parse_error::none},
      {"1h1h", 7200 * kS, parse_error::none},  // units repeat and come in any order
      {"1s1h", 3601 * kS, parse_error::none},
      {"9223372036854775807ns", INT64_MAX, parse_error::none},
      {"-9223372036854775808ns", INT64_MIN, parse_error::none},
      // Go keeps 18 digits of the fraction and scales them through a double.
      {"0.9999999999999999999h", 3600 * kS, parse_error::none},
      {"", 0, parse_error::empty},
      {"-", 0, parse_error::invalid},
      {".", 0, parse_error::invalid},
      {".s", 0, parse_error::invalid},
      {"s", 0, parse_error::invalid},
      {"1h ", 0, parse_error::unknown_unit},  // the blank joins the unit
      {" 1h", 0, parse_error::invalid},
      {"3", 0, parse_error::missing_unit},
      {"1h3", 0, parse_error::missing_unit},
      {"1d", 0, parse_error::unknown_unit},
      {"1H", 0, parse_error::unknown_unit},
      {"1\xC2s", 0, parse_error::unknown_unit},
      {"9223372036854775808ns", 0, parse_error::out_of_range},
      {"2562048h", 0, parse_error::out_of_range},
      {"99999999999999999999ns", 0, parse_error::out_of_range},
      {"9223372036854775807ns1ns", 0, parse_error::out_of_range},
  };
  for (const ReadCase& c : cases) ExpectReads(c, duration_syntax::go);
}

// Parts may be split by blanks or tabs, and a blank may stand between number and unit. That makes
// a trailing blank mean two things: after "3" a unit is still due, so it is missing_unit; after
// "1h" a part is complete and nothing may follow, so it is invalid. Months and years are
// recognised, yet refused with an error of their own. The last two rows add up to 2^63 ns, which
// only the negative sign can hold.
TEST(ParseDuration, WordsAndLongForms) {
  const ReadCase cases[] = {
      {"3d 4h 5m", (3 * 86400 + 4 * 3600 + 300) * kS, parse_error::none},
      {"3 days 4 hours", (3 * 86400 + 4 * 3600) * kS, parse_error::none},
      {"1 minute", 60 * kS, parse_error::none},
      {"1h30m", 5400 * kS, parse_error::none},
      {"1h\t30m", 5400 * kS, parse_error::none},
      {"-1h 30m", -5400 * kS, parse_error::none},  // the sign holds for the whole
      {"2w", 14 * 86400 * kS, parse_error::none},
      {"1.5 hours", 5400 * kS, parse_error::none},
      {"1 second 500 milliseconds", 1500'000'000, parse_error::none},
      {"7 microseconds 1 nanosecond", 7001, parse_error::none},
      {"0", 0, parse_error::none},
      {"2 months", 0, parse_error::no_fixed_length},
      {"1y", 0, parse_error::no_fixed_length},
      {"3 years 2d", 0, parse_error::no_fixed_length},
      {"3", 0, parse_error::missing_unit},
      {"3 ", 0, parse_error::missing_unit},
      {"1h ", 0, parse_error::invalid},
      {"1 fortnight", 0, parse_error::unknown_unit},
      {"1 dayss", 0, parse_error::unknown_unit},
      {"1 ss", 0, parse_error::unknown_unit},
      {"h", 0, parse_error::invalid},
      {"106751d 23h 47m 16s 854ms 775us 808ns", 0, parse_error::out_of_range},
      {"-106751d 23h 47m 16s 854ms 775us 808ns", INT64_MIN, parse_error::none},
  };
  for (const ReadCase& c : cases) ExpectReads(c, duration_syntax::words);
}

// The letter M is decided by its place: P2M is months and is refused as having no fixed length,
// while PT1H30M is minutes. Parts must run from large to small without repeats, only the last may
// have a fraction, and W stands alone. A part may exceed its usual range, so PT36H reads as 36
// hours.
TEST(ParseDuration, Iso8601DaysAndSmaller) {
  const ReadCase cases[] = {
      {"PT1H30M", 5400 * kS, parse_error::none},
      {"P3DT4H", (3 * 86400 + 4 * 3600) * kS, parse_error::none},
      {"PT0.5S", kS / 2, parse_error::none},
      {"PT0,5S", kS / 2, parse_error::none},  // ISO 8601's decimal comma
      {"PT0S", 0, parse_error::none},
      {"-PT1S", -kS, parse_error::none},
      {"P1D", 86400 * kS, parse_error::none},
      {"P2W", 14 * 86400 * kS, parse_error::none},
      {"PT36H", 36 * 3600 * kS, parse_error::none},
      {"PT1.5H", 5400 * kS, parse_error::none},  // a fraction on the last part
      {"P1Y", 0, parse_error::no_fixed_length},
      {"P2M", 0, parse_error::no_fixed_length},
      {"P1Y2DT1H", 0, parse_error::no_fixed_length},
      {"", 0, parse_error::empty},
      {"P", 0, parse_error::invalid},
      {"PT", 0, parse_error::invalid},
      {"P1DT", 0, parse_error::invalid},
      {"T1H", 0, parse_error::invalid},
      {"PT1M1H", 0, parse_error::invalid},  // out of order
      {"P1D1D", 0, parse_error::invalid},
      {"PT1.5H1M", 0, parse_error::invalid},  // a fraction on a part not the last
      {"PT.5S", 0, parse_error::invalid},
      {"PT1.S", 0, parse_error::invalid},
      {"P-1D", 0, parse_error::invalid},
      {"+PT1S", 0, parse_error::invalid},
      {"P1W1D", 0, parse_error::invalid},
      {"pt1h", 0, parse_error::invalid},
      {"PT1", 0, parse_error::missing_unit},
      {"PT1D", 0, parse_error::unknown_unit},
      {"P1H", 0, parse_error::unknown_unit},
      {"PT2562048H", 0, parse_error::out_of_range},
  };
  for (const ReadCase& c : cases) ExpectReads(c, duration_syntax::iso8601);
}

TEST(ParseDuration, AnyTellsTheFormsApart) {
  EXPECT_EQ(parse_duration("PT1H30M")->count(), 5400 * kS);
  EXPECT_EQ(parse_duration("-PT1S")->count(), -kS);
  EXPECT_EQ(parse_duration("1h30m")->count(), 5400 * kS);
  EXPECT_EQ(parse_duration("1h 30m")->count(), 5400 * kS);
  EXPECT_EQ(parse_duration("90 minutes")->count(), 5400 * kS);
  // With P in front, M before any T is a month, so the default syntax must not fall back to
  // reading "1M" as a minute.
  EXPECT_EQ(parse_duration("P1M").error(), parse_error::no_fixed_length);
  EXPECT_EQ(parse_duration("").error(), parse_error::empty);
  EXPECT_EQ(qxfmt::message(parse_error::no_fixed_length), "years and months have no fixed length");
}

// Every text every form writes reads back to its value, in its own syntax
// and in `any`; Go's texts also in Go's syntax. The words and ISO texts
// are checked against a plain reference writer too.
std::string ReferenceWords(std::int64_t ns, bool spelled) {
  // The three tables share one index and run from the largest unit to the smallest, as the
  // division below relies on.
  static constexpr const char* kShort[] = {"d", "h", "m", "s", "ms", "us", "ns"};
  static constexpr const char* kLong[] = {"day",         "hour",        "minute",    "second",
                                          "millisecond", "microsecond", "nanosecond"};
  static constexpr std::uint64_t kLength[] = {
      86400'000'000'000, 3600'000'000'000, 60'000'000'000, 1'000'000'000, 1'000'000, 1'000, 1};
  // Zero needs its own text: the loop skips zero units and would write nothing.
  if (ns == 0) return spelled ? "0 seconds" : "0s";
  // Subtracting in unsigned arithmetic gives the magnitude of INT64_MIN, 2^63, which a signed
  // negation cannot hold.
  std::uint64_t rest = ns < 0 ? 0 - static_cast<std::uint64_t>(ns) : static_cast<std::uint64_t>(ns);
  std::ostringstream out;
  if (ns < 0) out << '-';
  const char* blank = "";
  // Takes as many of each unit as fit and passes the remainder down. For -120500 ms, 120500000000
  // gives 2 minutes and leaves 500000000, no seconds, then 500 milliseconds: "-2m 500ms".
  for (int i = 0; i < 7; ++i) {
    const std::uint64_t count = rest / kLength[i];
    rest %= kLength[i];
    if (count == 0) continue;
    out << blank << count;
    if (spelled) {
      out << ' ' << kLong[i] << (count == 1 ? "" : "s");
    } else {
      out << kShort[i];
    }
    // Set only once a unit has been written, so there is no blank at the front or for a skipped
    // unit.
    blank = " ";
  }
  return out.str();
}

TEST(ParseDuration, EveryWrittenTextReadsBack) {
  std::mt19937_64 random(23);
  const int rounds = qxfmt::testing::Rounds(100000);
  for (int i = 0; i < rounds; ++i) {
    // Log-uniform magnitudes of either sign, INT64_MIN first.
    const std::uint64_t bits = random() >> (random() % 64);
    // Odd rounds negate by unsigned wrap-around, which stays defined for any bits. INT64_MIN is
    // forced in the first round because the draws would hardly ever hit it.
    const auto ns = i == 0 ? INT64_MIN : static_cast<std::int64_t>(i % 2 == 0 ? bits : 0 - bits);
    const duration d{nanoseconds(ns)};
    const std::string go = Text(d);
    const std::string words = Text(duration(d).words());
    const std::string spelled = Text(duration(d).long_form());
    const std::string iso = Text(duration(d).iso8601());
    // Checked before reading back, since a writer and a reader with the same mistake would still
    // agree with each other.
    ASSERT_EQ(words, ReferenceWords(ns, false));
    ASSERT_EQ(spelled, ReferenceWords(ns, true));
    const std::pair<std::string, duration_syntax> texts[] = {
        {go, duration_syntax::go},       {Text(duration(d).ascii()), duration_syntax::go},
        {words, duration_syntax::words}, {spelled, duration_syntax::words},
        {iso, duration_syntax::iso8601},
    };
    for (const auto& [text, syntax] : texts) {
      ASSERT_EQ(parse_duration(text, syntax).value_or(nanoseconds(-7)).count(), ns) << text;
      // The default syntax gets no hint of the form, so this also shows that no written text is
      // taken for another form with a different value.
      ASSERT_EQ(parse_duration(text).value_or(nanoseconds(-7)).count(), ns) << text;
    }
  }
}

// A reader over a short view stops at its end: the text past it is never
// read (a terminator is not needed).
TEST(ParseDuration, ReadsOnlyTheView) {
  // The array holds more text after each view, so an overrun would show: with one unit in view,
  // reading on would find the "h" and return an hour instead of missing_unit.
  const char text[] = "1h30m";
  EXPECT_EQ(parse_duration(std::string_view(text, 2))->count(), 3600 * kS);
  EXPECT_EQ(parse_duration(std::string_view(text, 1)).error(), parse_error::missing_unit);
  EXPECT_EQ(parse_duration(std::string_view(text, 0)).error(), parse_error::empty);
}

}  // namespace
