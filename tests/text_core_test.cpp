// The text face's protocol: write results, the generic conversions and the
// reader result, shown on the hex value type.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <iomanip>
#include <random>
#include <sstream>

#include "qxfmt/text.h"
#include "text_test_support.h"

namespace broken {

// A value type whose text is longer than its max_length claims: its writer
// refuses every buffer of max_length units.
struct overlong {
  static constexpr std::size_t max_length = 2;
};
template <class Char>
qxfmt::write_result<Char> WriteOverlong(Char* first, Char* last) {
  if (last - first < 3) return {last, std::errc::value_too_large};
  first[0] = first[1] = first[2] = Char('x');
  return {first + 3, std::errc{}};
}
qxfmt::write_result<char> write(char* first, char* last, const overlong&) noexcept {
  return WriteOverlong(first, last);
}
qxfmt::write_result<char16_t> write(char16_t* first, char16_t* last, const overlong&) noexcept {
  return WriteOverlong(first, last);
}

}  // namespace broken

namespace {

using qxfmt::hex;
using qxfmt::testing::Text;

TEST(TextHex, Options) {
  struct Case {
    hex value;
    const char* text;
  };
  const Case cases[] = {
      {hex(0u), "0"},
      {hex(0x1fu), "1f"},
      {hex(0x1fu).upper(), "1F"},
      {hex(0x1fu).digits(4), "001f"},
      {hex(0x1fu).digits(0), "1f"},                 // clamped to 1
      {hex(0x1fu).digits(99), "000000000000001f"},  // clamped to 16
      {hex(0x12345u).digits(2), "12345"},           // digits is a minimum, never a cut
      {hex(std::uint8_t{0xAB}).prefix(), "0xab"},
      {hex(UINT64_MAX).prefix().upper(), "0xFFFFFFFFFFFFFFFF"},  // the longest text
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.value), c.text);
}

// Agrees with printf's %x / %X / %0*x on values of every length.
TEST(TextHex, AgreesWithPrintf) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t value = random() >> (random() % 64);
    const int digits = static_cast<int>(random() % 17) + 1;
    const bool upper = (i & 1) != 0;
    char expected[40];
    std::snprintf(expected, sizeof expected, upper ? "0x%0*" PRIX64 : "0x%0*" PRIx64,
                  digits > 16 ? 16 : digits, value);
    ASSERT_EQ(Text(hex(value).digits(digits).upper(upper).prefix()), expected);
    // Without the prefix, and in UTF-16 (the same writer in the other unit).
    const std::string plain(expected + 2);
    ASSERT_EQ(Text(hex(value).digits(digits).upper(upper)), plain);
    ASSERT_EQ(qxfmt::to_u16string(hex(value).digits(digits).upper(upper)),
              std::u16string(plain.begin(), plain.end()));
  }
}

TEST(TextWrite, ShortBufferIsRefusedWithoutWriting) {
  char buffer[4] = {'a', 'b', 'c', 'd'};
  const auto [ptr, ec] = qxfmt::write(buffer, buffer + 3, hex(0x12345u));
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(ptr, buffer + 3);
  EXPECT_EQ(buffer[3], 'd');
  // An empty or reversed range is no room at all.
  EXPECT_EQ(qxfmt::write(buffer, buffer, hex(1u)).ec, std::errc::value_too_large);
  EXPECT_EQ(qxfmt::write(buffer + 2, buffer, hex(1u)).ec, std::errc::value_too_large);
}

TEST(TextWrite, MaxLengthIsAConstant) {
  static_assert(qxfmt::max_length<hex> == 18);
  char buffer[qxfmt::max_length<hex>];
  EXPECT_EQ(qxfmt::write(buffer, buffer + sizeof buffer, hex(1u)).ec, std::errc{});
}

// A refused write shows the empty text, never the buffer's unwritten units.
TEST(TextWrite, RefusedWriteShowsNothing) {
  static_assert(qxfmt::text_value<broken::overlong>);
  EXPECT_EQ(qxfmt::to_string(broken::overlong{}), "");
  EXPECT_EQ(qxfmt::to_u16string(broken::overlong{}), u"");
  using qxfmt::operator<<;  // found by ADL only for qxfmt's own types
  std::ostringstream out;
  out << broken::overlong{};
  EXPECT_EQ(out.str(), "");
}

TEST(TextStream, WidthAndFillApplyAsToAString) {
  std::ostringstream out;
  out << std::setw(6) << std::setfill('.') << hex(0xabu) << '|' << std::left << std::setw(4)
      << hex(1u) << '|';
  EXPECT_EQ(out.str(), "....ab|1...|");
}

TEST(TextParseResult, HoldsAValueOrAnError) {
  const qxfmt::parse_result<hex> good = hex(7u);
  EXPECT_TRUE(good.has_value());
  EXPECT_EQ(good->value(), 7u);
  EXPECT_EQ(good.error(), qxfmt::parse_error::none);

  const qxfmt::parse_result<hex> bad = qxfmt::parse_error::invalid;
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error(), qxfmt::parse_error::invalid);
  EXPECT_EQ(bad->value(), 0u) << "a failed result holds V{}";
  EXPECT_EQ(bad.value_or(hex(9u)).value(), 9u);
  EXPECT_EQ(qxfmt::message(bad.error()), "not of the expected form");
  std::ostringstream out;
  out << bad.error();
  EXPECT_EQ(out.str(), "not of the expected form");
}

}  // namespace
