// Durations of the text face: the members' clock texts for std::chrono
// durations.
#include "qxfmt/text/durations.h"

#include "text/write_bounded.h"
#include "time/clock_text.h"

namespace qxfmt {
namespace {

using detail::AppendClock;
using detail::ClockForm;

// Turns a clock value into text by choosing the AppendClock instance whose ticks per second match
// the value's resolution. Both write overloads reach it through WriteDuration, which bounds the
// text by clock::max_length. The two assertions tie that limit to the clock routine's bound and to
// the out-of-range text, so neither can outgrow it unnoticed.
static_assert(clock::max_length == detail::kMaxClockUnits);
static_assert(detail::kTimeOutOfRangeText.size() <= clock::max_length);

template <class Char>
Char* AppendDuration(Char* out, const clock& value) {
  // Comes first, so that the count of a value that cannot be represented is never formatted.
  if (!value.representable()) return detail::AppendTimeOutOfRange(out);
  const bool full = !value.is_short();
  const ClockForm with_fraction = full ? ClockForm::kFull : ClockForm::kShortFraction;
  switch (value.resolution()) {
    case time_resolution::seconds:
      // The members' short zero is the single digit "0".
      if (value.count() == 0 && !full) {
        *out = Char('0');
        return out + 1;
      }
      // Whole seconds have no fraction, so their short form is kShortWhole; the finer resolutions
      // use kShortFraction.
      return AppendClock<1>(out, value.count(), full ? ClockForm::kFull : ClockForm::kShortWhole);
    case time_resolution::milliseconds:
      return AppendClock<1000>(out, value.count(), with_fraction);
    case time_resolution::microseconds:
      return AppendClock<1000000>(out, value.count(), with_fraction);
    case time_resolution::nanoseconds:
      return AppendClock<1000000000>(out, value.count(), with_fraction);
  }
  // Reached only by a resolution outside the enumeration; the text is then empty.
  return out;
}

template <class Char>
write_result<Char> WriteDuration(Char* first, Char* last, const clock& value) noexcept {
  return detail::WriteBounded<clock::max_length>(
      first, last, [&value](Char* out) { return AppendDuration(out, value); });
}

}  // namespace

write_result<char> write(char* first, char* last, const clock& value) noexcept {
  return WriteDuration(first, last, value);
}

write_result<char16_t> write(char16_t* first, char16_t* last, const clock& value) noexcept {
  return WriteDuration(first, last, value);
}

}  // namespace qxfmt
