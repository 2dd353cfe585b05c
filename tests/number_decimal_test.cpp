// Fixed-point numbers: FormatNumberEx(double, int, int), FormatNumber(double,
// int) and FormatNumberEx(uint64_t, int, int).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "members/member_slots.h"
#include "members/settings.h"
#include "number_test_support.h"
#include "test_support.h"

namespace {

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::GroupIntegerPart;
using qxfmt::testing::PrintfFixed;
using qxfmt::testing::Utf8;

// Restores the number decimal places after a test that changes them.
class NumberDecimalPlaces : public ::testing::Test {
 protected:
  void TearDown() override { QXFMT_SetNumberDecimalPlaces(2); }
};

struct DecimalCase {
  double value;
  int decimals;
  const char* plain;
  const char* grouped;
};

TEST(FormatNumberEx, RoundsAndGroupsTheIntegerPartOnly) {
  const DecimalCase cases[] = {
      {0, 2, "0.00", "0.00"},
      {7, 0, "7", "7"},
      {999, 0, "999", "999"},
      {1000, 0, "1000", "1,000"},
      {12345.678, 0, "12346", "12,346"},
      {1234567.891, 0, "1234568", "1,234,568"},  // no point: every digit is grouped
      {-1234567.891, 0, "-1234568", "-1,234,568"},
      {1234.5678, 1, "1234.6", "1,234.6"},
      {1234.5678, 2, "1234.57", "1,234.57"},
      {999.999, 2, "1000.00", "1,000.00"},  // the carry adds a digit and a separator
      {1234567.891, 1, "1234567.9", "1,234,567.9"},
      {1234567.891, 2, "1234567.89", "1,234,567.89"},
      {1234567.891, 3, "1234567.891", "1,234,567.891"},
      {-123456.789, 2, "-123456.79", "-123,456.79"},  // no separator after the sign
      {-123.456, 2, "-123.46", "-123.46"},
      {-0.004, 2, "-0.00", "-0.00"},  // the sign stays when it rounds to zero
      {12.345678, 7, "12.3456780", "12.3456780"},
      {0.125, 2, "0.12", "0.12"},  // an exact tie goes to even
      {2.5, 0, "2", "2"},
      {3.5, 0, "4", "4"},
      {1e15, 2, "1000000000000000.00", "1,000,000,000,000,000.00"},  // never an exponent
      {1234.5678, 32, "1234.56780000000003383320290595293045",
       "1,234.56780000000003383320290595293045"},  // the double's exact digits
      {1.5, 40, "1.50000000000000000000000000000000", "1.50000000000000000000000000000000"},
      {1234.5678, -1, "1235", "1,235"},  // negative decimals count as 0
      {1234.5678, std::numeric_limits<int>::min(), "1235", "1,235"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, 0)), c.plain)
        << c.value << " " << c.decimals;
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, 1)), c.grouped)
        << c.value << " " << c.decimals;
  }
}

TEST(FormatNumberEx, AnyNonzeroSwitchGroups) {
  CQXDataFormat format;
  for (int group : {1, -1, 2, std::numeric_limits<int>::min()}) {
    EXPECT_EQ(Utf8(format.FormatNumberEx(1234567.5, 1, group)), "1,234,567.5") << group;
  }
}

TEST(FormatNumberEx, NonFiniteValuesAreNeverGrouped) {
  CQXDataFormat format;
  const double inf = std::numeric_limits<double>::infinity();
  for (int group : {0, 1}) {
    EXPECT_EQ(Utf8(format.FormatNumberEx(inf, 2, group)), "inf");
    EXPECT_EQ(Utf8(format.FormatNumberEx(-inf, 0, group)), "-inf");
    EXPECT_EQ(Utf8(format.FormatNumberEx(std::nan(""), 5, group)), "nan");
    EXPECT_EQ(Utf8(format.FormatNumberEx(-std::nan(""), 5, group)), "nan");  // no sign on NaN
  }
}

// Plain texts keep at most 119 characters and grouped ones 127; a longer
// text is empty, never cut.
TEST(FormatNumberEx, TooLongTextsAreEmptyNotCut) {
  CQXDataFormat format;
  // 1e116 with 2 decimals: 117 + 3 = 120 characters plain, one too many.
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e116, 2, 0)), "");
  const std::string fits = PrintfFixed(1e115, 2);  // 119 characters
  ASSERT_EQ(fits.size(), 119u);
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e115, 2, 0)), fits);
  // 1e95 with 0 decimals: 96 digits, 127 characters grouped; with 1 more
  // character (a decimal) it no longer fits.
  const std::string grouped = GroupIntegerPart(PrintfFixed(1e95, 0));
  ASSERT_EQ(grouped.size(), 127u);
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e95, 0, 1)), grouped);
  EXPECT_EQ(Utf8(format.FormatNumberEx(-1e95, 0, 1)), "");
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e95, 2, 1)), "");
  // 1e120 with 1 decimal: 122 characters plain, 161 grouped.
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e120, 1, 0)), "");
  EXPECT_EQ(Utf8(format.FormatNumberEx(1e120, 1, 1)), "");
  EXPECT_EQ(Utf8(format.FormatNumberEx(-std::numeric_limits<double>::max(), 32, 1)), "");
  // The slot still ends in a terminator at its last unit.
  EXPECT_EQ(format.FormatNumberEx(1e300, 2, 1)[127], 0);
}

