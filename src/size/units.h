// Units of sizes and rates: which unit a value takes and the number shown
// in it. Bytes step by 1024 (B, KB, MB, GB, TB) and are scaled by exact
// powers of two; bits step by 1000 (b, Kb, Mb, Gb, Tb) and are divided.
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
  constexpr std::int64_t kByteSteps[] = {std::int64_t{1} << 10, std::int64_t{1} << 20,
                                         std::int64_t{1} << 30, std::int64_t{1} << 40};
  constexpr std::int64_t kBitSteps[] = {1000, 1000000, 1000000000, 1000000000000};
  const std::int64_t* bounds = steps == UnitSteps::kBytes1024 ? kByteSteps : kBitSteps;
  int unit = QXFMT_BYTES_B;
  for (int i = 0; i < 4 && value >= bounds[i]; ++i) ++unit;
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

// `value` in `unit`: bytes times an exact power of two (an exact division
// by 1024^k), bits divided as doubles (not multiplied by a reciprocal).
// Double rates are scaled from the rate itself, never from its cut, so
// they keep their fraction and the print rounds them.
constexpr double ScaleToUnit(UnitSteps steps, double value, int unit) {
  constexpr double kByteFactors[] = {1.0, 0x1p-10, 0x1p-20, 0x1p-30, 0x1p-40};
  constexpr double kBitDivisors[] = {1.0, 1e3, 1e6, 1e9, 1e12};
  const int step = ScaledUnitOrPlain(unit) - QXFMT_BYTES_B;  // 0 for the plain unit
  return steps == UnitSteps::kBytes1024 ? value * kByteFactors[step] : value / kBitDivisors[step];
}

// The number a count shows in `unit`. With 0 or fewer decimals bytes take
// the integer path: shifted, so the number is cut, never rounded up (2047 B
// is 1 KB). Bits have no integer path; the print rounds them (1999 b is
// 2 Kb).
constexpr double CountInUnit(UnitSteps steps, std::uint64_t count, int unit, int decimals) {
  if (steps == UnitSteps::kBytes1024 && decimals <= 0) {
    const int shift = 10 * (ScaledUnitOrPlain(unit) - QXFMT_BYTES_B);
    return static_cast<double>(count >> shift);
  }
  return ScaleToUnit(steps, static_cast<double>(count), unit);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_UNITS_H_
