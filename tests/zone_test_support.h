// Checks a zone against the C library: the fields localtime_r gives after
// tzset in the same zone.
#ifndef QXFMT_TESTS_ZONE_TEST_SUPPORT_H_
#define QXFMT_TESTS_ZONE_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "qxfmt/text/zone.h"
#include "test_support.h"
#include "time/civil_time.h"
#include "time_zone.h"

namespace qxfmt::testing {

// Zone files are part of the machine, not of the library: without them a
// test skips with its reason, except in CI, where they must be there.
#define QXFMT_REQUIRE_ZONE_FILE(name)                                        \
  do {                                                                       \
    if (!::qxfmt::testing::HasZoneFile(name)) {                              \
      if (::qxfmt::testing::InCi()) {                                        \
        FAIL() << "zone file " << (name) << " missing (install tzdata)";     \
      }                                                                      \
      GTEST_SKIP() << "zone file " << (name) << " missing (install tzdata)"; \
    }                                                                        \
  } while (0)

// The same offset, flag, abbreviation and civil fields as localtime_r in the
// zone of the last tzset.
inline ::testing::AssertionResult SameAsLocaltime(const zone& z, std::int64_t t) {
  const std::time_t when = static_cast<std::time_t>(t);
  std::tm tm{};
  if (localtime_r(&when, &tm) == nullptr) return ::testing::AssertionSuccess();  // out of its range
  const zone_offset got = z.at(t);
  const std::int64_t local = t + got.utc_offset;
  const std::int64_t days = detail::FloorDiv(local, detail::kSecondsPerDay);
  const std::int64_t second_of_day = local - days * detail::kSecondsPerDay;
  const detail::CivilDate date = detail::CivilFromDays(days);
  const bool same = got.utc_offset == tm.tm_gmtoff && got.is_dst == (tm.tm_isdst > 0) &&
                    got.abbreviation == std::string_view(tm.tm_zone != nullptr ? tm.tm_zone : "") &&
                    date.year == tm.tm_year + 1900LL && date.month == tm.tm_mon + 1 &&
                    date.day == tm.tm_mday &&
                    second_of_day == tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << z.name() << " at " << t << ": got " << got.utc_offset << " dst " << got.is_dst << " \""
         << got.abbreviation << "\" " << date.year << "-" << date.month << "-" << date.day << " +"
         << second_of_day << "s; localtime_r " << tm.tm_gmtoff << " dst " << tm.tm_isdst << " \""
         << (tm.tm_zone != nullptr ? tm.tm_zone : "") << "\" " << tm.tm_year + 1900 << "-"
         << tm.tm_mon + 1 << "-" << tm.tm_mday << " " << tm.tm_hour << ":" << tm.tm_min << ":"
         << tm.tm_sec;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_ZONE_TEST_SUPPORT_H_
