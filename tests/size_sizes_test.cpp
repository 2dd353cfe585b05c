// FormatByte and FormatBit: unit choice, scaling, grouping of named units
// and the unit-format settings.
#include <gtest/gtest.h>

#include <cstdint>

#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

constexpr std::uint64_t kTwo63 = std::uint64_t{1} << 63;
constexpr std::uint64_t kMax = ~std::uint64_t{0};
constexpr std::optional<int> kNoUnit;

TEST(FormatByte, UnitChosenFromTheCount) {
  const SizeCase<std::uint64_t> cases[] = {
      {0, kNoUnit, 2, "0.00 B"},
      {1023, kNoUnit, 2, "1023.00 B"},
      {1024, kNoUnit, 2, "1.00 KB"},
      {1535, kNoUnit, 1, "1.5 KB"},
      {1048575, kNoUnit, 2, "1024.00 KB"},  // just below a bound: never 1.00 MB
      {1048576, kNoUnit, 2, "1.00 MB"},
      {1073741823, kNoUnit, 2, "1024.00 MB"},
      {1234567890, kNoUnit, 2, "1.15 GB"},
      {1099511627775, kNoUnit, 2, "1024.00 GB"},
      {1099511627776, kNoUnit, 2, "1.00 TB"},
      {kTwo63 - 1, kNoUnit, 2, "8388608.00 TB"},
      {kTwo63, kNoUnit, 2, "9223372036854775808.00 B"},  // top bit set: plain unit
      {kMax, kNoUnit, 2, "18446744073709551615.00 B"},   // exact digits
      {1234567890, kAuto, 2, "1.15 GB"},                 // AUTO: chosen, not grouped
      {1234567890, kAuto, 1, "1.1 GB"},
  };
  ExpectTexts(Member::kByte, cases);
}

// With 0 or fewer decimals the count is shifted: cut, never rounded up.
TEST(FormatByte, NoDecimalsCutsTheCount) {
  const SizeCase<std::uint64_t> cases[] = {
      {1535, kNoUnit, 0, "1 KB"},
      {2047, kNoUnit, 0, "1 KB"},
      {1048575, kNoUnit, 0, "1023 KB"},
      {1234567890, kKB, 0, "1,205,632 KB"},
      {kMax, kTB, 0, "16,777,215 TB"},
      // Negative decimals take the integer path and print no decimals.
      {1535, kNoUnit, -1, "1 KB"},
      {1234567890, kKB, -7, "1,205,632 KB"},
      {1234567, kB, -1, "1,234,567 B"},
  };
  ExpectTexts(Member::kByte, cases);
}

TEST(FormatByte, NamedUnitGroupsAndIsNeverRangeTested) {
  const SizeCase<std::uint64_t> cases[] = {
      {1234567890, kKB, 2, "1,205,632.71 KB"},
      {1234567, kB, 0, "1,234,567 B"},
      {1024, kB, 2, "1,024.00 B"},
      {5, kGB, 2, "0.00 GB"},
      {6047313952768, kTB, 3, "5.500 TB"},  // 5 x 2^40 + 2^39
      {1024, 9, 2, "1,024.00 B"},           // no such unit: plain, unscaled, grouped
      {1024, -1, 2, "1,024.00 B"},
      {1024, 6, 0, "1,024 B"},
      {kTwo63, kKB, 0, "9,007,199,254,740,992 KB"},  // top bit set is still scaled
      // The longest text a size can have: 61 characters.
      {kMax, kB, 40, "18,446,744,073,709,551,615.00000000000000000000000000000000 B"},
  };
  ExpectTexts(Member::kByte, cases);
}

TEST(FormatBit, UnitChosenFromTheCountAndRoundedByThePrint) {
  const SizeCase<std::uint64_t> cases[] = {
      {999, kNoUnit, 2, "999.00 b"},
      {1000, kNoUnit, 2, "1.00 Kb"},
      {999999, kNoUnit, 2, "1000.00 Kb"},
      {1999, kNoUnit, 0, "2 Kb"},  // bits have no integer path
      {1999, kNoUnit, -3, "2 Kb"},
      {999999999999, kNoUnit, 2, "1000.00 Gb"},
      {1000000000000, kNoUnit, 2, "1.00 Tb"},
      {kTwo63 - 1, kNoUnit, 0, "9223372 Tb"},
      {kTwo63, kNoUnit, 2, "9223372036854775808.00 b"},
      {1500, kAuto, 2, "1.50 Kb"},
  };
  ExpectTexts(Member::kBit, cases);
}

TEST(FormatBit, NamedUnitGroups) {
  const SizeCase<std::uint64_t> cases[] = {
      {123456789, kMB, 3, "123.457 Mb"},
      {1234567890123, kKB, 1, "1,234,567,890.1 Kb"},
      {100000000, kMB, 0, "100 Mb"},
      {1500, kB, 0, "1,500 b"},
      {1500, 42, 1, "1,500.0 b"},
      {5, kTB, 2, "0.00 Tb"},
      {kMax, kB, 40, "18,446,744,073,709,551,615.00000000000000000000000000000000 b"},
  };
  ExpectTexts(Member::kBit, cases);
}

// The unit-format setting fixes the unit of the members that choose it,
// and only theirs: a named unit ignores it.
TEST(SizeSettings, UnitFormatFixesTheChosenUnitOnly) {
  CQXDataFormat f;
  {
    ScopedSetting byte_format(QXFMT_SetByteFormat, QXFMT_GetByteFormat, kMB);
    EXPECT_EQ(Utf8(f.FormatByte(1024, 2)), "0.00 MB");
    EXPECT_EQ(Utf8(f.FormatByte(1024, QXFMT_BYTES_AUTO, 2)), "0.00 MB");
    EXPECT_EQ(Utf8(f.FormatByte(1024, QXFMT_BYTES_B, 2)), "1,024.00 B");
    EXPECT_EQ(Utf8(f.FormatBit(1024, 2)), "1.02 Kb");  // the bit format is its own
  }
  {
    ScopedSetting byte_format(QXFMT_SetByteFormat, QXFMT_GetByteFormat, 7);
    EXPECT_EQ(Utf8(f.FormatByte(123456, 2)), "123456.00 B");  // no such unit: plain
  }
  {
    ScopedSetting byte_format(QXFMT_SetByteFormat, QXFMT_GetByteFormat, -3);
    EXPECT_EQ(Utf8(f.FormatByte(123456, 0)), "123456 B");
  }
  {
    ScopedSetting bit_format(QXFMT_SetBitFormat, QXFMT_GetBitFormat, kGB);
    EXPECT_EQ(Utf8(f.FormatBit(1500, 2)), "0.00 Gb");
    EXPECT_EQ(Utf8(f.FormatBit(1500, QXFMT_BYTES_KB, 2)), "1.50 Kb");
    EXPECT_EQ(Utf8(f.FormatByte(1500, 2)), "1.46 KB");
  }
}

}  // namespace
