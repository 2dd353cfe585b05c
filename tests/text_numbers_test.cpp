// Numbers of the text face: their texts, their agreement with the members'
// texts (default settings, C locale) and their {fmt} format fields.
#include <gtest/gtest.h>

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

#include "qxfmt/text.h"
#include "test_support.h"
#include "text_test_support.h"

#if QXFMT_TESTS_WITH_FMT  // set by the test build where it found {fmt}
#include "qxfmt/fmt.h"
#define QXFMT_TEST_HAVE_FMT 1
#endif

namespace {

using qxfmt::binary;
using qxfmt::grouped;
using qxfmt::number;
using qxfmt::percent;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;

constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

TEST(TextNumbers, IntegersAndDecimals) {
  struct Case {
    number value;
    const char* text;
  };
  // Integers show no decimals unless asked, and then get zeros; a negative count of decimals acts
  // as 0, and 99 is cut to 32. A value that rounds to zero keeps its minus, as infinity does,
  // while NaN shows none.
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
  // DBL_MAX has 309 integer digits, which take 102 separators; the sign, the point and 32 decimals
  // bring the text to 445 characters.
  EXPECT_EQ(Text(grouped(-DBL_MAX, 32)).size(), qxfmt::max_length<number>);
}

TEST(TextNumbers, PercentagesAndBitStrings) {
  EXPECT_EQ(Text(percent(12)), "1,200%");
  EXPECT_EQ(Text(percent(0)), "0%");
  EXPECT_EQ(Text(percent(-7)), "-700%");
  EXPECT_EQ(Text(percent(12345).grouped(false)), "1234500%");
  EXPECT_EQ(Text(percent(kI64Min)), "-922,337,203,685,477,580,800%");  // exact past 2^63
  // The product needs 71 bits, so neither 64-bit arithmetic nor a double could give these digits.
  EXPECT_EQ(Text(percent(UINT64_MAX).decimals(1)), "1,844,674,407,370,955,161,500.0%");
  EXPECT_EQ(Text(percent(0.5)), "50.00%");
  EXPECT_EQ(Text(percent(0.1234f).decimals(8)), "12.34000015%");  // float product, as the members
  EXPECT_EQ(Text(percent(0.1234).decimals(8)), "12.34000000%");   // a double stays a double
  EXPECT_EQ(Text(percent(12.3456)), "1,234.56%");
  EXPECT_EQ(Text(percent(0.25L)), "25.00%");  // long double as double
  EXPECT_EQ(Text(percent(-0.25).grouped(false)), "-25.00%");
  // Groups are cut from the top bit: four bits, then threes, with the remainder last. 0xA5 is
  // 10100101, giving 1010, 010 and a lone 1; the type's width sets the number of leading zeros.
  EXPECT_EQ(Text(binary(std::uint8_t{0xA5})), "1010 010 1");
  EXPECT_EQ(Text(binary(std::uint16_t{0x1234})), "0001 001 000 110 100");
  EXPECT_EQ(Text(binary(1u)), "0000 000 000 000 000 000 000 000 000 000 1");
  EXPECT_EQ(Text(binary(UINT64_MAX)).size(), qxfmt::max_length<binary>);
}

// The texts do not follow the C locale: "." and "," everywhere.
TEST(TextNumbers, IgnoreTheCLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the pointer.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // German texts swap the two marks, as in 1.234.567,89, so a locale-dependent step would show in
  // the comparisons below.
  QXFMT_NEEDS(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr, "locale de_DE.UTF-8");
  EXPECT_EQ(qxfmt::to_string(grouped(1234567.891, 2)), "1,234,567.89");
  EXPECT_EQ(qxfmt::to_string(percent(12.3456)), "1,234.56%");
  // The locale belongs to the whole process, and other tests compare C-locale texts. The checks
  // above are EXPECT, so a failed one still reaches this line.
  std::setlocale(LC_ALL, previous.c_str());
}

// Random and edge values: each text of the face is the member's text for
// the same value and options, under the default settings and the C locale.
class TextNumbersAgreeWithMembers : public ::testing::Test {
 protected:
  // These settings outlive the fixture. The tests change them inside their loops and a failing
  // ASSERT returns at once, so the defaults are put back here.
  void TearDown() override {
    QXFMT_SetNumberDecimalPlaces(2);
    QXFMT_SetPercentageDecimalPlaces(2);
  }

