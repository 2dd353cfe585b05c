// Address texts: IPv4, IPv4 with port, MAC, IPv6 in three styles and IPv6
// with port. Table rows pin the texts; glibc's inet_ntop, inet_pton and
// snprintf serve as oracles on many generated addresses.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "net/format_address_text.h"
#include "random_addresses.h"
#include "test_support.h"

namespace {

namespace slots = qxfmt::detail::slots;

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Utf8;
using Bytes16 = std::array<unsigned char, 16>;
using qxfmt::testing::RandomIpv6Bytes;

constexpr QXFMT_IPV6_TYPE kCompressed = QXFMT_IPV6_COMPRESSED;
constexpr QXFMT_IPV6_TYPE kFull = QXFMT_IPV6_FULL;
constexpr QXFMT_IPV6_TYPE kMixed = QXFMT_IPV6_MIXED;

QXFMT_IPV6_TYPE Style(int value) { return static_cast<QXFMT_IPV6_TYPE>(value); }

// Eight groups, each high byte first.
Bytes16 FromGroups(std::initializer_list<unsigned> groups) {
  Bytes16 bytes{};
  int i = 0;
  for (unsigned g : groups) {
    bytes[static_cast<std::size_t>(2 * i)] = static_cast<unsigned char>(g >> 8);
    bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<unsigned char>(g);
    ++i;
  }
  return bytes;
}

// The four octets of an address value, first octet first.
std::array<unsigned char, 4> Octets(unsigned int address) {
  return {static_cast<unsigned char>(address), static_cast<unsigned char>(address >> 8),
          static_cast<unsigned char>(address >> 16), static_cast<unsigned char>(address >> 24)};
}

std::string InetNtop4(unsigned int address) {
  const auto octets = Octets(address);
  char text[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, octets.data(), text, sizeof text);
}

std::string InetNtop6(const Bytes16& bytes) {
  char text[INET6_ADDRSTRLEN];
  return inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
}

// ---------------------------------------------------------------------------
// IPv4 and IPv4 with port

struct Ipv4Case {
  unsigned int address;
  const char* text;
};

const Ipv4Case kIpv4Cases[] = {
    {0x04030201, "1.2.3.4"},
    {0x0100A8C0, "192.168.0.1"},  // the lowest byte is the first octet
    {0, "0.0.0.0"},
    {0xFFFFFFFF, "255.255.255.255"},
    {0x0A00640A, "10.100.0.10"},  // no leading zeros, a zero octet is "0"
    {0x09636400, "0.100.99.9"},
};

TEST(FormatIpAddress, DottedDecimalFirstOctetInTheLowestByte) {
  CQXDataFormat format;
  for (const auto& c : kIpv4Cases) {
    EXPECT_EQ(Utf8(format.FormatIpAddress(c.address)), c.text);
    char16_t buffer[16];
    EXPECT_EQ(format.FormatIpAddress(c.address, buffer, 16), buffer);
    EXPECT_EQ(Utf8(buffer), c.text);
  }
}

TEST(FormatIpAddress, CallersBufferTooShortOrNull) {
  CQXDataFormat format;
  for (int length : {15, 0, -5, INT_MIN}) {
    char16_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(format.FormatIpAddress(0x04030201, buffer, length), qxfmt::detail::kBufLenErr)
        << length;
    EXPECT_EQ(Utf8(format.FormatIpAddress(0x04030201, buffer, length)), "[BUF_LEN_ERR]");
    EXPECT_EQ(std::u16string_view(buffer, 16), std::u16string(16, u'#')) << "nothing written";
  }
  // A null buffer never crashes: a short length is still "[BUF_LEN_ERR]",
  // a long enough one is "[INPUT_ERR_NULL]".
  EXPECT_EQ(format.FormatIpAddress(0x04030201, nullptr, 15), qxfmt::detail::kBufLenErr);
  EXPECT_EQ(format.FormatIpAddress(0x04030201, nullptr, 16), qxfmt::detail::kInputErrNull);
  EXPECT_EQ(Utf8(format.FormatIpAddress(0x04030201, nullptr, 16)), "[INPUT_ERR_NULL]");
}

TEST(FormatIpAddress, CallersBufferGetsTheTextAndNothingMore) {
  CQXDataFormat format;
  char16_t buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  ASSERT_EQ(format.FormatIpAddress(0x04030201, buffer, 64), buffer);
  EXPECT_EQ(std::u16string_view(buffer, 9), std::u16string_view(u"1.2.3.4\0#", 9));
  EXPECT_EQ(std::u16string_view(buffer + 8, 56), std::u16string(56, u'#'));
  // It takes no slot, so an exhausted arena does not matter.
  ArenaAccess::Exhaust(format);
  EXPECT_EQ(format.FormatIpAddress(0xFFFFFFFF, buffer, 16), buffer);
  EXPECT_EQ(Utf8(buffer), "255.255.255.255");
}

struct Ipv4PortCase {
  unsigned int address;
  unsigned short port;
  const char* text;
};

TEST(FormatIpPort, AddressColonPort) {
  const Ipv4PortCase cases[] = {
      {0x0100A8C0, 8080, "192.168.0.1:8080"},
      {0x04030201, 0, "1.2.3.4:0"},
      {0xFFFFFFFF, 65535, "255.255.255.255:65535"},
      {0, 1, "0.0.0.0:1"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) EXPECT_EQ(Utf8(format.FormatIpPort(c.address, c.port)), c.text);
}

TEST(FormatIpAddress, AgreesWithInetNtopOnManyAddresses) {
  std::mt19937 rng(20261222);
  CQXDataFormat format;
  char16_t buffer[16];
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const unsigned int address = qxfmt::testing::RandomIpv4(rng);
    const std::string expected = InetNtop4(address);
    const unsigned short port = qxfmt::testing::RandomPort(rng);
    ASSERT_EQ(Utf8(format.FormatIpAddress(address)), expected);
    ASSERT_EQ(Utf8(format.FormatIpAddress(address, buffer, 16)), expected);
    ASSERT_EQ(Utf8(format.FormatIpPort(address, port)), expected + ":" + std::to_string(port));
    if (i % 256 == 0) format.Reset();
  }
}

// The last two octets are placed from the text's end by right-aligned
// pieces, and a port takes one of five shapes by its digit count: every
// pair of last octets, each behind first octets of one to three digits,
// and every port, against snprintf.
TEST(FormatIpPort, EveryPairOfLastOctetsAndEveryPort) {
  constexpr unsigned kLeading[] = {0, 7, 10, 99, 100, 255};
  const unsigned step = 65536 / static_cast<unsigned>(qxfmt::testing::Rounds(65536));
  CQXDataFormat format;
  int calls = 0;
  for (unsigned v = 0; v < 65536; v += step) {
    const unsigned o0 = kLeading[v % 6], o1 = kLeading[v / 6 % 6];
    const unsigned int address = o0 | o1 << 8 | v << 16;  // v's low byte is the third octet
    const auto port = static_cast<unsigned short>(v);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%u.%u.%u.%u:%u", o0, o1, v & 0xFF, v >> 8, v);
    ASSERT_EQ(Utf8(format.FormatIpPort(address, port)), expected);
    if (++calls % 256 == 0) format.Reset();
  }
}

// ---------------------------------------------------------------------------
// MAC

TEST(FormatMacAddress, ValueShowsSixBytesLowestFirst) {
  const struct {
    std::uint64_t mac;
    const char* text;
  } cases[] = {
      {0x0000554433221100, "00:11:22:33:44:55"},
      {0x8877665544332211, "11:22:33:44:55:66"},  // bits 48 to 63 never show
      {0xFFFF554433221100, "00:11:22:33:44:55"},
      {0x0000FFFFFFFFFFFF, "FF:FF:FF:FF:FF:FF"},
      {0x00000000000A0BAC, "AC:0B:0A:00:00:00"},  // upper case, leading zero kept
      {0, "00:00:00:00:00:00"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) EXPECT_EQ(Utf8(format.FormatMacAddress(c.mac)), c.text);
}

TEST(FormatMacAddress, OneToEightBytes) {
  const unsigned char bytes[] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71};
  const char* texts[] = {"0A",
                         "0A:1B",
                         "0A:1B:2C",
                         "0A:1B:2C:3D",
                         "0A:1B:2C:3D:4E",
                         "0A:1B:2C:3D:4E:5F",
                         "0A:1B:2C:3D:4E:5F:60",
                         "0A:1B:2C:3D:4E:5F:60:71"};
  CQXDataFormat format;
  for (int count = 1; count <= 8; ++count) {
    // Exactly `count` bytes on the heap, so that a read past them is caught
    // by the address sanitizer.
    auto exact = std::make_unique<unsigned char[]>(static_cast<std::size_t>(count));
    std::memcpy(exact.get(), bytes, static_cast<std::size_t>(count));
    EXPECT_EQ(Utf8(format.FormatMacAddress(exact.get(), count)), texts[count - 1]);
  }
}

TEST(FormatMacAddress, CountOutsideOneToEightReadsNoByte) {
  CQXDataFormat format;
  for (int count : {0, -1, 9, INT_MIN, INT_MAX}) {
    EXPECT_EQ(Utf8(format.FormatMacAddress(nullptr, count)), "???") << count;
    const unsigned char one = 0xAB;
    EXPECT_EQ(Utf8(format.FormatMacAddress(&one, count)), "???") << count;
  }
}

TEST(FormatMacAddress, NullBytesWithACountInRange) {
  CQXDataFormat format;
  ArenaAccess::Exhaust(format);  // refused before any slot is taken
  for (int count = 1; count <= 8; ++count) {
    EXPECT_EQ(format.FormatMacAddress(nullptr, count), qxfmt::detail::kInputErrNull);
  }
}

// ---------------------------------------------------------------------------
// IPv6

struct Ipv6Case {
  Bytes16 address;
  int style;
  const char* text;
};

TEST(FormatIPv6Address, Texts) {
  const Ipv6Case cases[] = {
      // Compressed: the longest run of zero BYTES, first of equals, cut to
      // whole groups; one zero group is enough.
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 0}), 0, "::"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), 0, "::1"},
      {FromGroups({1, 0, 0, 0, 0, 0, 0, 0}), 0, "1::"},
      {FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}), 0, "2001:db8::1"},
      {FromGroups({0xfe80, 0, 0, 0, 1, 2, 3, 4}), 0, "fe80::1:2:3:4"},
      {FromGroups({0x2001, 0xdb8, 0, 1, 1, 1, 1, 1}), 0, "2001:db8::1:1:1:1:1"},
      {FromGroups({1, 0, 0, 1, 0, 0, 1, 1}), 0, "1::1:0:0:1:1"},
      // The zero low byte of 100 joins the second run and makes it longer.
      {FromGroups({1, 0, 0, 0x100, 0, 0, 1, 1}), 0, "1:0:0:100::1:1"},
      {FromGroups({0x100, 0, 1, 0, 0, 0x101, 0x101, 0x101}), 0, "100::1:0:0:101:101:101"},
      // The first two-byte run (bytes 1-2) holds no whole group; the later
      // one (bytes 4-5) would, but only the first is tried.
      {FromGroups({0x100, 1, 0, 0x101, 0x101, 0x101, 0x101, 0x101}), 0,
       "100:1:0:101:101:101:101:101"},
      {FromGroups({1, 0, 0x101, 0x101, 0x101, 0x101, 0x101, 0x101}), 0,
       "1::101:101:101:101:101:101"},
      {FromGroups({1, 2, 3, 4, 5, 6, 7, 0x100}), 0, "1:2:3:4:5:6:7:100"},
      {FromGroups({0x1200, 0, 0, 0, 0, 0, 0, 0x12}), 0, "1200::12"},
      {FromGroups({0x2001, 0xdb8, 0x1234, 0x5678, 0x9abc, 0xdef0, 1, 0}), 0,
       "2001:db8:1234:5678:9abc:def0:1::"},
      {FromGroups({0xabcd, 0xef01, 0x2345, 0x6789, 0xabcd, 0xef01, 0x2345, 0x6789}), 0,
       "abcd:ef01:2345:6789:abcd:ef01:2345:6789"},
      // Any style other than 1 and 3 is the compressed one.
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), 2, "::1"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), -1, "::1"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), 4, "::1"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), INT_MIN, "::1"},
      // Full.
      {FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}), 1, "2001:0db8:0000:0000:0000:0000:0000:0001"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 0}), 1, "0000:0000:0000:0000:0000:0000:0000:0000"},
      {FromGroups({0xFFFF, 0xABCD, 0, 0, 0, 0, 0, 0x100}), 1,
       "ffff:abcd:0000:0000:0000:0000:0000:0100"},
      // Mixed: bytes 0 to 11 compressed, then bytes 12 to 15 dotted.
      {FromGroups({0, 0, 0, 0, 0, 0xffff, 0x0102, 0x0304}), 3, "::ffff:1.2.3.4"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0x0102, 0x0304}), 3, "::1.2.3.4"},
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 0}), 3, "::0.0.0.0"},
      {FromGroups({0x64, 0xff9b, 0, 0, 0, 0, 0x0102, 0x0304}), 3, "64:ff9b::1.2.3.4"},
      {FromGroups({1, 0, 0, 0, 0, 6, 0x0102, 0x0304}), 3, "1::6:1.2.3.4"},
      {FromGroups({1, 2, 3, 4, 5, 6, 0x0708, 0x090a}), 3, "1:2:3:4:5:6:7.8.9.10"},
      {FromGroups({0x2001, 0xdb8, 1, 2, 3, 4, 0xffff, 0xffff}), 3,
       "2001:db8:1:2:3:4:255.255.255.255"},
      {FromGroups({1, 0, 0, 0, 0, 0, 0xc0a8, 1}), 3, "1::192.168.0.1"},
      // The run stops at byte 12: the zero tail bytes do not join it.
      {FromGroups({1, 2, 3, 4, 5, 0, 0, 0}), 3, "1:2:3:4:5::0.0.0.0"},
      {FromGroups({0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff}), 3,
       "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255"},  // the longest text
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(format.FormatIPv6Address(c.address.data(), Style(c.style))), c.text)
        << "style " << c.style << ", expected " << c.text;
  }
}

