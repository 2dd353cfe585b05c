// Address value types of the text face: their texts, the members' texts
// they share, glibc's inet_ntop and inet_pton as oracles, and the readers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/un.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "qxfmt/qxfmt.h"
#include "qxfmt/text/addresses.h"
#include "random_addresses.h"
#include "test_support.h"
#include "text_test_support.h"

namespace {

using qxfmt::endpoint;
using qxfmt::ipv4;
using qxfmt::ipv6;
using qxfmt::ipv6_style;
using qxfmt::mac;
using qxfmt::parse_error;
using qxfmt::testing::Text;
using qxfmt::testing::Utf8;
using Bytes16 = std::array<std::uint8_t, 16>;
using qxfmt::testing::RandomIpv6Bytes;

// A literal that inet_pton refuses fails the calling test through EXPECT_EQ, with the text as the
// message, but the helper still returns, so later expectations of that test run too. The octets
// come back in network order, first octet at the lowest address.
in_addr InAddr(const char* text) {
  in_addr a{};
  EXPECT_EQ(inet_pton(AF_INET, text, &a), 1) << text;
  return a;
}

in6_addr In6Addr(const char* text) {
  in6_addr a{};
  EXPECT_EQ(inet_pton(AF_INET6, text, &a), 1) << text;
  return a;
}

// glibc's text is the oracle for the IPv6 tests. INET6_ADDRSTRLEN counts the longest text and its
// NUL, so inet_ntop has room and does not return the null pointer it gives for a short buffer,
// from which no std::string may be built.
std::string InetNtop6(const Bytes16& bytes) {
  char text[INET6_ADDRSTRLEN];
  return inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
}

// The members' address value: first octet in the lowest byte.
unsigned MemberValue(const ipv4& a) {
  const auto& b = a.bytes();
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24;
}

// The members' enum has no value here for ipv6_style::rfc5952, which would fall through to
// QXFMT_IPV6_COMPRESSED. Callers pass just the other three styles.
QXFMT_IPV6_TYPE MemberStyle(ipv6_style style) {
  return style == ipv6_style::full    ? QXFMT_IPV6_FULL
         : style == ipv6_style::mixed ? QXFMT_IPV6_MIXED
                                      : QXFMT_IPV6_COMPRESSED;
}

// ---------------------------------------------------------------------------
// Texts

TEST(TextAddresses, WritesTheDocumentedTexts) {
  EXPECT_EQ(Text(ipv4(InAddr("192.0.2.1"))), "192.0.2.1");
  EXPECT_EQ(Text(ipv4(10, 0, 0, 255)), "10.0.0.255");
  // from_host_order takes the first octet from the highest byte: 0xC0, 0x00, 0x02, 0x01 read as
  // 192, 0, 2, 1. This is the reverse of the order MemberValue builds.
  EXPECT_EQ(Text(ipv4::from_host_order(0xC0000201)), "192.0.2.1");
  EXPECT_EQ(Text(ipv4::from_host_order(0xFFFFFFFF)), "255.255.255.255");
  EXPECT_EQ(Text(ipv4()), "0.0.0.0");
  EXPECT_EQ(Text(ipv6(In6Addr("2001:db8::1"))), "2001:db8::1");
  EXPECT_EQ(Text(ipv6(In6Addr("::ffff:192.0.2.1"))), "::ffff:192.0.2.1");
  // The default style keeps a lone zero group as "0". The compressed style, tried on the same
  // address below, shortens even a single group to "::".
  EXPECT_EQ(Text(ipv6(In6Addr("2001:db8:0:1:1:1:1:1"))), "2001:db8:0:1:1:1:1:1");
  EXPECT_EQ(Text(ipv6(In6Addr("2001:db8::1")).style(ipv6_style::full)),
            "2001:0db8:0000:0000:0000:0000:0000:0001");
  EXPECT_EQ(Text(ipv6(In6Addr("2001:db8:0:1:1:1:1:1")).style(ipv6_style::compressed)),
            "2001:db8::1:1:1:1:1");
  // This is the longest IPv6 text without a port: six groups of four digits, six colons and a
  // 15-character IPv4 tail make 45 characters.
  EXPECT_EQ(Text(ipv6(In6Addr("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")).style(ipv6_style::mixed)),
            "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255");
  EXPECT_EQ(Text(ipv6()), "::");
  const unsigned char bytes6[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
  EXPECT_EQ(Text(mac(bytes6)), "0A:1B:2C:3D:4E:5F");
}

TEST(TextAddresses, EndpointsFromEverySocketAddress) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  // Socket addresses carry the port in network order, so the expected ":80" also shows that the
  // endpoint converts it back.
  v4.sin_port = htons(80);
  v4.sin_addr = InAddr("192.0.2.1");
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_port = htons(443);
  v6.sin6_addr = In6Addr("2001:db8::1");
  EXPECT_EQ(Text(endpoint(v4)), "192.0.2.1:80");
  EXPECT_EQ(Text(endpoint(v6)), "[2001:db8::1]:443");
  EXPECT_EQ(Text(endpoint(v6).style(ipv6_style::full)),
            "[2001:0db8:0000:0000:0000:0000:0000:0001]:443");

  sockaddr_storage storage{};
  std::memcpy(&storage, &v6, sizeof v6);
  EXPECT_EQ(Text(endpoint(storage)), "[2001:db8::1]:443");
  // Just the first sizeof v4 bytes are replaced, and the end of the IPv6 socket address stays
  // behind in storage. The text must therefore follow the family field and not whatever else the
  // storage holds.
  std::memcpy(&storage, &v4, sizeof v4);
  EXPECT_EQ(Text(endpoint(storage)), "192.0.2.1:80");

  // sa points into storage, so the later memcpy of v6 changes what the same pointer shows.
  const auto* sa = reinterpret_cast<const sockaddr*>(&storage);
  EXPECT_EQ(Text(endpoint(sa, sizeof v4)), "192.0.2.1:80");
  // A length short of the family's address, or of the family itself.
  EXPECT_EQ(Text(endpoint(sa, sizeof v4 - 1)), "[short socket address]");
  // One byte cannot hold the family field, so the length has to be checked before the family is
  // read. The null pointer with length 0 below rests on the same order of checks.
  EXPECT_EQ(Text(endpoint(sa, 1)), "[short socket address]");
  EXPECT_EQ(Text(endpoint(nullptr, 0)), "[short socket address]");
  std::memcpy(&storage, &v6, sizeof v6);
  EXPECT_EQ(Text(endpoint(sa, sizeof v6 - 1)), "[short socket address]");

  // The length given is the full size of sockaddr_un, so it is the family that gets refused here
  // and not the length. A default endpoint shows the same text.
  sockaddr_un unix_address{};
  unix_address.sun_family = AF_UNIX;
  EXPECT_EQ(Text(endpoint(reinterpret_cast<const sockaddr*>(&unix_address), sizeof unix_address)),
            "[unknown address family]");
  EXPECT_EQ(Text(endpoint()), "[unknown address family]");
  EXPECT_EQ(Text(endpoint(ipv4(255, 255, 255, 255), 65535)), "255.255.255.255:65535");
}

// The exact length of the bytes is read and no more: the socket address
// ends a heap block of its length (AddressSanitizer reports a read past).
TEST(TextAddresses, EndpointReadsNoMoreThanItsLength) {
  // The family says AF_INET6 wherever the length has room for it, so each length but the full one
  // must be turned down by its size. Length 0 still yields a valid, non-null block pointer, with
  // no byte that may be read.
  for (socklen_t length = 0; length <= sizeof(sockaddr_in6); ++length) {
    auto block = std::make_unique<unsigned char[]>(length);  // exactly `length` bytes
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    std::memcpy(block.get(), &v6, length);
    const endpoint e(reinterpret_cast<const sockaddr*>(block.get()), length);
    EXPECT_EQ(e.which() == endpoint::kind::v6, length == sizeof v6) << length;
  }
}

// RFC 5952 is inet_ntop's text, on every zero run and on random addresses.
TEST(TextAddresses, Rfc5952IsInetNtopsText) {
  std::mt19937 rng(5952);
  for (int start = 0; start < 8; ++start) {
    for (int length = 0; start + length <= 8; ++length) {
      Bytes16 bytes{};
      for (int g = 0; g < 8; ++g) {
        const bool zero = g >= start && g < start + length;
        bytes[2 * g] = zero ? 0 : static_cast<std::uint8_t>(rng());
        bytes[2 * g + 1] = zero ? 0 : static_cast<std::uint8_t>(rng() | 1);
      }
      ASSERT_EQ(qxfmt::to_string(ipv6(bytes)), InetNtop6(bytes)) << start << "+" << length;
    }
  }
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const Bytes16 bytes = RandomIpv6Bytes(rng);
    ASSERT_EQ(qxfmt::to_string(ipv6(bytes)), InetNtop6(bytes));
  }
}

