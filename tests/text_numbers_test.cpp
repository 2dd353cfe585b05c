// Numbers of the text face: their texts, the members' texts they share,
// printf and string arithmetic as oracles, and their {fmt} format fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "exact_decimal.h"
#include "qxfmt/text.h"
#include "test_support.h"
#include "text_test_support.h"

#if QXFMT_TESTS_WITH_FMT  // set by the test build where it found {fmt}
#include "qxfmt/fmt.h"
// Chooses between the two TextNumbersFmt tests at the end: without it the one that only skips is
// built.
#define QXFMT_TEST_HAVE_FMT 1
#endif

namespace {

using qxfmt::binary;
using qxfmt::grouped;
using qxfmt::number;
using qxfmt::percent;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;

// Its magnitude, 2^63, is one more than int64_t can hold, so code that negates the value before
// writing it overflows.
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

TEST(TextNumbers, IntegersAndDecimals) {
  struct Case {
    number value;
    const char* text;
  };
  // Counts of decimals are held to 0 to 32: 99 gives 32 digits after the point, and -3 gives none.
  // The stored value decides a rounding: 0.125 is exact in binary, a true tie between 0.12 and
  // 0.13, and goes to the even digit 2.
  const Case cases[] = {
      {grouped(1234567), "1,234,567"},
      {grouped(1234567.891, 2), "1,234,567.89"},
      {number(1234567), "1234567"},
      {number(1234567.891), "1234567.89"},  // 2 decimals unless set
      {number(1234567.891).decimals(0), "1234568"},
      {number(2.5).decimals(0), "2"},  // ties to even, from the exact value
      {number(0.125).decimals(2), "0.12"},
      {number(1234.5678).decimals(99), "1234.56780000000003383320290595293045"},
      {number(-0.004), "-0.00"},
      {grouped(-123456.789, 2), "-123,456.79"},
      {grouped(-123), "-123"},  // no separator after the sign
      {grouped(kI64Min), "-9,223,372,036,854,775,808"},
      {grouped(UINT64_MAX), "18,446,744,073,709,551,615"},
      {number(std::int8_t{-128}), "-128"},
      {number(-5).decimals(2), "-5.00"},  // a negative count stays negative
      {grouped(5000000000u).decimals(2), "5,000,000,000.00"},
      {number(7u).decimals(-3), "7"},
      {grouped(std::numeric_limits<double>::infinity(), 2), "inf"},
      {number(-std::numeric_limits<double>::infinity()), "-inf"},
      {grouped(-std::numeric_limits<double>::quiet_NaN(), 2), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.text);
  // A double's exact digits, as printf prints them; the longest text fills
  // max_length exactly.
  char expected[400];
  std::snprintf(expected, sizeof expected, "%.0f", 1e300);
  EXPECT_EQ(Text(number(1e300).decimals(0)), expected);
  // 309 digits, 102 commas, the sign, the point and 32 decimals: 445 characters. A change to the
  // limit of decimals or to the grouping changes max_length too.
  EXPECT_EQ(Text(grouped(-DBL_MAX, 32)).size(), qxfmt::max_length<number>);
}

TEST(TextNumbers, PercentagesAndBitStrings) {
  // An integer ratio gets no decimals unless they are set, a floating one gets two: 12 gives
  // 1,200% and 0.5 gives 50.00%. Grouping is on by default here, unlike for number.
  EXPECT_EQ(Text(percent(12)), "1,200%");
  EXPECT_EQ(Text(percent(0)), "0%");
  EXPECT_EQ(Text(percent(-7)), "-700%");
  EXPECT_EQ(Text(percent(12345).grouped(false)), "1234500%");
  EXPECT_EQ(Text(percent(kI64Min)), "-922,337,203,685,477,580,800%");  // exact past 2^63
  EXPECT_EQ(Text(percent(UINT64_MAX).decimals(1)), "1,844,674,407,370,955,161,500.0%");
  EXPECT_EQ(Text(percent(0.5)), "50.00%");
  EXPECT_EQ(Text(percent(0.1234f).decimals(8)), "12.34000015%");  // float product, as the members
  EXPECT_EQ(Text(percent(0.1234).decimals(8)), "12.34000000%");   // a double stays a double
  EXPECT_EQ(Text(percent(12.3456)), "1,234.56%");
  EXPECT_EQ(Text(percent(0.25L)), "25.00%");  // long double as double
  EXPECT_EQ(Text(percent(-0.25).grouped(false)), "-25.00%");
  EXPECT_EQ(Text(binary(std::uint8_t{0xA5})), "1010 010 1");
  EXPECT_EQ(Text(binary(std::uint16_t{0x1234})), "0001 001 000 110 100");
  EXPECT_EQ(Text(binary(1u)), "0000 000 000 000 000 000 000 000 000 000 1");
  // 64 bits and 20 spaces make 84 characters.
  EXPECT_EQ(Text(binary(UINT64_MAX)).size(), qxfmt::max_length<binary>);
}

// The texts do not follow the C locale: "." and "," everywhere.
TEST(TextNumbers, IgnoreTheCLocale) {
  // Copied into a string, since the next setlocale call may overwrite the text that the returned
  // pointer leads to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  QXFMT_NEEDS(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr, "locale de_DE.UTF-8");
  // EXPECT and not ASSERT up to the restoring call: a failed ASSERT would return at once and leave
  // the German locale set for the rest of the process.
  EXPECT_EQ(qxfmt::to_string(grouped(1234567.891, 2)), "1,234,567.89");
  EXPECT_EQ(qxfmt::to_string(percent(12.3456)), "1,234.56%");
  std::setlocale(LC_ALL, previous.c_str());
}

// The face writes through the members' number routines: a few values of
// each kind guard the glue (default settings, C locale).
TEST(TextNumbers, EqualTheMembersTexts) {
  CQXDataFormat f;
  for (const std::int64_t s : {std::int64_t{0}, std::int64_t{-1234567}, kI64Min}) {
    // The same bits as an unsigned value: -1234567 becomes 18446744073708317049 and kI64Min
    // becomes 2^63, so the unsigned overloads meet large numbers.
    const auto u = static_cast<std::uint64_t>(s);
    for (const int group : {0, 1}) {
      EXPECT_EQ(Text(number(s).grouped(group)), Utf8(f.FormatNumber(s, group)));
      EXPECT_EQ(Text(number(u).grouped(group)), Utf8(f.FormatNumber(u, group)));
      EXPECT_EQ(Text(number(u).decimals(3).grouped(group)), Utf8(f.FormatNumberEx(u, 3, group)));
      EXPECT_EQ(Text(number(s).decimals(2).grouped(group)), Utf8(f.FormatNumberEx(s, 2, group)));
    }
  }
  for (const double d : {0.125, -1234567.891, 1e15, std::nan("")}) {
    EXPECT_EQ(Text(number(d).decimals(5).grouped()), Utf8(f.FormatNumberEx(d, 5, 1)));
    EXPECT_EQ(Text(number(d)), Utf8(f.FormatNumber(d, 0)));
  }
  EXPECT_EQ(Text(percent(0.1234f)), Utf8(f.FormatPercentage(0.1234f)));
  EXPECT_EQ(Text(percent(-7)), Utf8(f.FormatPercentage(-7)));
  EXPECT_EQ(Text(binary(0xA5A5u)), Utf8(f.FormatBinary(0xA5A5u)));
  EXPECT_EQ(Text(binary(std::uint16_t{0x1234})), Utf8(f.FormatBinary(std::uint16_t{0x1234})));
  EXPECT_EQ(Text(binary(std::uint8_t{0xA5})), Utf8(f.FormatBinary(std::uint8_t{0xA5})));
}

// Integers biased to the extremes and to powers of ten, and doubles of
// every magnitude, some of them ties at few decimals.
struct NumberDraw {
  // A fixed seed, so a failure comes back on the next run. All the draws share this engine: one
  // draw more or less changes every later value.
  std::mt19937_64 rng{2026};

  std::uint64_t Bits() {
    switch (rng() % 4) {
      case 0:
        return rng() >> (rng() % 64);
      case 1: {
        std::uint64_t p = 1;
        // At most 19 factors: 10^19 still fits in 64 bits, 10^20 does not. The result is p - 1, p
        // or p + 1, such as 999, 1000 and 1001, where the digit count and the commas change.
        for (auto k = rng() % 20; k > 0; --k) p *= 10;
        return p + rng() % 3 - 1;
      }
      case 2:
        // Cast to int64_t these are -1, -2 and -3, and those of the default case are the minimum
        // and the two values above it.
        return UINT64_MAX - rng() % 3;
      default:
        return std::uint64_t{1} << 63 | (rng() % 3);
    }
  }
  double Double() {
    if (rng() % 32 == 0) return std::numeric_limits<double>::infinity() * (rng() % 2 ? 1 : -1);
    // The 53 bits left by the shift fit a double's significand, so the conversion is exact; ldexp
    // then scales by 2^-150 to 2^49, and the result stays below 2^102.
    const double magnitude =
        std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 200) - 150);
    // About one value in five is rounded to a multiple of 1/8, which a double holds exactly: 0.375
    // is a true tie at two decimals.
    const double value = rng() % 5 == 0 ? std::round(magnitude * 8) / 8 : magnitude;
    return rng() & 1 ? -value : value;
  }
  int Decimals() { return static_cast<int>(rng() % 40) - 3; }  // some outside 0..32
};

