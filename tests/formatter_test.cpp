// The formatter object: slots, Reset, "[MEM_ERR]", constant texts and the
// two-decimal members.
#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "members/constant_texts.h"
#include "members/poison.h"
#include "test_support.h"

namespace {

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Utf8;

struct DecimalCase {
  double value;
  bool as_float;
  const char* text;
};

TEST(FormatDecimal, TwoDecimalsFromTheExactValue) {
  const DecimalCase cases[] = {
      {16777217.0, true, "16777216.00"},  // the float nearest 16777217
      {1.005, true, "1.00"},
      {1.005, false, "1.00"},  // 1.005 is 1.00499999999999989...
      {-3.14159, false, "-3.14"},
      {-0.001, false, "-0.00"},
      {1234567.891, false, "1234567.89"},
      {1e20, false, "100000000000000000000.00"},
      {FLT_MAX, true, "340282346638528859811704183484516925440.00"},
      {-FLT_MAX, true, "-340282346638528859811704183484516925440.00"},
      {0.125, false, "0.12"},  // an exact tie rounds to even, as printf does
      {0.375, false, "0.38"},
      {0.0, false, "0.00"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    const char16_t* text = c.as_float ? format.FormatDecimal(static_cast<float>(c.value))
                                      : format.FormatDecimal(c.value);
    EXPECT_EQ(Utf8(text), c.text) << c.value;
  }
}

TEST(FormatDecimal, AgreesWithPrintfOnManyValues) {
  std::mt19937_64 rng(42);
  CQXDataFormat format;
  char expected[512];
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    double value;
    do {
      std::uint64_t bits = rng();
      std::memcpy(&value, &bits, sizeof value);
    } while (!std::isfinite(value) || std::fabs(value) >= 1e120);
    std::snprintf(expected, sizeof expected, "%.2f", value);
    ASSERT_EQ(Utf8(format.FormatDecimal(value)), expected) << value;
    const float f = static_cast<float>(i % 2 ? value : 1.0 / value);
    if (std::isfinite(f)) {
      std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(f));
      ASSERT_EQ(Utf8(format.FormatDecimal(f)), expected) << f;
    }
    if (i % 256 == 0) format.Reset();
  }
}

TEST(FormatDecimal, NonFiniteValues) {
  CQXDataFormat format;
  EXPECT_EQ(Utf8(format.FormatDecimal(INFINITY)), "inf");
  EXPECT_EQ(Utf8(format.FormatDecimal(-INFINITY)), "-inf");
  EXPECT_EQ(Utf8(format.FormatDecimal(std::nan(""))), "nan");
}

// A double text of 127 characters or more does not fit the limit of 127
// units: the empty text comes back, never a cut number.
TEST(FormatDecimal, TooLongTextIsEmptyNotCut) {
  CQXDataFormat format;
  char expected[512];
  int longest_seen = 0;
  for (double magnitude = 1e118; magnitude < 1e126; magnitude *= 1.7) {
    for (double value : {magnitude, -magnitude}) {
      const int length = std::snprintf(expected, sizeof expected, "%.2f", value);
      const std::string text = Utf8(format.FormatDecimal(value));
      if (length <= 126) {
        EXPECT_EQ(text, expected);
        longest_seen = std::max(longest_seen, length);
      } else {
        EXPECT_EQ(text, "") << expected;
      }
    }
  }
  EXPECT_EQ(longest_seen, 126);
  EXPECT_EQ(Utf8(format.FormatDecimal(DBL_MAX)), "");
}

TEST(Formatter, SuccessiveCallsTakeDistinctSlotsAndKeepTheirTexts) {
  CQXDataFormat format;
  std::set<const char16_t*> seen;
  std::vector<const char16_t*> texts;
  // Far beyond the inline block, across several heap blocks.
  for (int i = 0; i < 3000; ++i) {
    const char16_t* text = format.FormatDecimal(static_cast<double>(i));
    ASSERT_TRUE(seen.insert(text).second) << "slot handed out twice";
    texts.push_back(text);
  }
  char expected[32];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(expected, sizeof expected, "%d.00", i);
    ASSERT_EQ(Utf8(texts[static_cast<std::size_t>(i)]), expected);
  }
}