TEST(FormatIPv6Address, NullAddress) {
  CQXDataFormat format;
  ArenaAccess::Exhaust(format);  // refused before any slot is taken
  for (int style : {0, 1, 3, 7}) {
    EXPECT_EQ(format.FormatIPv6Address(nullptr, Style(style)), qxfmt::detail::kInputErrNull);
  }
  EXPECT_EQ(Utf8(format.FormatIPv6Address(nullptr, kCompressed)), "[INPUT_ERR_NULL]");
}

TEST(FormatIpv6Port, AddressInBracketsColonPort) {
  const struct {
    Bytes16 address;
    unsigned short port;
    int style;
    const char* text;
  } cases[] = {
      {FromGroups({0, 0, 0, 0, 0, 0, 0, 1}), 80, 0, "[::1]:80"},
      {FromGroups({0, 0, 0, 0, 0, 0xffff, 0x0102, 0x0304}), 65535, 3, "[::ffff:1.2.3.4]:65535"},
      {FromGroups({0x2001, 0xdb8, 0, 0, 0, 0, 0, 1}), 0, 1,
       "[2001:0db8:0000:0000:0000:0000:0000:0001]:0"},
      {FromGroups({0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff}), 65535, 3,
       "[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255]:65535"},  // the longest text
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(format.FormatIpv6Port(c.address.data(), c.port, Style(c.style))), c.text);
  }
  for (int style : {0, 1, 3}) {
    EXPECT_EQ(Utf8(format.FormatIpv6Port(nullptr, 443, Style(style))), "[[INPUT_ERR_NULL]]:443");
  }
}

