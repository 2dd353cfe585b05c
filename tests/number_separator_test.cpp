// The grouping separator: the rule that picks it from the locale's point and
// thousands separator, separators of more than one code unit in the fixed
// and integer writers, and the members under a locale whose separator takes
// two UTF-16 units (U+1D306, built into the build tree from
// tests/locales/qx_WIDE).
#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "core/decimal_point.h"
#include "core/fixed_text.h"
#include "core/text_writer.h"
#include "number/number_text.h"
#include "test_support.h"

namespace {

using qxfmt::detail::DecimalPoint;
using qxfmt::detail::DecodeDecimalPoint;
using qxfmt::detail::SeparatorOf;
using qxfmt::detail::SeparatorText;
using qxfmt::testing::Rounds;
using qxfmt::testing::Utf8;

template <class Char>
std::basic_string<Char> TextOf(const SeparatorText<Char>& separator) {
  return std::basic_string<Char>(separator.units, static_cast<std::size_t>(separator.size));
}

// Every row in both code units: the point and THOUSEP as nl_langinfo gives
// them (UTF-8), and the separator that must come out.
struct SeparatorRow {
  const char* point;
  const char* thousands;
  const char16_t* utf16;
  const char* utf8;
};

const SeparatorRow kSeparatorRows[] = {
    {".", ",", u",", ","},                                         // C, en_US
    {".", "\xE2\x80\x99", u",", ","},                              // de_CH: "." keeps ","
    {".", "", u",", ","},                                          // a "." point naming none
    {",", ".", u".", "."},                                         // de_DE
    {",", "\xE2\x80\xAF", u"\u202F", "\xE2\x80\xAF"},              // fr_FR
    {",", "", u".", "."},                                          // pt_PT names none
    {",", nullptr, u".", "."},                                     // no text at all
    {",", ",", u".", "."},                                         // the point itself
    {",", "\xA0", u".", "."},                                      // Latin-1, not UTF-8
    {",", "\xE2\x80", u".", "."},                                  // cut short
    {",", "abcde", u".", "."},                                     // too long for either
    {",", "\xF0\x9D\x8C\x86", u"\U0001D306", "\xF0\x9D\x8C\x86"},  // two UTF-16 units
    {"\xD9\xAB", "\xD9\xAC", u"\u066C", "\xD9\xAC"},               // ps_AF
    {"\xD9\xAB", "", u",", ","},                                   // another point naming none
    {"\xD9\xAB", "\xD9\xAB", u",", ","},                           // the point itself
};

TEST(GroupSeparator, FollowsThePointAndTheLocalesSeparator) {
  for (const SeparatorRow& row : kSeparatorRows) {
    SCOPED_TRACE(std::string("point ") + row.point + ", thousands " +
                 (row.thousands != nullptr ? row.thousands : "(null)"));
    EXPECT_EQ(Utf8(TextOf(SeparatorOf(DecodeDecimalPoint<char16_t>(row.point), row.thousands))),
              Utf8(row.utf16));
    EXPECT_EQ(TextOf(SeparatorOf(DecodeDecimalPoint<char>(row.point), row.thousands)), row.utf8);
  }
}

// `text` with every `from` unit replaced by `to`.
template <class Char>
std::basic_string<Char> Replaced(std::basic_string<Char> text, Char from,
                                 std::basic_string_view<Char> to) {
  std::basic_string<Char> out;
  for (Char c : text) {
    if (c == from) {
      out += to;
    } else {
      out += c;
    }
  }
  return out;
}

// The fixed writer with a separator of several units writes the one-unit
// text with each separator widened, on every path (short split, exact rest,
// std::to_chars), and refuses a room one unit short.
template <class Char>
void CheckWideSeparatorFixed(const SeparatorText<Char>& wide) {
  const std::basic_string<Char> wide_text = TextOf(wide);
  const DecimalPoint<Char> point = DecodeDecimalPoint<Char>(",");
  std::mt19937_64 random(31);
  for (int i = 0; i < Rounds(20000); ++i) {
    const double value =
        std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 120) *
        (i % 2 ? -1 : 1);
    const int decimals = static_cast<int>(random() % 34);
    Char narrow[512];
    Char widened[1024];
    const int narrow_length = qxfmt::detail::WriteFixed(narrow, sizeof narrow / sizeof(Char), value,
                                                        decimals, point, Char('.'));
    ASSERT_GT(narrow_length, 0);
    const std::basic_string<Char> expected =
        Replaced(std::basic_string<Char>(narrow, static_cast<std::size_t>(narrow_length)),
                 Char('.'), std::basic_string_view<Char>(wide_text));
    const int length = qxfmt::detail::WriteFixed(widened, sizeof widened / sizeof(Char), value,
                                                 decimals, point, wide);
    ASSERT_EQ(std::basic_string<Char>(widened, static_cast<std::size_t>(length)), expected)
        << value << " with " << decimals;
    ASSERT_EQ(qxfmt::detail::WriteFixed(widened, expected.size() - 1, value, decimals, point, wide),
              -1);
  }
}

