// Calendar timestamps in the host's local time at four resolutions.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

#include "members/constant_texts.h"
#include "members/local_time.h"
#include "members/member_slots.h"
#include "members/settings.h"
#include "qxfmt/qxfmt.h"
#include "time/calendar_text.h"
#include "time/clock_text.h"

namespace {

using qxfmt::detail::kEmptyText;
using qxfmt::detail::kMemErr;
using qxfmt::detail::kTimeOutRange;

using qxfmt::detail::MemberSlot;
namespace slots = qxfmt::detail::slots;

using qxfmt::detail::DateLayout;

static_assert(static_cast<int>(DateLayout::ymd) == QXFMT_DATE_YMD &&
              static_cast<int>(DateLayout::ydm) == QXFMT_DATE_YDM &&
              static_cast<int>(DateLayout::mdy) == QXFMT_DATE_MDY &&
              static_cast<int>(DateLayout::month_name) == QXFMT_DATE_MONTH_NAME &&
              static_cast<int>(DateLayout::dmy) == QXFMT_DATE_DMY);

// The layout a member's date is written in: `style` itself, or the
// process-wide date-time format (read here, once) for QXFMT_DATE_DEFAULT;
// any value outside 1 to 5 gives QXFMT_DATE_YMD.
DateLayout ResolveDateStyle(int style) {
  if (style == QXFMT_DATE_DEFAULT)
    style = qxfmt::detail::Read(qxfmt::detail::g_settings.date_time_format);
  return style >= QXFMT_DATE_YMD && style <= QXFMT_DATE_DMY ? static_cast<DateLayout>(style)
                                                            : DateLayout::ymd;
}

// The longest date and the longest text fit their rows, and "[MEM_ERR]"
// fits where a date goes, so the pieces are written unchecked.
static_assert(slots::kDate.longest == qxfmt::detail::kMaxDateUnits);
static_assert(std::u16string_view(u"[MEM_ERR]").size() <= qxfmt::detail::kMaxDateUnits);
static_assert(slots::kTime.longest == qxfmt::detail::kTimeOfDayUnits);

// A timestamp member's shape: the count per second, the digits of the
// remainder (0 for whole seconds), whether a date part leads, and its slot.
struct StampForm {
  std::int64_t per_second;
  int digits;
  bool with_date;
  MemberSlot slot;
};

constexpr StampForm DateTime(std::int64_t per_second, int digits) {
  return {per_second, digits, true, slots::kStamp};
}
constexpr StampForm TimeOnly(std::int64_t per_second, int digits) {
  return {per_second, digits, false, slots::kStamp};
}

// The date part as the member's own text and in its second slot: the slot
// is taken after the member's own and holds the date as FormatDate writes
// it; when none is left "[MEM_ERR]" stands in its place. Returns the end.
// Inlined: called out of line, the fields went through the stack.
[[gnu::always_inline]] inline char16_t* AppendDatePart(CQXBlockBuffer& arena, char16_t* out,
                                                       const qxfmt::detail::CivilFields& fields,
                                                       int style) {
  char16_t* date_slot = qxfmt::detail::TakeSlot(arena, slots::kDate.bytes);
  if (date_slot == nullptr) {
    const std::u16string_view mem_err = kMemErr;
    return std::copy(mem_err.begin(), mem_err.end(), out);
  }
  char16_t* end = qxfmt::detail::AppendMemberDate(out, fields, ResolveDateStyle(style));
  // Four 8-byte copies cover the longest date (a call to memmove for the
  // exact length cost more than the date itself); the terminator then cuts
  // it. Both slots hold far more than the 16 units copied.
  static_assert(qxfmt::detail::kMaxDateUnits <= 16 && 16 < slots::kDate.units() &&
                16 < slots::kStamp.units());
  for (int i = 0; i < 4; ++i) std::memcpy(date_slot + 4 * i, out + 4 * i, 8);
  date_slot[end - out] = 0;
  date_slot[slots::kDate.terminator_at] = 0;
  return end;
}

// What every timestamp member shares: the zero and range tests, the local
// time, its own slot, then optionally the date part, the time of day and
// the remainder. The form is a template argument so that the division is
// by a constant. Every text fits its row (slots::kStamp, kTime), so the pieces
// are written unchecked.
template <StampForm kForm>
const char16_t* FormatStamp(CQXBlockBuffer& arena, std::int64_t stamp, int style) {
  if (stamp == 0) return kEmptyText;
  const std::int64_t seconds = stamp / kForm.per_second;
  if (!qxfmt::detail::InTimestampRange(seconds)) return kTimeOutRange;
  std::tm local;
  if (!qxfmt::detail::ToLocalTime(seconds, local)) return kEmptyText;
  return qxfmt::detail::WriteInSlot(arena, kForm.slot, [&](char16_t* slot) {
    const qxfmt::detail::CivilFields fields = qxfmt::detail::FromTm(local);
    char16_t* out = slot;
    if constexpr (kForm.with_date) {
      out = AppendDatePart(arena, out, fields, style);
      *out++ = u' ';
    }
    out = qxfmt::detail::AppendTimeOfDay(out, fields);
    if constexpr (kForm.digits > 0) {
      // In range the stamp is positive: the remainder lies in 0 to per_second - 1.
      const auto remainder = static_cast<std::uint32_t>(stamp - seconds * kForm.per_second);
      out = qxfmt::detail::AppendFraction<kForm.digits>(out, remainder);
    }
    *out = 0;
  });
}

}  // namespace