// Many values of every magnitude and every decimal count, plain and grouped,
// against snprintf and the test's own grouping routine.
TEST(FormatNumberEx, AgreesWithPrintfAndTheGroupingRule) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-40, 130);
  std::uniform_int_distribution<int> decimals(-2, 34);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    double value = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (i % 7 == 0) value = std::round(value);  // whole numbers and exact ties
    if (i % 11 == 0) value = std::ldexp(std::round(std::ldexp(value, 3)), -3);
    if (rng() & 1) value = -value;
    const int n = decimals(rng);
    const std::string plain = PrintfFixed(value, n < 0 ? 0 : (n > 32 ? 32 : n));
    const std::string grouped = GroupIntegerPart(plain);
    ASSERT_EQ(Utf8(format.FormatNumberEx(value, n, 0)), plain.size() <= 119 ? plain : "")
        << value << " " << n;
    ASSERT_EQ(Utf8(format.FormatNumberEx(value, n, 1)), grouped.size() <= 127 ? grouped : "")
        << value << " " << n;
    if (i % 64 == 0) format.Reset();
  }
}

TEST_F(NumberDecimalPlaces, FormatNumberDoubleFollowsTheSetting) {
  CQXDataFormat format;
  EXPECT_EQ(Utf8(format.FormatNumber(1234.5678, 1)), "1,234.57");  // default 2
  QXFMT_SetNumberDecimalPlaces(3);
  EXPECT_EQ(Utf8(format.FormatNumber(1234.5678, 1)), "1,234.568");
  EXPECT_EQ(Utf8(format.FormatNumber(1234.5678, 0)), "1234.568");
  QXFMT_SetNumberDecimalPlaces(0);
  EXPECT_EQ(Utf8(format.FormatNumber(1234.5678, 1)), "1,235");
  QXFMT_SetNumberDecimalPlaces(-1);
  EXPECT_EQ(Utf8(format.FormatNumber(1234.5678, 1)), "1,235");
  QXFMT_SetNumberDecimalPlaces(99);
  EXPECT_EQ(Utf8(format.FormatNumber(1.5, 0)), "1.50000000000000000000000000000000");
}

struct CountCase {
  std::uint64_t value;
  int decimals;
  const char* plain;
  const char* grouped;
};

// Decimals of a count are a point and that many zeros behind all of its
// digits: the count is whole, so its decimals are zeros.
TEST(FormatNumberExCount, DecimalsAreZerosBehindTheWholeCount) {
  const CountCase cases[] = {
      {0, 0, "0", "0"},
      {0, 2, "0.00", "0.00"},
      {999, 0, "999", "999"},
      {5000000000, 0, "5000000000", "5,000,000,000"},
      {5000000000, 2, "5000000000.00", "5,000,000,000.00"},
      {UINT64_MAX, 0, "18446744073709551615", "18,446,744,073,709,551,615"},
      {UINT64_MAX, 6, "18446744073709551615.000000", "18,446,744,073,709,551,615.000000"},
      {1234, 9, "1234.000000", "1,234.000000"},  // more than 6 give 6
      {1234, -3, "1234", "1,234"},               // negative decimals count as 0
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, 0)), c.plain) << c.value;
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, -1)), c.grouped) << c.value;
  }
}

TEST(FormatNumberExCount, AgreesWithPrintfOnEveryWidth) {
  std::mt19937_64 rng(7);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    const std::uint64_t value = rng() >> (rng() % 64);
    const int n = static_cast<int>(rng() % 9) - 1;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(value));
    std::string plain = digits;
    const int zeros = n < 0 ? 0 : (n > 6 ? 6 : n);
    if (zeros > 0) plain += "." + std::string(static_cast<std::size_t>(zeros), '0');
    ASSERT_EQ(Utf8(format.FormatNumberEx(value, n, 0)), plain);
    ASSERT_EQ(Utf8(format.FormatNumberEx(value, n, 1)), GroupIntegerPart(plain));
    if (i % 64 == 0) format.Reset();
  }
}