  // Integers biased to the extremes and to powers of ten.
  std::uint64_t Bits() {
    switch (m_random() % 4) {
      case 0:
        return m_random() >> (m_random() % 64);
      case 1: {
        const auto p =
            static_cast<std::uint64_t>(std::pow(10.0, static_cast<double>(m_random() % 20)));
        // One below, at or one above the power, such as 999, 1000 and 1001, where the digit count
        // and separators change. The power is at least 1, so this does not wrap below 0.
        return p + m_random() % 3 - 1;
      }
      case 2:
        return UINT64_MAX - m_random() % 3;
      default:
        // As std::int64_t these are the minimum and the two values above it; the case before gives
        // -1, -2 and -3.
        return std::uint64_t{1} << 63 | (m_random() % 3);
    }
  }
  double Double() {
    const double magnitude =
        std::ldexp(static_cast<double>(m_random() >> 11), static_cast<int>(m_random() % 200) - 150);
    // One value in five is moved to an eighth, for example 2.3 to 18 / 8 = 2.25. Eighths are exact
    // in binary and can land on rounding ties, as 2.25 does at one decimal.
    const double value = m_random() % 5 == 0 ? std::round(magnitude * 8) / 8 : magnitude;
    return m_random() & 1 ? -value : value;
  }

  // The fixed seed, with a new fixture for each test, makes a failing round repeat on the next
  // run.
  std::mt19937_64 m_random{2026};
  CQXDataFormat m_format;
};

TEST_F(TextNumbersAgreeWithMembers, Integers) {
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const std::uint64_t u = Bits();
    const auto s = static_cast<std::int64_t>(u);
    const int group = static_cast<int>(m_random() % 2);
    const int zeros = static_cast<int>(m_random() % 7);
    const auto narrow = static_cast<std::int32_t>(u);
    const auto tiny = static_cast<std::int16_t>(u);
    ASSERT_EQ(qxfmt::to_string(number(u).grouped(group)), Utf8(m_format.FormatNumber(u, group)));
    ASSERT_EQ(qxfmt::to_string(number(s).grouped(group)), Utf8(m_format.FormatNumber(s, group)));
    ASSERT_EQ(qxfmt::to_string(number(narrow).grouped(group)),
              Utf8(m_format.FormatNumber(narrow, group)));
    ASSERT_EQ(qxfmt::to_string(number(tiny).grouped(group)),
              Utf8(m_format.FormatNumber(tiny, group)));
    ASSERT_EQ(qxfmt::to_string(number(u).decimals(zeros).grouped(group)),
              Utf8(m_format.FormatNumberEx(u, zeros, group)));
    // A negative count takes the double member's decimals, up to 32.
    const int decimals = s < 0 ? static_cast<int>(m_random() % 33) : zeros;
    ASSERT_EQ(qxfmt::to_string(number(s).decimals(decimals).grouped(group)),
              Utf8(m_format.FormatNumberEx(s, decimals, group)));
    // FormatPercentage is given no grouping argument; this setting, 0 or 1 here, is what pairs
    // with the face's grouped(group).
    QXFMT_SetPercentageDecimalPlaces(group);
    ASSERT_EQ(qxfmt::to_string(percent(narrow).grouped(group)),
              Utf8(m_format.FormatPercentage(narrow)));
    if (i % 64 == 0) m_format.Reset();
  }
}

