/*
 * Resolves a requested date style to one within the known range.
 */
#include "time/calendar_text.h"

#include "core/settings.h"

namespace qxfmt::detail {

int ResolveDateStyle(int style) {
  if (style == QXFMT_DATE_DEFAULT) style = Read(g_settings.date_time_format);
  // Also catches an out-of-range process-wide setting.
  return style >= QXFMT_DATE_YMD && style <= QXFMT_DATE_DMY ? style : QXFMT_DATE_YMD;
}

}  // namespace qxfmt::detail
