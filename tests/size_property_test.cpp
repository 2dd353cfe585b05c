// Sizes and rates against an oracle on random inputs: byte counts (and
// bit counts in the plain unit) as exact decimal strings, worked out with
// string arithmetic (count * 5^k / 10^k for count / 2^k) and rounded on the
// string; doubles by glibc's printf of the scaled value; grouped by a
// routine of its own, a blank and the unit. A chosen unit is found from the
// count's bit length (bytes) or digit count (bits), not from the library's
// bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "exact_decimal.h"
#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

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
    return Labelled(unit, PrintfFixed(number, decimals), group);
  }

  std::string Labelled(int unit, const std::string& plain, bool group) const {
    static const char* const kUnits[2][5] = {{"B", "KB", "MB", "GB", "TB"},
                                             {"b", "Kb", "Mb", "Gb", "Tb"}};
    std::string text = group ? GroupIntegerPart(plain) : plain;
    text += std::string(" ") + kUnits[bits][unit - kB] + (rate ? "ps" : "");
    return text.size() <= 62 ? text : std::string();  // longer texts overflow: empty
  }

  int Resolve(int unit_argument, std::uint64_t chosen_from) const {
    int unit = unit_argument;
    if (unit == kAuto) unit = bits ? ChosenBitUnit(chosen_from) : ChosenByteUnit(chosen_from);
    return unit >= kKB && unit <= kTB ? unit : kB;
  }

  // A count: exact for bytes and for bits in the plain unit; scaled bits
  // are the double quotient, printed.
  std::string Count(std::uint64_t count, int unit_argument, int decimals) const {
    return Signed(false, count, unit_argument, decimals, count);
  }

  // A count given by sign and magnitude. A negative one is never cut, and
  // `chosen_from` is what the unit choice compares.
  std::string Signed(bool negative, std::uint64_t magnitude, int unit_argument, int decimals,
                     std::uint64_t chosen_from) const {
    const int unit = Resolve(unit_argument, chosen_from);
    const int k = unit - kB;
    const bool group = unit_argument != kAuto;
    if (bits && k > 0) {
      const double divisors[] = {1, 1e3, 1e6, 1e9, 1e12};
      const double number = static_cast<double>(magnitude) / divisors[k];
      return Text(unit, negative ? -number : number, decimals, group);
    }
    const bool cut = !bits && !negative && decimals <= 0;
    return Labelled(unit, ExactQuotient(negative, magnitude, 10 * k, decimals, cut), group);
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
  // Every magnitude alike, and one in four from 2^53 to 2^64, where a
  // double no longer holds every count.
  std::uint64_t Count() {
    if (rng() % 4 == 0) return rng() | (std::uint64_t{1} << (53 + rng() % 11));
    return rng() >> (rng() % 64);
  }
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