// The same limits as the face: 36 decimals give 32 zeros, and 0 or less give not even the point.
std::string Zeros(int decimals) {
  return decimals > 0 ? "." + std::string(static_cast<std::size_t>(std::min(decimals, 32)), '0')
                      : "";
}

std::string Grouped(const std::string& plain, bool group) {
  return group ? qxfmt::testing::GroupIntegerPart(plain) : plain;
}

// An integer's text: printf's digits, grouped, then the zero decimals.
template <class T>
std::string IntegerOracle(T value, int decimals, bool group) {
  // The longest texts have 20 characters, those of UINT64_MAX and of the smallest int64_t.
  char digits[32];
  if constexpr (std::is_signed_v<T>) {
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  } else {
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
  }
  return Grouped(digits, group) + Zeros(decimals);
}

template <class T>
void ExpectInteger(T value, int decimals, bool group) {
  // A failed ASSERT leaves this function only, so the caller goes on with the next type.
  ASSERT_EQ(Text(number(value).grouped(group)), IntegerOracle(value, 0, group));
  ASSERT_EQ(Text(number(value).decimals(decimals).grouped(group)),
            IntegerOracle(value, decimals, group));
  // A ratio times 100: its digits and "00", grouped as one number.
  const std::string hundredfold = value == 0 ? "0" : IntegerOracle(value, 0, false) + "00";
  // The zeros join before the grouping: 12345 becomes 1234500 and then 1,234,500. Zero is set
  // apart above, as its digit and 00 would read 000.
  ASSERT_EQ(Text(percent(value).decimals(decimals).grouped(group)),
            Grouped(hundredfold, group) + Zeros(decimals) + "%");
}