// The face writes through the members' routines: a few values of each kind
// and style guard that glue.
TEST(TextAddresses, EqualsTheMembersTexts) {
  CQXDataFormat format;
  const ipv4 a4(192, 0, 2, 1);
  EXPECT_EQ(qxfmt::to_u16string(a4), format.FormatIpAddress(MemberValue(a4)));
  EXPECT_EQ(qxfmt::to_u16string(endpoint(a4, 8080)), format.FormatIpPort(MemberValue(a4), 8080));
  const std::array<std::uint8_t, 6> m{0x00, 0x1b, 0x2c, 0xff, 0x4e, 0x05};
  EXPECT_EQ(qxfmt::to_u16string(mac(m)), format.FormatMacAddress(m.data(), 6));
  for (const char* text : {"2001:db8::1", "::ffff:192.0.2.1", "1:0:0:2::", "fe80::1:0:0:1"}) {
    const Bytes16 bytes = ipv6(In6Addr(text)).bytes();
    for (ipv6_style style : {ipv6_style::compressed, ipv6_style::full, ipv6_style::mixed}) {
      EXPECT_EQ(qxfmt::to_u16string(ipv6(bytes).style(style)),
                format.FormatIPv6Address(bytes.data(), MemberStyle(style)))
          << text;
      EXPECT_EQ(qxfmt::to_u16string(endpoint(ipv6(bytes), 443).style(style)),
                format.FormatIpv6Port(bytes.data(), 443, MemberStyle(style)))
          << text;
    }
  }
}

