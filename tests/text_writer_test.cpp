// The bounded writer: nothing past the limit, always terminated, overflow
// leaves the empty text.
#include "core/text_writer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "number_test_support.h"
#include "test_support.h"

namespace {

using qxfmt::detail::TextWriter;
using qxfmt::testing::Utf8;

// A buffer with guard units on both sides of the writer's window.
struct Guarded {
  static constexpr char16_t kGuard = 0xBEEF;
  char16_t units[64];
  Guarded() {
    for (auto& u : units) u = kGuard;
  }
  char16_t* window() { return units + 8; }
  bool GuardsIntact(int limit) const {
    for (int i = 0; i < 8; ++i)
      if (units[i] != kGuard) return false;
    for (int i = 8 + (limit > 0 ? limit : 0); i < 64; ++i)
      if (units[i] != kGuard) return false;
    return true;
  }
};

TEST(TextWriter, ComposesTypedAppends) {
  Guarded g;
  const int n = TextWriter(g.window(), 40)
                    .Text(u"ab")
                    .Char(u'-')
                    .Unsigned(7, 3)
                    .Ascii(" KB ")
                    .Unsigned(std::numeric_limits<std::uint64_t>::max())
                    .Finish();
  EXPECT_EQ(Utf8(g.window()), "ab-007 KB 18446744073709551615");
  EXPECT_EQ(n, 30);
  EXPECT_TRUE(g.GuardsIntact(40));
}

TEST(TextWriter, ExactFitAndOneOver) {
  for (int limit = 0; limit <= 8; ++limit) {
    Guarded g;
    const int n = TextWriter(g.window(), limit).Ascii("abc").Unsigned(45).Finish();
    EXPECT_TRUE(g.GuardsIntact(limit)) << limit;
    if (limit >= 6) {
      EXPECT_EQ(n, 5);
      EXPECT_EQ(Utf8(g.window()), "abc45");
    } else {
      EXPECT_EQ(n, -1) << limit;
      if (limit > 0) {
        EXPECT_EQ(g.window()[0], 0) << limit;
      }
    }
    if (limit == 0) {
      EXPECT_EQ(g.window()[0], Guarded::kGuard);
    }
  }
}

TEST(TextWriter, UnsignedExtremesAndZeroFill) {
  Guarded g;
  TextWriter(g.window(), 64)
      .Unsigned(UINT64_MAX)
      .Char(u' ')
      .Unsigned(0)
      .Char(u' ')
      .Unsigned(5, 9)
      .Finish();
  EXPECT_EQ(Utf8(g.window()), "18446744073709551615 0 000000005");
}

TEST(TextWriter, FixedRoundsTheExactValue) {
  Guarded g;
  TextWriter(g.window(), 56).Fixed(1234.5678, 32).Finish();
  EXPECT_EQ(Utf8(g.window()), "1234.56780000000003383320290595293045");
  Guarded h;
  TextWriter(h.window(), 56)
      .Fixed(2.5, 0)
      .Char(u' ')
      .Fixed(-0.004, 2)
      .Char(u' ')
      .Fixed(1.5, -3)
      .Finish();
  EXPECT_EQ(Utf8(h.window()), "2 -0.00 2");  // negative decimals count as 0
}

}  // namespace

namespace {

// Digit counting and in-place digits agree with snprintf at every power
// of ten and its neighbours, and on random values.
TEST(TextWriter, UnsignedAgreesWithSnprintf) {
  std::vector<std::uint64_t> values = {0, UINT64_MAX};
  for (std::uint64_t p = 1; p <= UINT64_MAX / 10; p *= 10) {
    values.insert(values.end(), {p - 1, p, p + 1, p * 10 - 1});
  }
  std::uint64_t x = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < qxfmt::testing::Rounds(10000); ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    values.push_back(x >> (i % 64));
  }
  char expected[128];
  for (std::uint64_t v : values) {
    char16_t out[128];
    TextWriter(out, 128).Unsigned(v).Char(u' ').Unsigned(v, 22).Finish();
    std::snprintf(expected, sizeof expected, "%llu %022llu", static_cast<unsigned long long>(v),
                  static_cast<unsigned long long>(v));
    ASSERT_EQ(Utf8(out), expected);
    char narrow[128];
    qxfmt::detail::BasicTextWriter<char>(narrow, 128)
        .Unsigned(v)
        .Char(' ')
        .Unsigned(v, 22)
        .Finish();
    ASSERT_STREQ(narrow, expected);
  }
}

}  // namespace

