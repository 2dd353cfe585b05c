// Zoned addresses and prefixes through the {fmt} formatter: their letters
// and the fields they refuse. Built where {fmt} is; the test CMake fails a
// CI build without it.
#if __has_include(<fmt/format.h>)
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>

#include <string>

#include "qxfmt/fmt.h"
#include "qxfmt/text/prefixes.h"

namespace {

using qxfmt::endpoint;
using qxfmt::ipv4_prefix;
using qxfmt::ipv6;
using qxfmt::ipv6_prefix;
using qxfmt::prefix;

// EXPECT_EQ and not ASSERT_EQ, whose bare return does not compile in a function that returns a
// value: a bad literal is reported with its text and the test goes on.
ipv6 Ipv6(const char* text) {
  in6_addr a{};
  EXPECT_EQ(inet_pton(AF_INET6, text, &a), 1) << text;
  return ipv6(a);
}

TEST(TextNetFmt, ZoneLetters) {
  const ipv6 named = Ipv6("fe80::1").zone("eth0");
  EXPECT_EQ(fmt::format("{} {:f}", named, endpoint(named, 22)),
            "fe80::1%eth0 [fe80:0000:0000:0000:0000:0000:0000:0001%eth0]:22");
  // With n the zone is written as a number, so the leading zeros of 0007 go.
  EXPECT_EQ(fmt::format("{:n}", Ipv6("fe80::1").zone("0007")), "fe80::1%7");
  // if_nametoindex gives 0 where there is no such interface, and the checks on it are then left
  // out. The index differs between machines, so the expected text is formatted from it.
  const unsigned loopback = if_nametoindex("lo");
  if (loopback != 0) {
    EXPECT_EQ(fmt::format("{} {:n} {:mn}", Ipv6("fe80::1").scope_id(loopback),
                          endpoint(Ipv6("fe80::1").scope_id(loopback), 22),
                          Ipv6("fe80::1").scope_id(loopback)),
              fmt::format("fe80::1%lo [fe80::1%{0}]:22 fe80::0.0.0.1%{0}", loopback));
  }
  EXPECT_EQ(fmt::format("{:>16}|", named), "    fe80::1%eth0|");
}

TEST(TextNetFmt, PrefixLetters) {
  const ipv4_prefix p4(qxfmt::ipv4(10, 1, 2, 3), 8);
  EXPECT_EQ(fmt::format("{} {:k} {:d} {:kd} {:dk}", p4, p4, p4, p4, p4),
            "10.1.2.3/8 10.0.0.0/8 10.1.2.3/255.0.0.0 10.0.0.0/255.0.0.0 10.0.0.0/255.0.0.0");
  const ipv6_prefix p6(Ipv6("2001:db8::1"), 32);
  EXPECT_EQ(fmt::format("{} {:k} {:fk}", p6, p6, p6),
            "2001:db8::1/32 2001:db8::/32 2001:0db8:0000:0000:0000:0000:0000:0000/32");
  // A prefix of either family takes d and lets it pass for IPv6, while ipv6_prefix itself refuses
  // it below.
  EXPECT_EQ(fmt::format("{:kd} {:kdc}", prefix(p4), prefix(p6)),
            "10.0.0.0/255.0.0.0 2001:db8::/32");
  EXPECT_EQ(fmt::format("{:<14}|", p4), "10.1.2.3/8    |");
}

TEST(TextNetFmt, RefusesLettersAValueHasNot) {
  // fmt::runtime puts the check of the format off to run time, where a refusal is an exception and
  // not a build error.
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:d}"), ipv6_prefix()), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:f}"), ipv4_prefix()), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:n}"), prefix()), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:.1}"), prefix()), fmt::format_error);
  EXPECT_THROW((void)fmt::format(fmt::runtime("{:k}"), Ipv6("::1")), fmt::format_error);
}

}  // namespace
#endif
