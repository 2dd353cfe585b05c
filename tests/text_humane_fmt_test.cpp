// The {fmt} letters of compact counts, ages, ports and vendors.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>

#include "qxfmt/fmt.h"
#include "qxfmt/text.h"

namespace {

using namespace std::chrono;

// The letters combine: l spells out the unit, r appends "/s", and the precision replaces the
// default single decimal.
TEST(HumaneFmt, CompactLettersAndPrecision) {
  EXPECT_EQ(fmt::format("{}", qxfmt::compact(1234567)), "1.2M");
  EXPECT_EQ(fmt::format("{:.2}", qxfmt::compact(1234567)), "1.23M");
  EXPECT_EQ(fmt::format("{:l}", qxfmt::compact(1234567)), "1.2 million");
  EXPECT_EQ(fmt::format("{:r}", qxfmt::compact(1234567)), "1.2M/s");
  EXPECT_EQ(fmt::format("{:lr}", qxfmt::compact(1234567)), "1.2 million/s");
  EXPECT_EQ(fmt::format("{:>7} packets", qxfmt::compact(1234567)), "   1.2M packets");
  EXPECT_EQ(fmt::format("{:6}|", qxfmt::compact(12)), "    12|");  // counts align right
  // fmt::runtime puts off the check of the format string until the call, so the bad letter throws
  // here instead of stopping the build.
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), qxfmt::compact(1)), fmt::format_error);
}

TEST(HumaneFmt, AgeLetters) {
  // A fixed now keeps the ages independent of the system clock: 300 s before it is always 5
  // minutes.
  const sys_seconds now{seconds{1710504000}};
  EXPECT_EQ(fmt::format("last seen {}", qxfmt::age(now - 300s, now)), "last seen 5 minutes ago");
  // The letter s selects the same text as short_form() on the value.
  EXPECT_EQ(fmt::format("{:s}", qxfmt::age(now - 300s, now)), "5 min. ago");
  EXPECT_EQ(fmt::format("{:<12}|", qxfmt::age(now - 300s, now).short_form()), "5 min. ago  |");
}

TEST(HumaneFmt, PortsAndVendors) {
  const auto services = qxfmt::services::from_text("https 443/tcp\n");
  EXPECT_EQ(fmt::format("{}", qxfmt::port(443).service(services)), "https");
  // The letter n prints the number even though the table knows a name for the port.
  EXPECT_EQ(fmt::format("{:n}", qxfmt::port(443).service(services)), "443");
  // The vendor name is quoted because it contains a comma, which would otherwise end the field.
  const auto vendors = qxfmt::mac_vendors::from_csv({"MA-L,001B63,\"Apple, Inc.\",x\n"});
  // The first three bytes, 00 1B 63, match the table's 001B63 entry.
  const unsigned char bytes[6] = {0x00, 0x1B, 0x63, 0x84, 0x45, 0xE6};
  EXPECT_EQ(fmt::format("[{:^15}]", qxfmt::mac(bytes).vendor(vendors)), "[  Apple, Inc.  ]");
  EXPECT_EQ(fmt::format("{}", qxfmt::mac(bytes).with_vendor(vendors)),
            "Apple, Inc. 00:1B:63:84:45:E6");
}

}  // namespace