TEST_F(TextNumbersAgreeWithMembers, DecimalsPercentagesAndBits) {
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const double value = Double();
    // 0 to 33: the last is one past the limit of 32, so the cap is compared too.
    const int decimals = static_cast<int>(m_random() % 34);
    const int group = static_cast<int>(m_random() % 2);
    // The members give the empty text past 119 (127 grouped) characters.
    const std::string member = Utf8(m_format.FormatNumberEx(value, decimals, group));
    const std::string face = qxfmt::to_string(number(value).decimals(decimals).grouped(group));
    if (!member.empty()) {
      ASSERT_EQ(face, member) << value << " " << decimals;
    }
    const std::string member_default = Utf8(m_format.FormatNumber(value, group));  // 2 decimals
    if (!member_default.empty()) {
      ASSERT_EQ(qxfmt::to_string(number(value).grouped(group)), member_default);
    }
    const auto ratio = static_cast<float>(value);
    // FormatPercentage takes only the ratio: the number setting carries its decimals and the
    // percentage setting its grouping, so both are set before the call.
    QXFMT_SetNumberDecimalPlaces(decimals);
    QXFMT_SetPercentageDecimalPlaces(group);
    const std::string member_percent = Utf8(m_format.FormatPercentage(ratio));
    const std::string face_percent =
        qxfmt::to_string(percent(ratio).decimals(decimals).grouped(group));
    ASSERT_EQ(face_percent, member_percent) << ratio << " " << decimals;
    // The FormatNumber comparison early in the round expects two decimals, so the setting goes
    // back before the next round.
    QXFMT_SetNumberDecimalPlaces(2);
    const auto bits = static_cast<std::uint32_t>(Bits());
    ASSERT_EQ(qxfmt::to_string(binary(bits)), Utf8(m_format.FormatBinary(bits)));
    ASSERT_EQ(qxfmt::to_string(binary(static_cast<std::uint16_t>(bits))),
              Utf8(m_format.FormatBinary(static_cast<unsigned short>(bits))));
    ASSERT_EQ(qxfmt::to_string(binary(static_cast<std::uint8_t>(bits))),
              Utf8(m_format.FormatBinary(static_cast<unsigned char>(bits))));
    if (i % 32 == 0) m_format.Reset();
  }
}

#ifdef QXFMT_TEST_HAVE_FMT

// The format field overrides the value's own options: g turns separators on, n turns them off even
// for grouped(), and a precision replaces the decimals. Without them the value's choice stands.
TEST(TextNumbersFmt, PrecisionLettersAndAlignment) {
  EXPECT_EQ(fmt::format("{}", grouped(1234567.891, 2)), "1,234,567.89");
  EXPECT_EQ(fmt::format("{:.1}", number(1234567.891)), "1234567.9");
  EXPECT_EQ(fmt::format("{:.1g}", number(1234567.891)), "1,234,567.9");
  EXPECT_EQ(fmt::format("{:n}", grouped(1234567)), "1234567");
  EXPECT_EQ(fmt::format("{:>12g}|", number(1234567)), "   1,234,567|");
  EXPECT_EQ(fmt::format("{:10}|", number(-42)), "       -42|");  // right-aligned as {fmt}'s numbers
  EXPECT_EQ(fmt::format("{:<8.0}|", percent(0.5)), "50%     |");
  EXPECT_EQ(fmt::format("{:n}", percent(12)), "1200%");
  EXPECT_EQ(fmt::format("{:.{}}", number(2.0), 3), "2.000");
  EXPECT_EQ(fmt::format("{:>12}", binary(std::uint8_t{0xA5})), "  1010 010 1");
  // fmt::runtime puts off the check of the format string until the call; as plain literals these
  // could be refused at compile time instead of throwing.
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), number(1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), binary(1u)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:L}"), number(1)), fmt::format_error);
}

#else

// Same suite and test name as above, so a build without {fmt} reports a skip instead of silently
// lacking the test.
TEST(TextNumbersFmt, PrecisionLettersAndAlignment) {
  GTEST_SKIP() << "{fmt} is not installed (libfmt-dev)";
}

#endif

}  // namespace