// ---------------------------------------------------------------------------
// Properties on generated IPv6 addresses

std::string InetPton6RoundTrip(const std::string& text, bool* ok) {
  Bytes16 back{};
  *ok = inet_pton(AF_INET6, text.c_str(), back.data()) == 1;
  return std::string(back.begin(), back.end());
}

TEST(FormatIPv6Address, EveryStyleReadsBackAsTheSameBytes) {
  std::mt19937 rng(6);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const Bytes16 address = RandomIpv6Bytes(rng);
    const std::string want(address.begin(), address.end());
    for (QXFMT_IPV6_TYPE style : {kCompressed, kFull, kMixed}) {
      const std::string text = Utf8(format.FormatIPv6Address(address.data(), style));
      bool ok = false;
      const std::string back = InetPton6RoundTrip(text, &ok);
      ASSERT_TRUE(ok) << text << " style " << style;
      ASSERT_EQ(back, want) << text << " style " << style;
      ASSERT_LE(text.size(), style == kMixed ? 45u : 39u) << text;
    }
    if (i % 64 == 0) format.Reset();
  }
}

TEST(FormatIPv6Address, FullStyleAgreesWithSnprintf) {
  std::mt19937 rng(1);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const Bytes16 a = RandomIpv6Bytes(rng);
    char expected[64];
    std::snprintf(expected, sizeof expected,
                  "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x", a[0],
                  a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
                  a[14], a[15]);
    ASSERT_EQ(Utf8(format.FormatIPv6Address(a.data(), kFull)), expected);
    if (i % 256 == 0) format.Reset();
  }
}

