// The text face's time points in the shared timestamp writer's form.
#ifndef QXFMT_SRC_TEXT_TIMESTAMP_FORM_H_
#define QXFMT_SRC_TEXT_TIMESTAMP_FORM_H_

#include <cstdint>
#include <type_traits>

#include "qxfmt/text/time.h"
#include "time/timestamp_text.h"

namespace qxfmt::detail {

static_assert(static_cast<int>(date_style::rfc3339) == static_cast<int>(DateLayout::rfc3339) &&
              static_cast<int>(date_style::ymd) == static_cast<int>(DateLayout::ymd) &&
              static_cast<int>(date_style::ydm) == static_cast<int>(DateLayout::ydm) &&
              static_cast<int>(date_style::mdy) == static_cast<int>(DateLayout::mdy) &&
              static_cast<int>(date_style::month_name) ==
                  static_cast<int>(DateLayout::month_name) &&
              static_cast<int>(date_style::dmy) == static_cast<int>(DateLayout::dmy));
static_assert(static_cast<int>(time_part::date) == static_cast<int>(StampPart::date) &&
              static_cast<int>(time_part::time) == static_cast<int>(StampPart::time));
static_assert(
    static_cast<int>(time_resolution::milliseconds) == static_cast<int>(StampUnit::milliseconds) &&
    static_cast<int>(time_resolution::microseconds) == static_cast<int>(StampUnit::microseconds) &&
    static_cast<int>(time_resolution::nanoseconds) == static_cast<int>(StampUnit::nanoseconds));

constexpr TimestampForm ToTimestampForm(const TimePointText& t) noexcept {
  TimestampForm form;
  form.count = t.count;
  form.unit = static_cast<StampUnit>(t.resolution);
  form.representable = t.representable;
  form.layout = static_cast<DateLayout>(t.style);
  form.part = static_cast<StampPart>(t.part);
  form.zero_offset_as_z = t.zero_offset == utc_mark::z;
  return form;
}

// The text of a time point at the offset `offset_at` gives, as
// AppendTimestamp writes it. Flattened, so that the form's fields stay in
// registers.
template <class Char, class OffsetAt>
requires std::is_invocable_r_v<std::int32_t, OffsetAt, std::int64_t>
[[gnu::flatten]] Char* AppendTimePoint(Char* out, const TimePointText& t, OffsetAt offset_at) {
  return AppendTimestamp(out, ToTimestampForm(t), offset_at);
}

// The same at a fixed offset.
template <class Char>
Char* AppendTimePoint(Char* out, const TimePointText& t, std::int32_t offset) {
  return AppendTimePoint(out, t, FixedOffset{offset});
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TEXT_TIMESTAMP_FORM_H_