// The zero-run rule of the compressed and mixed styles, written afresh from
// its description: over the first `n` bytes the longest run of zero bytes
// (the first of equal runs), cut to the whole groups inside it, is "::"
// when a group is left.
std::string ByteRunText(const Bytes16& bytes, int n) {
  int best_start = 0, best_length = 0;
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && bytes[static_cast<std::size_t>(j)] == 0) ++j;
    if (j - i > best_length) best_start = i, best_length = j - i;
    i = j == i ? i + 1 : j;
  }
  const int first_group = (best_start + 1) / 2;          // first whole group in the run
  const int end_group = (best_start + best_length) / 2;  // past the last
  const auto group = [&](int g) {
    char text[8];
    std::snprintf(
        text, sizeof text, "%x",
        bytes[static_cast<std::size_t>(2 * g)] << 8 | bytes[static_cast<std::size_t>(2 * g + 1)]);
    return std::string(text);
  };
  const auto join = [&](int from, int to) {
    std::string out;
    for (int g = from; g < to; ++g) out += (g > from ? ":" : "") + group(g);
    return out;
  };
  if (best_length == 0 || end_group <= first_group) return join(0, n / 2);
  return join(0, first_group) + "::" + join(end_group, n / 2);
}

std::string FullText(const Bytes16& b) {
  char text[40];
  std::snprintf(text, sizeof text,
                "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                b[14], b[15]);
  return text;
}

std::string MixedText(const Bytes16& b) {
  const std::string head = ByteRunText(b, 12);
  char tail[16];
  std::snprintf(tail, sizeof tail, "%u.%u.%u.%u", b[12], b[13], b[14], b[15]);
  return head + (head.ends_with("::") ? "" : ":") + tail;
}

// Every style and kind on traffic-shaped values against texts made with
// inet_ntop, snprintf and the rule above; the narrow and wide texts alike.
TEST(TextAddresses, AgreeWithOracleTexts) {
  std::mt19937 rng(13);
  const auto expect = [](const auto& value, const std::string& want) {
    ASSERT_EQ(qxfmt::to_string(value), want);
    ASSERT_EQ(Utf8(qxfmt::to_u16string(value)), want);
  };
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    const std::uint32_t host = qxfmt::testing::RandomIpv4(rng);
    const std::uint32_t network = htonl(host);
    char v4[INET_ADDRSTRLEN];
    ASSERT_NE(inet_ntop(AF_INET, &network, v4, sizeof v4), nullptr);
    const auto port = qxfmt::testing::RandomPort(rng);
    const std::string port_text = ":" + std::to_string(port);
    expect(ipv4::from_host_order(host), v4);
    expect(endpoint(ipv4::from_host_order(host), port), v4 + port_text);

    const auto m = qxfmt::testing::RandomMac(rng);
    char mac_text[18];
    std::snprintf(mac_text, sizeof mac_text, "%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2],
                  m[3], m[4], m[5]);
    expect(mac(m), mac_text);

    const Bytes16 bytes = RandomIpv6Bytes(rng);
    const std::pair<ipv6_style, std::string> styles[] = {
        {ipv6_style::rfc5952, InetNtop6(bytes)},
        {ipv6_style::compressed, ByteRunText(bytes, 16)},
        {ipv6_style::full, FullText(bytes)},
        {ipv6_style::mixed, MixedText(bytes)},
    };
    for (const auto& [style, want] : styles) {
      expect(ipv6(bytes).style(style), want);
      expect(endpoint(ipv6(bytes), port).style(style), "[" + want + "]" + port_text);
    }
  }
}