TEST(GroupSeparator, SeveralUnitsInTheFixedWriter) {
  CheckWideSeparatorFixed<char>({{'\xE2', '\x80', '\xAF'}, 3});  // U+202F in UTF-8
  CheckWideSeparatorFixed<char16_t>({{u'\xD834', u'\xDF06'}, 2});
}

TEST(GroupSeparator, SeveralUnitsInTheIntegerWriter) {
  const SeparatorText<char> nnbsp{{'\xE2', '\x80', '\xAF'}, 3};
  char text[64];
  qxfmt::detail::BasicTextWriter<char> out(text, sizeof text);
  qxfmt::detail::AppendInteger(out, std::uint64_t{1234567}, true, nnbsp);
  ASSERT_GT(out.Finish(), 0);
  EXPECT_EQ(std::string(text),
            "-1\xE2\x80\xAF"
            "234\xE2\x80\xAF"
            "567");
  // Exactly one unit short: nothing is written.
  qxfmt::detail::BasicTextWriter<char> short_out(text, 14);
  qxfmt::detail::AppendInteger(short_out, std::uint64_t{1234567}, true, nnbsp);
  EXPECT_EQ(short_out.Finish(), -1);
}

}  // namespace

// glibc's newlocale keeps the LOCPATH list it built (__argz_add_sep) past
// the call; LeakSanitizer would report it on exit. Only that allocation is
// left out of the leak report, and only in sanitizer builds, which read
// this hook.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

// The test locale, loaded through LOCPATH (which is set only for the call:
// while it is set, glibc ignores the system's locale archive).
locale_t LoadWideLocale() {
  setenv("LOCPATH", QXFMT_TEST_LOCALE_DIR, 1);
  locale_t wide = newlocale(LC_ALL_MASK, "qx_WIDE.UTF-8", nullptr);
  unsetenv("LOCPATH");
  return wide;
}

class TwoUnitSeparator : public ::testing::Test {
 protected:
  void SetUp() override {
    m_wide = LoadWideLocale();
    m_german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    QXFMT_NEEDS(m_wide != nullptr,
                "the test locale qx_WIDE (localedef and the charmaps of package locales)");
    QXFMT_NEEDS(m_german != nullptr, "locale de_DE.UTF-8 (Debian package locales-all)");
  }
  void TearDown() override {
    uselocale(LC_GLOBAL_LOCALE);
    if (m_wide != nullptr) freelocale(m_wide);
    if (m_german != nullptr) freelocale(m_german);
  }

  // The member's text under the test locale: the German text (point ",",
  // separator ".") with each "." widened to U+1D306, or, where that is
  // longer than the member's `most` characters, the empty text.
  void ExpectWidened(const std::function<const char16_t*(CQXDataFormat&)>& call, std::size_t most) {
    uselocale(m_german);
    const std::u16string german = call(m_format);
    uselocale(m_wide);
    const std::u16string wide = call(m_format);
    const std::u16string widened = Replaced(german, u'.', std::u16string_view(u"\U0001D306"));
    if (widened.size() <= most) {
      ASSERT_EQ(Utf8(wide), Utf8(widened));
    } else {
      ASSERT_EQ(Utf8(wide), "") << "widened " << Utf8(widened);
    }
    if (++m_calls % 64 == 0) m_format.Reset();
  }

