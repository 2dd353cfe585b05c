// Network addresses: IPv4, IPv6, MAC and socket endpoints, and readers for
// the texts they write.
#ifndef QXFMT_TEXT_ADDRESSES_H_
#define QXFMT_TEXT_ADDRESSES_H_

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"

namespace qxfmt {

// An IPv4 address in dotted decimal, "192.0.2.1".
//   ipv4(in)                                from an in_addr
//   ipv4(192, 0, 2, 1)                      its four bytes in text order
//   ipv4::from_host_order(0xC0000201)       an integer, first octet highest
class ipv4 {
 public:
  static constexpr std::size_t max_length = sizeof("255.255.255.255") - 1;

  constexpr ipv4() noexcept = default;
  constexpr explicit ipv4(const in_addr& address) noexcept
      : m_bytes(std::bit_cast<std::array<std::uint8_t, 4>>(address.s_addr)) {}
  constexpr ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) noexcept
      : m_bytes{a, b, c, d} {}
  constexpr explicit ipv4(const std::array<std::uint8_t, 4>& bytes) noexcept : m_bytes(bytes) {}

  static constexpr ipv4 from_host_order(std::uint32_t value) noexcept {
    return ipv4(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
  }

  // The bytes in text order (network order).
  constexpr const std::array<std::uint8_t, 4>& bytes() const noexcept { return m_bytes; }
  constexpr std::uint32_t host_order() const noexcept {
    return std::uint32_t{m_bytes[0]} << 24 | std::uint32_t{m_bytes[1]} << 16 |
           std::uint32_t{m_bytes[2]} << 8 | m_bytes[3];
  }
  constexpr in_addr to_in_addr() const noexcept {
    return in_addr{std::bit_cast<in_addr_t>(m_bytes)};
  }

  friend constexpr bool operator==(const ipv4&, const ipv4&) = default;

 private:
  std::array<std::uint8_t, 4> m_bytes{};
};

// How an IPv6 text is written.
enum class ipv6_style : std::uint8_t {
  rfc5952,     // RFC 5952: "2001:db8::1", "::ffff:192.0.2.1"; inet_ntop's text
  compressed,  // FormatIPv6Address's compressed style: the longest zero-byte run as "::"
  full,        // "2001:0db8:0000:0000:0000:0000:0000:0001"
  mixed,       // FormatIPv6Address's mixed style: always a dotted tail, "2001:db8::0.0.0.1"
};

// An IPv6 address, RFC 5952 by default.
//   ipv6(in6)                                  "2001:db8::1"
//   ipv6(in6).style(ipv6_style::full)          "2001:0db8:0000:0000:0000:0000:0000:0001"
// {fmt} letters: 'r' rfc5952, 'c' compressed, 'f' full, 'm' mixed.
class ipv6 {
 public:
  static constexpr std::size_t max_length =
      sizeof("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255") - 1;  // the mixed style
  static constexpr std::string_view format_letters = "rcfm";

  constexpr ipv6() noexcept = default;
  constexpr explicit ipv6(const in6_addr& address) noexcept
      : m_bytes(std::bit_cast<std::array<std::uint8_t, 16>>(address)) {}
  // The 16 bytes in network order.
  constexpr explicit ipv6(const std::array<std::uint8_t, 16>& bytes) noexcept : m_bytes(bytes) {}

  constexpr ipv6& style(ipv6_style style) noexcept {
    m_style = style;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    m_style = letter == 'c'   ? ipv6_style::compressed
              : letter == 'f' ? ipv6_style::full
              : letter == 'm' ? ipv6_style::mixed
                              : ipv6_style::rfc5952;
  }

  constexpr const std::array<std::uint8_t, 16>& bytes() const noexcept { return m_bytes; }
  constexpr ipv6_style style() const noexcept { return m_style; }
  constexpr in6_addr to_in6_addr() const noexcept { return std::bit_cast<in6_addr>(m_bytes); }

  friend constexpr bool operator==(const ipv6&, const ipv6&) = default;

 private:
  std::array<std::uint8_t, 16> m_bytes{};
  ipv6_style m_style = ipv6_style::rfc5952;
};

class mac_vendors;
class mac_vendor;
class mac_with_vendor;

// A MAC address as six upper-case hex pairs, "0A:1B:2C:3D:4E:5F".
// With the IEEE registries (qxfmt/text/vendors.h):
//   mac(bytes).vendor(table)          "Apple, Inc."
//   mac(bytes).with_vendor(table)     "Apple, Inc. 00:1B:63:84:45:E6"
class mac {
 public:
  static constexpr std::size_t max_length = sizeof("FF:FF:FF:FF:FF:FF") - 1;

