// Number texts under the C locale's decimal point. A "." point keeps ","
// between the groups; any other point takes the locale's own thousands
// separator, or "." for a "," point whose locale names none, so that a
// grouped text never holds two kinds of ",". Under CI=true a missing locale
// is a failure; elsewhere the test skips with the reason (QXFMT_NEEDS).
#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using qxfmt::testing::Utf8;

struct LocaleTexts {
  const char* locale;
  const char* separator;         // between the groups
  const char* grouped_decimal;   // FormatNumberEx(1234567.891, 2, 1)
  const char* plain_decimal;     // FormatNumberEx(1234567.891, 2, 0)
  const char* grouped_integer;   // FormatNumber(uint64_t(1234567), 1)
  const char* grouped_negative;  // FormatNumber(int64_t(-1234567), 1)
  const char* grouped_count;     // FormatNumberEx(uint64_t(5000000000), 2, 1)
  const char* grouped_signed;    // FormatNumberEx(int64_t(-1234), 2, 1)
  const char* integer_percent;   // FormatPercentage(12)
  const char* float_percent;     // FormatPercentage(12.3456f)
  const char* decimal;           // FormatDecimal(1234.5)
  const char* grouped_size;      // FormatByte(1234567890, QXFMT_BYTES_KB, 2)
  const char* auto_size;         // FormatByte(1234567890, 2)
};

// U+066B and U+066C, the Arabic decimal and thousands separators of ps_AF;
// U+202F, the narrow no-break space of French.
#define ARABIC_POINT "\xD9\xAB"
#define ARABIC_SEP "\xD9\xAC"
#define NNBSP "\xE2\x80\xAF"

const LocaleTexts kLocales[] = {
    {"C", ",", "1,234,567.89", "1234567.89", "1,234,567", "-1,234,567", "5,000,000,000.00",
     "-1,234.00", "1,200%", "1,234.56%", "1234.50", "1,205,632.71 KB", "1.15 GB"},
    {"de_DE.UTF-8", ".", "1.234.567,89", "1234567,89", "1.234.567", "-1.234.567",
     "5.000.000.000,00", "-1.234,00", "1.200%", "1.234,56%", "1234,50", "1.205.632,71 KB",
     "1,15 GB"},
    {"fr_FR.UTF-8", NNBSP, "1" NNBSP "234" NNBSP "567,89", "1234567,89",
     "1" NNBSP "234" NNBSP "567", "-1" NNBSP "234" NNBSP "567",
     "5" NNBSP "000" NNBSP "000" NNBSP "000,00", "-1" NNBSP "234,00", "1" NNBSP "200%",
     "1" NNBSP "234,56%", "1234,50", "1" NNBSP "205" NNBSP "632,71 KB", "1,15 GB"},
    {"ps_AF.UTF-8", ARABIC_SEP, "1" ARABIC_SEP "234" ARABIC_SEP "567" ARABIC_POINT "89",
     "1234567" ARABIC_POINT "89", "1" ARABIC_SEP "234" ARABIC_SEP "567",
     "-1" ARABIC_SEP "234" ARABIC_SEP "567",
     "5" ARABIC_SEP "000" ARABIC_SEP "000" ARABIC_SEP "000" ARABIC_POINT "00",
     "-1" ARABIC_SEP "234" ARABIC_POINT "00", "1" ARABIC_SEP "200%",
     "1" ARABIC_SEP "234" ARABIC_POINT "56%", "1234" ARABIC_POINT "50",
     "1" ARABIC_SEP "205" ARABIC_SEP "632" ARABIC_POINT "71 KB", "1" ARABIC_POINT "15 GB"},
    // A "," point whose locale names no separator groups with ".".
    {"pt_PT.UTF-8", ".", "1.234.567,89", "1234567,89", "1.234.567", "-1.234.567",
     "5.000.000.000,00", "-1.234,00", "1.200%", "1.234,56%", "1234,50", "1.205.632,71 KB",
     "1,15 GB"},
    // A "." point keeps "," whatever separator the locale names (U+2019).
    {"de_CH.UTF-8", ",", "1,234,567.89", "1234567.89", "1,234,567", "-1,234,567",
     "5,000,000,000.00", "-1,234.00", "1,200%", "1,234.56%", "1234.50", "1,205,632.71 KB",
     "1.15 GB"},
    // A separator that is not UTF-8 (Latin-1's no-break space) counts as
    // none: the "," point groups with ".".
    {"fr_FR", ".", "1.234.567,89", "1234567,89", "1.234.567", "-1.234.567", "5.000.000.000,00",
     "-1.234,00", "1.200%", "1.234,56%", "1234,50", "1.205.632,71 KB", "1,15 GB"},
};

void PrintTo(const LocaleTexts& texts, std::ostream* os) { *os << texts.locale; }

class NumberLocale : public ::testing::TestWithParam<LocaleTexts> {
 protected:
  void SetUp() override { m_previous = std::setlocale(LC_ALL, nullptr); }
  void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

 private:
  std::string m_previous;
};

