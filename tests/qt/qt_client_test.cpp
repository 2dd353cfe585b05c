// A Qt 6 program as a client of the shared library: QCoreApplication takes
// its locale from the environment (German here, whose decimal point is ","),
// the texts are read in place through QStringView, and QLocale reads the
// grouped numbers back, in German and, switched per thread by uselocale,
// under French, Pashto and C. Links the installed-style shared library
// only.
#include <gtest/gtest.h>
#include <locale.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "qxfmt/qxfmt.h"

// Failures show Qt strings as UTF-8.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QLocale kGerman(QLocale::German);

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

// The environment's locale reached the C library: QCoreApplication called
// setlocale(LC_ALL, "") under LANG=de_DE.UTF-8.
class QtClient : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (numeric.rfind("de_DE", 0) != 0) {
      if (InCi()) FAIL() << "de_DE.UTF-8 is missing in CI (package locales-all)";
      GTEST_SKIP() << "skipped: de_DE.UTF-8 is missing (LC_NUMERIC is " << numeric << ")";
    }
  }
  CQXDataFormat format;
};

// A result read in place: the view points at the formatter's own slot.
QStringView View(const char16_t* text) { return QStringView(text); }
// A copy, for comparisons that print readably.
QString Text(const char16_t* text) { return View(text).toString(); }

TEST_F(QtClient, TextsAreReadInPlaceWithoutACopy) {
  const char16_t* text = format.FormatIpAddress(0x0100A8C0u);
  const QStringView view = View(text);
  EXPECT_EQ(view.utf16(), text);
  EXPECT_EQ(view.toString(), QStringLiteral("192.168.0.1"));
}

// Ungrouped texts keep the locale's own point, and Qt reads them back.
TEST_F(QtClient, UngroupedTextsUseTheDecimalComma) {
  EXPECT_EQ(Text(format.FormatNumberEx(1234567.891, 2, 0)), QStringLiteral("1234567,89"));
  EXPECT_EQ(Text(format.FormatByte(1234567890, 2)), QStringLiteral("1,15 GB"));
  EXPECT_EQ(Text(format.FormatDecimal(-3.14159)), QStringLiteral("-3,14"));
  bool ok = false;
  EXPECT_EQ(kGerman.toDouble(View(format.FormatNumberEx(1234567.891, 2, 0)), &ok), 1234567.89);
  EXPECT_TRUE(ok);
}

// Grouped texts under a "," decimal point use "." between the groups,
// integers included, so that every text reads as one number.
TEST_F(QtClient, GroupedTextsUseTheFullStopBetweenGroups) {
  EXPECT_EQ(Text(format.FormatNumberEx(1234567.891, 2, 1)), QStringLiteral("1.234.567,89"));
  EXPECT_EQ(Text(format.FormatNumber(std::uint64_t{1234567}, 1)), QStringLiteral("1.234.567"));
  EXPECT_EQ(Text(format.FormatPercentage(12)), QStringLiteral("1.200%"));
  EXPECT_EQ(Text(format.FormatByte(1234567890, QXFMT_BYTES_KB, 2)),
            QStringLiteral("1.205.632,71 KB"));
  bool ok = false;
  EXPECT_EQ(kGerman.toDouble(View(format.FormatNumberEx(1234567.891, 2, 1)), &ok), 1234567.89);
  EXPECT_TRUE(ok);
  EXPECT_EQ(kGerman.toLongLong(View(format.FormatNumber(std::uint64_t{1234567}, 1)), &ok), 1234567);
  EXPECT_TRUE(ok);
}

// Qt's German number texts are the oracle: every grouped integer is the text
// QLocale writes and reads back to the same value.
TEST_F(QtClient, GroupedIntegersAgreeWithQLocale) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const auto value = static_cast<std::int64_t>(rng() >> (rng() % 64));
    const std::int64_t v = i % 2 ? value : -value;
    const QString text = Text(format.FormatNumber(v, 1));
    ASSERT_EQ(text, kGerman.toString(static_cast<qlonglong>(v))) << v;
    bool ok = false;
    ASSERT_EQ(kGerman.toLongLong(text, &ok), v);
    ASSERT_TRUE(ok);
    if (i % 256 == 0) format.Reset();
  }
  const QString lowest = Text(format.FormatNumber(std::numeric_limits<std::int64_t>::min(), 1));
  EXPECT_EQ(lowest, QStringLiteral("-9.223.372.036.854.775.808"));
  EXPECT_EQ(kGerman.toLongLong(lowest), std::numeric_limits<std::int64_t>::min());
}

// True when `value` lies exactly halfway between two texts of `decimals`
// decimals. Qt rounds such ties away from zero, the library (as printf) to
// even, so they are left out of the comparison.
bool IsExactTie(double value, int decimals) {
  char exact[512];
  std::snprintf(exact, sizeof exact, "%.*f", decimals + 80, value);  // every bit shown
  // Past the point, whichever the C locale writes.
  const std::string text = exact;
  const std::string digits =
      text.substr(text.find_first_not_of("-0123456789") + 1 + static_cast<std::size_t>(decimals));
  return digits[0] == '5' && digits.find_first_not_of('0', 1) == std::string::npos;
}