// Where every non-zero group has two non-zero bytes, zero bytes come only
// as whole zero groups, so the longest zero-byte run is the longest
// zero-group run. When it is at least two groups long, the compressed text
// is the one RFC 5952 recommends, which glibc's inet_ntop writes, except
// where glibc shows an IPv4 tail (first five groups zero).
TEST(FormatIPv6Address, CompressedAgreesWithInetNtopWhereTheRulesMeet) {
  std::mt19937 rng(5952);
  CQXDataFormat format;
  int compared = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    Bytes16 a{};
    int longest = 0;
    int current = 0;
    for (int g = 0; g < 8; ++g) {
      if (rng() % 2) {
        a[static_cast<std::size_t>(2 * g)] = static_cast<unsigned char>(1 + rng() % 255);
        a[static_cast<std::size_t>(2 * g + 1)] = static_cast<unsigned char>(1 + rng() % 255);
        current = 0;
      } else {
        longest = std::max(longest, ++current);
      }
    }
    const bool ipv4_tail =
        std::all_of(a.begin(), a.begin() + 10, [](unsigned char b) { return b == 0; });
    const std::string ours = Utf8(format.FormatIPv6Address(a.data(), kCompressed));
    if (longest >= 2 && !ipv4_tail) {
      ASSERT_EQ(ours, InetNtop6(a));
      ++compared;
    } else if (longest == 1) {
      // One zero group: ours compresses it, RFC 5952 leaves it as "0".
      ASSERT_NE(ours.find("::"), std::string::npos) << ours;
    }
    if (i % 256 == 0) format.Reset();
  }
  EXPECT_GT(compared,
            qxfmt::testing::Rounds(10000));  // the generator reaches the shape it is meant to
}

