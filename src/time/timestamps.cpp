// Calendar timestamps in the host's local time at four resolutions.
#include <cstdint>
#include <ctime>
#include <string_view>

#include "core/constant_texts.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"
#include "time/calendar_text.h"
#include "time/local_time.h"

namespace {

using qxfmt::detail::kEmptyText;
using qxfmt::detail::kMemErr;
using qxfmt::detail::kTimeOutRange;
using qxfmt::detail::TextWriter;

// A timestamp unit: the count per second and the digits of the remainder.
struct Resolution {
  std::int64_t per_second;
  int digits;
};
constexpr Resolution kSeconds{1, 0};
constexpr Resolution kMilliseconds{1000, 3};
constexpr Resolution kMicroseconds{1000000, 6};
constexpr Resolution kNanoseconds{1000000000, 9};

// Every member but FormatTime: 128 bytes, 63 units.
constexpr unsigned kStampSlotBytes = 128;
constexpr int kStampLimit = 63;
constexpr std::u16string_view kLongestStamp = u"Sep. 30, 2999 23:59:59.999999999";
static_assert(kLongestStamp.size() < kStampLimit && kStampLimit < kStampSlotBytes / 2);
// FormatTime: 64 bytes, 31 units.
constexpr unsigned kTimeSlotBytes = 64;
constexpr int kTimeLimit = 31;
static_assert(std::u16string_view(u"23:59:60").size() < kTimeLimit &&
              kTimeLimit < kTimeSlotBytes / 2);

// What every timestamp member shares: the zero and range tests, the local
// time, its own slot, then optionally the date part in a second slot, the
// time of day and the remainder.
struct StampForm {
  Resolution unit;
  bool with_date;
  unsigned slot_bytes;
  int limit;
};

const char16_t* FormatStamp(CQXBlockBuffer& arena, std::int64_t stamp, const StampForm& form,
                            int style) {
  if (stamp == 0) return kEmptyText;
  const std::int64_t seconds = stamp / form.unit.per_second;
  if (!qxfmt::detail::InTimestampRange(seconds)) return kTimeOutRange;
  std::tm fields;
  if (!qxfmt::detail::ToLocalTime(seconds, fields)) return kEmptyText;
  char16_t* slot = qxfmt::detail::TakeSlot(arena, form.slot_bytes);
  if (slot == nullptr) return kMemErr;

  TextWriter out(slot, form.limit);
  if (form.with_date) {
    // The date comes from its own slot, taken after ours; when none is
    // left "[MEM_ERR]" stands in its place.
    out.Text(qxfmt::detail::DateInSlot(arena, fields, style)).Char(u' ');
  }
  qxfmt::detail::WriteTimeOfDay(out, fields);
  if (form.unit.digits > 0) {
    // In range the stamp is positive, so the remainder lies in 0 to per_second - 1.
    const std::int64_t remainder = stamp - seconds * form.unit.per_second;
    out.Char(u'.').Unsigned(static_cast<std::uint64_t>(remainder), form.unit.digits);
  }
  out.Finish();
  slot[form.limit] = 0;
  return slot;
}

constexpr StampForm DateTime(Resolution unit) { return {unit, true, kStampSlotBytes, kStampLimit}; }
constexpr StampForm TimeOnly(Resolution unit) {
  return {unit, false, kStampSlotBytes, kStampLimit};
}

}  // namespace

const char16_t* CQXDataFormat::FormatDate(std::int64_t seconds, QXFMT_DATE_FORMAT style) {
  if (seconds == 0) return kEmptyText;
  if (!qxfmt::detail::InTimestampRange(seconds)) return kTimeOutRange;
  std::tm fields;
  if (!qxfmt::detail::ToLocalTime(seconds, fields)) return kEmptyText;
  return qxfmt::detail::DateInSlot(m_buffer, fields, style);
}

const char16_t* CQXDataFormat::FormatTime(std::int64_t seconds) {
  return FormatStamp(m_buffer, seconds, {kSeconds, false, kTimeSlotBytes, kTimeLimit},
                     QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatDateTime(std::int64_t seconds, QXFMT_DATE_FORMAT style) {
  return FormatStamp(m_buffer, seconds, DateTime(kSeconds), style);
}

const char16_t* CQXDataFormat::FormatMSecondDataTime(std::int64_t milliseconds,
                                                     QXFMT_DATE_FORMAT style) {
  return FormatStamp(m_buffer, milliseconds, DateTime(kMilliseconds), style);
}

const char16_t* CQXDataFormat::FormatMSecondTime(std::int64_t milliseconds) {
  return FormatStamp(m_buffer, milliseconds, TimeOnly(kMilliseconds), QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatHiResDateTime(std::int64_t microseconds,
                                                   QXFMT_DATE_FORMAT style) {
  return FormatStamp(m_buffer, microseconds, DateTime(kMicroseconds), style);
}

const char16_t* CQXDataFormat::FormatHiResTime(std::int64_t microseconds) {
  return FormatStamp(m_buffer, microseconds, TimeOnly(kMicroseconds), QXFMT_DATE_DEFAULT);
}

const char16_t* CQXDataFormat::FormatMaxHiResDateTime(std::int64_t nanoseconds,
                                                      QXFMT_DATE_FORMAT style) {
  return FormatStamp(m_buffer, nanoseconds, DateTime(kNanoseconds), style);
}

const char16_t* CQXDataFormat::FormatMaxHiResTime(std::int64_t nanoseconds) {
  return FormatStamp(m_buffer, nanoseconds, TimeOnly(kNanoseconds), QXFMT_DATE_DEFAULT);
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