TEST(Formatter, ResetReusesTheSameMemoryDeterministically) {
  CQXDataFormat format;
  std::vector<const char16_t*> first;
  for (int i = 0; i < 500; ++i) first.push_back(format.FormatDecimal(1.0 * i));
  format.Reset();
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(format.FormatDecimal(2.0 * i), first[static_cast<std::size_t>(i)]);
  }
}

TEST(Formatter, ArenaIsBoundedBetweenResets) {
  CQXDataFormat format;
  int taken = 0;
  while (format.FormatDecimal(1.5) != qxfmt::detail::kMemErr) {
    ++taken;
    ASSERT_LT(taken, 10000) << "arena never ran out";
  }
  // Exactly 1,048,576 bytes in the documented 256-byte slots of
  // FormatDecimal(double): 4096 texts. Sanitizer builds put the documented
  // 16-byte poisoned gap after each slot.
#ifdef QXFMT_POISONING
  constexpr int kSlotStep = 256 + 16;
#else
  constexpr int kSlotStep = 256;
#endif
  EXPECT_EQ(taken, 1048576 / kSlotStep);
  EXPECT_EQ(Utf8(format.FormatDecimal(1.5f)), "[MEM_ERR]");
  format.Reset();
  EXPECT_EQ(Utf8(format.FormatDecimal(1.5)), "1.50");
}

// Room for three 256-byte slots gives three texts and then "[MEM_ERR]",
// wherever the arena stands: fresh, at the end of its inline block, and deep
// in its heap blocks.
TEST(Formatter, RoomForThreeSlotsGivesThreeTexts) {
  for (int earlier : {0, 1, 2, 7, 100, 1000}) {
    CQXDataFormat format;
    for (int i = 0; i < earlier; ++i) format.FormatDecimal(0.5);
    ArenaAccess::LeaveRoomFor(format, {256, 256, 256});
    EXPECT_EQ(Utf8(format.FormatDecimal(1.0)), "1.00") << earlier;
    EXPECT_EQ(Utf8(format.FormatDecimal(2.0)), "2.00") << earlier;
    EXPECT_EQ(Utf8(format.FormatDecimal(3.0)), "3.00") << earlier;
    EXPECT_EQ(format.FormatDecimal(4.0), qxfmt::detail::kMemErr) << earlier;
  }
}

TEST(Formatter, MemErrWhenNoSlotThenRecoversAfterReset) {
  CQXDataFormat format;
  format.FormatDecimal(1.0);  // 256 bytes handed out
  ArenaAccess::Exhaust(format);
  EXPECT_EQ(format.FormatDecimal(2.0), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatDecimal(2.0f), qxfmt::detail::kMemErr);
  format.Reset();  // the cap is now 256 bytes from zero: one slot
  EXPECT_EQ(Utf8(format.FormatDecimal(3.0)), "3.00");
  EXPECT_EQ(format.FormatDecimal(3.0), qxfmt::detail::kMemErr);
  ArenaAccess::Restore(format);
  EXPECT_EQ(Utf8(format.FormatDecimal(4.0)), "4.00");
}

TEST(Formatter, LeaveRoomForGivesExactlyTheNamedSlots) {
  CQXDataFormat format;
  for (int i = 0; i < 7; ++i) format.FormatDecimal(0.5);  // cross a block edge
  ArenaAccess::LeaveRoomFor(format, {128, 256});
  EXPECT_EQ(Utf8(format.FormatDecimal(1.0f)), "1.00");  // 128 bytes
  EXPECT_EQ(Utf8(format.FormatDecimal(2.0)), "2.00");   // 256 bytes
  EXPECT_EQ(format.FormatDecimal(3.0f), qxfmt::detail::kMemErr);
}

