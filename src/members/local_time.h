// Whole-second counts to the host's local calendar fields, and the range of
// counts that the timestamp members accept.
#ifndef QXFMT_SRC_MEMBERS_LOCAL_TIME_H_
#define QXFMT_SRC_MEMBERS_LOCAL_TIME_H_

#include <cstdint>
#include <ctime>

namespace qxfmt::detail {

// 1970-12-31 16:00:00 UTC and 2999-12-31 16:00:00 UTC: midnight starting
// 1 January 1971 and 1 January 3000 at UTC+08:00.
inline constexpr std::int64_t kFirstTimestampSecond = 31507200;
inline constexpr std::int64_t kLastTimestampSecond = 32503651200;

// One unsigned comparison: a count below the first second, negative ones
// included, wraps to a huge number.
constexpr bool InTimestampRange(std::int64_t seconds) {
  return static_cast<std::uint64_t>(seconds) - static_cast<std::uint64_t>(kFirstTimestampSecond) <=
         static_cast<std::uint64_t>(kLastTimestampSecond - kFirstTimestampSecond);
}

// Fills `fields` with the local time of `seconds` in the host's zone (TZ as
// of the last tzset, with its daylight-saving rules). False when the
// conversion fails.
bool ToLocalTime(std::int64_t seconds, std::tm& fields);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_LOCAL_TIME_H_
