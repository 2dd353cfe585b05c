// The unit choice and the scaling behind every size and rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "members/unit_choice.h"
#include "size_test_support.h"

namespace {

using qxfmt::detail::ChooseUnit;
using qxfmt::detail::CountForUnitChoice;
using qxfmt::detail::RateForUnitChoice;
using qxfmt::detail::UnitSteps;
using namespace qxfmt::testing;

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

struct ChoiceCase {
  std::int64_t value;
  int bytes_unit;
  int bits_unit;
};

// Each step bound and its neighbours, for both steps at once.
TEST(UnitChoice, EachBoundStartsTheLargerUnit) {
  const ChoiceCase cases[] = {
      {kMin64, kB, kB},
      {-1, kB, kB},
      {0, kB, kB},
      {999, kB, kB},
      {1000, kB, kKB},
      {1023, kB, kKB},
      {1024, kKB, kKB},
      {999999, kKB, kKB},
      {1000000, kKB, kMB},
      {1048575, kKB, kMB},
      {1048576, kMB, kMB},
      {999999999, kMB, kMB},
      {1000000000, kMB, kGB},
      {1073741823, kMB, kGB},
      {1073741824, kGB, kGB},
      {999999999999, kGB, kGB},
      {1000000000000, kGB, kTB},
      {1099511627775, kGB, kTB},
      {1099511627776, kTB, kTB},
      {kMax64, kTB, kTB},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseUnit(UnitSteps::kBytes1024, c.value), c.bytes_unit) << c.value;
    EXPECT_EQ(ChooseUnit(UnitSteps::kBits1000, c.value), c.bits_unit) << c.value;
  }
}

TEST(UnitChoice, CountsWithTheTopBitSetCompareAsNegative) {
  EXPECT_EQ(CountForUnitChoice(std::uint64_t{1} << 63), kMin64);
  EXPECT_EQ(CountForUnitChoice(~std::uint64_t{0}), -1);
  EXPECT_EQ(CountForUnitChoice((std::uint64_t{1} << 63) - 1), kMax64);
}

// Rates are cut toward zero; what a cast could not hold (undefined in C++)
// comes out as the most negative value instead.
TEST(UnitChoice, RatesAreCutTowardZeroAndNeverCastOutOfRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double two63 = 9223372036854775808.0;
  const struct {
    double rate;
    std::int64_t cut;
  } cases[] = {
      {1023.999, 1023},
      {-1023.999, -1023},
      {-0.5, 0},
      {0.0, 0},
      {std::nextafter(two63, 0.0), kMax64 - 1023},  // the largest double below 2^63
      {two63, kMin64},
      {-two63, kMin64},  // in range: exactly the most negative value
      {std::nextafter(-two63, -inf), kMin64},
      {1e300, kMin64},
      {inf, kMin64},
      {-inf, kMin64},
      {nan, kMin64},
      {-nan, kMin64},
  };
  for (const auto& c : cases) EXPECT_EQ(RateForUnitChoice(c.rate), c.cut) << c.rate;
}

}  // namespace
