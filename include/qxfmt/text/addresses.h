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

// An IPv6 address, RFC 5952 by default, with an optional zone id (RFC 4007
// section 11) after "%".
//   ipv6(in6)                                  "2001:db8::1"
//   ipv6(in6).style(ipv6_style::full)          "2001:0db8:0000:0000:0000:0000:0000:0001"
//   ipv6(in6).zone("eth0")                     "fe80::1%eth0"
//   ipv6(in6).scope_id(2)                      "fe80::1%eth0" when interface 2 is eth0
//   ipv6(in6).scope_id(2).numeric_zone()       "fe80::1%2"
// {fmt} letters: 'r' rfc5952, 'c' compressed, 'f' full, 'm' mixed, 'n' the
// zone as its interface index.
// The zone is held inline (the value is 40 bytes, copied as such).
class ipv6 {
 public:
  // A zone id is 1 to 15 bytes (an interface name's longest, IF_NAMESIZE - 1).
  static constexpr std::size_t max_zone_length = 15;
  static constexpr std::size_t max_length =
      sizeof("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255%") - 1 + max_zone_length;
  static constexpr std::string_view format_letters = "rcfmn";

  constexpr ipv6() noexcept = default;
  constexpr explicit ipv6(const in6_addr& address) noexcept
      : m_bytes(std::bit_cast<std::array<std::uint8_t, 16>>(address)) {}
  // The 16 bytes in network order.
  constexpr explicit ipv6(const std::array<std::uint8_t, 16>& bytes) noexcept : m_bytes(bytes) {}

  constexpr ipv6& style(ipv6_style style) noexcept {
    m_style = style;
    return *this;
  }
  // The zone id written after "%", kept as given: valid_zone(id) must hold;
  // any other text (the empty one included) leaves the value without a
  // zone, so that every text written reads back.
  constexpr ipv6& zone(std::string_view id) noexcept {
    m_zone = {};
    m_zone_length = 0;
    m_scope_id = 0;
    if (!valid_zone(id)) return *this;
    for (std::size_t i = 0; i < id.size(); ++i) m_zone[i] = id[i];
    m_zone_length = static_cast<std::uint8_t>(id.size());
    return *this;
  }
  // The zone of interface `index` as getnameinfo(NI_NUMERICHOST) writes it:
  // the interface's name (if_indextoname) for a link-local unicast or
  // multicast address when the index names one, else the number; 0 means no
  // zone. The index itself is kept for numeric_zone() and scope_id().
  QXFMT_TEXT_API ipv6& scope_id(std::uint32_t index) noexcept;
  // Writes the zone as its interface index ('n'): the index given to
  // scope_id(index), a numeric zone as its number, a name through
  // if_nametoindex; a name no interface has is written as it stands.
  constexpr ipv6& numeric_zone(bool on = true) noexcept {
    m_numeric_zone = on;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'n') {
      m_numeric_zone = true;
      return;
    }
    m_style = letter == 'c'   ? ipv6_style::compressed
              : letter == 'f' ? ipv6_style::full
              : letter == 'm' ? ipv6_style::mixed
                              : ipv6_style::rfc5952;
  }

  // 1 to 15 bytes of printable ASCII other than "%", "]" and the blank.
  static constexpr bool valid_zone(std::string_view id) noexcept {
    if (id.empty() || id.size() > max_zone_length) return false;
    for (const char c : id) {
      if (c <= ' ' || c > '~' || c == '%' || c == ']') return false;
    }
    return true;
  }

  constexpr const std::array<std::uint8_t, 16>& bytes() const noexcept { return m_bytes; }
  constexpr ipv6_style style() const noexcept { return m_style; }
  constexpr in6_addr to_in6_addr() const noexcept { return std::bit_cast<in6_addr>(m_bytes); }
  // The zone id as written, empty without one.
  constexpr std::string_view zone() const noexcept {
    return std::string_view(m_zone.data(), m_zone_length);
  }
  // Whether numeric_zone() is set.
  constexpr bool writes_zone_index() const noexcept { return m_numeric_zone; }
  // The interface index of the zone: 0 without one; the index given to
  // scope_id(index); a zone of digits as its number (out_of_range above
  // 2^32 - 1); a name through if_nametoindex (no_such_interface when no
  // interface has it).
  QXFMT_TEXT_API parse_result<std::uint32_t> scope_id() const noexcept;

  friend constexpr bool operator==(const ipv6&, const ipv6&) = default;

 private:
  std::array<std::uint8_t, 16> m_bytes{};
  std::uint32_t m_scope_id = 0;  // the index the zone was made from, 0 when given as text
  std::array<char, max_zone_length> m_zone{};  // zero past m_zone_length
  std::uint8_t m_zone_length = 0;
  ipv6_style m_style = ipv6_style::rfc5952;
  bool m_numeric_zone = false;
};