TEST(Formatter, ConstantTextsHaveOneAddress) {
  CQXDataFormat a;
  CQXDataFormat b;
  const unsigned char bytes[4] = {1, 2, 3, 4};
  EXPECT_EQ(Utf8(a.FormatIPXAddress(nullptr, 0)), "NOIMPLEMENT");
  EXPECT_EQ(a.FormatIPXAddress(bytes, 4), b.FormatIPXAddress(nullptr, -1));
  // No slot is needed for it.
  ArenaAccess::Exhaust(a);
  EXPECT_EQ(a.FormatIPXAddress(bytes, 4), qxfmt::detail::kNoImplement);
  EXPECT_EQ(a.FormatDecimal(1.0), qxfmt::detail::kMemErr);
  EXPECT_EQ(b.FormatDecimal(1.0f) == qxfmt::detail::kMemErr, false);
}

// Texts may live inside the formatter, so it is neither copied nor moved;
// the containers the reference names keep it where it was built.
static_assert(!std::is_copy_constructible_v<CQXDataFormat>);
static_assert(!std::is_move_constructible_v<CQXDataFormat>);

TEST(Formatter, StaysWhereItWasBuilt) {
  std::deque<CQXDataFormat> formatters;
  formatters.emplace_back();
  const char16_t* first = formatters.front().FormatDecimal(1.25);
  for (int i = 0; i < 100; ++i) formatters.emplace_back().FormatDecimal(2.5);
  EXPECT_EQ(Utf8(first), "1.25");  // no element moved
  std::vector<std::unique_ptr<CQXDataFormat>> owned;
  owned.push_back(std::make_unique<CQXDataFormat>());
  const char16_t* inside = owned[0]->FormatNumber(7, 0);
  for (int i = 0; i < 100; ++i) owned.push_back(std::make_unique<CQXDataFormat>());
  EXPECT_EQ(Utf8(inside), "7");  // the pointers moved, not the formatters
  std::vector<CQXDataFormat> sized(4);
  EXPECT_EQ(Utf8(sized[3].FormatDecimal(3.0)), "3.00");
}

TEST(Formatter, AssignmentKeepsBothArenas) {
  CQXDataFormat a;
  CQXDataFormat b;
  const char16_t* ta = a.FormatDecimal(1.25);
  const char16_t* tb = b.FormatDecimal(2.5);
  a = b;
  EXPECT_EQ(Utf8(ta), "1.25");
  EXPECT_EQ(Utf8(tb), "2.50");
  EXPECT_NE(a.FormatDecimal(3.0), b.FormatDecimal(3.0));
}

// Builds, with localedef into a temporary directory, the numeric part of a
// UTF-8 locale whose decimal point is U+1D7CE, two UTF-16 units (no system
// locale has such a point), and makes it the C locale's LC_NUMERIC. False
// when localedef or its UTF-8 charmap is missing.
bool UseTwoUnitPointLocale() {
  char dir[] = "/tmp/qxfmt-locale-XXXXXX";
  if (mkdtemp(dir) == nullptr) return false;
  const std::string base = dir;
  if (std::FILE* source = std::fopen((base + "/source").c_str(), "w")) {
    std::fputs(
        "LC_NUMERIC\ndecimal_point \"<U0001D7CE>\"\nthousands_sep \"\"\ngrouping -1\n"
        "END LC_NUMERIC\n",
        source);
    std::fclose(source);
  }
  // -c: the other categories are left undefined on purpose.
  const std::string command =
      "localedef -c -i " + base + "/source -f UTF-8 " + base + "/xx_XX.UTF-8 >/dev/null 2>&1";
  bool ok = false;
  if (std::system(command.c_str()) != -1) {
    // LOCPATH only while the locale is loaded: set, it would hide the
    // system's locale archive from every other test.
    setenv("LOCPATH", dir, 1);
    ok = std::setlocale(LC_NUMERIC, "xx_XX.UTF-8") != nullptr;
    unsetenv("LOCPATH");
  }
  std::system(("rm -rf " + base).c_str());
  return ok;
}

