// Durations as clock-like texts, and signed time ranges.
//
// Whole-second counts are kept in 64 bits, so magnitudes of 2^32 seconds
// and more show their true hours, and the most negative count is negated
// without overflow.
#include <cstdint>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"
#include "time/clock_text.h"

namespace {

using qxfmt::detail::AppendClock;
using qxfmt::detail::ClockForm;
using qxfmt::detail::kMemErr;
using qxfmt::detail::MemberSlot;
using qxfmt::detail::TakeSlot;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

// The longest clock text fits both rows, so the text is written unchecked.
static_assert(slots::kDurationMSecond.longest == qxfmt::detail::kMaxClockUnits);
static_assert(qxfmt::detail::kMaxClockUnits < slots::kDurationMSecond.limit &&
              qxfmt::detail::kMaxClockUnits < slots::kDuration.limit);

// Takes the row's slot and writes the clock of `count` into it, terminated.
template <std::uint32_t kPerSecond>
const char16_t* ClockInSlot(CQXBlockBuffer& arena, const MemberSlot& row, std::int64_t count,
                            ClockForm form) {
  return WriteInSlot(arena, row,
                     [&](char16_t* slot) { *AppendClock<kPerSecond>(slot, count, form) = 0; });
}

// A signed whole-second count: FormatDurationSecond and the second
// accuracy of FormatDurationAllSecond.
const char16_t* WholeSecondDuration(CQXBlockBuffer& arena, std::int64_t seconds, bool full) {
  if (seconds == 0)
    return full ? qxfmt::detail::kZeroSecondsFull : qxfmt::detail::kZeroSecondsShort;
  return ClockInSlot<1>(arena, slots::kDuration, seconds,
                        full ? ClockForm::kFull : ClockForm::kShortWhole);
}

// A sub-second resolution: its divisor, slot row and zero constants.
struct SubSecondUnit {
  std::uint32_t per_second;
  const MemberSlot* slot;
  const char16_t* zero_full;
  const char16_t* zero_short;
};
constexpr SubSecondUnit kMSeconds{1000, &slots::kDurationMSecond, qxfmt::detail::kZeroMSecondsFull,
                                  qxfmt::detail::kZeroMSecondsShort};
constexpr SubSecondUnit kUSeconds{1000000, &slots::kDuration, qxfmt::detail::kZeroUSecondsFull,
                                  qxfmt::detail::kZeroUSecondsShort};
constexpr SubSecondUnit kNSeconds{1000000000, &slots::kDuration, qxfmt::detail::kZeroNSecondsFull,
                                  qxfmt::detail::kZeroNSecondsShort};

// The slot is taken before the zero test, so a zero count answers
// "[MEM_ERR]" when the arena is exhausted and otherwise leaves it unused.
// One body per resolution: the divisor is a constant.
template <const SubSecondUnit& kUnit>
const char16_t* SubSecondDuration(CQXBlockBuffer& arena, std::int64_t count, bool full) {
  if (count == 0) {
    if (TakeSlot(arena, kUnit.slot->bytes) == nullptr) return kMemErr;
    return full ? kUnit.zero_full : kUnit.zero_short;
  }
  return ClockInSlot<kUnit.per_second>(arena, *kUnit.slot, count,
                                       full ? ClockForm::kFull : ClockForm::kShortFraction);
}

}  // namespace

const char16_t* CQXDataFormat::FormatDurationSecond(unsigned int seconds, int full) {
  return WholeSecondDuration(m_buffer, seconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationMSecond(std::int64_t milliseconds, int full) {
  return SubSecondDuration<kMSeconds>(m_buffer, milliseconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationUSecond(std::int64_t microseconds, int full) {
  return SubSecondDuration<kUSeconds>(m_buffer, microseconds, full != 0);
}

const char16_t* CQXDataFormat::FormatDurationNSecond(std::int64_t nanoseconds, int full) {
  return SubSecondDuration<kNSeconds>(m_buffer, nanoseconds, full != 0);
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
  return qxfmt::detail::kEmptyText;
}

// Every count has a true text in 64 bits, so no value is refused. The full
// millisecond form, printed for 0 too.
const char16_t* CQXDataFormat::FormatHiResTimeRange(std::int64_t milliseconds) {
  return ClockInSlot<1000>(m_buffer, slots::kDuration, milliseconds, ClockForm::kFull);
}
