// Compact counts: the options ICU's English texts do not cover (decimals,
// rates, values outside the double range ICU shares), and writing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qxfmt/text.h"

namespace {

using qxfmt::compact;

// Checks compact counts against literal texts: a table runs through to_string, one value is
// repeated in UTF-16, and the second test writes the extreme double into rooms of exact and short
// size. The close pairs in the table pin where rounding changes the unit: with no decimals, 999499
// is 999.499 thousands and stays 999K, while 999999 rounds to a full thousand of them and moves up
// to 1M.
TEST(Compact, DecimalsRatesAndSigns) {
  const struct {
    compact value;
    const char* text;
  } cases[] = {
      {compact(1234567).decimals(2), "1.23M"},
      {compact(1200000).decimals(2), "1.2M"},  // trailing zeros go
      {compact(1234567).decimals(0), "1M"},
      {compact(999999).decimals(0), "1M"},
      {compact(999499).decimals(0), "999K"},
      {compact(1234).decimals(3), "1.234K"},
      {compact(12.345).decimals(1), "12.3"},
      {compact(1234.5678).decimals(3), "1.235K"},  // the double's own fraction counts
      {compact(999.9996).decimals(3), "1K"},
      {compact(1234).decimals(9), "1.234K"},  // at most 3
      {compact(-1234), "-1.2K"},
      {compact(1234567).per_second(), "1.2M/s"},
      {compact(1234567).long_form().per_second(), "1.2 million/s"},
      {compact(5.6e12), "5.6T"},
      {compact(std::numeric_limits<std::uint64_t>::max()), "18,446,744T"},
      {compact(0.0), "0"},
      {compact(-0.0), "-0"},
      {compact(1e-40), "0"},  // below 10^-31 nothing shows
      {compact(std::numeric_limits<double>::infinity()), "inf"},
      {compact(-std::numeric_limits<double>::infinity()), "-inf"},
      {compact(std::nan("")), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(qxfmt::to_string(c.value), c.text) << c.text;
  EXPECT_EQ(qxfmt::to_u16string(compact(1234567)), u"1.2M");
}

TEST(Compact, LargestTextFitsMaxLength) {
  // The sign, the spelled unit and the rate suffix each lengthen the text, and the lowest double
  // has the most digits.
  const auto largest = compact(-std::numeric_limits<double>::max()).long_form().per_second();
  const std::string text = qxfmt::to_string(largest);
  EXPECT_EQ(text.substr(0, 12), "-179,769,313");
  EXPECT_EQ(text.substr(text.size() - 11), " trillion/s");
  EXPECT_LE(text.size(), qxfmt::max_length<compact>);
  char16_t wide[qxfmt::max_length<compact>];
  // The range ends at the text's own length, not at the array's, so this is an exact fit. The text
  // is ASCII, so its byte count is also its UTF-16 length; one unit less, below, must be refused.
  EXPECT_EQ(qxfmt::write(wide, wide + text.size(), largest).ec, std::errc{});
  EXPECT_EQ(qxfmt::write(wide, wide + text.size() - 1, largest).ec, std::errc::value_too_large);
}

}  // namespace