class mac_vendors;
class mac_vendor;
class mac_with_vendor;
class services;

// The transport a port number belongs to, for its service name.
enum class transport : std::uint8_t { tcp, udp };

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

// A socket address: "192.0.2.1:80", "[2001:db8::1]:443", "[fe80::1%eth0]:22".
// The IPv6 address takes the styles and the zone of ipv6 (and its {fmt}
// letters); a sockaddr_in6 with a nonzero sin6_scope_id gives the zone as
// ipv6::scope_id(index) does, getnameinfo's text. What the text cannot
// show is written as a constant text, never read further:
//   "[unknown address family]"   a family other than AF_INET and AF_INET6,
//                                or a default-constructed endpoint
//   "[short socket address]"     a length too short for its family, or null
class endpoint {
 public:
  // The longest address with a zone, and a service name (64 bytes) where
  // the port would be.
  static constexpr std::size_t max_length =
      sizeof("[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255%]:") - 1 +
      qxfmt::ipv6::max_zone_length + 64;
  static constexpr std::string_view format_letters = "rcfmn";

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
  constexpr endpoint& numeric_zone(bool on = true) noexcept {
    m_v6.numeric_zone(on);
    return *this;
  }
  // The port as the name `table` gives it ("192.0.2.1:https"), the
  // number when it names none. The table (qxfmt/text/services.h) is
  // referred to, not copied: it must outlive the value.
  constexpr endpoint& service(const services& table, transport protocol = transport::tcp) noexcept {
    m_services = &table;
    m_transport = protocol;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { m_v6.apply_format_letter(letter); }

  constexpr kind which() const noexcept { return m_kind; }
  constexpr const services* service_table() const noexcept { return m_services; }
  constexpr transport service_transport() const noexcept { return m_transport; }
  constexpr std::uint16_t port() const noexcept { return m_port; }
  constexpr const qxfmt::ipv4& ipv4() const noexcept { return m_v4; }  // when which() is v4
  constexpr const qxfmt::ipv6& ipv6() const noexcept { return m_v6; }  // when which() is v6

  friend constexpr bool operator==(const endpoint&, const endpoint&) = default;

 private:
  kind m_kind = kind::unknown_family;
  transport m_transport = transport::tcp;
  std::uint16_t m_port = 0;
  qxfmt::ipv4 m_v4;
  qxfmt::ipv6 m_v6;
  const services* m_services = nullptr;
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
// no prefix length), and a zone id after an IPv6 address. A field above its
// range in a text of the form ("256.0.0.1", port 65536) is
// parse_error::out_of_range, a zone of more than 15 bytes zone_too_long, a
// zone after an IPv4 address zone_not_allowed, any other refused text
// invalid ("256", "1.2.3.256.5"). A port may have leading zeros
// ("[::1]:000080" is port 80).
//   parse_ipv4("192.0.2.1")               four decimal octets, no leading zeros
//   parse_ipv6("2001:db8::1")             RFC 4291 texts, dotted tail included
//   parse_ipv6("fe80::1%eth0")            a zone as ipv6::valid_zone takes it, kept as text
//   parse_endpoint("192.0.2.1:80"), parse_endpoint("[fe80::1%eth0]:22")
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
