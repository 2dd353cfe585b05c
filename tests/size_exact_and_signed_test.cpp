// Counts keep their digits past 2^53, and signed counts and rates show
// their true value: a value of 0 or more gives the unsigned overload's
// text, a negative rate the double rate's text (exact digits), a negative
// size the double-rate rules with the size labels.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

// 2^64 - 1. The nearest double is 2^64, so a detour through one shows in the last digits.
constexpr std::uint64_t kMax = ~std::uint64_t{0};
// -2^63 has no positive counterpart in 64 signed bits, so its magnitude can't be formed by a plain
// negation.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
// Empty: the call goes to the overload without a unit argument.
constexpr std::optional<int> kNoUnit;

TEST(ExactDigits, LargeCountsAreNotRoundedThroughADouble) {
  // Bytes scale by 1024. kMax in KB is 2^54 - 1/1024, so four decimals end in .9990 and zero
  // decimals keep ...983. In TB it is 2^24 - 2^-40, which two decimals round up to 16,777,216.00
  // and twelve still tell apart. 2^53 + 1 is the first integer a double can't hold; its last unit
  // survives as 1/1024 = 0.0009765625 KB. A text is grouped when the unit is given and plain when
  // it is not.
  const SizeCase<std::uint64_t> bytes[] = {
      {kMax, kNoUnit, 2, "18446744073709551615.00 B"},
      {kMax, kB, 2, "18,446,744,073,709,551,615.00 B"},
      {kMax, kKB, 4, "18,014,398,509,481,983.9990 KB"},
      {kMax, kKB, 0, "18,014,398,509,481,983 KB"},  // cut: never rounded up
      {kMax, kTB, 2, "16,777,216.00 TB"},           // 16777215.99999... rounds up
      {kMax, kTB, 12, "16,777,215.999999999999 TB"},
      {9007199254740993, kB, 0, "9,007,199,254,740,993 B"},  // 2^53 + 1
      {9007199254740993, kKB, 10, "8,796,093,022,208.0009765625 KB"},
      {(std::uint64_t{1} << 62) + 3, kNoUnit, 1, "4194304.0 TB"},
  };
  ExpectTexts(Member::kByte, bytes);
  // Bits scale by 1000, so kMax in Gb is 18,446,744,073.7095..., shown as .71. The plain unit has
  // no division and keeps every digit.
  const SizeCase<std::uint64_t> bits[] = {
      {kMax, kB, 0, "18,446,744,073,709,551,615 b"},
      {kMax, kB, 2, "18,446,744,073,709,551,615.00 b"},
      {kMax, kGB, 2, "18,446,744,073.71 Gb"},  // scaled bits: the double quotient
  };
  ExpectTexts(Member::kBit, bits);
}

// Ties go to the even neighbour, from the exact quotient.
TEST(ExactDigits, TiesGoToEven) {
  // With no decimals the size is cut instead: 1536 / 1024 = 1.5 gives 1, where ties to even would
  // give 2. 2560 / 1024 = 2.5 gives 2 under either rule.
  const SizeCase<std::uint64_t> cases[] = {
      {1536, kKB, 0, "1 KB"},    // cut
      {1280, kKB, 1, "1.2 KB"},  // 1.25
      {1792, kKB, 1, "1.8 KB"},  // 1.75
      {2560, kKB, 0, "2 KB"},
  };
  ExpectTexts(Member::kByte, cases);
}

struct SignedCase {
  std::int64_t value;
  // Empty for the overloads that take no unit.
  std::optional<int> unit;
  // Passed as an argument, except for a rate without a unit, where it becomes the number decimal
  // places setting.
  int decimals;
  const char* text;
};