namespace {

// WriteFixed against snprintf on many doubles of the shapes that stress
// exact rounding: every binary exponent below 2^64 with random mantissas,
// short binary fractions (exact ties at most decimal counts), short decimal
// fractions (the values people type, just off a tie), and any double at all;
// each with every decimal count from 0 to 32 in turn.
TEST(WriteFixed, AgreesWithPrintfOnMillionsOfValues) {
  constexpr qxfmt::detail::DecimalPoint<char> kTwoUnitPoint{{'<', '>'}, 2};
  std::mt19937_64 rng(20261222);
  char expected[400];
  char16_t text[qxfmt::detail::kMaxFixedUnits];
  char narrow[qxfmt::detail::kMaxFixedUnits + 102];  // room for grouped texts
  const int rounds = qxfmt::testing::Rounds(1500000);
  for (int i = 0; i < rounds; ++i) {
    double value;
    const std::uint64_t r = rng();
    switch (i % 4) {
      case 0: {  // any exponent from subnormal to 2^63, random mantissa
        const std::uint64_t exponent = (r >> 52) % 1087;
        const std::uint64_t bits = (exponent << 52) | (rng() & ((std::uint64_t{1} << 52) - 1));
        std::memcpy(&value, &bits, sizeof value);
        break;
      }
      case 1:  // k / 2^j: exact ties
        value = std::ldexp(static_cast<double>(r >> (r % 64)), -static_cast<int>(rng() % 70));
        break;
      case 2:  // k / 10^j, the nearest double
        value =
            static_cast<double>(r >> (r % 64)) / std::pow(10.0, static_cast<double>(rng() % 23));
        break;
      default: {  // any double
        const std::uint64_t bits = r;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) value = 0.5;
        break;
      }
    }
    if (rng() & 1) value = -value;
    const int decimals = i % 33;
    const int n = std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
    const int length = qxfmt::detail::WriteFixed(text, value, decimals);
    bool same = length == n;
    for (int k = 0; same && k < n; ++k) same = text[k] == static_cast<unsigned char>(expected[k]);
    ASSERT_TRUE(same) << expected << " decimals " << decimals << " got "
                      << Utf8(std::u16string_view(text, static_cast<std::size_t>(length)));
    const int narrow_length = qxfmt::detail::WriteFixed(narrow, value, decimals);
    ASSERT_EQ(std::string_view(narrow, static_cast<std::size_t>(narrow_length)),
              std::string_view(expected, static_cast<std::size_t>(n)));
    if (i % 8 == 0) {  // grouped with ".", behind a point of two units
      const int grouped_length =
          qxfmt::detail::WriteFixed(narrow, sizeof narrow, value, decimals, kTwoUnitPoint, '.');
      std::string oracle = expected;
      if (const auto dot = oracle.find('.'); dot != std::string::npos) oracle.replace(dot, 1, "<>");
      oracle = qxfmt::testing::GroupIntegerPart(oracle);
      for (char& c : oracle) c = c == ',' ? '.' : c;
      ASSERT_EQ(std::string_view(narrow, static_cast<std::size_t>(grouped_length)), oracle);
    }
  }
}

}  // namespace

