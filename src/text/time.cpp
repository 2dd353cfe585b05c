// Timestamps of the text face: UTC and zoned instants.
#include "qxfmt/text/time.h"

#include "text/timestamp_form.h"
#include "text/write_bounded.h"
#include "time/timestamp_text.h"
#include "zone/zone_access.h"

namespace qxfmt {
namespace {

static_assert(utc_time::max_length == detail::kMaxTimestampUnits);

template <class Char>
write_result<Char> WriteTimestamp(Char* first, Char* last, const detail::TimePointText& text,
                                  std::int32_t offset) noexcept {
  return detail::WriteBounded<utc_time::max_length>(
      first, last, [&](Char* out) { return detail::AppendTimePoint(out, text, offset); });
}

// The zone's offset at the instant. An instant far outside years 1 to 9999
// is not looked up: its text is "[TIME_OUT_RANGE]" whatever the offset.
// The table is read inline rather than through the exported zone::at.
std::int32_t OffsetAt(const zoned& value) noexcept {
  const detail::TimePointText& text = value.text();
  if (!text.representable) return 0;
  const std::int64_t seconds = detail::UtcSeconds(detail::ToTimestampForm(text));
  if (!detail::InCivilRangeWithin(seconds, detail::kMaxOffsetSeconds)) return 0;
  return detail::ZoneAccess::At(value.time_zone(), seconds).utc_offset;
}

}  // namespace

write_result<char> write(char* first, char* last, const utc_time& value) noexcept {
  return WriteTimestamp(first, last, value.text(), 0);
}

write_result<char16_t> write(char16_t* first, char16_t* last, const utc_time& value) noexcept {
  return WriteTimestamp(first, last, value.text(), 0);
}

write_result<char> write(char* first, char* last, const zoned& value) noexcept {
  return WriteTimestamp(first, last, value.text(), OffsetAt(value));
}

write_result<char16_t> write(char16_t* first, char16_t* last, const zoned& value) noexcept {
  return WriteTimestamp(first, last, value.text(), OffsetAt(value));
}

}  // namespace qxfmt
