// Address values through the {fmt} formatter: the face's text, the IPv6
// style letters, and format fields an address refuses. Built where {fmt} is; the
// test CMake fails a CI build without it.
#if __has_include(<fmt/format.h>)
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>

#include "qxfmt/fmt.h"
#include "qxfmt/text/addresses.h"

namespace {

using qxfmt::endpoint;
using qxfmt::ipv4;
using qxfmt::ipv6;

ipv6 Ipv6(const char* text) {
  in6_addr a{};
  EXPECT_EQ(inet_pton(AF_INET6, text, &a), 1) << text;
  return ipv6(a);
}

TEST(TextAddressesFmt, FieldsAndStyleLetters) {
  EXPECT_EQ(fmt::format("{} {}", ipv4(192, 0, 2, 1), Ipv6("2001:db8::1")), "192.0.2.1 2001:db8::1");
  EXPECT_EQ(fmt::format("{:f}", Ipv6("2001:db8::1")), "2001:0db8:0000:0000:0000:0000:0000:0001");
  EXPECT_EQ(fmt::format("{:m}", Ipv6("2001:db8::1")), "2001:db8::0.0.0.1");
  EXPECT_EQ(fmt::format("{:c}", Ipv6("2001:db8:0:1:1:1:1:1")), "2001:db8::1:1:1:1:1");
  EXPECT_EQ(fmt::format("{:fr}", Ipv6("2001:db8::1")), "2001:db8::1");  // the later letter wins
  EXPECT_EQ(fmt::format("{:>20}|{:<14}|", endpoint(ipv4(10, 0, 0, 1), 80), ipv4(10, 0, 0, 1)),
            "         10.0.0.1:80|10.0.0.1      |");
  EXPECT_EQ(fmt::format("{:f}", endpoint(Ipv6("::1"), 443)),
            "[0000:0000:0000:0000:0000:0000:0000:0001]:443");
  const unsigned char bytes[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
  EXPECT_EQ(fmt::format("{:*^21}", qxfmt::mac(bytes)), "**0A:1B:2C:3D:4E:5F**");
}

TEST(TextAddressesFmt, RefusesFormatFieldsAnAddressHasNot) {
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:f}"), ipv4(1, 2, 3, 4)), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.2}"), Ipv6("::1")), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:x}"), Ipv6("::1")), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:X}"), qxfmt::mac()), fmt::format_error);
}

}  // namespace
#endif