namespace {

// Exact ties and carries at 20 to 32 decimals, where the decimals come
// from two 128-bit products, and the edge of that range (2^-22).
TEST(WriteFixed, TiesAndCarriesOfLongDecimals) {
  const double values[] = {
      std::ldexp(static_cast<double>((std::uint64_t{1} << 40) + 1),
                 -33),  // 33 decimals: a tie at 32
      std::ldexp(static_cast<double>((std::uint64_t{1} << 40) + 3), -33),
      std::ldexp(1.0, -21) * 3,  // 2^-21 * 3, 21 decimals
      std::ldexp(1.0, -22),
      std::nextafter(std::ldexp(1.0, -22), 0.0),  // just below: through std::to_chars
      0.99999999999999999,                        // rounds up into the integer part
      9.9999999999999982236431605997495353221893310546875,
      123456789.00000000000000000000000000001,
  };
  for (double value : values) {
    for (int decimals = 19; decimals <= 32; ++decimals) {
      for (double signed_value : {value, -value}) {
        char16_t text[qxfmt::detail::kMaxFixedUnits];
        const int length = qxfmt::detail::WriteFixed(text, signed_value, decimals);
        EXPECT_EQ(Utf8(std::u16string_view(text, static_cast<std::size_t>(length))),
                  qxfmt::testing::PrintfFixed(signed_value, decimals))
            << decimals;
      }
    }
  }
}

// The bounded form writes the whole text when it has exactly the room, and
// nothing past the room when it has one unit less, on both of its routes
// (the exact one and the one through std::to_chars).
TEST(WriteFixed, BoundedByItsRoom) {
  const double values[] = {0.0, -1.5, 1234567.891, 1e300, -DBL_MAX, 5e-324, 18446744073709551615.0};
  for (double value : values) {
    for (int decimals : {0, 2, 19, 20, 32}) {
      char16_t full[qxfmt::detail::kMaxFixedUnits];
      const int length = qxfmt::detail::WriteFixed(full, value, decimals);
      char16_t out[qxfmt::detail::kMaxFixedUnits + 8];
      for (auto& u : out) u = 0xBEEF;
      const auto room = static_cast<std::size_t>(length);
      ASSERT_EQ(qxfmt::detail::WriteFixed(out, room, value, decimals), length);
      EXPECT_EQ(std::u16string_view(out, room), std::u16string_view(full, room));
      for (auto& u : out) u = 0xBEEF;
      ASSERT_EQ(qxfmt::detail::WriteFixed(out, room - 1, value, decimals), -1);
      for (std::size_t i = room - 1; i < sizeof out / sizeof out[0]; ++i) {
        ASSERT_EQ(out[i], 0xBEEF) << value << " " << decimals;
      }
    }
  }
}

}  // namespace

namespace {

using qxfmt::detail::DecimalPoint;
using qxfmt::detail::DecodeDecimalPoint;

// A locale's point in either code unit: whole code points while they fit
// four units, "." for a malformed or empty one.
TEST(DecimalPoint, DecodedFromTheLocalesUtf8) {
  struct Case {
    const char* utf8;
    std::u16string_view utf16;
    std::string_view narrow;
  };
  const Case cases[] = {
      {",", u",", ","},
      {"\xD9\xAB", u"\u066B", "\xD9\xAB"},                            // ps_AF
      {"\xF0\x9D\x9F\x8E", u"\U0001D7CE", "\xF0\x9D\x9F\x8E"},        // two UTF-16 units
      {"\xE2\x80\xA4\xE2\x80\xA4", u"\u2024\u2024", "\xE2\x80\xA4"},  // only the first fits 4 bytes
      {"", u".", "."},
      {"\xC3", u".", "."},  // cut short
      {"\xFF", u".", "."},
  };
  for (const Case& c : cases) {
    const DecimalPoint<char16_t> wide = DecodeDecimalPoint<char16_t>(c.utf8);
    EXPECT_EQ(std::u16string_view(wide.units, static_cast<std::size_t>(wide.size)), c.utf16);
    const DecimalPoint<char> narrow = DecodeDecimalPoint<char>(c.utf8);
    EXPECT_EQ(std::string_view(narrow.units, static_cast<std::size_t>(narrow.size)), c.narrow);
  }
}

// A point of two units is written whole, and counts twice toward the room.
TEST(DecimalPoint, TwoUnitPointWrittenWhole) {
  const DecimalPoint<char16_t> point = DecodeDecimalPoint<char16_t>("\xF0\x9D\x9F\x8E");
  Guarded g;
  EXPECT_EQ(TextWriter(g.window(), 6).Fixed(1.25, 2, point).Finish(), 5);
  EXPECT_EQ(std::u16string_view(g.window()), u"1\U0001D7CE25");
  EXPECT_EQ(TextWriter(g.window(), 5).Fixed(1.25, 2, point).Finish(), -1);
  EXPECT_TRUE(g.GuardsIntact(6));
}

// Reserve checks the room once for a whole piece: a piece that exactly
// fills the room is taken, one unit more overflows.
TEST(TextWriter, ReservesAPieceThatExactlyFillsTheRoom) {
  Guarded g;
  TextWriter out(g.window(), 5);
  char16_t* piece = out.Reserve(4);
  ASSERT_NE(piece, nullptr);
  std::memcpy(piece, u"abcd", 8);
  EXPECT_EQ(out.Finish(), 4);
  EXPECT_EQ(std::u16string_view(g.window()), u"abcd");
  TextWriter over(g.window(), 5);
  EXPECT_EQ(over.Reserve(5), nullptr);
  EXPECT_EQ(over.Finish(), -1);
  EXPECT_TRUE(g.GuardsIntact(5));
}

}  // namespace