TEST(FormatNumberEx, EachMemberTakesOneSlotOfItsRow) {
  CQXDataFormat format;
  constexpr unsigned kBytes = qxfmt::detail::slots::kNumberEx.bytes;
  ArenaAccess::LeaveRoomFor(format, {kBytes});
  EXPECT_EQ(Utf8(format.FormatNumberEx(1.5, 1, 1)), "1.5");
  EXPECT_EQ(Utf8(format.FormatNumberEx(1.5, 1, 1)), "[MEM_ERR]");
  ArenaAccess::LeaveRoomFor(format, {kBytes - 2});
  EXPECT_EQ(Utf8(format.FormatNumberEx(1.5, 1, 0)), "[MEM_ERR]");
  EXPECT_EQ(Utf8(format.FormatNumber(1.5, 0)), "[MEM_ERR]");
  EXPECT_EQ(Utf8(format.FormatNumberEx(std::uint64_t{15}, 1, 0)), "[MEM_ERR]");
  ArenaAccess::Exhaust(format);
  EXPECT_EQ(Utf8(format.FormatNumberEx(std::uint64_t{15}, 1, 1)), "[MEM_ERR]");
  EXPECT_EQ(Utf8(format.FormatNumber(1.5, 1)), "[MEM_ERR]");
  ArenaAccess::Restore(format);
  format.Reset();
  ArenaAccess::LeaveRoomFor(format, {kBytes, kBytes});
  EXPECT_EQ(Utf8(format.FormatNumber(1.5, 1)), "1.50");
  EXPECT_EQ(Utf8(format.FormatNumberEx(std::uint64_t{15}, 1, 1)), "15.0");
}

}  // namespace

namespace {

struct SignedCountCase {
  std::int64_t value;
  int decimals;
  const char* plain;
  const char* grouped;
};

// A signed count: from 0 up the unsigned member's text, below 0 the double
// member's text with exact digits.
TEST(FormatNumberExSigned, NegativeCountsKeepTheirSignAndEveryDigit) {
  const SignedCountCase cases[] = {
      {-5, 2, "-5.00", "-5.00"},
      {5, 2, "5.00", "5.00"},
      {0, 0, "0", "0"},
      {-1234, 0, "-1234", "-1,234"},
      {-123456, 1, "-123456.0", "-123,456.0"},  // no separator after the sign
      {std::numeric_limits<std::int64_t>::min(), 0, "-9223372036854775808",
       "-9,223,372,036,854,775,808"},
      {-9007199254740993, 0, "-9007199254740993", "-9,007,199,254,740,993"},  // 2^53 + 1
      {std::numeric_limits<std::int64_t>::max(), 9, "9223372036854775807.000000",
       "9,223,372,036,854,775,807.000000"},  // 0 and up: at most 6 zeros
      {-7, 40, "-7.00000000000000000000000000000000",
       "-7.00000000000000000000000000000000"},  // below 0: up to 32, as the double member
      {-7, -1, "-7", "-7"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, 0)), c.plain) << c.value;
    EXPECT_EQ(Utf8(format.FormatNumberEx(c.value, c.decimals, 1)), c.grouped) << c.value;
  }
}

// Every signed width takes the 64-bit member: the same text as the value
// widened, and the double member's text wherever a double holds the value.
TEST(FormatNumberExSigned, AgreesWithTheUnsignedAndDoubleMembers) {
  std::mt19937_64 rng(11);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    const auto value = static_cast<std::int64_t>(rng()) >> (rng() % 64);
    const int n = static_cast<int>(rng() % 36) - 2;
    const int group = static_cast<int>(rng() % 2);
    const std::string text = Utf8(format.FormatNumberEx(value, n, group));
    if (value >= 0) {
      ASSERT_EQ(text, Utf8(format.FormatNumberEx(static_cast<std::uint64_t>(value), n, group)));
    } else {
      const int zeros = n < 0 ? 0 : (n > 32 ? 32 : n);
      std::string plain = std::to_string(value);
      if (zeros > 0) plain += "." + std::string(static_cast<std::size_t>(zeros), '0');
      ASSERT_EQ(text, group != 0 ? GroupIntegerPart(plain) : plain) << value << " " << n;
      if (value > -(std::int64_t{1} << 53)) {
        ASSERT_EQ(text, Utf8(format.FormatNumberEx(static_cast<double>(value), n, group)));
      }
    }
    const auto narrow = static_cast<int>(value);
    ASSERT_EQ(Utf8(format.FormatNumberEx(narrow, n, group)),
              Utf8(format.FormatNumberEx(std::int64_t{narrow}, n, group)));
    const auto shorter = static_cast<short>(value);
    ASSERT_EQ(Utf8(format.FormatNumberEx(shorter, n, group)),
              Utf8(format.FormatNumberEx(std::int64_t{shorter}, n, group)));
    if (i % 16 == 0) format.Reset();
  }
}

TEST(FormatNumberExSigned, TakesOneSlotOfItsRow) {
  CQXDataFormat format;
  ArenaAccess::LeaveRoomFor(format, {qxfmt::detail::slots::kNumberEx.bytes});
  EXPECT_EQ(Utf8(format.FormatNumberEx(std::int64_t{-15}, 1, 1)), "-15.0");
  EXPECT_EQ(Utf8(format.FormatNumberEx(-15, 1, 1)), "[MEM_ERR]");
}

}  // namespace
