// The {fmt} formatter every value type shares: fill, align and width as
// {fmt}'s own, the value type's letters, and bad format fields refused.
#include <fmt/compile.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/fmt.h"
#include "test_support.h"

namespace {

using qxfmt::hex;

// Every value type of qxfmt/text.h is a {fmt} argument.
template <class... V>
constexpr bool kAllFormattable = (fmt::is_formattable<V>::value && ...);
static_assert(
    kAllFormattable<hex, qxfmt::number, qxfmt::percent, qxfmt::binary, qxfmt::bytes, qxfmt::bits,
                    qxfmt::byte_rate, qxfmt::bit_rate, qxfmt::ipv4, qxfmt::ipv6, qxfmt::endpoint,
                    qxfmt::mac, qxfmt::clock, qxfmt::utc_time, qxfmt::zoned>);

TEST(TextFmt, PlainFieldIsToString) {
  EXPECT_EQ(fmt::format("{}", hex(0xbeefu)), qxfmt::to_string(hex(0xbeefu)));
  EXPECT_EQ(fmt::format("{} {}", hex(1u), hex(2u).prefix()), "1 0x2");
}

// The same fill, align and width texts as {fmt} gives for the string of
// the value; a hex value aligns right by default, as {fmt}'s numbers do.
TEST(TextFmt, FillAlignWidthAsFmtOwn) {
  const char* fields[] = {"{:<8}", "{:>8}", "{:^8}", "{:^9}", "{:*^9}", "{:é>7}", "{:2}", "{:<1}"};
  for (const char* field : fields) {
    const std::string text = qxfmt::to_string(hex(0xabcdu));
    EXPECT_EQ(fmt::format(fmt::runtime(field), hex(0xabcdu)),
              fmt::format(fmt::runtime(field), text))
        << field;
  }
  EXPECT_EQ(fmt::format("{:6}|", hex(0xabu)), "    ab|");
  EXPECT_EQ(fmt::format("{:{}}|{:<{}}|", hex(0xabu), 5, hex(1u), 3), "   ab|1  |");
  EXPECT_EQ(fmt::format("{0:>{1}}|{0:{2}}", hex(0xabu), 4, 3), "  ab| ab");
  EXPECT_EQ(fmt::format("{:^{w}}|", hex(0xabu), fmt::arg("w", 6)), "  ab  |");
  // A fill of three bytes is one column, written whole each time.
  EXPECT_EQ(fmt::format("{:\u2500^9}|", hex(255u)),
            "\u2500\u2500\u2500ff\u2500\u2500\u2500\u2500|");
  EXPECT_EQ(fmt::format("{:\u2500>{}}|", hex(255u), 4), "\u2500\u2500ff|");
}

TEST(TextFmt, LettersSetTheValueTypesOptions) {
  EXPECT_EQ(fmt::format("{:X}", hex(0xabu)), "AB");
  EXPECT_EQ(fmt::format("{:Xp}", hex(0xabu)), "0xAB");
  EXPECT_EQ(fmt::format("{:>7Xp}|", hex(0xabu)), "   0xAB|");
  EXPECT_EQ(fmt::format("{:Xx}", hex(0xabu)), "ab") << "a later letter wins";
  EXPECT_EQ(fmt::format("{:x}", hex(0xabu).upper()), "ab") << "letters override the value";
  // No limit on how many: the last of each option wins.
  EXPECT_EQ(fmt::format("{:<7XxxppXxpp}|", hex(0xabu)), "0xab   |");
  EXPECT_EQ(fmt::format(fmt::runtime("{:" + std::string(300, 'X') + "x}"), hex(0xabu)), "ab");
}

// ".N" gives 0 to 32 decimals, the most a value keeps; more is a format
// error, never a silent 32.
TEST(TextFmt, PrecisionAboveThirtyTwoIsAFormatError) {
  EXPECT_EQ(fmt::format("{:.32}", qxfmt::number(0.5)),
            "0." + std::string(1, '5') + std::string(31, '0'));
  EXPECT_EQ(fmt::format("{:.{}}", qxfmt::bytes(1536), 32),
            "1." + std::string(1, '5') + std::string(31, '0') + " KB");
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.33}"), qxfmt::number(0.5)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.40}"), qxfmt::bytes(1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format("{:.{}}", qxfmt::percent(0.5), 33), fmt::format_error);
}

