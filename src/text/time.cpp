// Timestamps of the text face: UTC and zoned instants.
#include "qxfmt/text/time.h"

#include "text/timestamp_form.h"
#include "text/write_bounded.h"
#include "time/timestamp_text.h"
#include "zone/zone_access.h"

namespace qxfmt {
namespace {

static_assert(utc_time::max_length == detail::kMaxTimestampUnits);

template <class Char, class OffsetAt>
write_result<Char> WriteTimestamp(Char* first, Char* last, const detail::TimePointText& text,
                                  OffsetAt offset_at) noexcept {
  return detail::WriteBounded<utc_time::max_length>(
      first, last, [&](Char* out) { return detail::AppendTimePoint(out, text, offset_at); });
}

// The zone's offset at the instant, looked up once the count is split (an
// instant far outside years 1 to 9999 is not looked up: its text is
// "[TIME_OUT_RANGE]" whatever the offset). The table is read inline rather
// than through the exported zone::at.
struct ZoneOffsetAt {
  const zone& time_zone;
  std::int32_t operator()(std::int64_t utc_seconds) const noexcept {
    return detail::ZoneAccess::At(time_zone, utc_seconds).utc_offset;
  }
};

}  // namespace

write_result<char> write(char* first, char* last, const utc_time& value) noexcept {
  return WriteTimestamp(first, last, value.text(), detail::ZeroOffset{});
}

write_result<char16_t> write(char16_t* first, char16_t* last, const utc_time& value) noexcept {
  return WriteTimestamp(first, last, value.text(), detail::ZeroOffset{});
}

write_result<char> write(char* first, char* last, const zoned& value) noexcept {
  return WriteTimestamp(first, last, value.text(), ZoneOffsetAt{value.time_zone()});
}

write_result<char16_t> write(char16_t* first, char16_t* last, const zoned& value) noexcept {
  return WriteTimestamp(first, last, value.text(), ZoneOffsetAt{value.time_zone()});
}

}  // namespace qxfmt
