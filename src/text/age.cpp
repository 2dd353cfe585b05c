// Ages: the difference of two instants in the largest unit it has reached,
// days and longer counted on the local calendar.
#include "qxfmt/text/age.h"

#include <cstdint>

#include "core/text_writer.h"
#include "text/relative_time.h"
#include "text/write_bounded.h"
#include "time/civil_time.h"

namespace qxfmt {
namespace {

using detail::FloorDiv;
using detail::kSecondsPerDay;

// An instant as whole seconds since 1970 and nanoseconds past them.
struct Instant {
  std::int64_t seconds;
  std::int64_t nanoseconds;
};

// Constant divisors per resolution: a division by a run-time divisor cost
// more than the rest of the age.
template <std::int64_t kPerSecond>
constexpr Instant SplitCount(std::int64_t count) {
  // The remainder comes from % itself: seconds * kPerSecond passes the
  // range for the counts nearest INT64_MIN.
  std::int64_t rest = count % kPerSecond;
  if (rest < 0) rest += kPerSecond;
  return {FloorDiv(count, kPerSecond), rest * (1000000000 / kPerSecond)};
}

Instant InstantOf(std::int64_t count, time_resolution resolution) {
  switch (resolution) {
    case time_resolution::seconds:
      return {count, 0};
    case time_resolution::milliseconds:
      return SplitCount<1000>(count);
    case time_resolution::microseconds:
      return SplitCount<1000000>(count);
    case time_resolution::nanoseconds:
      break;
  }
  return SplitCount<1000000000>(count);
}

// Local seconds since 1970 (UTC when `calendar` is null), saturated at the
// ends of the 64-bit range.
std::int64_t LocalSeconds(std::int64_t seconds, const zone* calendar) {
  if (calendar == nullptr) return seconds;
  std::int64_t local;
  if (__builtin_add_overflow(seconds, calendar->at(seconds).utc_offset, &local)) {
    return seconds < 0 ? INT64_MIN : INT64_MAX;
  }
  return local;
}

// Whole calendar months from local time `earlier` to `later`: the month
// count, less one when `later` has not reached `earlier`'s day and time of
// day in its month.
std::int64_t WholeMonths(std::int64_t earlier, std::int64_t later) {
  const std::int64_t earlier_day = FloorDiv(earlier, kSecondsPerDay);
  const std::int64_t later_day = FloorDiv(later, kSecondsPerDay);
  const detail::CivilDate a = detail::CivilFromDays(earlier_day);
  const detail::CivilDate b = detail::CivilFromDays(later_day);
  std::int64_t months = (b.year - a.year) * 12 + (b.month - a.month);
  const std::int64_t a_time = earlier - earlier_day * kSecondsPerDay;
  const std::int64_t b_time = later - later_day * kSecondsPerDay;
  if (b.day < a.day || (b.day == a.day && b_time < a_time)) --months;
  return months;
}

}  // namespace

age::reading age::read() const noexcept {
  if (!representable()) return {age_unit::now, 0};
  const Instant then = InstantOf(m_then, m_then_resolution);
  const Instant now = InstantOf(m_now, m_now_resolution);
  // |now - then| as whole seconds and nanoseconds, without 128-bit
  // division: the seconds differ by at most 2^64 - 1.
  std::int64_t nanos = now.nanoseconds - then.nanoseconds;  // -999999999 to 999999999
  const bool future = then.seconds > now.seconds || (then.seconds == now.seconds && nanos < 0);
  std::uint64_t seconds =
      future ? static_cast<std::uint64_t>(then.seconds) - static_cast<std::uint64_t>(now.seconds)
             : static_cast<std::uint64_t>(now.seconds) - static_cast<std::uint64_t>(then.seconds);
  if (future) nanos = -nanos;
  if (nanos < 0) --seconds;  // borrow a second
  const auto signed_count = [future](std::uint64_t n) {
    return future ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
  };
  if (seconds == 0) return {age_unit::now, 0};
  if (seconds < 60) return {age_unit::second, signed_count(seconds)};
  if (seconds < 3600) return {age_unit::minute, signed_count(seconds / 60)};
  if (seconds < 86400) return {age_unit::hour, signed_count(seconds / 3600)};

  const std::int64_t local_then = LocalSeconds(then.seconds, m_zone);
  const std::int64_t local_now = LocalSeconds(now.seconds, m_zone);
  const std::int64_t earlier = future ? local_now : local_then;
  const std::int64_t later = future ? local_then : local_now;
  // 24 hours or more are at least one calendar day, even across a day of
  // 25 hours.
  std::uint64_t days = static_cast<std::uint64_t>(FloorDiv(later, kSecondsPerDay)) -
                       static_cast<std::uint64_t>(FloorDiv(earlier, kSecondsPerDay));
  if (days == 0) days = 1;
  if (days < 7) return {age_unit::day, signed_count(days)};
  const std::int64_t months = WholeMonths(earlier, later);
  if (months >= 12) return {age_unit::year, signed_count(static_cast<std::uint64_t>(months / 12))};
  if (months >= 1) return {age_unit::month, signed_count(static_cast<std::uint64_t>(months))};
  return {age_unit::week, signed_count(days / 7)};
}

namespace {

template <class Char>
write_result<Char> WriteAge(Char* first, Char* last, const age& value) noexcept {
  return detail::WriteWith<age::max_length>(first, last, [&](detail::BasicTextWriter<Char>& out) {
    if (!value.representable()) {
      out.Ascii("[TIME_OUT_RANGE]");
      return;
    }
    const age::reading r = value.read();
    detail::AppendRelative(out, r.unit, r.count, value.is_short());
  });
}

}  // namespace

write_result<char> write(char* first, char* last, const age& value) noexcept {
  return WriteAge(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const age& value) noexcept {
  return WriteAge(first, last, value);
}

}  // namespace qxfmt