TEST(TextFmt, BadFormatFieldsAreFormatErrors) {
  const char* fields[] = {"{:q}", "{:.2}",  "{:08}",  "{:+}",         "{:#}",
                          "{:L}", "{:{>5}", "{:{x}}", "{:xxxxxxxxxq}"};
  for (const char* field : fields) {
    EXPECT_THROW((void)fmt::format(fmt::runtime(field), hex(1u)), fmt::format_error) << field;
  }
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{}}"), hex(1u), -1), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{}}"), hex(1u), "a"), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:{w}}"), hex(1u), fmt::arg("v", 2)),
               fmt::format_error);
}

// Every kind of output sees exactly the text, plain or padded, cut where
// {fmt} cuts: {fmt}'s own buffers, containers, raw pointers, a counting
// output.
TEST(TextFmt, EveryOutputSeesTheSameText) {
  const std::string pad(250, '.');  // near {fmt}'s 256-unit staging buffers
  const hex value = hex(UINT64_MAX).prefix().upper();
  struct Field {
    const char* format;
    std::string text;
  };
  const Field fields[] = {
      {"{}{}|", "0xFFFFFFFFFFFFFFFF"},
      {"{}{:*^24}|", "***0xFFFFFFFFFFFFFFFF***"},
      {"{}{:\u2500<20}|", "0xFFFFFFFFFFFFFFFF\u2500\u2500"},
  };
  for (const Field& field : fields) {
    const auto format = fmt::runtime(field.format);
    const std::string expected = pad + field.text + "|";

    std::string appended;
    fmt::format_to(std::back_inserter(appended), format, pad, value);
    EXPECT_EQ(appended, expected);

    std::vector<char> vec;
    fmt::format_to(std::back_inserter(vec), format, pad, value);
    EXPECT_EQ(std::string(vec.begin(), vec.end()), expected);

    std::string exact(expected.size(), '\0');
    EXPECT_EQ(fmt::format_to(exact.data(), format, pad, value), exact.data() + exact.size());
    EXPECT_EQ(exact, expected);

    for (std::size_t cut : {std::size_t{0}, std::size_t{249}, std::size_t{251}, std::size_t{260},
                            expected.size() - 1, expected.size()}) {
      std::string text(300, '~');
      const auto result = fmt::format_to_n(text.data(), cut, format, pad, value);
      EXPECT_EQ(result.size, expected.size());
      EXPECT_EQ(text.substr(0, cut), expected.substr(0, cut)) << field.format << " " << cut;
      EXPECT_EQ(text.substr(cut), std::string(300 - cut, '~'))
          << field.format << " written past the cut " << cut;
    }
    EXPECT_EQ(fmt::formatted_size(format, pad, value), expected.size()) << field.format;
  }
}

TEST(TextFmt, FormatToMemoryBuffer) {
  fmt::memory_buffer out;
  for (unsigned i = 0; i < 100; ++i) fmt::format_to(std::back_inserter(out), "{:p},", hex(i));
  EXPECT_EQ(out.size(), 16 * 4 + 84 * 5u);  // "0x0," to "0xf,", then "0x10,"
  EXPECT_EQ(std::string(out.data(), 8), "0x0,0x1,");
}

// fmt::join hands each element the format field; FMT_COMPILE formats without a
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
// family's format letters and the default alignment of its texts.
TEST(TextFmt, EveryFamilysFormatFields) {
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

  using namespace std::chrono;
  const sys_time<microseconds> t = sys_days{2020y / 6 / 1} + 12h + 4min + 5s + 42us;
  const Case others[] = {
      {fmt::format("{}|{:.1}|{:i}", qxfmt::bytes(1234567890), qxfmt::bytes(1234567890),
                   qxfmt::bytes(1234567890)),
       "1.15 GB|1.1 GB|1.15 GiB"},
      {fmt::format("{:k}|{:>10}|", qxfmt::bytes(1234567890), qxfmt::byte_rate(1536)),
       "1,205,632.71 KB| 1.50 KBps|"},
      {fmt::format("{}|{:.0s}", qxfmt::bit_rate(2.5e9), qxfmt::bits(1234567)), "2.50 Gbps|1 Mb"},
      {fmt::format("{:.{}}|{:.{p}}", qxfmt::bytes(1536), 1, qxfmt::bytes(1536), fmt::arg("p", 0)),
       "1.5 KB|1 KB"},
      {fmt::format("{}|{:.2}|{:>12n}", qxfmt::grouped(1234567), qxfmt::grouped(1234567.891),
                   qxfmt::grouped(1234567)),
       "1,234,567|1,234,567.89|     1234567"},
      {fmt::format("{}|{:.1}", qxfmt::percent(0.5), qxfmt::percent(0.1234)), "50.00%|12.3%"},
      {fmt::format("{:>11}", qxfmt::binary(std::uint8_t{0xA5})), " 1010 010 1"},
      {fmt::format("{}|{:s}", qxfmt::clock(milliseconds(3723004)),
                   qxfmt::clock(milliseconds(1500))),
       "01:02:03.004|1.500"},
      {fmt::format("{}|{:Yo}", qxfmt::utc_time(t), qxfmt::utc_time(t)),
       "2020-06-01T12:04:05.000042Z|2020/06/01 12:04:05.000042"},
      {fmt::format("{:>33}|{:z}", qxfmt::zoned(t, qxfmt::zone::utc()),
                   qxfmt::zoned(t, qxfmt::zone::utc())),
       " 2020-06-01T12:04:05.000042+00:00|2020-06-01T12:04:05.000042Z"},
  };
  for (const Case& c : others) EXPECT_EQ(c.got, c.expected);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), v4), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), qxfmt::clock(seconds(1))),
               fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:q}"), qxfmt::bytes(1)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:f}"), v4), fmt::format_error);
}