TEST(TextNumbersOracle, IntegersOfEveryWidthAgreeWithPrintf) {
  NumberDraw draw;
  for (int i = 0; i < qxfmt::testing::Rounds(10000); ++i) {
    // One draw serves all widths, as each cast keeps the low bits: UINT64_MAX gives 4294967295 as
    // uint32_t, 255 as uint8_t and -1 in the signed types.
    const std::uint64_t u = draw.Bits();
    const int decimals = draw.Decimals();
    const bool group = draw.rng() % 2 != 0;
    ExpectInteger(u, decimals, group);
    ExpectInteger(static_cast<std::int64_t>(u), decimals, group);
    ExpectInteger(static_cast<std::uint32_t>(u), decimals, group);
    ExpectInteger(static_cast<std::int32_t>(u), decimals, group);
    ExpectInteger(static_cast<std::int16_t>(u), decimals, group);
    ExpectInteger(static_cast<std::uint8_t>(u), decimals, group);
    ExpectInteger(static_cast<signed char>(u), decimals, group);
  }
}

// Doubles and their percentages: printf's exact, correctly rounded digits
// ("%.*f"), grouped; the product as the face forms it (x * 100 in the
// value's own precision).
TEST(TextNumbersOracle, DoublesAndPercentagesAgreeWithPrintf) {
  using qxfmt::testing::PrintfFixed;
  NumberDraw draw;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const double value = draw.Double();
    const int decimals = draw.Decimals();
    const bool group = draw.rng() % 2 != 0;
    ASSERT_EQ(Text(number(value).decimals(decimals).grouped(group)),
              Grouped(PrintfFixed(value, decimals), group))
        << value << " " << decimals;
    ASSERT_EQ(Text(number(value).grouped(group)), Grouped(PrintfFixed(value, 2), group)) << value;
    ASSERT_EQ(Text(percent(value).decimals(decimals).grouped(group)),
              Grouped(PrintfFixed(value * 100.0, decimals), group) + "%")
        << value << " " << decimals;
    // The finite draws stay below 2^102, so they and their hundredfold fit a float. Percentages
    // are grouped by default, hence the fixed true.
    const auto ratio = static_cast<float>(value);
    ASSERT_EQ(Text(percent(ratio).decimals(decimals)),
              Grouped(PrintfFixed(static_cast<double>(ratio * 100.0f), decimals), true) + "%")
        << ratio << " " << decimals;
  }
}