  locale_t m_wide = nullptr;
  locale_t m_german = nullptr;
  CQXDataFormat m_format;
  int m_calls = 0;
};

// Every integer, count and percentage text fits its slot with the wider
// separator; decimals and sizes past their limit come back empty, as every
// text too long for its member does.
TEST_F(TwoUnitSeparator, IntegersAndCountsFitTheirSlots) {
  uselocale(m_wide);
  EXPECT_EQ(Utf8(m_format.FormatNumber(std::int64_t{INT64_MIN}, 1)),
            Utf8(u"-9\U0001D306223\U0001D306372\U0001D306036\U0001D306854\U0001D306775"
                 u"\U0001D306808"));
  EXPECT_EQ(Utf8(m_format.FormatNumberEx(std::int64_t{INT64_MIN}, 32, 1)),
            Utf8(u"-9\U0001D306223\U0001D306372\U0001D306036\U0001D306854\U0001D306775"
                 u"\U0001D306808,00000000000000000000000000000000"));
  EXPECT_EQ(Utf8(m_format.FormatPercentage(INT_MIN)),
            Utf8(u"-214\U0001D306748\U0001D306364\U0001D306800%"));
  EXPECT_EQ(Utf8(m_format.FormatNumber(static_cast<short>(-32768), 1)), Utf8(u"-32\U0001D306768"));
  // The largest count in bytes with 27 decimals fits the size slot; with
  // 28 it takes 63 characters, one past the slot's limit.
  EXPECT_EQ(Utf8(m_format.FormatByte(UINT64_MAX, QXFMT_BYTES_B, 27)),
            Utf8(u"18\U0001D306446\U0001D306744\U0001D306073\U0001D306709\U0001D306551"
                 u"\U0001D306615,000000000000000000000000000 B"));
  EXPECT_EQ(Utf8(m_format.FormatByte(UINT64_MAX, QXFMT_BYTES_B, 28)), "");
}

TEST_F(TwoUnitSeparator, EveryMemberWidensTheGermanText) {
  std::mt19937_64 random(5);
  constexpr std::size_t kNumberEx = 127;  // a grouped FormatNumberEx text
  constexpr std::size_t kSize = 62;       // a size or rate text
  constexpr std::size_t kAny = 1000;      // fits whatever the value
  for (int i = 0; i < Rounds(4000); ++i) {
    const std::uint64_t bits = random() >> (random() % 64);
    const auto count = static_cast<std::int64_t>(bits >> 1);
    const double value = std::ldexp(static_cast<double>(random() >> 11) * (i % 2 ? -1 : 1),
                                    static_cast<int>(random() % 400) - 200);
    const int decimals = static_cast<int>(random() % 34);
    const auto unit =
        static_cast<QXFMT_BYTES_FORMAT>(QXFMT_BYTES_B + static_cast<int>(random() % 5));
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumber(bits, 1); }, kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumber(-count, 1); }, kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumber(static_cast<int>(count), 1); },
                  kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumberEx(bits, decimals, 1); }, kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumberEx(-count, decimals, 1); }, kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatNumberEx(value, decimals, 1); },
                  kNumberEx);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatPercentage(static_cast<int>(count)); },
                  kAny);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatPercentage(static_cast<float>(value)); },
                  kNumberEx);
    ExpectWidened([&](CQXDataFormat& f) { return f.FormatByte(bits, unit, decimals); }, kSize);
    ExpectWidened(
        [&](CQXDataFormat& f) { return f.FormatBitPerSecond(std::fabs(value), unit, decimals); },
        kSize);
  }
}

}  // namespace
