// Time patterns through {fmt}: the value takes fill, alignment and width,
// and no letters (the pattern is the format).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qxfmt/fmt.h"

namespace {

using namespace std::chrono;

TEST(TimePatternFmt, FormatsWithFillAlignAndWidth) {
  static const qxfmt::time_pattern p("%d %b %Y %T%f");
  const sys_time<milliseconds> t{milliseconds(1591013045123)};
  const qxfmt::patterned_time v = qxfmt::utc_time(t).pattern(p);
  EXPECT_EQ(fmt::format("{}", v), "01 Jun 2020 12:04:05.123");
  EXPECT_EQ(fmt::format("[{:>26}]", v), "[  01 Jun 2020 12:04:05.123]");
  EXPECT_EQ(fmt::format("[{:*^28}]", v), "[**01 Jun 2020 12:04:05.123**]");
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:Y}"), v), fmt::format_error);
  // A text longer than the room {fmt} has left goes through the local copy.
  const std::string many = fmt::format("{}{}{}{}", v, v, v, v);
  EXPECT_EQ(many.size(), 4 * 24u);
}

}  // namespace