// Grouped decimals: Qt writes the same text, and reads it back to the value
// the C library reads from the plain text.
TEST_F(QtClient, GroupedDecimalsAgreeWithQLocale) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(rng) * std::ldexp(1.0, static_cast<int>(rng() % 60));
    const int decimals = static_cast<int>(rng() % 7);
    if (IsExactTie(v, decimals)) continue;
    const QString text = Text(format.FormatNumberEx(v, decimals, 1));
    ASSERT_EQ(text, kGerman.toString(v, 'f', decimals)) << v << " " << decimals;
    const QString plain = Text(format.FormatNumberEx(v, decimals, 0));
    bool ok = false;
    ASSERT_EQ(kGerman.toDouble(text, &ok), kGerman.toDouble(plain)) << v;
    ASSERT_TRUE(ok);
    ++compared;
    if (i % 256 == 0) format.Reset();
  }
  EXPECT_GT(compared, 15000);
}

// One locale both sides know: the C library's name and Qt's.
struct ReadBackLocale {
  const char* name;
  QLocale qt;
};

void PrintTo(const ReadBackLocale& locale, std::ostream* out) { *out << locale.name; }

// The C library's value of a text of digits with "." as the point, read
// under the C locale.
double ValueOf(const std::string& c_text) {
  locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  const double value = strtod_l(c_text.c_str(), nullptr, c);
  freelocale(c);
  return value;
}

// Every grouped number and size text written under the locale reads back
// through QLocale to the value it shows: integers exactly, decimals to the
// double that printf's digits stand for, sizes (their unit cut off) to the
// same number written under C. 20,000 values per kind and locale.
class QtReadBack : public ::testing::TestWithParam<ReadBackLocale> {
 protected:
  void SetUp() override {
    m_locale = newlocale(LC_ALL_MASK, GetParam().name, nullptr);
    m_c = newlocale(LC_ALL_MASK, "C", nullptr);
    if (m_locale == nullptr) {
      if (InCi()) FAIL() << GetParam().name << " is missing in CI (package locales-all)";
      GTEST_SKIP() << "skipped: " << GetParam().name << " is missing";
    }
  }
  void TearDown() override {
    uselocale(LC_GLOBAL_LOCALE);
    if (m_locale != nullptr) freelocale(m_locale);
    if (m_c != nullptr) freelocale(m_c);
  }

  // The number of a size text: all before its last blank.
  static QString NumberOfSize(const QString& text) { return text.left(text.lastIndexOf(u' ')); }
  // The C text with its "," separators dropped, for strtod.
  static std::string Ungrouped(const char16_t* text) {
    std::string out;
    for (const char16_t* p = text; *p != 0 && *p != u' '; ++p)
      if (*p != u',') out += static_cast<char>(*p);
    return out;
  }

  locale_t m_locale = nullptr;
  locale_t m_c = nullptr;
  CQXDataFormat format;
};

TEST_P(QtReadBack, GroupedNumbersReadBack) {
  const QLocale& qt = GetParam().qt;
  uselocale(m_locale);
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  for (int i = 0; i < 20000; ++i) {
    const auto integer = static_cast<std::int64_t>(rng() >> (rng() % 64)) * (i % 2 ? -1 : 1);
    const QString integer_text = Text(format.FormatNumber(integer, 1));
    bool ok = false;
    ASSERT_EQ(qt.toLongLong(integer_text, &ok), integer) << integer_text.toStdString();
    ASSERT_TRUE(ok) << integer_text.toStdString();

    const double value = mantissa(rng) * std::ldexp(1.0, static_cast<int>(rng() % 60));
    const int decimals = static_cast<int>(rng() % 7);
    const QString text = Text(format.FormatNumberEx(value, decimals, 1));
    char digits[128];
    uselocale(m_c);
    std::snprintf(digits, sizeof digits, "%.*f", decimals, value);
    uselocale(m_locale);
    ASSERT_EQ(qt.toDouble(text, &ok), ValueOf(digits)) << text.toStdString();
    ASSERT_TRUE(ok) << text.toStdString();
    if (i % 128 == 0) format.Reset();
  }
}

TEST_P(QtReadBack, GroupedSizesReadBack) {
  const QLocale& qt = GetParam().qt;
  std::mt19937_64 rng(29);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t count = rng() >> (rng() % 64);
    const auto unit = static_cast<QXFMT_BYTES_FORMAT>(QXFMT_BYTES_B + static_cast<int>(rng() % 5));
    const int decimals = static_cast<int>(rng() % 5);
    const bool rate = i % 2 != 0;
    const double rate_value = static_cast<double>(count) / 7;
    const auto call = [&] {
      return rate ? format.FormatBitPerSecond(rate_value, unit, decimals)
                  : format.FormatByte(count, unit, decimals);
    };
    uselocale(m_c);
    const std::string c_number = Ungrouped(call());
    uselocale(m_locale);
    const QString text = Text(call());
    bool ok = false;
    ASSERT_EQ(qt.toDouble(NumberOfSize(text), &ok), ValueOf(c_number)) << text.toStdString();
    ASSERT_TRUE(ok) << text.toStdString();
    if (i % 128 == 0) format.Reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, QtReadBack,
    ::testing::Values(ReadBackLocale{"de_DE.UTF-8", QLocale(QLocale::German, QLocale::Germany)},
                      ReadBackLocale{"fr_FR.UTF-8", QLocale(QLocale::French, QLocale::France)},
                      ReadBackLocale{"ps_AF.UTF-8", QLocale(QLocale::Pashto, QLocale::Afghanistan)},
                      ReadBackLocale{"C", QLocale::c()}),
    [](const ::testing::TestParamInfo<ReadBackLocale>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace

int main(int argc, char** argv) {
  // A German desktop session; QCoreApplication sets the C locale from it.
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_NUMERIC");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
