// Timestamp texts: RFC 3339 or the members' date styles, from a count since
// 1970 and the zone's offset at that instant, for either code unit. The text
// face fills a TimestampForm from its time points.
#ifndef QXFMT_SRC_TIME_TIMESTAMP_TEXT_H_
#define QXFMT_SRC_TIME_TIMESTAMP_TEXT_H_

#include <cstdint>
#include <string_view>

#include "time/calendar_text.h"
#include "time/civil_time.h"
#include "time/clock_text.h"

namespace qxfmt::detail {

// The longest text: RFC 3339 with nanoseconds and an offset that has
// seconds (zones' local mean times before standard time, such as +00:53:28).
inline constexpr std::u16string_view kLongestTimestamp = u"9999-12-31T23:59:59.999999999+99:59:59";
inline constexpr int kMaxTimestampUnits = static_cast<int>(kLongestTimestamp.size());
static_assert(kTimeOutOfRangeText.size() <= kLongestTimestamp.size());

// Which part of the instant is shown.
enum class StampPart : std::uint8_t { date_time, date, time };

// The unit of a timestamp's count.
enum class StampUnit : std::uint8_t { seconds, milliseconds, microseconds, nanoseconds };

// An instant as a count of its unit since 1970, and how it is shown. RFC 3339 alone writes the
// offset; a zero offset is "Z" when zero_offset_as_z, else "+00:00".
struct TimestampForm {
  std::int64_t count = 0;
  StampUnit unit = StampUnit::seconds;
  bool representable = true;  // false: the instant's count did not fit 64 bits
  DateLayout layout = DateLayout::rfc3339;
  StampPart part = StampPart::date_time;
  bool zero_offset_as_z = true;
};

// Offsets of 100 hours or more have no two-digit text.
inline constexpr std::int32_t kMaxOffsetSeconds = 100 * 3600 - 1;
// RFC 3339's time-numoffset has hours 00 to 23: a zone that claims a day
// or more (only hand-made files and TZ values can) has no RFC 3339 text.
inline constexpr std::int32_t kMaxRfc3339OffsetSeconds = 24 * 3600 - 1;

// Whole seconds since 1970 and the fraction, floored toward the past, so
// that an instant before 1970 keeps a fraction of 0 to per_second - 1.
struct SplitCount {
  std::int64_t seconds;
  std::uint32_t fraction;
};
template <std::int64_t kPerSecond>
constexpr SplitCount SplitFloor(std::int64_t count) {
  std::int64_t seconds = count / kPerSecond;
  std::int64_t fraction = count % kPerSecond;
  if (fraction < 0) {
    --seconds;
    fraction += kPerSecond;
  }
  return {seconds, static_cast<std::uint32_t>(fraction)};
}

// "Z", "+02:00", "-03:30" or, with seconds, "+00:53:28".
template <class Char>
Char* AppendUtcOffset(Char* out, std::int32_t offset, bool zero_as_z) {
  if (offset == 0 && zero_as_z) {
    *out = 'Z';
    return out + 1;
  }
  *out++ = offset < 0 ? '-' : '+';
  const std::uint32_t magnitude =
      offset < 0 ? 0u - static_cast<std::uint32_t>(offset) : static_cast<std::uint32_t>(offset);
  out = AppendPairThen(out, magnitude / 3600, ':');
  out = AppendPair(out, static_cast<int>(magnitude / 60 % 60));
  if (magnitude % 60 != 0) {
    *out = ':';
    out = AppendPair(out + 1, static_cast<int>(magnitude % 60));
  }
  return out;
}

// The text of `count` units of 1 / kPerSecond seconds since 1970 at the
// offset `offset_at(utc_seconds)` seconds east of UTC gives for the
// instant's whole seconds, into room for kMaxTimestampUnits units. The
// offset is asked for only within reach of years 1 to 9999, once the count
// is split. Returns the end, or null when the local instant lies outside
// years 1 to 9999 (or the offset has no text).
template <std::int64_t kPerSecond, class Char, class OffsetAt>
Char* AppendTimestampAt(Char* out, const TimestampForm& t, OffsetAt offset_at) {
  const SplitCount split = SplitFloor<kPerSecond>(t.count);
  if (!InCivilRangeWithin(split.seconds, kMaxOffsetSeconds)) return nullptr;
  const std::int32_t offset = offset_at(split.seconds);
  // Tested before the offset is added, so the sum cannot overflow.
  if (offset > kMaxOffsetSeconds || offset < -kMaxOffsetSeconds) return nullptr;
  const std::int64_t local = split.seconds + offset;
  if (!InCivilRange(local)) return nullptr;
  const CivilFields f = CivilFromSeconds(local);

  const bool rfc = t.layout == DateLayout::rfc3339;
  if (rfc && (offset > kMaxRfc3339OffsetSeconds || offset < -kMaxRfc3339OffsetSeconds)) {
    return nullptr;
  }
  if (t.part != StampPart::time) {
    out = rfc ? AppendIsoDate(out, f) : AppendMemberDate(out, f, t.layout);
    if (t.part == StampPart::date) return out;
    *out++ = rfc ? 'T' : ' ';
  }
  out = AppendTimeOfDay(out, f);
  if constexpr (kPerSecond > 1) {
    constexpr int kDigits = kPerSecond == 1000 ? 3 : kPerSecond == 1000000 ? 6 : 9;
    out = AppendFraction<kDigits>(out, split.fraction);
  }
  if (rfc) out = AppendUtcOffset(out, offset, t.zero_offset_as_z);
  return out;
}

// The text at any resolution, or "[TIME_OUT_RANGE]"; returns the end.
// `offset_at` as for AppendTimestampAt: a zone's lookup, a FixedOffset, or
// ZeroOffset.
// Flattened: with the pieces called out of line, their fields went through
// the stack and the text took half as long again.
template <class Char, class OffsetAt>
[[gnu::flatten]] Char* AppendTimestamp(Char* out, const TimestampForm& t, OffsetAt offset_at) {
  Char* end = nullptr;
  if (t.representable) {
    switch (t.unit) {
      case StampUnit::seconds:
        end = AppendTimestampAt<1>(out, t, offset_at);
        break;
      case StampUnit::milliseconds:
        end = AppendTimestampAt<1000>(out, t, offset_at);
        break;
      case StampUnit::microseconds:
        end = AppendTimestampAt<1000000>(out, t, offset_at);
        break;
      case StampUnit::nanoseconds:
        end = AppendTimestampAt<1000000000>(out, t, offset_at);
        break;
    }
  }
  return end != nullptr ? end : AppendTimeOutOfRange(out);
}

// One offset for every instant.
struct FixedOffset {
  std::int32_t offset;
  constexpr std::int32_t operator()(std::int64_t) const noexcept { return offset; }
};

// UTC's: known while compiling, so that the offset's tests and text fold.
struct ZeroOffset {
  constexpr std::int32_t operator()(std::int64_t) const noexcept { return 0; }
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_TIMESTAMP_TEXT_H_
