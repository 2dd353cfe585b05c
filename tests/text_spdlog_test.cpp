// Value types logged through a real spdlog logger: the lines a log reader
// sees, format fields and all.
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include <array>
#include <chrono>
#include <cstdint>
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
  const qxfmt::ipv6 v6(
      std::array<std::uint8_t, 16>{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  const qxfmt::mac station(std::array<std::uint8_t, 6>{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f});
  logger->info("from {} station {:>18}|", qxfmt::endpoint(v6, 443), station);
  logger->info("{:>10} {:.1}|", qxfmt::bytes(1536), qxfmt::byte_rate(2.5e6));
  logger->info("{} rows, {} lost, up {}", qxfmt::grouped(1234567), qxfmt::percent(0.0125),
               qxfmt::clock(std::chrono::seconds(3723)));
  logger->info("flags {} id {:>8Xp}|", qxfmt::hex(0x1fu), qxfmt::hex(0xbeefu));
  logger->warn("{:*<6}|{:^7}|", qxfmt::hex(0xabu), qxfmt::hex(1u).digits(3));
  logger->debug(fmt::runtime("{:{}}|"), qxfmt::hex(2u), 4);
  EXPECT_EQ(lines.str(),
            "from [2001:db8::1]:443 station  0A:1B:2C:3D:4E:5F|\n"
            "   1.50 KB 2.4 MBps|\n"
            "1,234,567 rows, 1.25% lost, up 01:02:03\n"
            "flags 1f id   0xBEEF|\n"
            "ab****|  001  |\n"
            "   2|\n");
}

// spdlog reports a bad runtime format field in the log instead of throwing; the
// line must say so rather than show a half-formatted text.
TEST(TextSpdlog, BadRuntimeFormatIsReportedNotShown) {
  std::ostringstream lines;
  auto logger = MakeLogger(lines);
  std::string reported;
  logger->set_error_handler([&reported](const std::string& message) { reported = message; });
  logger->info(fmt::runtime("{:q}"), qxfmt::hex(1u));
  EXPECT_EQ(lines.str(), "");
  EXPECT_NE(reported.find("invalid format specifier"), std::string::npos) << reported;
}

}  // namespace