TEST_P(NumberLocale, GroupedTextsNeverMixTheirSeparatorWithTheDecimalPoint) {
  const LocaleTexts& t = GetParam();
  // As a Qt program does at start.
  QXFMT_NEEDS(std::setlocale(LC_ALL, t.locale) != nullptr,
              std::string("locale ") + t.locale + " (Debian package locales-all)");
  CQXDataFormat f;
  EXPECT_EQ(Utf8(f.FormatNumberEx(1234567.891, 2, 1)), t.grouped_decimal);
  EXPECT_EQ(Utf8(f.FormatNumberEx(1234567.891, 2, 0)), t.plain_decimal);
  EXPECT_EQ(Utf8(f.FormatNumber(std::uint64_t{1234567}, 1)), t.grouped_integer);
  EXPECT_EQ(Utf8(f.FormatNumber(std::int64_t{-1234567}, 1)), t.grouped_negative);
  EXPECT_EQ(Utf8(f.FormatNumber(1234567, 1)), t.grouped_integer);
  EXPECT_EQ(Utf8(f.FormatNumber(static_cast<unsigned short>(65535), 1)),
            std::string("65") + t.separator + "535");
  EXPECT_EQ(Utf8(f.FormatNumber(std::int64_t{INT64_MIN}, 1)),
            std::string("-9") + t.separator + "223" + t.separator + "372" + t.separator + "036" +
                t.separator + "854" + t.separator + "775" + t.separator + "808");
  EXPECT_EQ(Utf8(f.FormatNumberEx(std::uint64_t{5000000000}, 2, 1)), t.grouped_count);
  EXPECT_EQ(Utf8(f.FormatNumberEx(std::int64_t{-1234}, 2, 1)), t.grouped_signed);
  EXPECT_EQ(Utf8(f.FormatPercentage(12)), t.integer_percent);
  EXPECT_EQ(Utf8(f.FormatPercentage(12.3456f)), t.float_percent);
  EXPECT_EQ(Utf8(f.FormatDecimal(1234.5)), t.decimal);
  EXPECT_EQ(Utf8(f.FormatByte(std::uint64_t{1234567890}, QXFMT_BYTES_KB, 2)), t.grouped_size);
  EXPECT_EQ(Utf8(f.FormatByte(std::uint64_t{1234567890}, 2)), t.auto_size);
  // Plain integers have neither point nor separator in any locale.
  EXPECT_EQ(Utf8(f.FormatNumber(std::uint64_t{1234567}, 0)), "1234567");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberLocale, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleTexts>& info) {
                           std::string name = info.param.locale;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The point is the one in force at each call, whichever way it was set: a
// thread's uselocale and the process's setlocale switched between calls on
// one thread, in a shuffled order, through one formatter. A point kept from
// an earlier call (of this member or another) shows as a wrong text.
TEST(NumberLocaleSwitch, EveryCallSeesTheLocaleInForceThen) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // C, de_DE, fr_FR, ps_AF
  const LocaleTexts* texts[] = {&kLocales[0], &kLocales[1], &kLocales[2], &kLocales[3]};
  locale_t objects[4];
  for (int i = 0; i < 4; ++i) {
    objects[i] = newlocale(LC_NUMERIC_MASK, texts[i]->locale, nullptr);
    QXFMT_NEEDS(objects[i] != nullptr,
                std::string("locale ") + texts[i]->locale + " (Debian package locales-all)");
  }
  CQXDataFormat f;
  std::mt19937 random(12);
  for (int call = 0; call < 600; ++call) {
    const int which = static_cast<int>(random() % 4);
    const bool per_thread = random() % 2 == 0;
    if (per_thread) {
      uselocale(objects[which]);
    } else {
      uselocale(LC_GLOBAL_LOCALE);
      ASSERT_NE(std::setlocale(LC_NUMERIC, texts[which]->locale), nullptr);
    }
    const LocaleTexts& t = *texts[which];
    SCOPED_TRACE(std::string(t.locale) + (per_thread ? " by uselocale" : " by setlocale") +
                 ", call " + std::to_string(call));
    switch (random() % 7) {
      case 0:
        ASSERT_EQ(Utf8(f.FormatNumberEx(1234567.891, 2, 1)), t.grouped_decimal);
        break;
      case 1:
        ASSERT_EQ(Utf8(f.FormatNumberEx(1234567.891, 2, 0)), t.plain_decimal);
        break;
      case 2:
        ASSERT_EQ(Utf8(f.FormatNumberEx(std::uint64_t{5000000000}, 2, 1)), t.grouped_count);
        break;
      case 3:
        ASSERT_EQ(Utf8(f.FormatPercentage(12.3456f)), t.float_percent);
        break;
      case 4:
        ASSERT_EQ(Utf8(f.FormatByte(std::uint64_t{1234567890}, QXFMT_BYTES_KB, 2)), t.grouped_size);
        break;
      case 5:
        ASSERT_EQ(Utf8(f.FormatByte(std::uint64_t{1234567890}, 2)), t.auto_size);
        break;
      default:
        ASSERT_EQ(Utf8(f.FormatNumber(1234567, 1)), t.grouped_integer);
        break;
    }
    if (call % 100 == 99) f.Reset();
  }
  uselocale(LC_GLOBAL_LOCALE);
  std::setlocale(LC_NUMERIC, previous.c_str());
  for (locale_t object : objects) freelocale(object);
}

}  // namespace