// A bit string: the type's bits, most significant first, a space at every
// fourth position of the text.
template <class T>
std::string BitsOracle(T value) {
  std::string out;
  for (int bit = 8 * static_cast<int>(sizeof(T)) - 1; bit >= 0; --bit) {
    // The length counts the spaces already written, so the first group has four bits and later
    // ones three: 0xA5 gives 1010, a space at length 4, 010, a space at length 8, then 1.
    if (!out.empty() && out.size() % 4 == 0) out += ' ';
    out += (static_cast<std::uint64_t>(value) >> bit & 1) != 0 ? '1' : '0';
  }
  return out;
}

TEST(TextNumbersOracle, BitStrings) {
  NumberDraw draw;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const std::uint64_t u = draw.Bits() ^ (draw.rng() % 2 ? 0 : draw.rng());
    ASSERT_EQ(Text(binary(u)), BitsOracle(u));
    ASSERT_EQ(Text(binary(static_cast<std::uint32_t>(u))),
              BitsOracle(static_cast<std::uint32_t>(u)));
    ASSERT_EQ(Text(binary(static_cast<std::uint16_t>(u))),
              BitsOracle(static_cast<std::uint16_t>(u)));
    ASSERT_EQ(Text(binary(static_cast<std::uint8_t>(u))), BitsOracle(static_cast<std::uint8_t>(u)));
  }
}

#ifdef QXFMT_TEST_HAVE_FMT

TEST(TextNumbersFmt, PrecisionLettersAndAlignment) {
  EXPECT_EQ(fmt::format("{}", grouped(1234567.891, 2)), "1,234,567.89");
  EXPECT_EQ(fmt::format("{:.1}", number(1234567.891)), "1234567.9");
  EXPECT_EQ(fmt::format("{:.1g}", number(1234567.891)), "1,234,567.9");
  EXPECT_EQ(fmt::format("{:n}", grouped(1234567)), "1234567");
  EXPECT_EQ(fmt::format("{:>12g}|", number(1234567)), "   1,234,567|");
  EXPECT_EQ(fmt::format("{:10}|", number(-42)), "       -42|");  // right-aligned as {fmt}'s numbers
  EXPECT_EQ(fmt::format("{:<8.0}|", percent(0.5)), "50%     |");
  EXPECT_EQ(fmt::format("{:n}", percent(12)), "1200%");
  // The inner braces take the precision from the next argument, here 3.
  EXPECT_EQ(fmt::format("{:.{}}", number(2.0), 3), "2.000");
  EXPECT_EQ(fmt::format("{:>12}", binary(std::uint8_t{0xA5})), "  1010 010 1");
  // fmt::runtime leaves the check to run time, so the refusal can be caught. L is {fmt}'s own
  // letter for locale formats, which these texts do not follow.
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), number(1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), binary(1u)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:L}"), number(1)), fmt::format_error);
}

#else

TEST(TextNumbersFmt, PrecisionLettersAndAlignment) {
  GTEST_SKIP() << "{fmt} is not installed (libfmt-dev)";
}

#endif

}  // namespace
