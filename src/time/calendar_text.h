// The date part and the time of day, written once for every timestamp
// member.
#ifndef QXFMT_SRC_TIME_CALENDAR_TEXT_H_
#define QXFMT_SRC_TIME_CALENDAR_TEXT_H_

#include <ctime>
#include <string_view>

#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// The style a date is written in: `style` itself, or the process-wide
// date-time format (read here, once) for QXFMT_DATE_DEFAULT; any value
// outside 1 to 5 gives QXFMT_DATE_YMD.
int ResolveDateStyle(int style);

// "2020/06/01", "2020/01/06", "06/01/2020", "Jun. 1, 2020" or "01/06/2020"
// for styles 1 to 5 (a resolved style).
void WriteDate(TextWriter& out, const std::tm& fields, int resolved_style);

// "12:04:05": 24-hour clock, two digits each.
void WriteTimeOfDay(TextWriter& out, const std::tm& fields);

// Takes a date slot from `arena` and writes the date into it: the slot's
// text, or "[MEM_ERR]" when none is left.
std::u16string_view DateInSlot(CQXBlockBuffer& arena, const std::tm& fields, int style);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CALENDAR_TEXT_H_