// The compressed style's run is searched with the lone zero bytes dropped
// from the zero mask first. Against the search over every zero byte,
// written afresh from the rule (the longest run of zero bytes, the first of
// equal ones, cut to its whole groups), on every 16-bit mask and every
// 12-bit one (the mixed style's six groups, with the bytes after them zero,
// which must not count).
TEST(FormatIPv6Address, ZeroByteRunOnEveryMask) {
  for (const int n : {12, 16}) {
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
      Bytes16 bytes{};
      for (int i = 0; i < n; ++i) {
        bytes[static_cast<std::size_t>(i)] = (mask >> i & 1) != 0 ? 0 : 0x11;
      }
      int best_begin = 0, best_length = 0;
      for (int i = 0; i < n;) {
        int j = i;
        while (j < n && (mask >> j & 1) != 0) ++j;
        if (j - i > best_length) best_begin = i, best_length = j - i;
        i = j == i ? i + 1 : j;
      }
      int begin = (best_begin + 1) / 2, end = (best_begin + best_length) / 2;
      if (end <= begin) begin = end = 0;
      const qxfmt::detail::BitRun run = qxfmt::detail::ZeroByteRun(bytes.data(), n);
      ASSERT_EQ(run.begin, begin) << "mask " << mask << " of " << n << " bytes";
      ASSERT_EQ(run.end, end) << "mask " << mask << " of " << n << " bytes";
    }
  }
}

