// The pieces the time texts are written with, in both code units, against
// snprintf: a fraction of 3, 6 or 9 digits as overlapping "?ddd" pieces, and
// a pair with its separator as one word. Each is checked on every value for
// 3 and 6 digits and on spread values for 9, and for writing nothing outside
// its own units.
#include "time/time_pieces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using qxfmt::detail::AppendFraction;
using qxfmt::detail::AppendPairThen;

constexpr char kGuard = '#';

// The units [first, end) as ASCII.
template <class Char>
std::string Text(const Char* first, const Char* end) {
  return std::string(first, end);
}

template <class Char, int kDigits>
void CheckFraction(std::uint32_t value) {
  Char buffer[16];
  for (Char& c : buffer) c = kGuard;
  Char* end = AppendFraction<kDigits>(buffer + 2, value);
  char want[16];
  std::snprintf(want, sizeof want, ".%0*u", kDigits, value);
  ASSERT_EQ(Text(buffer + 2, end), want) << value;
  ASSERT_EQ(buffer[0], kGuard);
  ASSERT_EQ(buffer[1], kGuard);
  ASSERT_EQ(*end, kGuard) << value;
}

template <class Char>
void CheckAllFractions() {
  for (std::uint32_t v = 0; v < 1000; ++v) CheckFraction<Char, 3>(v);
  // Every value, or every fiftieth under QXFMT_TEST_QUICK.
  const auto step6 = static_cast<std::uint32_t>(1000000 / qxfmt::testing::Rounds(1000000));
  for (std::uint32_t v = 0; v < 1000000; v += step6) CheckFraction<Char, 6>(v);
  CheckFraction<Char, 6>(999999);
  std::mt19937 random(999999999);
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    // Every length of value, so that leading zero pieces show too.
    CheckFraction<Char, 9>(static_cast<std::uint32_t>(random() % 1000000000) >> (i % 30));
  }
  CheckFraction<Char, 9>(999999999);
}

TEST(TimePieces, FractionsAgreeWithSnprintf) {
  CheckAllFractions<char>();
  CheckAllFractions<char16_t>();
}

template <class Char>
void CheckPairs() {
  for (unsigned v = 0; v < 100; ++v) {
    for (char separator : {':', '-', '/', 'T', ' '}) {
      Char buffer[8];
      for (Char& c : buffer) c = kGuard;
      Char* end = AppendPairThen(buffer + 1, v, separator);
      char want[8];
      std::snprintf(want, sizeof want, "%02u%c", v, separator);
      ASSERT_EQ(Text(buffer + 1, end), want);
      ASSERT_EQ(buffer[0], kGuard);
      // The word's fourth unit is the next piece's first; past it nothing.
      ASSERT_EQ(end[1], kGuard);
    }
  }
}

TEST(TimePieces, PairsWithTheirSeparator) {
  CheckPairs<char>();
  CheckPairs<char16_t>();
}

}  // namespace
