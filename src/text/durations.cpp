// Durations of the text face: the members' clock texts for std::chrono
// durations.
#include "qxfmt/text/durations.h"

#include "text/write_bounded.h"
#include "time/clock_text.h"

namespace qxfmt {
namespace {

using detail::AppendClockIn;
using detail::ClockForm;

// Turns a clock value into text by choosing the AppendClock instance whose ticks per second match
// the value's resolution. Both write overloads reach it through WriteDuration, which bounds the
// text by clock::max_length. The two assertions tie that limit to the clock routine's bound and to
// the out-of-range text, so neither can outgrow it unnoticed.
static_assert(clock::max_length == detail::kMaxClockUnits);
static_assert(detail::kTimeOutOfRangeText.size() <= clock::max_length);

// One body per resolution and form, each with its divisors and the tests
// of its fields fixed.
template <ClockForm kForm, class Char>
[[gnu::always_inline]] inline Char* AppendDurationIn(Char* out, const clock& value) {
  switch (value.resolution()) {
    case time_resolution::seconds: {
      // Whole seconds have no fraction: their short form is kShortWhole.
      constexpr ClockForm kWholeForm =
          kForm == ClockForm::kFull ? ClockForm::kFull : ClockForm::kShortWhole;
      return AppendClockIn<1, kWholeForm>(out, value.count());
    }
    case time_resolution::milliseconds:
      return AppendClockIn<1000, kForm>(out, value.count());
    case time_resolution::microseconds:
      return AppendClockIn<1000000, kForm>(out, value.count());
    case time_resolution::nanoseconds:
      return AppendClockIn<1000000000, kForm>(out, value.count());
  }
  return out;
}

// Inlined into the writer: a call of its own measured a tenth of the text.
template <class Char>
Char* AppendDuration(Char* out, const clock& value) {
  if (!value.representable()) return detail::AppendTimeOutOfRange(out);
  if (!value.is_short()) return AppendDurationIn<ClockForm::kFull>(out, value);
  // The members' short zero is the single digit "0".
  if (value.count() == 0 && value.resolution() == time_resolution::seconds) {
    *out = Char('0');
    return out + 1;
  }
  return AppendDurationIn<ClockForm::kShortFraction>(out, value);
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
