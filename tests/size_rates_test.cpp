// FormatBytePerSecond and FormatBitPerSecond: unsigned rates as sizes,
// double rates with their unit from the rate cut toward zero, the number
// decimal places, the rate unit settings, and texts that overflow.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

constexpr std::uint64_t kTwo63 = std::uint64_t{1} << 63;
constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr std::optional<int> kNoUnit;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rows without a unit run with the number decimal places given as decimals.
TEST(FormatBytePerSecond, UnsignedRatesAreSizes) {
  const SizeCase<std::uint64_t> cases[] = {
      {1023, kNoUnit, 2, "1023.00 Bps"},
      {1024, kNoUnit, 2, "1.00 KBps"},
      {1234567890, kNoUnit, 2, "1.15 GBps"},
      {1800, kNoUnit, 0, "1 KBps"},  // the integer path: cut
      {1800, kNoUnit, -1, "1 KBps"},
      {1800, kNoUnit, 3, "1.758 KBps"},
      {kTwo63, kNoUnit, 2, "9223372036854775808.00 Bps"},
      {1234567890, kKB, 2, "1,205,632.71 KBps"},
      {1234567890, kAuto, 1, "1.1 GBps"},
      {1800, kKB, -1, "1 KBps"},
      {5000, 8, 0, "5,000 Bps"},
  };
  ExpectTexts(Member::kByteRate, cases);
}

TEST(FormatBytePerSecond, DoubleRatesChooseFromTheCutAndKeepTheFraction) {
  const SizeCase<double> cases[] = {
      {1023.9, kNoUnit, 2, "1023.90 Bps"},
      {1023.999, kNoUnit, 2, "1024.00 Bps"},  // cut to 1023, so bytes
      {1024.0, kNoUnit, 2, "1.00 KBps"},
      {1800.0, kNoUnit, 0, "2 KBps"},  // no integer path: rounded by the print
      {1800.0, kNoUnit, -1, "2 KBps"},
      {0.5, kNoUnit, 2, "0.50 Bps"},
      {-5000.0, kNoUnit, 2, "-5000.00 Bps"},  // negative: plain unit
      {1e19, kNoUnit, 2, "10000000000000000000.00 Bps"},
      {std::nextafter(9223372036854775808.0, 0.0), kNoUnit, 2, "8388608.00 TBps"},
      {9223372036854775808.0, kNoUnit, 2, "9223372036854775808.00 Bps"},
      {kInf, kNoUnit, 2, "inf Bps"},
      {-kInf, kNoUnit, 2, "-inf Bps"},
      {kNaN, kNoUnit, 2, "nan Bps"},
      {-5000.0, kKB, 2, "-4.88 KBps"},  // a named unit scales any rate
      {kInf, kKB, 2, "inf KBps"},
      {2.5e9, kMB, 1, "2,384.2 MBps"},
      {1234567.0, kB, 2, "1,234,567.00 Bps"},
      {1234567.0, 11, 2, "1,234,567.00 Bps"},
      {1800.0, kAuto, 3, "1.758 KBps"},
  };
  ExpectTexts(Member::kByteRate, cases);
}

TEST(FormatBitPerSecond, UnsignedRatesAreSizes) {
  const SizeCase<std::uint64_t> cases[] = {
      {999, kNoUnit, 2, "999.00 bps"},
      {1000, kNoUnit, 2, "1.00 Kbps"},
      {1500000, kNoUnit, 2, "1.50 Mbps"},
      {1999, kNoUnit, 0, "2 Kbps"},  // bits are rounded by the print
      {kTwo63, kNoUnit, 0, "9223372036854775808 bps"},
      {100000000, kMB, 0, "100 Mbps"},
      {1234567890123, kKB, 1, "1,234,567,890.1 Kbps"},
      {1500, kAuto, 2, "1.50 Kbps"},
  };
  ExpectTexts(Member::kBitRate, cases);
}

