// Durations as clock-like texts, and signed time ranges.
//
// Whole-second counts are kept in 64 bits, so magnitudes of 2^32 seconds
// and more show their true hours, and the most negative count is negated
// without overflow.
#include <cstdint>
#include <string_view>

#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::kEmptyText;
using qxfmt::detail::kMemErr;
using qxfmt::detail::MemberSlot;
using qxfmt::detail::TakeSlot;
using qxfmt::detail::TextWriter;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

// The most negative count at each resolution gives the longest texts.
static_assert(slots::kDuration.longest == std::u16string_view(u"-2562047:47:16.854775808").size());
static_assert(std::u16string_view(u"-2562047:47:16").size() < slots::kDuration.longest);

// Which fields a form shows. Hours are zero-filled to two digits and
// grow as needed; minutes take two digits.
struct ClockFields {
  bool hours;
  bool minutes;
  int second_digits;
};

constexpr ClockFields kFullClock{true, true, 2};

// Short form of whole-second durations: only under a minute is it shorter
// ("05" for 5 s).
constexpr ClockFields ShortWholeSecondClock(std::uint64_t seconds) {
  return seconds < 60 ? ClockFields{false, false, 2} : kFullClock;
}

// Short form of the sub-second durations: "1.500" under a minute,
// "01:00.000" under an hour.
constexpr ClockFields ShortSubSecondClock(std::uint64_t seconds) {
  return {seconds >= 3600, seconds >= 60, seconds >= 60 ? 2 : 1};
}

void WriteClock(TextWriter& out, std::uint64_t seconds, ClockFields fields) {
  if (fields.hours) out.Unsigned(seconds / 3600, 2).Char(u':');
  if (fields.minutes) out.Unsigned(seconds / 60 % 60, 2).Char(u':');
  out.Unsigned(seconds % 60, fields.second_digits);
}

// A signed whole-second count: FormatDurationSecond and the second
// accuracy of FormatDurationAllSecond.
const char16_t* WholeSecondDuration(CQXBlockBuffer& arena, std::int64_t seconds, bool full) {
  if (seconds == 0)
    return full ? qxfmt::detail::kZeroSecondsFull : qxfmt::detail::kZeroSecondsShort;
  return WriteInSlot(arena, slots::kDuration, [&](TextWriter& out) {
    const std::uint64_t magnitude = qxfmt::detail::Magnitude(seconds);
    if (seconds < 0) out.Char(u'-');
    WriteClock(out, magnitude, full ? kFullClock : ShortWholeSecondClock(magnitude));
  });
}

struct SubSecondUnit {
  std::uint64_t per_second;
  int digits;
  const MemberSlot* slot;
  const char16_t* zero_full;
  const char16_t* zero_short;
};
constexpr SubSecondUnit kMSeconds{1000, 3, &slots::kDurationMSecond,
                                  qxfmt::detail::kZeroMSecondsFull,
                                  qxfmt::detail::kZeroMSecondsShort};
constexpr SubSecondUnit kUSeconds{1000000, 6, &slots::kDuration, qxfmt::detail::kZeroUSecondsFull,
                                  qxfmt::detail::kZeroUSecondsShort};
constexpr SubSecondUnit kNSeconds{1000000000, 9, &slots::kDuration,
                                  qxfmt::detail::kZeroNSecondsFull,
                                  qxfmt::detail::kZeroNSecondsShort};
// FormatHiResTimeRange: milliseconds in the full form, with no zero constant.
constexpr SubSecondUnit kRangeMSeconds{1000, 3, &slots::kDuration, nullptr, nullptr};

// Writes "-" for a negative count, then the clock and the fraction of its
// magnitude.
void WriteSubSecond(TextWriter& out, std::int64_t count, const SubSecondUnit& unit, bool full) {
  const std::uint64_t magnitude = qxfmt::detail::Magnitude(count);
  const std::uint64_t seconds = magnitude / unit.per_second;
  if (count < 0) out.Char(u'-');
  WriteClock(out, seconds, full ? kFullClock : ShortSubSecondClock(seconds));
  out.Char(u'.').Unsigned(magnitude % unit.per_second, unit.digits);
}

// The slot is taken before the zero test, so a zero count answers
// "[MEM_ERR]" when the arena is exhausted and otherwise leaves it unused.
const char16_t* SubSecondDuration(CQXBlockBuffer& arena, std::int64_t count,
                                  const SubSecondUnit& unit, bool full) {
  if (count == 0) {
    if (TakeSlot(arena, unit.slot->bytes) == nullptr) return kMemErr;
    return full ? unit.zero_full : unit.zero_short;
  }
  return WriteInSlot(arena, *unit.slot,
                     [&](TextWriter& out) { WriteSubSecond(out, count, unit, full); });
}

}  // namespace

const char16_t* CQXDataFormat::FormatDurationSecond(unsigned int seconds, int full) {
  return WholeSecondDuration(m_buffer, seconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationMSecond(std::int64_t milliseconds, int full) {
  return SubSecondDuration(m_buffer, milliseconds, kMSeconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationUSecond(std::int64_t microseconds, int full) {
  return SubSecondDuration(m_buffer, microseconds, kUSeconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationNSecond(std::int64_t nanoseconds, int full) {
  return SubSecondDuration(m_buffer, nanoseconds, kNSeconds, full != 0);
}

// The divisions truncate toward zero: a count smaller in magnitude than the
// divisor prints as the zero constant, without a sign. At second accuracy
// the whole seconds keep their sign and all their bits.
const char16_t* CQXDataFormat::FormatDurationAllSecond(std::int64_t nanoseconds,
                                                       QXFMT_TIME_ACCURACY accuracy, int full) {
  switch (accuracy) {
    case QXFMT_TIME_ACCURACY_SECOND:
      return WholeSecondDuration(m_buffer, nanoseconds / 1000000000, full != 0);
    case QXFMT_TIME_ACCURACY_MSECOND:
      return FormatDurationMSecond(nanoseconds / 1000000, full);
    case QXFMT_TIME_ACCURACY_USECOND:
      return FormatDurationUSecond(nanoseconds / 1000, full);
    case QXFMT_TIME_ACCURACY_NSECOND:
      return FormatDurationNSecond(nanoseconds, full);
  }
  return kEmptyText;
}

// Every count has a true text in 64 bits, so no value is refused.
const char16_t* CQXDataFormat::FormatHiResTimeRange(std::int64_t milliseconds) {
  return WriteInSlot(m_buffer, *kRangeMSeconds.slot, [&](TextWriter& out) {
    WriteSubSecond(out, milliseconds, kRangeMSeconds, true);
  });
}
