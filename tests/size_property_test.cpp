// Sizes and rates against an oracle on random inputs: glibc's printf of
// the scaled value, grouped by a routine of its own, a blank and the unit;
// a chosen unit found from the count's bit length (bytes) or digit count
// (bits), not from the library's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

std::string GroupIntegerPart(const std::string& plain) {
  const std::size_t sign = plain[0] == '-' ? 1 : 0;
  std::size_t end = plain.find('.');
  if (end == std::string::npos) end = plain.size();
  std::string out = plain.substr(0, sign);
  for (std::size_t i = sign; i < end; ++i) {
    out += plain[i];
    const std::size_t after = end - i - 1;
    if (after > 0 && after % 3 == 0) out += ',';
  }
  return out + plain.substr(end);
}

// 1024^k has bit length 10k + 1; the count is compared as signed, so a
// count with its top bit set is plain.
int ChosenByteUnit(std::uint64_t count) {
  if (count >> 63 != 0 || count == 0) return kB;
  return 1 + std::min(4, (static_cast<int>(std::bit_width(count)) - 1) / 10);
}

// 1000^k has 3k + 1 digits.
int ChosenBitUnit(std::uint64_t count) {
  if (count >> 63 != 0) return kB;
  const int digits = static_cast<int>(std::to_string(count).size());
  return 1 + std::min(4, (digits - 1) / 3);
}

struct Oracle {
  bool bits;
  bool rate;

  std::string Text(int unit, double number, int decimals, bool group) const {
    static const char* const kUnits[2][5] = {{"B", "KB", "MB", "GB", "TB"},
                                             {"b", "Kb", "Mb", "Gb", "Tb"}};
    char plain[512];
    std::snprintf(plain, sizeof plain, "%.*f", std::clamp(decimals, 0, 32), number);
    std::string text = group ? GroupIntegerPart(plain) : std::string(plain);
    text += std::string(" ") + kUnits[bits][unit - kB] + (rate ? "ps" : "");
    return text.size() <= 62 ? text : std::string();  // longer texts overflow: empty
  }

  int Resolve(int unit_argument, std::uint64_t chosen_from) const {
    int unit = unit_argument;
    if (unit == kAuto) unit = bits ? ChosenBitUnit(chosen_from) : ChosenByteUnit(chosen_from);
    return unit >= kKB && unit <= kTB ? unit : kB;
  }

  std::string Count(std::uint64_t count, int unit_argument, int decimals) const {
    const int unit = Resolve(unit_argument, count);
    const int k = unit - kB;
    double number;
    if (bits) {
      const double divisors[] = {1, 1e3, 1e6, 1e9, 1e12};
      number = static_cast<double>(count) / divisors[k];
    } else if (decimals <= 0) {
      number = static_cast<double>(count / (std::uint64_t{1} << (10 * k)));
    } else {
      number = std::ldexp(static_cast<double>(count), -10 * k);
    }
    return Text(unit, number, decimals, unit_argument != kAuto);
  }

  std::string Rate(double rate, int unit_argument, int decimals) const {
    // Only rates whose cut is a non-negative 64-bit value choose a scaled unit.
    const bool cut_fits = rate >= 0 && rate < 9223372036854775808.0;
    const int unit = Resolve(unit_argument,
                             cut_fits ? static_cast<std::uint64_t>(rate) : std::uint64_t{1} << 63);
    const int k = unit - kB;
    const double divisors[] = {1, 1e3, 1e6, 1e9, 1e12};
    const double number = bits ? rate / divisors[k] : std::ldexp(rate, -10 * k);
    return Text(unit, number, decimals, unit_argument != kAuto);
  }
};

constexpr Oracle kBytes{false, false}, kBits{true, false};
constexpr Oracle kByteRates{false, true}, kBitRates{true, true};

struct Draw {
  std::mt19937_64 rng{20260520};
  std::uint64_t Count() { return rng() >> (rng() % 64); }         // every magnitude alike
  int UnitArgument() { return static_cast<int>(rng() % 9) - 1; }  // -1 to 7: AUTO, units, none
  int Decimals() { return static_cast<int>(rng() % 44) - 4; }     // -4 to 39
  double Rate() {
    // Fractions and magnitudes from 2^-53 to about 10^36; one in eight negative.
    double r = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 53);
    if (rng() % 8 == 0) r = -r;
    return r;
  }
};

TEST(SizeProperty, CountsAgreeWithPrintf) {
  Draw draw;
  CQXDataFormat f;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const std::uint64_t count = draw.Count();
    const int unit = draw.UnitArgument();
    const int decimals = draw.Decimals();
    const auto call = ::testing::Message() << count << ", " << unit << ", " << decimals;
    EXPECT_EQ(Utf8(f.FormatByte(count, Unit(unit), decimals)), kBytes.Count(count, unit, decimals))
        << "FormatByte(" << call << ")";
    EXPECT_EQ(Utf8(f.FormatBit(count, Unit(unit), decimals)), kBits.Count(count, unit, decimals))
        << "FormatBit(" << call << ")";
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(count, Unit(unit), decimals)),
              kByteRates.Count(count, unit, decimals))
        << "FormatBytePerSecond(" << call << ")";
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(count, Unit(unit), decimals)),
              kBitRates.Count(count, unit, decimals))
        << "FormatBitPerSecond(" << call << ")";
    if (unit == kAuto) {
      EXPECT_EQ(Utf8(f.FormatByte(count, decimals)), kBytes.Count(count, kAuto, decimals));
      EXPECT_EQ(Utf8(f.FormatBit(count, decimals)), kBits.Count(count, kAuto, decimals));
    }
    f.Reset();
  }
}

TEST(SizeProperty, DoubleRatesAgreeWithPrintf) {
  Draw draw;
  CQXDataFormat f;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const double rate = draw.Rate();
    const int unit = draw.UnitArgument();
    const int decimals = draw.Decimals();
    const auto call = ::testing::Message() << rate << ", " << unit << ", " << decimals;
    EXPECT_EQ(Utf8(f.FormatBytePerSecond(rate, Unit(unit), decimals)),
              kByteRates.Rate(rate, unit, decimals))
        << "FormatBytePerSecond(" << call << ")";
    EXPECT_EQ(Utf8(f.FormatBitPerSecond(rate, Unit(unit), decimals)),
              kBitRates.Rate(rate, unit, decimals))
        << "FormatBitPerSecond(" << call << ")";
    f.Reset();
  }
}

// The overloads without decimals take the number decimal places.
TEST(SizeProperty, RatesWithoutDecimalsTakeTheNumberDecimalPlaces) {
  Draw draw;
  CQXDataFormat f;
  for (int places : {-2, 0, 1, 2, 5, 33}) {
    ScopedSetting setting(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, places);
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t count = draw.Count();
      const double rate = draw.Rate();
      EXPECT_EQ(Utf8(f.FormatBytePerSecond(count)), kByteRates.Count(count, kAuto, places));
      EXPECT_EQ(Utf8(f.FormatBitPerSecond(count)), kBitRates.Count(count, kAuto, places));
      EXPECT_EQ(Utf8(f.FormatBytePerSecond(rate)), kByteRates.Rate(rate, kAuto, places));
      EXPECT_EQ(Utf8(f.FormatBitPerSecond(rate)), kBitRates.Rate(rate, kAuto, places));
      f.Reset();
    }
  }
}

}  // namespace