TEST(FormatBitPerSecond, DoubleRatesChooseFromTheCutAndKeepTheFraction) {
  const SizeCase<double> cases[] = {
      {999.99, kNoUnit, 2, "999.99 bps"},    {999.999, kNoUnit, 2, "1000.00 bps"},
      {1000.0, kNoUnit, 2, "1.00 Kbps"},     {1e12, kNoUnit, 2, "1.00 Tbps"},
      {-1500.0, kNoUnit, 2, "-1500.00 bps"}, {1e20, kNoUnit, 0, "100000000000000000000 bps"},
      {kNaN, kNoUnit, 2, "nan bps"},         {2.5e12, kGB, 2, "2,500.00 Gbps"},
      {-1500.0, kKB, 1, "-1.5 Kbps"},
  };
  ExpectTexts(Member::kBitRate, cases);
}

// The rate unit settings fix the unit of the four members of their kind
// when the unit is not named; the size settings play no part.
TEST(RateSettings, UnitFormatFixesTheChosenUnitOnly) {
  CQXDataFormat f;
  {
    ScopedSetting rate_format(QXFMT_SetBytePerSecondFormat, QXFMT_GetBytePerSecondFormat, kKB);
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1234567890})), "1205632.71 KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(1234567890.0)), "1205632.71 KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1234567890}, QXFMT_BYTES_AUTO, 1)),
              "1205632.7 KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(-1024.0, QXFMT_BYTES_AUTO, 1)), "-1.0 KBps");
    // Amounts that stay plain while the unit is chosen from the value are
    // scaled once a setting fixes the unit.
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(-5000.0)), "-4.88 KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::int64_t{-5000})), "-4.88 KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(-kInf)), "-inf KBps");
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1234567890}, QXFMT_BYTES_MB, 1)),
              "1,177.4 MBps");
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(1500.0)), "1.50 Kbps");
    EXPECT_EQ(Utf8(f.FormatByte(100, 2)), "100.00 B");
  }
  {
    ScopedSetting byte_format(QXFMT_SetByteFormat, QXFMT_GetByteFormat, kMB);
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1024})), "1.00 KBps");
  }
  {
    ScopedSetting rate_format(QXFMT_SetBitPerSecondFormat, QXFMT_GetBitPerSecondFormat, kMB);
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(1500000.0)), "1.50 Mbps");
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(std::uint64_t{1500})), "0.00 Mbps");
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(1500.0, QXFMT_BYTES_KB, 0)), "2 Kbps");
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(kNaN)), "nan Mbps");
  }
  {
    ScopedSetting rate_format(QXFMT_SetBitPerSecondFormat, QXFMT_GetBitPerSecondFormat, 6);
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(std::uint64_t{1500000})), "1500000.00 bps");
  }
}

TEST(RateSettings, MembersWithDecimalsIgnoreTheNumberDecimalPlaces) {
  ScopedSetting places(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, 0);
  CQXDataFormat f;
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1800}, QXFMT_BYTES_AUTO, 2)), "1.76 KBps");
  EXPECT_EQ(Utf8(f.FormatBitPerSecond(1800.0, QXFMT_BYTES_AUTO, 2)), "1.80 Kbps");
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(std::uint64_t{1800})), "1 KBps");
}

// A text must fit in 62 characters; one that does not is the empty text,
// never a cut number. Sizes always fit; rates can overflow.
TEST(RateOverflow, TextsOver62CharactersAreEmpty) {
  CQXDataFormat f;
  // The largest count in a named plain unit: 62 characters with 31
  // decimals, 63 with 32.
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(kMax, QXFMT_BYTES_B, 31)),
            "18,446,744,073,709,551,615.0000000000000000000000000000000 Bps");
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(kMax, QXFMT_BYTES_B, 32)), "");
  EXPECT_EQ(Utf8(f.FormatBitPerSecond(kMax, QXFMT_BYTES_B, 40)), "");
  // The double nearest 10^54 has 55 integer digits: 62 characters.
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(1e54)),
            "1000000000000000078291540404596243842305360299886116864.00 Bps");
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(1e55)), "");
  EXPECT_EQ(Utf8(f.FormatBitPerSecond(1e60)), "");
  // So large that the number itself does not fit its own slot.
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(DBL_MAX)), "");
  EXPECT_EQ(Utf8(f.FormatBitPerSecond(-DBL_MAX, QXFMT_BYTES_TB, 0)), "");
}

}  // namespace
