// The {fmt} formatter every value type shares: fill, align and width as
// {fmt}'s own, the value type's letters, and bad specs refused.
#include <gtest/gtest.h>

#include <string>

#include "qxfmt/fmt.h"

namespace {

using qxfmt::hex;

TEST(TextFmt, PlainFieldIsToString) {
  EXPECT_EQ(fmt::format("{}", hex(0xbeefu)), qxfmt::to_string(hex(0xbeefu)));
  EXPECT_EQ(fmt::format("{} {}", hex(1u), hex(2u).prefix()), "1 0x2");
}

// The same fill, align and width texts as {fmt} gives for the string of
// the value; a hex value aligns right by default, as {fmt}'s numbers do.
TEST(TextFmt, FillAlignWidthAsFmtOwn) {
  const char* specs[] = {"{:<8}", "{:>8}", "{:^8}", "{:^9}", "{:*^9}", "{:é>7}", "{:2}", "{:<1}"};
  for (const char* spec : specs) {
    const std::string text = qxfmt::to_string(hex(0xabcdu));
    EXPECT_EQ(fmt::format(fmt::runtime(spec), hex(0xabcdu)), fmt::format(fmt::runtime(spec), text))
        << spec;
  }
  EXPECT_EQ(fmt::format("{:6}|", hex(0xabu)), "    ab|");
  EXPECT_EQ(fmt::format("{:{}}|{:<{}}|", hex(0xabu), 5, hex(1u), 3), "   ab|1  |");
  EXPECT_EQ(fmt::format("{0:>{1}}|{0:{2}}", hex(0xabu), 4, 3), "  ab| ab");
}

TEST(TextFmt, LettersSetTheValueTypesOptions) {
  EXPECT_EQ(fmt::format("{:X}", hex(0xabu)), "AB");
  EXPECT_EQ(fmt::format("{:Xp}", hex(0xabu)), "0xAB");
  EXPECT_EQ(fmt::format("{:>7Xp}|", hex(0xabu)), "   0xAB|");
  EXPECT_EQ(fmt::format("{:Xx}", hex(0xabu)), "ab") << "a later letter wins";
  EXPECT_EQ(fmt::format("{:x}", hex(0xabu).upper()), "ab") << "letters override the value";
}

TEST(TextFmt, BadSpecsAreFormatErrors) {
  const char* specs[] = {"{:q}", "{:.2}",  "{:08}",  "{:+}",        "{:#}",
                         "{:L}", "{:{>5}", "{:{x}}", "{:xxxxxxxxx}"};
  for (const char* spec : specs) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(spec), hex(1u)), fmt::format_error) << spec;
  }
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{}}"), hex(1u), -1), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{}}"), hex(1u), "a"), fmt::format_error);
}

TEST(TextFmt, FormatToMemoryBuffer) {
  fmt::memory_buffer out;
  for (unsigned i = 0; i < 100; ++i) fmt::format_to(std::back_inserter(out), "{:p},", hex(i));
  EXPECT_EQ(out.size(), 16 * 4 + 84 * 5u);  // "0x0," to "0xf,", then "0x10,"
  EXPECT_EQ(std::string(out.data(), 8), "0x0,0x1,");
}

}  // namespace
