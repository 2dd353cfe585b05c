// The float percentages with 0 to 4 decimals, the texts of their short
// path, against glibc's printf of the float's exact value on floats of
// every magnitude, ties included, under each rounding mode: the mode may
// change the single-precision product, never how its text is rounded.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "core/float_fixed_text.h"
#include "number_test_support.h"
#include "qxfmt/text.h"
#include "test_support.h"

namespace {

using qxfmt::testing::GroupIntegerPart;
using qxfmt::testing::PrintfFixed;
using qxfmt::testing::Rounds;
using qxfmt::testing::Utf8;

constexpr int kModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

float FloatOf(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A ratio whose product lies anywhere from the subnormals to the float's
// top (the short path takes 2^-40 up to 2^32): a random exponent, and a
// significand cut to its top bits half of the time, so that exact halves
// of the last decimal (ties) come often.
float DrawRatio(std::mt19937& rng) {
  const auto draw = [&rng] { return static_cast<std::uint32_t>(rng()); };
  std::uint32_t significand = draw() & 0x7FFFFFu;
  if (draw() % 2 == 0) significand &= ~((1u << (draw() % 24)) - 1);
  const std::uint32_t exponent = draw() % 3 == 0 ? draw() % 255 : 80 + draw() % 80;
  const float product = FloatOf((draw() & 0x80000000u) | exponent << 23 | significand);
  return product / 100.0f;
}

// The text printf gives for the product, grouped as the member groups.
std::string Expected(float product, int decimals, bool grouped) {
  const std::string plain = PrintfFixed(static_cast<double>(product), decimals);
  return (grouped ? GroupIntegerPart(plain) : plain) + "%";
}

class FloatPercentage : public ::testing::Test {
 protected:
  void TearDown() override {
    std::fesetround(FE_TONEAREST);
    QXFMT_SetNumberDecimalPlaces(2);
    QXFMT_SetPercentageDecimalPlaces(2);
  }
};

TEST_F(FloatPercentage, MemberAndFaceAgreeWithPrintfUnderEveryMode) {
  std::mt19937 rng(2612);
  CQXDataFormat format;
  for (int i = 0; i < Rounds(30000); ++i) {
    const float ratio = DrawRatio(rng);
    const int decimals = static_cast<int>(rng() % 5);
    const bool grouped = rng() % 2 == 0;
    const int mode = kModes[rng() % 4];
    QXFMT_SetNumberDecimalPlaces(decimals);
    QXFMT_SetPercentageDecimalPlaces(grouped ? 2 : 0);
    std::fesetround(mode);
    volatile float product = ratio * 100.0f;  // as the member forms it, in this mode
    const std::string member = Utf8(format.FormatPercentage(ratio));
    const auto face = qxfmt::percent(ratio).decimals(decimals).grouped(grouped);
    const std::string face8 = qxfmt::to_string(face);
    const std::u16string face16 = qxfmt::to_u16string(face);
    std::fesetround(FE_TONEAREST);  // printf rounds in the current mode
    const std::string expected = Expected(product, decimals, grouped);
    ASSERT_EQ(member, expected) << ratio << " with " << decimals << " decimals, mode " << mode;
    ASSERT_EQ(face8, expected) << ratio << " with " << decimals << " decimals, mode " << mode;
    ASSERT_EQ(Utf8(face16), expected) << ratio << " with " << decimals << " decimals";
    if (i % 64 == 0) format.Reset();
  }
}

// The float writer itself on the edges of its short path and on ties at
// each decimal count, values that a ratio times 100 rarely gives exactly.
TEST_F(FloatPercentage, ShortPathEdgesAndTies) {
  const float cases[] = {0.0f,       -0.0f,          0.125f,    0.375f,        2.5f,
                         3.5f,       -2.5f,          0.05f,     0.00005f,      0x1p-40f,
                         0x1p-41f,   0x1.8p-15f,     0x1p-14f,  16777215.0f,   16777216.0f,
                         0x1p31f,    0x1.fffffep31f, 0x1p32f,   -0x1p32f,      1e-45f,
                         3.4e38f,    999.99999f,     9999.995f, 0.99995f,      -0.000049f,
                         1234.5675f, 0.0625f,        -0.03125f, 0x1.000002p24f};
  for (const float value : cases) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      for (const char separator : {'\0', ','}) {
        char out[64];
        const int n = qxfmt::detail::WriteFloatFixed(
            out, sizeof out, value, decimals, qxfmt::detail::UnitPoint<char>{'.'}, separator);
        const std::string plain = PrintfFixed(static_cast<double>(value), decimals);
        ASSERT_GT(n, 0) << value;
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)),
                  separator != 0 ? GroupIntegerPart(plain) : plain)
            << value << " with " << decimals << " decimals";
      }
    }
  }
}

// A text longer than the room is refused whole, as the double writer does.
TEST_F(FloatPercentage, ShortPathRefusesWhatDoesNotFit) {
  char out[8];
  const auto point = qxfmt::detail::UnitPoint<char>{'.'};
  EXPECT_EQ(qxfmt::detail::WriteFloatFixed(out, 7, 1234.5f, 2, point, ','), -1);  // "1,234.50"
  EXPECT_EQ(qxfmt::detail::WriteFloatFixed(out, 8, 1234.5f, 2, point, ','), 8);
  EXPECT_EQ(std::string(out, 8), "1,234.50");
}

}  // namespace
