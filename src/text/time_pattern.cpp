// Time patterns of the text face: reading a pattern once, and the texts of
// UTC and zoned instants through it.
#include "qxfmt/text/time_pattern.h"

#include "text/write_bounded.h"
#include "time/pattern_program.h"
#include "time/pattern_text.h"
#include "time/timestamp_text.h"
#include "zone/zone_access.h"

namespace qxfmt {

// Ties the public limit to that of the pattern texts, so that changing either one alone stops the
// build. The second check covers the 16-unit out-of-range text, which AppendPatterned can return
// whatever the pattern is.
static_assert(time_pattern::max_text_length == detail::kMaxPatternText);
static_assert(detail::kTimeOutOfRangeText.size() <= time_pattern::max_text_length);

time_pattern::time_pattern(std::string_view pattern) {
  // The fault is kept whole here because the message is made from it and the pattern; parse needs
  // only its kind. Throwing from the constructor leaves no object behind with a partly built
  // program.
  const detail::PatternFault fault = detail::BuildPatternProgram(pattern, m_program);
  if (fault.kind != detail::PatternFault::kNone) {
    throw pattern_error(detail::PatternFaultMessage(pattern, fault));
  }
}

parse_result<time_pattern> time_pattern::parse(std::string_view pattern) noexcept {
  // Filled in place and handed out only for kNone; after a fault the object is dropped with
  // whatever was built so far.
  time_pattern read;
  switch (detail::BuildPatternProgram(pattern, read.m_program).kind) {
    case detail::PatternFault::kNone:
      return read;
    case detail::PatternFault::kTooLong:
      return parse_error::out_of_range;
    case detail::PatternFault::kInvalid:
      break;
  }
  return parse_error::invalid;
}

namespace {

// The instant's whole seconds, fraction and its digits, floored.
bool SplitInstant(const detail::TimePointText& t, detail::PatternInstant& at) {
  // Refused before `at` is touched, so the caller must not use its fields after false.
  if (!t.representable) return false;
  detail::SplitCount split{};
  switch (t.resolution) {
    case time_resolution::seconds:
      split = {t.count, 0};
      at.fraction_digits = 0;
      break;
    case time_resolution::milliseconds:
      // The floor matters before 1970: a count of -1 ms belongs to second -1, 999 ms past it, so
      // that the fraction runs forward from its second on both sides of the epoch.
      split = detail::SplitFloor<1000>(t.count);
      at.fraction_digits = 3;
      break;
    case time_resolution::microseconds:
      split = detail::SplitFloor<1000000>(t.count);
      at.fraction_digits = 6;
      break;
    case time_resolution::nanoseconds:
      split = detail::SplitFloor<1000000000>(t.count);
      at.fraction_digits = 9;
      break;
  }
  at.utc_seconds = split.seconds;
  at.fraction = split.fraction;
  return true;
}

template <class Char>
Char* AppendPatterned(Char* out, const patterned_time& value) {
  const time_pattern* pattern = value.pattern();
  // Without a pattern the text is empty: nothing is written and the write still succeeds.
  if (pattern == nullptr) return out;
  detail::PatternInstant at{};
  // An instant far outside years 1 to 9999 is not looked up: its text is
  // "[TIME_OUT_RANGE]" whatever the offset.
  if (!SplitInstant(value.text(), at) ||
      !detail::InCivilRangeWithin(at.utc_seconds, detail::kMaxOffsetSeconds)) {
    return detail::AppendTimeOutOfRange(out);
  }
  // The zone is asked with UTC seconds, since the local time is not known until the offset is.
  // Without a zone the instant is shown as UTC at offset 0.
  const zone_offset local = value.time_zone() != nullptr
                                ? detail::ZoneAccess::At(*value.time_zone(), at.utc_seconds)
                                : zone_offset{0, false, "UTC"};
  // With the instant already near the civil range, this limit on the offset keeps the sum below
  // from overflowing.
  if (local.utc_offset > detail::kMaxOffsetSeconds ||
      local.utc_offset < -detail::kMaxOffsetSeconds) {
    return detail::AppendTimeOutOfRange(out);
  }
  const std::int64_t seconds = at.utc_seconds + local.utc_offset;
  // The exact test comes after the shift, as the first one allowed a margin. One second before
  // year 1 in UTC, at an offset of 3600, is 00:59:59 on 0001-01-01 and is shown; at offset 0 it is
  // refused. CivilFromSeconds needs this, for it does no range test itself.
  if (!detail::InCivilRange(seconds)) return detail::AppendTimeOutOfRange(out);
  at.fields = detail::CivilFromSeconds(seconds);
  at.local_seconds = seconds;
  at.offset = local.utc_offset;
  at.abbreviation = local.abbreviation;
  return detail::AppendPatternText(out, pattern->program(), at);
}

// AppendPatterned checks no bounds, so patterned_time::max_length must cover its longest text:
// with that much room WriteBounded lets it write straight into the caller's memory.
template <class Char>
write_result<Char> WritePatterned(Char* first, Char* last, const patterned_time& value) noexcept {
  return detail::WriteBounded<patterned_time::max_length>(
      first, last, [&](Char* out) { return AppendPatterned(out, value); });
}

}  // namespace

write_result<char> write(char* first, char* last, const patterned_time& value) noexcept {
  return WritePatterned(first, last, value);
}

write_result<char16_t> write(char16_t* first, char16_t* last,
                             const patterned_time& value) noexcept {
  return WritePatterned(first, last, value);
}

}  // namespace qxfmt
