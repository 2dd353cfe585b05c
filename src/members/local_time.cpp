#include "members/local_time.h"

#include <ctime>

namespace qxfmt::detail {

// Every accepted count, up to the year 3000, must reach the conversion whole.
static_assert(sizeof(std::time_t) >= sizeof(std::int64_t), "time_t must be 64 bits");

static_assert(InTimestampRange(kFirstTimestampSecond) && InTimestampRange(kLastTimestampSecond));
static_assert(!InTimestampRange(kFirstTimestampSecond - 1) &&
              !InTimestampRange(kLastTimestampSecond + 1) && !InTimestampRange(-1) &&
              !InTimestampRange(INT64_MIN));

// No cache in front of localtime_r: no interface tells when the host has
// called tzset with a new TZ (zones may share their abbreviations), so a
// cache could not be proven fresh.
bool ToLocalTime(std::int64_t seconds, std::tm& fields) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  return localtime_r(&t, &fields) != nullptr;
}

}  // namespace qxfmt::detail