// With room for exactly the longest text, a write leaves every unit past
// its text as it was: the pieces that are copied whole are placed so that
// none lands there.
template <class Char, class V>
void ExpectNothingPastTheText(const V& value) {
  constexpr std::size_t kRoom = qxfmt::max_length<V>;
  std::array<Char, kRoom> buffer;
  buffer.fill(Char('#'));
  const auto [ptr, ec] = qxfmt::write(buffer.data(), buffer.data() + kRoom, value);
  ASSERT_EQ(ec, std::errc{});
  ASSERT_TRUE(std::all_of(ptr, buffer.data() + kRoom, [](Char c) { return c == Char('#'); }))
      << qxfmt::to_string(value);
}

TEST(TextAddresses, WritesNothingPastItsText) {
  std::mt19937 rng(33);
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    const ipv4 a4 = ipv4::from_host_order(qxfmt::testing::RandomIpv4(rng));
    const auto port = qxfmt::testing::RandomPort(rng);
    const mac m(qxfmt::testing::RandomMac(rng));
    const Bytes16 bytes = RandomIpv6Bytes(rng);
    ExpectNothingPastTheText<char>(a4);
    ExpectNothingPastTheText<char16_t>(a4);
    ExpectNothingPastTheText<char>(endpoint(a4, port));
    ExpectNothingPastTheText<char16_t>(endpoint(a4, port));
    ExpectNothingPastTheText<char>(m);
    ExpectNothingPastTheText<char16_t>(m);
    for (ipv6_style style :
         {ipv6_style::rfc5952, ipv6_style::compressed, ipv6_style::full, ipv6_style::mixed}) {
      ExpectNothingPastTheText<char>(ipv6(bytes).style(style));
      ExpectNothingPastTheText<char16_t>(ipv6(bytes).style(style));
      ExpectNothingPastTheText<char>(endpoint(ipv6(bytes), port).style(style));
      ExpectNothingPastTheText<char16_t>(endpoint(ipv6(bytes), port).style(style));
    }
  }
}

// ---------------------------------------------------------------------------
// Readers