// `v` stays std::int64_t up to the call, so overload resolution picks the signed member. The
// returned text belongs to `f` and must be read while `f` lives.
const char16_t* CallSigned(CQXDataFormat& f, Member member, std::int64_t v, std::optional<int> unit,
                           int decimals) {
  switch (member) {
    case Member::kByte:
      return unit ? f.FormatByte(v, Unit(*unit), decimals) : f.FormatByte(v, decimals);
    case Member::kBit:
      return unit ? f.FormatBit(v, Unit(*unit), decimals) : f.FormatBit(v, decimals);
    case Member::kByteRate:
      if (unit) return f.FormatBytePerSecond(v, Unit(*unit), decimals);
      break;
    case Member::kBitRate:
      if (unit) return f.FormatBitPerSecond(v, Unit(*unit), decimals);
      break;
  }
  // Only rates without a unit get here. Their overloads have no decimals parameter and read the
  // process-wide setting, so it must be in place before the call.
  ScopedSetting places(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, decimals);
  return member == Member::kByteRate ? f.FormatBytePerSecond(v) : f.FormatBitPerSecond(v);
}

void ExpectSigned(Member member, std::initializer_list<SignedCase> cases) {
  // One formatter serves the whole list without a Reset, so a list must stay short enough for its
  // room.
  CQXDataFormat f;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(CallSigned(f, member, c.value, c.unit, c.decimals)), c.text)
        << c.value << ", unit " << (c.unit ? *c.unit : -1) << ", decimals " << c.decimals;
  }
}

TEST(SignedValues, NegativeSizesFollowTheDoubleRateRules) {
  // -1536 in KB with no decimals gives -2, while the positive count gives 1. kMin64 is a power of
  // two and exact as a double; kMin64 + 1 is not: through a double it would read ...992.000 KB
  // instead of ...991.999.
  ExpectSigned(Member::kByte, {
                                  {-1, kNoUnit, 2, "-1.00 B"},
                                  {-1536, kNoUnit, 2, "-1536.00 B"},  // negative: plain unit
                                  {-1536, kKB, 2, "-1.50 KB"},
                                  {-1536, kKB, 0, "-2 KB"},  // rounded, not cut: 1.5 to even
                                  {-2560, kKB, 0, "-2 KB"},
                                  {-1, kKB, 2, "-0.00 KB"},  // as the double rate shows it
                                  {kMin64, kB, 0, "-9,223,372,036,854,775,808 B"},
                                  {kMin64, kNoUnit, 2, "-9223372036854775808.00 B"},
                                  {kMin64 + 1, kKB, 3, "-9,007,199,254,740,991.999 KB"},
                              });
  // -1999 / 1000 = -1.999 tells rounding (-2) from cutting (-1).
  ExpectSigned(Member::kBit, {
                                 {-1500, kNoUnit, 2, "-1500.00 b"},
                                 {-1500, kKB, 2, "-1.50 Kb"},
                                 {-1999, kKB, 0, "-2 Kb"},
                                 {kMin64 + 1, kB, 0, "-9,223,372,036,854,775,807 b"},
                             });
}

TEST(SignedValues, NegativeRatesReadAsTheirDoubleRate) {
  // Byte rates divide by 1024 (-5000 gives -4.88), bit rates by 1000. Without a unit a negative
  // rate stays in the plain one, however large.
  ExpectSigned(Member::kByteRate, {
                                      {-5, kNoUnit, 2, "-5.00 Bps"},
                                      {-5000, kKB, 2, "-4.88 KBps"},
                                      {-1800, kKB, 0, "-2 KBps"},
                                      {kMin64, kNoUnit, 0, "-9223372036854775808 Bps"},
                                  });
  ExpectSigned(Member::kBitRate, {
                                     {-1500, kNoUnit, 2, "-1500.00 bps"},
                                     {-2500000000, kGB, 2, "-2.50 Gbps"},
                                 });
}

