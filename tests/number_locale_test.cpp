// Number texts under the C locale's decimal point. A "," point switches the
// grouping separator to ".", so that a grouped text never holds two kinds
// of ","; every other point keeps ",". Under CI=true a missing locale is a
// failure; elsewhere the test skips with the reason (QXFMT_NEEDS).
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <ostream>
#include <string>

#include "test_support.h"

namespace {

using qxfmt::testing::Utf8;

struct LocaleTexts {
  const char* locale;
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

// U+066B, the Arabic decimal separator of ps_AF.
#define ARABIC_POINT "\xD9\xAB"

const LocaleTexts kLocales[] = {
    {"C", "1,234,567.89", "1234567.89", "1,234,567", "-1,234,567", "5,000,000,000.00", "-1,234.00",
     "1,200%", "1,234.56%", "1234.50", "1,205,632.71 KB", "1.15 GB"},
    {"de_DE.UTF-8", "1.234.567,89", "1234567,89", "1.234.567", "-1.234.567", "5.000.000.000,00",
     "-1.234,00", "1.200%", "1.234,56%", "1234,50", "1.205.632,71 KB", "1,15 GB"},
    {"fr_FR.UTF-8", "1.234.567,89", "1234567,89", "1.234.567", "-1.234.567", "5.000.000.000,00",
     "-1.234,00", "1.200%", "1.234,56%", "1234,50", "1.205.632,71 KB", "1,15 GB"},
    {"ps_AF.UTF-8", "1,234,567" ARABIC_POINT "89", "1234567" ARABIC_POINT "89", "1,234,567",
     "-1,234,567", "5,000,000,000" ARABIC_POINT "00", "-1,234" ARABIC_POINT "00", "1,200%",
     "1,234" ARABIC_POINT "56%", "1234" ARABIC_POINT "50", "1,205,632" ARABIC_POINT "71 KB",
     "1" ARABIC_POINT "15 GB"},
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
  const char separator = t.grouped_integer[1];  // every locale here groups in ASCII
  EXPECT_EQ(Utf8(f.FormatNumber(static_cast<unsigned short>(65535), 1)),
            std::string("65") + separator + "535");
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

}  // namespace