// Every text the face writes, in both code units, reads back as its value.
TEST(TextAddresses, EveryTextReadsBack) {
  std::mt19937 rng(21);
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    const ipv4 a4 = ipv4::from_host_order(qxfmt::testing::RandomIpv4(rng));
    ASSERT_EQ(*qxfmt::parse_ipv4(qxfmt::to_string(a4)), a4);
    ASSERT_EQ(*qxfmt::parse_ipv4(qxfmt::to_u16string(a4)), a4);
    const auto port = qxfmt::testing::RandomPort(rng);
    const endpoint e4(a4, port);
    ASSERT_EQ(*qxfmt::parse_endpoint(qxfmt::to_string(e4)), e4);
    ASSERT_EQ(*qxfmt::parse_endpoint(qxfmt::to_u16string(e4)), e4);

    const auto m = qxfmt::testing::RandomMac(rng);
    ASSERT_EQ(*qxfmt::parse_mac(qxfmt::to_string(mac(m))), mac(m));
    ASSERT_EQ(*qxfmt::parse_mac(qxfmt::to_u16string(mac(m))), mac(m));

    const Bytes16 bytes = RandomIpv6Bytes(rng);
    for (ipv6_style style :
         {ipv6_style::rfc5952, ipv6_style::compressed, ipv6_style::full, ipv6_style::mixed}) {
      const ipv6 a6 = ipv6(bytes).style(style);
      const std::string text = qxfmt::to_string(a6);
      const auto read = qxfmt::parse_ipv6(text);
      ASSERT_TRUE(read) << text;
      ASSERT_EQ(read->bytes(), bytes) << text;
      ASSERT_EQ(qxfmt::parse_ipv6(qxfmt::to_u16string(a6))->bytes(), bytes) << text;
      const auto read_endpoint = qxfmt::parse_endpoint(qxfmt::to_string(endpoint(a6, port)));
      ASSERT_TRUE(read_endpoint) << text;
      ASSERT_EQ(read_endpoint->ipv6().bytes(), bytes) << text;
      ASSERT_EQ(read_endpoint->port(), port) << text;
    }
  }
}

TEST(TextAddresses, ReadersSayWhyTheyRefuse) {
  const struct {
    std::string_view text;
    parse_error ipv4, ipv6, endpoint, mac;
  } kCases[] = {
      {"", parse_error::empty, parse_error::empty, parse_error::empty, parse_error::empty},
      {"1.2.3", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      // A number too large is out of range only in a text of the form.
      {"256.0.0.1", parse_error::out_of_range, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"256.0.0.1:80", parse_error::invalid, parse_error::invalid, parse_error::out_of_range,
       parse_error::invalid},
      {"1000.0.0.1", parse_error::out_of_range, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"256", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"1.2.3.256.5", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"300.1", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"4294967295", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"10250:1", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"::1.2.3.256", parse_error::invalid, parse_error::out_of_range, parse_error::invalid,
       parse_error::invalid},
      {"::10000.1.2.3", parse_error::invalid, parse_error::out_of_range, parse_error::invalid,
       parse_error::invalid},  // too long for a group, but a quad's octet
      {"::1.2.3.256:1", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"[::1.2.3.256]:80", parse_error::invalid, parse_error::invalid, parse_error::out_of_range,
       parse_error::invalid},
      {"[::1]:65536", parse_error::invalid, parse_error::invalid, parse_error::out_of_range,
       parse_error::invalid},
      {"[::1]:999999999999999999999", parse_error::invalid, parse_error::invalid,
       parse_error::out_of_range, parse_error::invalid},
      {"[::1]:65536x", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"[::1]:000080", parse_error::invalid, parse_error::invalid, parse_error::none,
       parse_error::invalid},  // leading zeros, as Go, Python and Qt read them
      {"1.2.3.4:034485", parse_error::invalid, parse_error::invalid, parse_error::none,
       parse_error::invalid},
      {"1.2.3.4:0000065536", parse_error::invalid, parse_error::invalid, parse_error::out_of_range,
       parse_error::invalid},
      {"01.2.3.4", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},  // a leading zero, as inet_pton
      {"1.2.3.4 ", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"1.2.3.4:65536", parse_error::invalid, parse_error::invalid, parse_error::out_of_range,
       parse_error::invalid},
      {"1.2.3.4:", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"[::1]", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"[::1%1]:80", parse_error::invalid, parse_error::invalid, parse_error::none,
       parse_error::invalid},  // a zone (text_zones_test.cpp)
      {"::1:80", parse_error::invalid, parse_error::none, parse_error::invalid,
       parse_error::invalid},
      {"1::2::3", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"1:2:3:4::5:6:7:8", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},  // "::" standing for no group
      {" ::1", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},  // the members' reader skips spaces; the face's does not
      {"::ffff:1.2.3.4", parse_error::invalid, parse_error::none, parse_error::invalid,
       parse_error::invalid},
      {"0a:1B:2c:3D:4e:5F", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::none},
      {"0a-1B-2c-3D-4e-5F", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"0a:1B:2c:3D:4e", parse_error::invalid, parse_error::invalid, parse_error::invalid,
       parse_error::invalid},
      {"192.0.2.1:0080", parse_error::invalid, parse_error::invalid, parse_error::none,
       parse_error::invalid},
  };
  for (const auto& c : kCases) {
    const std::u16string wide(c.text.begin(), c.text.end());
    EXPECT_EQ(qxfmt::parse_ipv4(c.text).error(), c.ipv4) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv6(c.text).error(), c.ipv6) << c.text;
    EXPECT_EQ(qxfmt::parse_endpoint(c.text).error(), c.endpoint) << c.text;
    EXPECT_EQ(qxfmt::parse_mac(c.text).error(), c.mac) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv4(wide).error(), c.ipv4) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv6(wide).error(), c.ipv6) << c.text;
    EXPECT_EQ(qxfmt::parse_endpoint(wide).error(), c.endpoint) << c.text;
    EXPECT_EQ(qxfmt::parse_mac(wide).error(), c.mac) << c.text;
  }
  EXPECT_EQ(qxfmt::parse_endpoint("[::1]:000080")->port(), 80);
  EXPECT_EQ(qxfmt::parse_endpoint(u"1.2.3.4:034485")->port(), 34485);
  // A NUL inside the view is a unit like any other, not an end.
  EXPECT_FALSE(qxfmt::parse_ipv4(std::string_view("1.2.3.4\0", 8)));
  EXPECT_EQ(*qxfmt::parse_ipv4(std::string_view("1.2.3.45", 7)), ipv4(1, 2, 3, 4));
  EXPECT_EQ(qxfmt::parse_ipv6(std::string_view("::1:", 3))->bytes(), ipv6(In6Addr("::1")).bytes());
}

