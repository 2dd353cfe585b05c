// Units of sizes and rates: their labels and which step a value takes.
// Bytes step by 1024 in the classic and iec systems, bits by 1000; si steps
// everything by 1000. The members use the classic labels up to T.
#ifndef QXFMT_SRC_SIZE_UNITS_H_
#define QXFMT_SRC_SIZE_UNITS_H_

#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>

namespace qxfmt::detail {

enum class UnitSteps { kBytes1024, kBits1000 };

// The last step the classic choice takes (T); named units go on to E.
inline constexpr int kMaxClassicStep = 4;

// Labels by system (classic, iec, si), what is counted (bytes, bits, byte
// rates, bit rates) and step (B, K, M, G, T, P, E).
inline constexpr int kClassicLabels = 0;
inline constexpr std::string_view kUnitLabels[3][4][7] = {
    {{"B", "KB", "MB", "GB", "TB", "PB", "EB"},
     {"b", "Kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
     {"Bps", "KBps", "MBps", "GBps", "TBps", "PBps", "EBps"},
     {"bps", "Kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
    {{"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"},
     {"b", "Kib", "Mib", "Gib", "Tib", "Pib", "Eib"},
     {"B/s", "KiB/s", "MiB/s", "GiB/s", "TiB/s", "PiB/s", "EiB/s"},
     {"bps", "Kibps", "Mibps", "Gibps", "Tibps", "Pibps", "Eibps"}},
    {{"B", "kB", "MB", "GB", "TB", "PB", "EB"},
     {"b", "kb", "Mb", "Gb", "Tb", "Pb", "Eb"},
     {"B/s", "kB/s", "MB/s", "GB/s", "TB/s", "PB/s", "EB/s"},
     {"bps", "kbps", "Mbps", "Gbps", "Tbps", "Pbps", "Ebps"}},
};

// The step of a magnitude: the largest, up to `max_step`, whose power of
// 1024 (`binary`) or of 1000 does not exceed it.
constexpr int StepOf(std::uint64_t magnitude, bool binary, int max_step) {
  if (binary) {
    // Each step of 1024 is ten more bits: the step is (bit length - 1) / 10.
    const int step = magnitude < 1024 ? 0 : (63 - std::countl_zero(magnitude)) / 10;
    return step < max_step ? step : max_step;
  }
  constexpr std::uint64_t kPowers[] = {1000,          1000000,          1000000000,
                                       1000000000000, 1000000000000000, 1000000000000000000};
  int step = 0;
  while (step < max_step && magnitude >= kPowers[step]) ++step;
  return step;
}

// The classic choice, up to T. The value is compared as signed, so a
// negative one takes the plain unit.
constexpr int ClassicStep(UnitSteps steps, std::int64_t value) {
  if (value < 0) return 0;
  return StepOf(static_cast<std::uint64_t>(value), steps == UnitSteps::kBytes1024, kMaxClassicStep);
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
