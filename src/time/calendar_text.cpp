#include "time/calendar_text.h"

#include <cstdint>

#include "core/constant_texts.h"
#include "core/settings.h"
#include "core/member_slots.h"

namespace qxfmt::detail {
namespace {

// Every entry but "May" ends in a full stop.
constexpr const char16_t* kMonthNames[12] = {u"Jan.", u"Feb.", u"Mar.", u"Apr.", u"May",  u"Jun.",
                                             u"Jul.", u"Aug.", u"Sep.", u"Oct.", u"Nov.", u"Dec."};

std::uint64_t Field(int value) { return static_cast<std::uint64_t>(value); }

}  // namespace

int ResolveDateStyle(int style) {
  if (style == QXFMT_DATE_DEFAULT) style = Read(g_settings.date_time_format);
  return style >= QXFMT_DATE_YMD && style <= QXFMT_DATE_DMY ? style : QXFMT_DATE_YMD;
}

void WriteDate(TextWriter& out, const std::tm& fields, int resolved_style) {
  // Four-digit years throughout the accepted range, months 1 to 12.
  const std::uint64_t year = Field(fields.tm_year + 1900);
  const std::uint64_t month = Field(fields.tm_mon + 1);
  const std::uint64_t day = Field(fields.tm_mday);
  switch (resolved_style) {
    case QXFMT_DATE_YDM:
      out.Unsigned(year).Char(u'/').Unsigned(day, 2).Char(u'/').Unsigned(month, 2);
      break;
    case QXFMT_DATE_MDY:
      out.Unsigned(month, 2).Char(u'/').Unsigned(day, 2).Char(u'/').Unsigned(year);
      break;
    case QXFMT_DATE_MONTH_NAME:
      out.Text(kMonthNames[fields.tm_mon]).Char(u' ').Unsigned(day).Ascii(", ").Unsigned(year);
      break;
    case QXFMT_DATE_DMY:
      out.Unsigned(day, 2).Char(u'/').Unsigned(month, 2).Char(u'/').Unsigned(year);
      break;
    default:
      out.Unsigned(year).Char(u'/').Unsigned(month, 2).Char(u'/').Unsigned(day, 2);
      break;
  }
}

void WriteTimeOfDay(TextWriter& out, const std::tm& fields) {
  out.Unsigned(Field(fields.tm_hour), 2)
      .Char(u':')
      .Unsigned(Field(fields.tm_min), 2)
      .Char(u':')
      .Unsigned(Field(fields.tm_sec), 2);
}

std::u16string_view DateInSlot(CQXBlockBuffer& arena, const std::tm& fields, int style) {
  // The writer finishes the text itself, for its length.
  int length = 0;
  const char16_t* text = WriteInSlot(arena, slots::kDate, [&](char16_t* slot) {
    TextWriter out(slot, slots::kDate.limit);
    WriteDate(out, fields, ResolveDateStyle(style));
    length = out.Finish();
  });
  if (text == kMemErr) return kMemErr;
  return {text, length > 0 ? static_cast<std::size_t>(length) : 0};
}

}  // namespace qxfmt::detail
