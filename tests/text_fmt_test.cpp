// The {fmt} formatter every value type shares: fill, align and width as
// {fmt}'s own, the value type's letters, and bad specs refused.
#include <fmt/compile.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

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
  EXPECT_EQ(fmt::format("{:^{w}}|", hex(0xabu), fmt::arg("w", 6)), "  ab  |");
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
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{w}}"), hex(1u), fmt::arg("v", 2)),
               fmt::format_error);
}

// The text goes straight into {fmt}'s buffer where there is one; every
// kind of output must still see exactly the text, cut where {fmt} cuts.
TEST(TextFmt, EveryOutputSeesTheSameText) {
  const std::string pad(250, '.');  // near {fmt}'s 256-unit staging buffers
  const std::string expected = pad + "0xFFFFFFFFFFFFFFFF|";
  const hex value = hex(UINT64_MAX).prefix().upper();

  std::string appended;
  fmt::format_to(std::back_inserter(appended), "{}{}|", pad, value);
  EXPECT_EQ(appended, expected);

  std::vector<char> vec;
  fmt::format_to(std::back_inserter(vec), "{}{}|", pad, value);
  EXPECT_EQ(std::string(vec.begin(), vec.end()), expected);

  std::string exact(expected.size(), '\0');
  EXPECT_EQ(fmt::format_to(exact.data(), "{}{}|", pad, value), exact.data() + exact.size());
  EXPECT_EQ(exact, expected);

  for (std::size_t cut : {0u, 249u, 251u, 260u, 268u, 269u}) {
    std::string text(300, '~');
    const auto result = fmt::format_to_n(text.data(), cut, "{}{}|", pad, value);
    EXPECT_EQ(result.size, expected.size());
    EXPECT_EQ(text.substr(0, cut), expected.substr(0, cut)) << cut;
    EXPECT_EQ(text.substr(cut), std::string(300 - cut, '~')) << "written past the cut " << cut;
  }
  EXPECT_EQ(fmt::formatted_size("{}{}|", pad, value), expected.size());
}

TEST(TextFmt, FormatToMemoryBuffer) {
  fmt::memory_buffer out;
  for (unsigned i = 0; i < 100; ++i) fmt::format_to(std::back_inserter(out), "{:p},", hex(i));
  EXPECT_EQ(out.size(), 16 * 4 + 84 * 5u);  // "0x0," to "0xf,", then "0x10,"
  EXPECT_EQ(std::string(out.data(), 8), "0x0,0x1,");
}

// fmt::join hands each element the spec; FMT_COMPILE formats without a
// format string at run time, into an iterator that is no {fmt} buffer.
TEST(TextFmt, JoinAndCompiledFormats) {
  const std::vector<hex> values{hex(1u), hex(0xabu)};
  EXPECT_EQ(fmt::format("{:>4X}", fmt::join(values, ",")), "   1,  AB");
  EXPECT_EQ(fmt::format(FMT_COMPILE("{:>5p}|{}"), hex(2u), hex(3u)), "  0x2|3");
  char out[8] = {};
  fmt::format_to(out, FMT_COMPILE("{}-{:X}"), hex(0xffu), hex(0xeeu));
  EXPECT_STREQ(out, "ff-EE");
}

// Every value type goes through the same formatter; each row is one
// family's spec letters and the default alignment of its texts.
TEST(TextFmt, EveryFamilysSpecs) {
  const qxfmt::ipv6 v6(
      std::array<std::uint8_t, 16>{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  const qxfmt::ipv4 v4(std::array<std::uint8_t, 4>{192, 0, 2, 1});
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {fmt::format("{}|{:f}", v6, v6), "2001:db8::1|2001:0db8:0000:0000:0000:0000:0000:0001"},
      {fmt::format("{:>14}|{:<11}|", v6, v4), "   2001:db8::1|192.0.2.1  |"},
      {fmt::format("{:m}", v6), "2001:db8::0.0.0.1"},
      {fmt::format("{}", qxfmt::endpoint(v6, 443)), "[2001:db8::1]:443"},
      {fmt::format("{:^16}", qxfmt::endpoint(v4, 80)), "  192.0.2.1:80  "},
      {fmt::format("{}",
                   qxfmt::mac(std::array<std::uint8_t, 6>{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f})),
       "0A:1B:2C:3D:4E:5F"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), v4), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:f}"), v4), fmt::format_error);
}

}  // namespace
