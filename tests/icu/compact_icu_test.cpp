// Compact counts against ICU's CompactDecimalFormat for English, short and
// long, on counts of every magnitude and on doubles whose shortest decimal
// text is their exact value (ICU rounds the shortest text, qxfmt the exact
// value: they meet there).
#include <gtest/gtest.h>
#include <unicode/unum.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "icu_support.h"
#include "qxfmt/text.h"
#include "test_support.h"

namespace {

using qxfmt::testing::IcuUtf8;

struct IcuCompact {
  explicit IcuCompact(UNumberFormatStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    format.reset(unum_open(style, nullptr, 0, "en", nullptr, &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  }
  std::string Int(std::int64_t value) const {
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unum_formatInt64(format.get(), value, buffer, 256, nullptr, &status);
    return IcuUtf8(buffer, n);
  }
  std::string Double(double value) const {
    UChar buffer[512];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unum_formatDouble(format.get(), value, buffer, 512, nullptr, &status);
    return IcuUtf8(buffer, n);
  }
  std::unique_ptr<UNumberFormat, decltype(&unum_close)> format{nullptr, unum_close};
};

// Counts with every number of digits, and those next to a step.
std::vector<std::int64_t> Counts(int rounds) {
  std::mt19937_64 rng(1000);
  std::vector<std::int64_t> out = {0,
                                   1,
                                   999,
                                   1000,
                                   1049,
                                   1050,
                                   1051,
                                   1150,
                                   1250,
                                   1350,
                                   9949,
                                   9950,
                                   99499,
                                   99500,
                                   999499,
                                   999500,
                                   999999,
                                   1000000,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
  for (int i = 0; i < rounds; ++i) {
    // 1 to 19 digits: 10^19 still fits an unsigned 64-bit limit.
    const int digits = static_cast<int>(rng() % 19) + 1;
    std::uint64_t limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    std::int64_t v = static_cast<std::int64_t>((rng() % limit) >> (digits == 19 ? 1 : 0));
    // Ties and near ties: a 5 followed by zeros at a random place.
    if (i % 4 == 0 && digits > 2) v = v / 1000 * 1000 + 500;
    out.push_back(rng() % 5 == 0 ? -v : v);
  }
  return out;
}

TEST(CompactIcu, CountsAreIcusShortAndLongTexts) {
  const IcuCompact short_form(UNUM_DECIMAL_COMPACT_SHORT), long_form(UNUM_DECIMAL_COMPACT_LONG);
  for (const std::int64_t v : Counts(qxfmt::testing::Rounds(40000))) {
    ASSERT_EQ(qxfmt::to_string(qxfmt::compact(v)), short_form.Int(v)) << v;
    ASSERT_EQ(qxfmt::to_string(qxfmt::compact(v).long_form()), long_form.Int(v)) << v;
    if (v >= 0) {
      ASSERT_EQ(qxfmt::to_string(qxfmt::compact(static_cast<std::uint64_t>(v))), short_form.Int(v));
    }
  }
}

TEST(CompactIcu, ExactDoublesAreIcusTexts) {
  const IcuCompact short_form(UNUM_DECIMAL_COMPACT_SHORT), long_form(UNUM_DECIMAL_COMPACT_LONG);
  std::mt19937_64 rng(7);
  for (int i = 0; i < qxfmt::testing::Rounds(40000); ++i) {
    // A multiple of 1/8 (exact in binary and in its shortest decimal
    // text) up to 2^50 in magnitude, or an integer up to 10^21.
    double v;
    if (i % 2 == 0) {
      const int bits = static_cast<int>(rng() % 50) + 3;
      v = static_cast<double>(rng() >> (64 - bits)) / 8;
    } else {
      v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 19));
    }
    if (rng() % 4 == 0) v = -v;
    ASSERT_EQ(qxfmt::to_string(qxfmt::compact(v)), short_form.Double(v)) << v;
    ASSERT_EQ(qxfmt::to_string(qxfmt::compact(v).long_form()), long_form.Double(v)) << v;
  }
}

}  // namespace
