// Durations in words through {fmt}: the form letters, ASCII, and width
// counted in code points ("µ" is one column).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "qxfmt/fmt.h"

namespace {

using namespace std::chrono_literals;
using qxfmt::duration;

TEST(TextDurationFmt, FormLetters) {
  const auto d = duration(3723500ms);
  const struct {
    const char* field;
    const char* want;
  } rows[] = {
      {"{}", "1h2m3.5s"},
      {"{:g}", "1h2m3.5s"},
      {"{:w}", "1h 2m 3s 500ms"},
      {"{:l}", "1 hour 2 minutes 3 seconds 500 milliseconds"},
      {"{:i}", "PT1H2M3.5S"},
      {"{:wg}", "1h2m3.5s"},  // a later form letter wins
      {"{:>12w}", "1h 2m 3s 500ms"},
      {"{:>18w}|", "    1h 2m 3s 500ms|"},
      {"{:<10i}|", "PT1H2M3.5S|"},
      {"{:^14}|", "   1h2m3.5s   |"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(fmt::format(fmt::runtime(row.field), d), row.want) << row.field;
  }
  // The setters hold where the field names no form.
  EXPECT_EQ(fmt::format("{}", duration(76h).words().largest(1)), "3d");
}

TEST(TextDurationFmt, MicroSignAndAscii) {
  EXPECT_EQ(fmt::format("{}", duration(1500ns)), "1.5\xC2\xB5s");
  EXPECT_EQ(fmt::format("{:a}", duration(1500ns)), "1.5us");
  EXPECT_EQ(fmt::format("{:6}|", duration(1500ns)), "1.5\xC2\xB5s |") << "µ is one column";
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), duration(1s)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), duration(1s)), fmt::format_error);
}

}  // namespace