// The first lines: an int literal and Qt's qint64 (long long).
TEST(SignedValues, IntLiteralsAndLongLongCompileAndShowTheirValue) {
  CQXDataFormat f;
  // No unit and no decimals: the text relies on the settings being at their defaults, two decimals
  // among them.
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(1000)), "1000.00 Bps");
  EXPECT_EQ(Utf8(f.FormatBytePerSecond(-5)), "-5.00 Bps");
  EXPECT_EQ(Utf8(f.FormatByte(static_cast<long long>(-1), 2)), "-1.00 B");
  EXPECT_EQ(Utf8(f.FormatBit(static_cast<short>(-3), QXFMT_BYTES_B, 1)), "-3.0 b");
  EXPECT_EQ(Utf8(f.FormatBitPerSecond(1500, QXFMT_BYTES_KB, 1)), "1.5 Kbps");
  EXPECT_EQ(Utf8(f.FormatByte(1536.9, 2)), "1.50 KB");  // a double count is cut to 1536
  EXPECT_EQ(Utf8(f.FormatByte(-1536.9f, QXFMT_BYTES_KB, 2)), "-1.50 KB");
}

// On many values: signed 0 or more equals the unsigned overload; a negative
// rate up to 2^53 in magnitude equals the double overload.
TEST(SignedValues, AgreeWithTheUnsignedAndDoubleOverloads) {
  // The fixed seed repeats the same values on every run.
  std::mt19937_64 rng(20261224);
  CQXDataFormat f;
  for (int i = 0; i < Rounds(20000); ++i) {
    // A shift of 1 to 63 clears the sign bit and spreads the values from 0 to 2^63 - 1 over every
    // magnitude.
    const auto magnitude = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    // Units run from -1 to 6 and decimals from -3 to 36, so the overloads must also agree on
    // negative arguments.
    const int unit = static_cast<int>(rng() % 8) - 1;
    const int decimals = static_cast<int>(rng() % 40) - 3;
    const auto u = static_cast<std::uint64_t>(magnitude);
    // `auto` copies the message; a reference would dangle, since the streamed temporary ends with
    // this statement.
    const auto call = ::testing::Message() << magnitude << ", " << unit << ", " << decimals;
    EXPECT_EQ(Utf8(f.FormatByte(magnitude, Unit(unit), decimals)),
              Utf8(f.FormatByte(u, Unit(unit), decimals)))
        << call;
    EXPECT_EQ(Utf8(f.FormatBit(magnitude, Unit(unit), decimals)),
              Utf8(f.FormatBit(u, Unit(unit), decimals)))
        << call;
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(magnitude, Unit(unit), decimals)),
              Utf8(f.FormatBytePerSecond(u, Unit(unit), decimals)))
        << call;
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(magnitude, Unit(unit), decimals)),
              Utf8(f.FormatBitPerSecond(u, Unit(unit), decimals)))
        << call;
    const std::int64_t negative = -(magnitude >> 10);  // at most 2^53 in magnitude
    // Converted after the negation, so a zero becomes +0.0; negating a double zero would give
    // -0.0, which can print a minus sign.
    const auto exact = static_cast<double>(negative);
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(negative, Unit(unit), decimals)),
              Utf8(f.FormatBytePerSecond(exact, Unit(unit), decimals)))
        << call;
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(negative, Unit(unit), decimals)),
              Utf8(f.FormatBitPerSecond(exact, Unit(unit), decimals)))
        << call;
    {
      ScopedSetting places(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, decimals);
      EXPECT_EQ(Utf8(f.FormatBytePerSecond(negative)), Utf8(f.FormatBytePerSecond(exact)));
      EXPECT_EQ(Utf8(f.FormatBitPerSecond(negative)), Utf8(f.FormatBitPerSecond(exact)));
    }
    // Each round writes 16 texts. Without the Reset a full formatter could answer [MEM_ERR] on
    // both sides, and the comparisons would pass without testing anything.
    f.Reset();
  }
}

// The unit setting fixes the unit of a negative value too.
TEST(SignedValues, TheUnitSettingScalesNegativeValues) {
  // Without this setting the same call gives "-1536.00 B".
  ScopedSetting bytes(QXFMT_SetByteFormat, QXFMT_GetByteFormat, kKB);
  CQXDataFormat f;
  EXPECT_EQ(Utf8(f.FormatByte(std::int64_t{-1536}, 2)), "-1.50 KB");
}

}  // namespace
