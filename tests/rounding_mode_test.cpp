// Texts under the four rounding modes of fesetround: the members that take
// no rounded floating-point step give the same text under every mode; the
// float percentage and the scaled bit sizes and rates are the ones that may
// change, and do for some values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using qxfmt::testing::Utf8;

// The arguments of one round, formed under the default mode: only the
// member itself runs under another.
struct Inputs {
  double fraction;      // a value with a long binary fraction
  double large;         // the same, scaled up to 10^15 or so
  std::uint64_t count;  // 0 to 2^64 - 1, spread over every magnitude
  std::int64_t negative;
  int decimals;
  float ratio;
};

Inputs Draw(std::mt19937_64& rng) {
  const std::uint64_t v = rng();
  const std::uint64_t count = v >> (v % 64);
  const double fraction = static_cast<double>(v % 100000007) / 7.0;
  return {fraction,
          fraction * 1e8,
          count,
          -static_cast<std::int64_t>(count >> 1),
          static_cast<int>(v % 33),
          static_cast<float>(v % 1000000) / 7777.0f};
}

struct Member {
  const char* name;
  std::function<const char16_t*(CQXDataFormat&, const Inputs&)> call;
};

#define MEMBER(name, expr)                                          \
  {                                                                 \
    name, [](CQXDataFormat& f, const Inputs& in) { return f.expr; } \
  }

const Member kSteady[] = {
    MEMBER("FormatDecimal(double)", FormatDecimal(in.large)),
    MEMBER("FormatDecimal(float)", FormatDecimal(in.ratio)),
    MEMBER("FormatNumberEx(double)", FormatNumberEx(in.fraction, in.decimals, 1)),
    MEMBER("FormatNumberEx(int64)", FormatNumberEx(in.negative, 3, 1)),
    MEMBER("FormatPercentage(int)", FormatPercentage(static_cast<int>(in.count))),
    MEMBER("FormatByte", FormatByte(in.count, 2)),
    MEMBER("FormatByte(unit, 32)", FormatByte(in.count, QXFMT_BYTES_MB, 32)),
    MEMBER("FormatByte(negative)", FormatByte(in.negative, QXFMT_BYTES_KB, 3)),
    MEMBER("FormatBit(plain unit)", FormatBit(in.count, QXFMT_BYTES_B, 2)),
    MEMBER("FormatBytePerSecond(count)", FormatBytePerSecond(in.count, QXFMT_BYTES_GB, 25)),
    MEMBER("FormatBytePerSecond(double)", FormatBytePerSecond(in.large)),
    MEMBER("FormatDurationUSecond", FormatDurationUSecond(in.negative, 1)),
};

// The float percentage's product and the bit units' division round.
const Member kModeDependent[] = {
    MEMBER("FormatPercentage(float)", FormatPercentage(in.ratio)),
    MEMBER("FormatBit", FormatBit(in.count, 2)),
    MEMBER("FormatBitPerSecond(count)", FormatBitPerSecond(in.count)),
    MEMBER("FormatBitPerSecond(double)", FormatBitPerSecond(in.fraction)),
};
#undef MEMBER

constexpr int kOtherModes[] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// How many of `rounds` values give another text under some other mode.
int TextsThatChange(const Member& m, int rounds) {
  std::mt19937_64 rng(5);
  CQXDataFormat format;
  int changed = 0;
  for (int i = 0; i < rounds; ++i) {
    const Inputs in = Draw(rng);
    const std::string nearest = Utf8(m.call(format, in));
    for (int mode : kOtherModes) {
      std::fesetround(mode);
      const std::string other = Utf8(m.call(format, in));
      std::fesetround(FE_TONEAREST);
      if (other != nearest) {
        ++changed;
        break;
      }
    }
    if (i % 64 == 0) format.Reset();
  }
  return changed;
}

TEST(RoundingMode, ExactMembersGiveTheSameTextUnderEveryMode) {
  for (const Member& m : kSteady) EXPECT_EQ(TextsThatChange(m, 4000), 0) << m.name;
}

// Whether fesetround reaches the arithmetic: valgrind, for one, computes
// every mode as the default.
bool ModesTakeEffect() {
  volatile double one = 1.0, three = 3.0;
  std::fesetround(FE_UPWARD);
  volatile double up = one / three;
  std::fesetround(FE_DOWNWARD);
  volatile double down = one / three;
  std::fesetround(FE_TONEAREST);
  return up != down;
}

TEST(RoundingMode, FloatPercentagesAndScaledBitsMayChange) {
  // Not a missing part but an emulator's limit; the other runs test it.
  if (!ModesTakeEffect()) GTEST_SKIP() << "skipped: rounding modes have no effect here (valgrind)";
  for (const Member& m : kModeDependent) EXPECT_GT(TextsThatChange(m, 4000), 0) << m.name;
}

}  // namespace
