// Percentages: the two settings, the single-precision product, "%" in the
// number's own slot.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "members/member_slots.h"
#include "number_test_support.h"
#include "test_support.h"

namespace {

namespace slots = qxfmt::detail::slots;

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::GroupIntegerPart;
using qxfmt::testing::PrintfFixed;
using qxfmt::testing::Utf8;

class FormatPercentage : public ::testing::Test {
 protected:
  void TearDown() override {
    QXFMT_SetNumberDecimalPlaces(2);
    QXFMT_SetPercentageDecimalPlaces(2);
  }
  CQXDataFormat format;
};

struct IntCase {
  int ratio;
  int percentage_places;  // the grouping switch
  const char* text;
};

TEST_F(FormatPercentage, IntegerRatios) {
  const IntCase cases[] = {
      {0, 2, "0%"},
      {1, 2, "100%"},
      {12, 2, "1,200%"},
      {-7, 2, "-700%"},
      {12345, 2, "1,234,500%"},
      {12345, 0, "1234500%"},
      {12345, -1, "1,234,500%"},  // any nonzero setting groups
      // The product is formed in 64 bits: no wrap-around past 21474836.
      {21474837, 2, "2,147,483,700%"},
      {std::numeric_limits<int>::max(), 2, "214,748,364,700%"},
      {std::numeric_limits<int>::min(), 2, "-214,748,364,800%"},
      {std::numeric_limits<int>::min(), 0, "-214748364800%"},
  };
  for (const auto& c : cases) {
    QXFMT_SetPercentageDecimalPlaces(c.percentage_places);
    EXPECT_EQ(Utf8(format.FormatPercentage(c.ratio)), c.text) << c.ratio;
  }
}

struct FloatCase {
  float ratio;
  int number_places;      // the decimals
  int percentage_places;  // the grouping switch
  const char* text;
};

TEST_F(FormatPercentage, FloatRatios) {
  const FloatCase cases[] = {
      {0.0f, 2, 2, "0.00%"},
      {0.5f, 2, 2, "50.00%"},
      {0.1234f, 2, 2, "12.34%"},
      {-0.25f, 2, 2, "-25.00%"},
      {12.3456f, 2, 2, "1,234.56%"},
      {12.3456f, 2, 0, "1234.56%"},
      {12.3456f, 0, 2, "1,235%"},     // no decimals: no point
      {12.3456f, 2, 5, "1,234.56%"},  // the percentage setting only groups
      {0.333333f, 4, 2, "33.3333%"},
      {0.1234f, 8, 2, "12.34000015%"},  // the single-precision product's digits
      {12.3456f, -3, 2, "1,235%"},      // negative decimals count as 0
      {FLT_MAX, 2, 2, "inf%"},          // the product leaves the float range
      {-FLT_MAX, 2, 0, "-inf%"},
      {std::numeric_limits<float>::quiet_NaN(), 2, 2, "nan%"},
  };
  for (const auto& c : cases) {
    QXFMT_SetNumberDecimalPlaces(c.number_places);
    QXFMT_SetPercentageDecimalPlaces(c.percentage_places);
    EXPECT_EQ(Utf8(format.FormatPercentage(c.ratio)), c.text) << c.ratio;
  }
  QXFMT_SetNumberDecimalPlaces(2);
  QXFMT_SetPercentageDecimalPlaces(2);
  EXPECT_EQ(Utf8(format.FormatPercentage(0.5)), "50.00%");  // a double ratio as float
}

TEST_F(FormatPercentage, FloatAgreesWithPrintfOnManyRatios) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
  std::uniform_int_distribution<int> exponent(-12, 34);
  for (int i = 0; i < qxfmt::testing::Rounds(40000); ++i) {
    float ratio = mantissa(rng) * std::pow(10.0f, static_cast<float>(exponent(rng)));
    if (rng() & 1) ratio = -ratio;
    const int decimals = static_cast<int>(rng() % 34);
    const int group = static_cast<int>(rng() % 2);
    QXFMT_SetNumberDecimalPlaces(decimals);
    QXFMT_SetPercentageDecimalPlaces(group);
    const float product = ratio * 100.0f;
    std::string expected = PrintfFixed(static_cast<double>(product), decimals > 32 ? 32 : decimals);
    if (group != 0) expected = GroupIntegerPart(expected);
    ASSERT_EQ(Utf8(format.FormatPercentage(ratio)), expected + "%") << ratio << " " << decimals;
    if (i % 64 == 0) format.Reset();
  }
}

// The percentages take no slot of their own: the integer one the slot of an
// int's number, the float one the slot of a decimal.
TEST_F(FormatPercentage, UsesTheNumbersSlotAndPassesMemErrUnchanged) {
  static_assert(slots::kPercentageInt.bytes == slots::kNumber32.bytes &&
                slots::kPercentageInt.bytes < slots::kNumberEx.bytes);
  ArenaAccess::LeaveRoomFor(format, {slots::kPercentageInt.bytes});
  EXPECT_EQ(Utf8(format.FormatPercentage(0.5f)), "[MEM_ERR]");
  EXPECT_EQ(Utf8(format.FormatPercentage(std::numeric_limits<int>::min())), "-214,748,364,800%");
  EXPECT_EQ(Utf8(format.FormatPercentage(1)), "[MEM_ERR]");
  ArenaAccess::LeaveRoomFor(format, {slots::kNumberEx.bytes});
  EXPECT_EQ(Utf8(format.FormatPercentage(0.5f)), "50.00%");
  EXPECT_EQ(Utf8(format.FormatPercentage(0.5f)), "[MEM_ERR]");
}

}  // namespace