// The portable zero-byte mask (the one machines without SSE2 use) on every
// pattern of zero bytes, the other bytes drawn from values whose bits could
// carry into a neighbour: 0x01, 0x7F, 0x80, 0xFF and random ones.
TEST(FormatIPv6Address, PortableZeroMaskOnEveryPattern) {
  std::mt19937 rng(88);
  constexpr unsigned char kEdges[] = {0x01, 0x7F, 0x80, 0xFF};
  for (unsigned mask = 0; mask < 256; ++mask) {
    for (int draw = 0; draw < 64; ++draw) {
      unsigned char bytes[8];
      for (int i = 0; i < 8; ++i) {
        const unsigned pick = rng() % 8;
        const auto nonzero = pick < 4 ? kEdges[pick] : static_cast<unsigned char>(1 + rng() % 255);
        bytes[i] = (mask >> i & 1) != 0 ? 0 : nonzero;
      }
      ASSERT_EQ(qxfmt::detail::ZeroBits8(bytes), mask) << "draw " << draw;
    }
  }
}

// ---------------------------------------------------------------------------
// Slots

TEST(NetFormat, NoSlotGivesMemErr) {
  CQXDataFormat format;
  const Bytes16 a = FromGroups({0, 0, 0, 0, 0, 0, 0, 1});
  const unsigned char mac[] = {1, 2, 3, 4, 5, 6};
  ArenaAccess::Exhaust(format);
  EXPECT_EQ(format.FormatIpAddress(0x04030201), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatIpPort(0x04030201, 80), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatMacAddress(std::uint64_t{0x554433221100}), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatMacAddress(mac, 6), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatMacAddress(mac, 0), qxfmt::detail::kMemErr);  // "???" needs its slot
  EXPECT_EQ(format.FormatIPv6Address(a.data(), kCompressed), qxfmt::detail::kMemErr);
  EXPECT_EQ(format.FormatIpv6Port(a.data(), 80, kCompressed), qxfmt::detail::kMemErr);
  ArenaAccess::Restore(format);
  format.Reset();
  EXPECT_EQ(Utf8(format.FormatIpv6Port(a.data(), 80, kCompressed)), "[::1]:80");
}

TEST(NetFormat, EachMemberFitsItsSlot) {
  // Room for exactly the named slots, then nothing: each member succeeds in
  // its own slot size, and the next call finds no room.
  const Bytes16 a = FromGroups({0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff});
  const unsigned char mac[] = {1, 2, 3, 4, 5, 6, 7, 8};
  CQXDataFormat format;
  ArenaAccess::LeaveRoomFor(format,
                            {slots::kIpAddress.bytes, slots::kIpPort.bytes, slots::kMacValue.bytes,
                             slots::kMacBytes.bytes, slots::kIpv6Address.bytes});
  EXPECT_EQ(Utf8(format.FormatIpAddress(0xFFFFFFFF)), "255.255.255.255");
  EXPECT_EQ(Utf8(format.FormatIpPort(0xFFFFFFFF, 65535)), "255.255.255.255:65535");
  EXPECT_EQ(Utf8(format.FormatMacAddress(~std::uint64_t{0})), "FF:FF:FF:FF:FF:FF");
  EXPECT_EQ(Utf8(format.FormatMacAddress(mac, 8)), "01:02:03:04:05:06:07:08");
  EXPECT_EQ(Utf8(format.FormatIPv6Address(a.data(), kMixed)),
            "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255");
  EXPECT_EQ(format.FormatIpAddress(0), qxfmt::detail::kMemErr);
}

