// The texts of ages against ICU's relative date formatter for English:
// every unit, counts -1000 to 1000 both ways, long and short styles.
// ICU's formatNumeric gives the numeric texts; its format gives the words
// the age uses ("now", "yesterday", "tomorrow").
#include <gtest/gtest.h>
#include <unicode/ureldatefmt.h>

#include <memory>
#include <string>

#include "core/text_writer.h"
#include "icu_support.h"
#include "text/relative_time.h"

namespace {

using qxfmt::age_unit;
using qxfmt::testing::IcuUtf8;

struct IcuRelative {
  explicit IcuRelative(UDateRelativeDateTimeFormatterStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    format.reset(ureldatefmt_open("en", nullptr, style, UDISPCTX_CAPITALIZATION_NONE, &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  }
  // ICU counts the future positive; an age counts the past positive.
  std::string Numeric(std::int64_t count, URelativeDateTimeUnit unit) const {
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ureldatefmt_formatNumeric(format.get(), static_cast<double>(-count), unit,
                                                buffer, 256, &status);
    return IcuUtf8(buffer, n);
  }
  std::string Words(std::int64_t count, URelativeDateTimeUnit unit) const {
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        ureldatefmt_format(format.get(), static_cast<double>(-count), unit, buffer, 256, &status);
    return IcuUtf8(buffer, n);
  }
  std::unique_ptr<URelativeDateTimeFormatter, decltype(&ureldatefmt_close)> format{
      nullptr, ureldatefmt_close};
};

std::string Relative(age_unit unit, std::int64_t count, bool short_form) {
  char buffer[64];
  qxfmt::detail::BasicTextWriter<char> out(buffer, sizeof buffer);
  qxfmt::detail::AppendRelative(out, unit, count, short_form);
  return std::string(buffer, out.position());
}

TEST(AgeIcu, EveryUnitAndCountIsIcusText) {
  const struct {
    age_unit unit;
    URelativeDateTimeUnit icu;
  } units[] = {
      {age_unit::second, UDAT_REL_UNIT_SECOND}, {age_unit::minute, UDAT_REL_UNIT_MINUTE},
      {age_unit::hour, UDAT_REL_UNIT_HOUR},     {age_unit::day, UDAT_REL_UNIT_DAY},
      {age_unit::week, UDAT_REL_UNIT_WEEK},     {age_unit::month, UDAT_REL_UNIT_MONTH},
      {age_unit::year, UDAT_REL_UNIT_YEAR},
  };
  for (const bool short_form : {false, true}) {
    const IcuRelative icu(short_form ? UDAT_STYLE_SHORT : UDAT_STYLE_LONG);
    for (const auto& u : units) {
      for (std::int64_t count = -1000; count <= 1000; ++count) {
        if (count == 0) continue;  // an age of 0 units is "now"
        const bool word = u.unit == age_unit::day && (count == 1 || count == -1);
        const std::string expected = word ? icu.Words(count, u.icu) : icu.Numeric(count, u.icu);
        ASSERT_EQ(Relative(u.unit, count, short_form), expected)
            << static_cast<int>(u.unit) << " " << count << " short " << short_form;
      }
    }
    EXPECT_EQ(Relative(age_unit::now, 0, short_form), icu.Words(0, UDAT_REL_UNIT_SECOND));
  }
}

}  // namespace
