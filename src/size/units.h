// The members' unit choice: which unit a value takes. Bytes step by 1024
// (B, KB, MB, GB, TB), bits by 1000 (b, Kb, Mb, Gb, Tb).
#ifndef QXFMT_SRC_SIZE_UNITS_H_
#define QXFMT_SRC_SIZE_UNITS_H_

#include <cstdint>
#include <limits>

#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

enum class UnitSteps { kBytes1024, kBits1000 };

// Any unit outside KB..TB (B itself, AUTO once resolved, or a value no unit
// has) is the plain unit, unscaled.
constexpr int ScaledUnitOrPlain(int unit) {
  return unit >= QXFMT_BYTES_KB && unit <= QXFMT_BYTES_TB ? unit : QXFMT_BYTES_B;
}

// The unit a magnitude chooses: the largest whose step does not exceed it.
// The value is compared as signed, so a negative one takes the plain unit.
constexpr int ChooseUnit(UnitSteps steps, std::int64_t value) {
  if (steps == UnitSteps::kBytes1024) {
    // Each step of 1024 is ten more bits: the step is (bit length - 1) / 10.
    if (value < 1024) return QXFMT_BYTES_B;
    const int step = (63 - __builtin_clzll(static_cast<std::uint64_t>(value))) / 10;
    return QXFMT_BYTES_B + (step < 4 ? step : 4);
  }
  constexpr std::int64_t kBitSteps[] = {1000, 1000000, 1000000000, 1000000000000};
  int unit = QXFMT_BYTES_B;
  for (int i = 0; i < 4 && value >= kBitSteps[i]; ++i) ++unit;
  return unit;
}

// A count as the unit choice compares it: its top bit is the sign, so a
// count of 2^63 or more takes the plain unit.
constexpr std::int64_t CountForUnitChoice(std::uint64_t count) {
  return static_cast<std::int64_t>(count);  // two's complement since C++20
}

// A rate as the unit choice compares it: cut toward zero. NaN and rates
// whose cut lies outside the signed 64-bit range would be undefined in a
// cast; they give the most negative value and so take the plain unit.
constexpr std::int64_t RateForUnitChoice(double rate) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (rate >= -kTwoTo63 && rate < kTwoTo63) return static_cast<std::int64_t>(rate);
  return std::numeric_limits<std::int64_t>::min();
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_UNITS_H_