// What a refused text's error must be, from inet_pton alone: out_of_range
// when the text is of the form with its numbers too large, that is when
// inet_pton takes it once each number above 255 (or of four digits and
// more) is written as 1; invalid otherwise. Only numbers of a dotted quad
// count: a run of decimal digits with no hex letter beside it, and in an
// IPv6 text with a "." beside it. A run with a leading zero stays, as the
// zero alone makes the text invalid.
parse_error ExpectedRefusal(std::string_view text, int family) {
  auto hex_letter = [](char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string in_range;
  for (std::size_t i = 0; i < text.size();) {
    if (!digit(text[i])) {
      in_range += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && digit(text[end])) ++end;
    const std::string_view run = text.substr(i, end - i);
    const char before = i > 0 ? text[i - 1] : '\0';
    const char after = end < text.size() ? text[end] : '\0';
    const bool quad_number = !hex_letter(before) && !hex_letter(after) &&
                             (family == AF_INET || before == '.' || after == '.');
    const bool too_large = run.size() > 3 || std::stoi(std::string(run)) > 255;
    in_range += quad_number && too_large && run[0] != '0' ? std::string_view("1") : run;
    i = end;
  }
  unsigned char bytes[16];
  return inet_pton(family, in_range.c_str(), bytes) == 1 ? parse_error::out_of_range
                                                         : parse_error::invalid;
}

// The zone id rule (text_zones_test.cpp) on the text after "%": none,
// invalid, or zone_too_long for a zone of good units past 15.
parse_error ZoneRefusal(std::string_view zone) {
  if (zone.empty()) return parse_error::invalid;
  for (const char c : zone) {
    if (c <= ' ' || c > '~' || c == '%' || c == ']') return parse_error::invalid;
  }
  return zone.size() > 15 ? parse_error::zone_too_long : parse_error::none;
}

// Why parse_ipv6 refuses `text`: the address before the first "%" as
// ExpectedRefusal says, then the zone after it; a zone too long outweighs a
// number too large.
parse_error ExpectedIpv6Refusal(std::string_view text) {
  const std::size_t percent = std::min(text.find('%'), text.size());
  const std::string address(text.substr(0, percent));
  unsigned char bytes[16];
  const parse_error address_error = inet_pton(AF_INET6, address.c_str(), bytes) == 1
                                        ? parse_error::none
                                        : ExpectedRefusal(address, AF_INET6);
  if (address_error == parse_error::invalid || percent == text.size()) return address_error;
  const parse_error zone_error = ZoneRefusal(text.substr(percent + 1));
  return zone_error == parse_error::none ? address_error : zone_error;
}

// Why parse_ipv4 refuses `text`: a quad of the form right before the first
// "%" is a zone not allowed, else as ExpectedRefusal says.
parse_error ExpectedIpv4Refusal(std::string_view text) {
  const std::size_t percent = text.find('%');
  if (percent != std::string_view::npos) {
    const std::string address(text.substr(0, percent));
    in_addr bytes{};
    if (inet_pton(AF_INET, address.c_str(), &bytes) == 1 ||
        ExpectedRefusal(address, AF_INET) == parse_error::out_of_range) {
      return parse_error::zone_not_allowed;
    }
  }
  return ExpectedRefusal(text, AF_INET);
}

// Edited texts, each alone in a heap block of its length (AddressSanitizer
// reports a read past the view): the readers accept exactly what inet_pton
// accepts, as the same bytes.
TEST(TextAddresses, ReadersAgreeWithInetPton) {
  static constexpr std::string_view kUnits = "0123456789abcdefABCDEF:::....  g%[]";
  std::mt19937 rng(76);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  int accepted = 0;
  int out_of_range = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    std::string text;
    if (pick(2) == 0) {
      text = InetNtop6(RandomIpv6Bytes(rng));
    } else {
      char v4[INET_ADDRSTRLEN];
      const std::uint32_t value = static_cast<std::uint32_t>(rng());
      text = inet_ntop(AF_INET, &value, v4, sizeof v4);
    }
    for (std::size_t edits = pick(4); edits > 0; --edits) {
      const std::size_t at = pick(text.size() + 1);
      const char unit = kUnits[pick(kUnits.size())];
      if (pick(2) == 0) {
        text.insert(at, 1, unit);
      } else if (at < text.size()) {
        text.erase(at, 1);
      }
    }
    const auto block = std::make_unique<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    const std::string_view view(block.get(), text.size());

    // inet_pton reads no zone: it sees the text before the first "%", and
    // the rest must be a zone of 1 to 15 units (text_zones_test.cpp).
    const std::size_t percent = std::min(text.find('%'), text.size());
    unsigned char peer6[16];
    const bool ok6 =
        inet_pton(AF_INET6, text.substr(0, percent).c_str(), peer6) == 1 &&
        (percent == text.size() || ZoneRefusal(text.substr(percent + 1)) == parse_error::none);
    const auto ours6 = qxfmt::parse_ipv6(view);
    ASSERT_EQ(static_cast<bool>(ours6), ok6) << text;
    if (ok6) {
      ++accepted;
      ASSERT_EQ(std::memcmp(ours6->bytes().data(), peer6, 16), 0) << text;
    } else if (!text.empty()) {
      ASSERT_EQ(ours6.error(), ExpectedIpv6Refusal(text)) << text;
      out_of_range += ours6.error() == parse_error::out_of_range;
    }
    in_addr peer4{};
    const bool ok4 = inet_pton(AF_INET, text.c_str(), &peer4) == 1;
    const auto ours4 = qxfmt::parse_ipv4(view);
    ASSERT_EQ(static_cast<bool>(ours4), ok4) << text;
    if (ok4) {
      ASSERT_EQ(*ours4, ipv4(peer4)) << text;
    } else if (!text.empty()) {
      ASSERT_EQ(ours4.error(), ExpectedIpv4Refusal(text)) << text;
      out_of_range += ours4.error() == parse_error::out_of_range;
    }
  }
  EXPECT_GT(accepted, qxfmt::testing::Rounds(30000));     // the edits leave many texts good
  EXPECT_GT(out_of_range, qxfmt::testing::Rounds(2000));  // and many a number too large
}

}  // namespace