TEST(FormatIpv6Port, AddressTakesASecondSlot) {
  const Bytes16 a = FromGroups({0, 0, 0, 0, 0, 0, 0, 1});
  CQXDataFormat format;
  ArenaAccess::LeaveRoomFor(format, {slots::kIpv6Port.bytes});  // only the member's own slot
  EXPECT_EQ(Utf8(format.FormatIpv6Port(a.data(), 80, kCompressed)), "[[MEM_ERR]]:80");
  format.Reset();
  ArenaAccess::LeaveRoomFor(format, {slots::kIpv6Port.bytes, slots::kIpv6Address.bytes});
  const char16_t* first = format.FormatIpv6Port(a.data(), 80, kCompressed);
  EXPECT_EQ(Utf8(first), "[::1]:80");
  EXPECT_EQ(format.FormatIpv6Port(a.data(), 80, kCompressed), qxfmt::detail::kMemErr);
  EXPECT_EQ(Utf8(first), "[::1]:80");
}

// Fills a slot's every unit with a character that no address text holds.
void Scribble(const char16_t* slot, unsigned bytes) {
  std::fill_n(const_cast<char16_t*>(slot), bytes / 2, u'#');
}

TEST(NetFormat, TextsDoNotDependOnWhatTheSlotHeld) {
  // Each member first runs with a long text whose slot is then filled with
  // garbage; after Reset the same call sequence gets the same slot back and
  // must write a short text over the garbage.
  const Bytes16 long_address =
      FromGroups({0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff});
  const Bytes16 loopback = FromGroups({0, 0, 0, 0, 0, 0, 0, 1});
  const unsigned char mac[] = {1, 2, 3, 4, 5, 6, 7, 8};
  CQXDataFormat format;
  struct Member {
    unsigned slot_bytes;
    std::function<const char16_t*()> long_call;
    std::function<const char16_t*()> short_call;
    const char* short_text;
  };
  const Member members[] = {
      {40, [&] { return format.FormatIpAddress(0xFFFFFFFF); },
       [&] { return format.FormatIpAddress(0); }, "0.0.0.0"},
      {128, [&] { return format.FormatIpPort(0xFFFFFFFF, 65535); },
       [&] { return format.FormatIpPort(0, 0); }, "0.0.0.0:0"},
      {50, [&] { return format.FormatMacAddress(~std::uint64_t{0}); },
       [&] { return format.FormatMacAddress(std::uint64_t{0}); }, "00:00:00:00:00:00"},
      {64, [&] { return format.FormatMacAddress(mac, 8); },
       [&] { return format.FormatMacAddress(mac, 1); }, "01"},
      {64, [&] { return format.FormatMacAddress(mac, 8); },
       [&] { return format.FormatMacAddress(mac, 0); }, "???"},
      {100, [&] { return format.FormatIPv6Address(long_address.data(), kMixed); },
       [&] { return format.FormatIPv6Address(loopback.data(), kCompressed); }, "::1"},
  };
  for (const auto& m : members) {
    format.Reset();
    const char16_t* slot = m.long_call();
    Scribble(slot, m.slot_bytes);
    format.Reset();
    const char16_t* again = m.short_call();
    ASSERT_EQ(again, slot) << "Reset hands the same slot out again";
    EXPECT_EQ(Utf8(again), m.short_text);
  }

  // FormatIpv6Port takes its slot and then the address member's: lay out
  // the same two slots, fill both, and call it over them.
  format.Reset();
  const char16_t* port_slot = format.FormatIpv6Port(nullptr, 0, kCompressed);  // one slot
  const char16_t* address_slot = format.FormatIPv6Address(long_address.data(), kMixed);
  Scribble(port_slot, 128);
  Scribble(address_slot, 100);
  format.Reset();
  const char16_t* text = format.FormatIpv6Port(loopback.data(), 1, kCompressed);
  ASSERT_EQ(text, port_slot);
  EXPECT_EQ(Utf8(text), "[::1]:1");

  // The caller's buffer too.
  char16_t buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_EQ(Utf8(format.FormatIpAddress(0, buffer, 16)), "0.0.0.0");
}

}  // namespace