const char16_t* CQXDataFormat::FormatDate(std::int64_t seconds, QXFMT_DATE_FORMAT style) {
  if (seconds == 0) return kEmptyText;
  if (!qxfmt::detail::InTimestampRange(seconds)) return kTimeOutRange;
  std::tm local;
  if (!qxfmt::detail::ToLocalTime(seconds, local)) return kEmptyText;
  return qxfmt::detail::WriteInSlot(m_buffer, slots::kDate, [&](char16_t* slot) {
    *qxfmt::detail::AppendMemberDate(slot, qxfmt::detail::FromTm(local), ResolveDateStyle(style)) =
        0;
  });
}

const char16_t* CQXDataFormat::FormatTime(std::int64_t seconds) {
  return FormatStamp<StampForm{1, 0, false, slots::kTime}>(m_buffer, seconds, QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatDateTime(std::int64_t seconds, QXFMT_DATE_FORMAT style) {
  return FormatStamp<DateTime(1, 0)>(m_buffer, seconds, style);
}

const char16_t* CQXDataFormat::FormatMSecondDataTime(std::int64_t milliseconds,
                                                     QXFMT_DATE_FORMAT style) {
  return FormatStamp<DateTime(1000, 3)>(m_buffer, milliseconds, style);
}

const char16_t* CQXDataFormat::FormatMSecondTime(std::int64_t milliseconds) {
  return FormatStamp<TimeOnly(1000, 3)>(m_buffer, milliseconds, QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatHiResDateTime(std::int64_t microseconds,
                                                   QXFMT_DATE_FORMAT style) {
  return FormatStamp<DateTime(1000000, 6)>(m_buffer, microseconds, style);
}

const char16_t* CQXDataFormat::FormatHiResTime(std::int64_t microseconds) {
  return FormatStamp<TimeOnly(1000000, 6)>(m_buffer, microseconds, QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatMaxHiResDateTime(std::int64_t nanoseconds,
                                                      QXFMT_DATE_FORMAT style) {
  return FormatStamp<DateTime(1000000000, 9)>(m_buffer, nanoseconds, style);
}

const char16_t* CQXDataFormat::FormatMaxHiResTime(std::int64_t nanoseconds) {
  return FormatStamp<TimeOnly(1000000000, 9)>(m_buffer, nanoseconds, QXFMT_DATE_DEFAULT);
}

// The dispatchers divide truncating toward zero, so a count smaller in
// magnitude than the divisor reaches the member as 0: the empty text.
const char16_t* CQXDataFormat::FormatAllDateTime(std::int64_t nanoseconds,
                                                 QXFMT_TIME_ACCURACY accuracy,
                                                 QXFMT_DATE_FORMAT style) {
  switch (accuracy) {
    case QXFMT_TIME_ACCURACY_SECOND:
      return FormatDateTime(nanoseconds / 1000000000, style);
    case QXFMT_TIME_ACCURACY_MSECOND:
      return FormatMSecondDataTime(nanoseconds / 1000000, style);
    case QXFMT_TIME_ACCURACY_USECOND:
      return FormatHiResDateTime(nanoseconds / 1000, style);
    case QXFMT_TIME_ACCURACY_NSECOND:
      return FormatMaxHiResDateTime(nanoseconds, style);
  }
  return kEmptyText;
}

const char16_t* CQXDataFormat::FormatAllTime(std::int64_t nanoseconds,
                                             QXFMT_TIME_ACCURACY accuracy) {
  switch (accuracy) {
    case QXFMT_TIME_ACCURACY_SECOND:
      return FormatTime(nanoseconds / 1000000000);
    case QXFMT_TIME_ACCURACY_MSECOND:
      return FormatMSecondTime(nanoseconds / 1000000);
    case QXFMT_TIME_ACCURACY_USECOND:
      return FormatHiResTime(nanoseconds / 1000);
    case QXFMT_TIME_ACCURACY_NSECOND:
      return FormatMaxHiResTime(nanoseconds);
  }
  return kEmptyText;
}
