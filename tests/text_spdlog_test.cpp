// Value types logged through a real spdlog logger: the lines a log reader
// sees, specs and all.
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "qxfmt/fmt.h"

namespace {

// A logger that writes bare messages, one per line, into `lines`.
std::shared_ptr<spdlog::logger> MakeLogger(std::ostringstream& lines) {
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(lines, /*force_flush=*/true);
  auto logger = std::make_shared<spdlog::logger>("text", sink);
  logger->set_pattern("%v");
  logger->set_level(spdlog::level::trace);
  return logger;
}

TEST(TextSpdlog, LinesCarryTheTexts) {
  std::ostringstream lines;
  auto logger = MakeLogger(lines);
  logger->info("flags {} id {:>8Xp}|", qxfmt::hex(0x1fu), qxfmt::hex(0xbeefu));
  logger->warn("{:*<6}|{:^7}|", qxfmt::hex(0xabu), qxfmt::hex(1u).digits(3));
  logger->debug(fmt::runtime("{:{}}|"), qxfmt::hex(2u), 4);
  EXPECT_EQ(lines.str(),
            "flags 1f id   0xBEEF|\n"
            "ab****|  001  |\n"
            "   2|\n");
}

// spdlog reports a bad runtime spec in the log instead of throwing; the
// line must say so rather than show a half-formatted text.
TEST(TextSpdlog, BadRuntimeSpecIsReportedNotShown) {
  std::ostringstream lines;
  auto logger = MakeLogger(lines);
  std::string reported;
  logger->set_error_handler([&reported](const std::string& message) { reported = message; });
  logger->info(fmt::runtime("{:q}"), qxfmt::hex(1u));
  EXPECT_EQ(lines.str(), "");
  EXPECT_NE(reported.find("invalid format specifier"), std::string::npos) << reported;
}

}  // namespace