// Random format fields: where {fmt} takes a format field for a string (fill, align, width),
// the value's text comes out as {fmt} pads that string; any other format field is
// a format error or the value type's own, never a crash or a read past the
// format field (the test runs under ASan in CI).
TEST(TextFmt, RandomFormatFieldsAgreeWithFmtOnStrings) {
  std::mt19937 random(9);
  const std::string alphabet = "<>^*{}0123456789.xXpqs:# +-L\xc3\xa9";
  const qxfmt::ipv6 value(std::array<std::uint8_t, 16>{0x20, 0x01, 0x0d, 0xb8});
  const std::string text = qxfmt::to_string(value);
  int compared = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    std::string field = "{:";
    const int length = static_cast<int>(random() % 6);
    for (int k = 0; k < length; ++k) field += alphabet[random() % alphabet.size()];
    field += '}';
    std::string ours, theirs;
    bool ours_ok = true, theirs_ok = true;
    try {
      ours = fmt::format(fmt::runtime(field), value, 7);
    } catch (const fmt::format_error&) {
      ours_ok = false;
    }
    try {
      theirs = fmt::format(fmt::runtime(field), text, 7);
    } catch (const fmt::format_error&) {
      theirs_ok = false;
    }
    // {fmt}'s string precision cuts and 's' names the string type; the
    // value types give both their own meaning. {fmt} 9 reads "{:}<" as the
    // fill "}" for a string, where the format field has ended.
    const bool string_only = field.find_first_of(".s") != std::string::npos || field[2] == '}';
    if (ours_ok && theirs_ok && !string_only) {
      ASSERT_EQ(ours, theirs) << field;
      ++compared;
    } else if (!string_only) {
      ASSERT_FALSE(ours_ok && !theirs_ok) << field << " taken: " << ours;
    }
  }
  EXPECT_GT(compared, qxfmt::testing::Rounds(1000));
}

// A width counts code points eight bytes at a time: random texts of 1- to
// 4-byte code points against the count they were built from, and padded
// durations in microseconds against {fmt}'s own padding of the same string.
TEST(TextFmt, WidthCountsCodePointsOfLongTexts) {
  const char* points[] = {"a", "\xc2\xb5", "\xc3\xa9", "\xe2\x94\x80", "\xf0\x9f\x98\x80"};
  std::mt19937 random(5);
  for (int round = 0; round < qxfmt::testing::Rounds(5000); ++round) {
    std::string text;
    const std::size_t count = random() % 41;
    for (std::size_t i = 0; i < count; ++i) text += points[random() % 5];
    ASSERT_EQ(qxfmt::fmt_detail::CountCodePoints(text.data(), text.size()), count) << text;
  }

  // "12.345µs" (the continuation byte inside the first eight) and
  // "123.456µs" (after them).
  for (const auto length : {std::chrono::nanoseconds(12345), std::chrono::nanoseconds(123456)}) {
    const qxfmt::duration v(length);
    const std::string text = qxfmt::to_string(v);
    for (const char* field : {"{:>9}|", "{:*^12}|", "{:<10}|", "{:\xc3\xa9>11}|", "{:>99}|"}) {
      EXPECT_EQ(fmt::format(fmt::runtime(field), v), fmt::format(fmt::runtime(field), text))
          << field << " " << text;
    }
  }
}

TEST(TextFmt, ReaderErrorsShowTheirMessage) {
  const auto read = qxfmt::parse_ipv4("256.0.0.1");
  EXPECT_EQ(fmt::format("{}|{:>20}|", read.error(), qxfmt::parse_error::empty),
            "value out of range|          empty text|");
}

}  // namespace