// The point is written whole, as two units, and counted as two against the
// print limit: FormatDecimal(double) holds 126 units, so 122 integer digits
// fit with it and 123 do not (with "." 123 do).
TEST(Formatter, DecimalPointOfTwoUnitsIsWrittenWhole) {
  const double fits = 1e121;  // 122 integer digits
  const double too_long = 1e122;
  char plain[160];
  std::snprintf(plain, sizeof plain, "%.0f", fits);
  ASSERT_EQ(std::strlen(plain), 122u);
  CQXDataFormat format;
  EXPECT_EQ(Utf8(format.FormatDecimal(too_long)).size(), 123u + 3u);  // "." point

  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  QXFMT_NEEDS(UseTwoUnitPointLocale(), "localedef with the UTF-8 charmap (package locales)");
  const std::u16string small = format.FormatDecimal(1.5);
  const std::u16string grouped = format.FormatNumberEx(1234567.891, 2, 1);
  const std::u16string widest = format.FormatDecimal(fits);
  const std::u16string refused = format.FormatDecimal(too_long);
  std::setlocale(LC_NUMERIC, previous.c_str());

  const std::u16string point = u"\U0001D7CE";
  ASSERT_EQ(point.size(), 2u);
  EXPECT_EQ(small, u"1" + point + u"50");
  EXPECT_EQ(grouped, u"1,234,567" + point + u"89");
  EXPECT_EQ(widest, qxfmt::testing::Utf16(plain) + point + u"00");
  EXPECT_EQ(widest.size(), 126u);
  EXPECT_EQ(refused, u"");
}

// uselocale changes the decimal point, and with it the separator, for the
// calling thread alone: another thread formatting at the same time keeps
// the process's locale.
TEST(Formatter, UselocaleChangesThePointForOneThreadOnly) {
  const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
  QXFMT_NEEDS(german != nullptr, "the de_DE.UTF-8 locale (package locales-all)");
  std::promise<void> german_set;
  std::promise<void> other_done;
  std::u16string german_texts[2];
  std::thread thread([&] {
    uselocale(german);
    german_set.set_value();
    other_done.get_future().wait();  // the other thread formats meanwhile
    CQXDataFormat format;
    german_texts[0] = format.FormatDecimal(1.5);
    german_texts[1] = format.FormatNumberEx(1234567.891, 2, 1);
    uselocale(LC_GLOBAL_LOCALE);
  });
  german_set.get_future().wait();
  CQXDataFormat format;
  EXPECT_EQ(Utf8(format.FormatDecimal(1.5)), "1.50");
  EXPECT_EQ(Utf8(format.FormatNumberEx(1234567.891, 2, 1)), "1,234,567.89");
  other_done.set_value();
  thread.join();
  freelocale(german);
  EXPECT_EQ(Utf8(german_texts[0]), "1,50");
  EXPECT_EQ(Utf8(german_texts[1]), "1.234.567,89");
}

TEST(Formatter, HonoursTheLocaleDecimalPoint) {
  // Locales with a comma as decimal point; under CI=true each must exist.
  const char* names[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"};
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : names) {
    if (std::setlocale(LC_NUMERIC, name) == nullptr) {
      if (qxfmt::testing::InCi()) ADD_FAILURE() << "locale " << name << " is missing (locales-all)";
      std::printf("skipped: locale %s is not installed\n", name);
      continue;
    }
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", 1234.5);
    CQXDataFormat format;
    EXPECT_EQ(Utf8(format.FormatDecimal(1234.5)), expected) << name;
  }
  std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