  constexpr mac() noexcept = default;
  constexpr explicit mac(const std::array<std::uint8_t, 6>& bytes) noexcept : m_bytes(bytes) {}
  constexpr explicit mac(const unsigned char (&bytes)[6]) noexcept
      : m_bytes{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]} {}

  constexpr const std::array<std::uint8_t, 6>& bytes() const noexcept { return m_bytes; }

  // Defined in qxfmt/text/vendors.h.
  constexpr mac_vendor vendor(const mac_vendors& table) const noexcept;
  constexpr mac_with_vendor with_vendor(const mac_vendors& table) const noexcept;

  friend constexpr bool operator==(const mac&, const mac&) = default;

 private:
  std::array<std::uint8_t, 6> m_bytes{};
};

// A socket address: "192.0.2.1:80", "[2001:db8::1]:443". The IPv6 address
// takes the styles of ipv6 (and its {fmt} letters). What the text cannot
// show is written as a constant text, never read further:
//   "[unknown address family]"   a family other than AF_INET and AF_INET6,
//                                or a default-constructed endpoint
//   "[short socket address]"     a length too short for its family, or null
class endpoint {
 public:
  static constexpr std::size_t max_length =
      sizeof("[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255]:65535") - 1;
  static constexpr std::string_view format_letters = "rcfm";

  enum class kind : std::uint8_t { unknown_family, short_address, v4, v6 };

  constexpr endpoint() noexcept = default;
  constexpr endpoint(const qxfmt::ipv4& address, std::uint16_t port) noexcept
      : m_kind(kind::v4), m_port(port), m_v4(address) {}
  constexpr endpoint(const qxfmt::ipv6& address, std::uint16_t port) noexcept
      : m_kind(kind::v6), m_port(port), m_v6(address) {}
  QXFMT_TEXT_API explicit endpoint(const sockaddr_in& address) noexcept;
  QXFMT_TEXT_API explicit endpoint(const sockaddr_in6& address) noexcept;
  QXFMT_TEXT_API explicit endpoint(const sockaddr_storage& address) noexcept;
  // Reads no more than `length` bytes at `address`; null reads none.
  QXFMT_TEXT_API endpoint(const sockaddr* address, socklen_t length) noexcept;

  constexpr endpoint& style(ipv6_style style) noexcept {
    m_v6.style(style);
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { m_v6.apply_format_letter(letter); }

  constexpr kind which() const noexcept { return m_kind; }
  constexpr std::uint16_t port() const noexcept { return m_port; }
  constexpr const qxfmt::ipv4& ipv4() const noexcept { return m_v4; }  // when which() is v4
  constexpr const qxfmt::ipv6& ipv6() const noexcept { return m_v6; }  // when which() is v6

  friend constexpr bool operator==(const endpoint&, const endpoint&) = default;

 private:
  kind m_kind = kind::unknown_family;
  std::uint16_t m_port = 0;
  qxfmt::ipv4 m_v4;
  qxfmt::ipv6 m_v6;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const ipv4& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const ipv4& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const ipv6& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const ipv6& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const mac& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const mac& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const endpoint& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const endpoint& value) noexcept;

// Readers, strict: what inet_pton accepts, nothing around it (no spaces,
// no zone, no prefix length). A field above its range ("256.0.0.1", port
// 65536) is parse_error::out_of_range, any other refused text invalid.
//   parse_ipv4("192.0.2.1")               four decimal octets, no leading zeros
//   parse_ipv6("2001:db8::1")             RFC 4291 texts, dotted tail included
//   parse_endpoint("192.0.2.1:80"), parse_endpoint("[2001:db8::1]:443")
//   parse_mac("0a:1B:2c:3D:4e:5F")        six hex pairs joined by ':', either case
QXFMT_TEXT_API parse_result<ipv4> parse_ipv4(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<ipv4> parse_ipv4(std::u16string_view text) noexcept;
QXFMT_TEXT_API parse_result<ipv6> parse_ipv6(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<ipv6> parse_ipv6(std::u16string_view text) noexcept;
QXFMT_TEXT_API parse_result<endpoint> parse_endpoint(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<endpoint> parse_endpoint(std::u16string_view text) noexcept;
QXFMT_TEXT_API parse_result<mac> parse_mac(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<mac> parse_mac(std::u16string_view text) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_ADDRESSES_H_
