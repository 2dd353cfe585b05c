// Address prefixes: routes and interface addresses, "192.0.2.0/24",
// "2001:db8::/32", "10.1.2.3/8", and the IPv4 netmask form
// "192.0.2.0/255.255.255.0"; readers for the texts they write.
#ifndef QXFMT_TEXT_PREFIXES_H_
#define QXFMT_TEXT_PREFIXES_H_

#include <netinet/in.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/addresses.h"
#include "qxfmt/text/core.h"

namespace qxfmt {

namespace detail {
inline constexpr std::uint8_t kNoPrefixLength = 0xFF;
}  // namespace detail

// An IPv4 address and a prefix length (0 to 32): "192.0.2.0/24". The
// address keeps its host bits unless masked() clears them.
//   ipv4_prefix(in, 24)                       "192.0.2.1/24"
//   ipv4_prefix(in, 24).masked()              "192.0.2.0/24"
//   ipv4_prefix(in, 24).netmask()             "192.0.2.1/255.255.255.0"
// A length out of range writes "[invalid prefix length]".
// {fmt} letters: 'k' masked, 'd' the dotted netmask.
class ipv4_prefix {
 public:
  static constexpr std::size_t max_length = sizeof("255.255.255.255/255.255.255.255") - 1;
  static constexpr std::string_view format_letters = "kd";

  constexpr ipv4_prefix() noexcept = default;  // 0.0.0.0/0
  constexpr ipv4_prefix(const qxfmt::ipv4& address, int bits) noexcept
      : m_address(address), m_form(ValidBits(bits)) {}
  constexpr ipv4_prefix(const in_addr& address, int bits) noexcept
      : ipv4_prefix(qxfmt::ipv4(address), bits) {}

  // Clears the host bits: "10.1.2.3/8" becomes "10.0.0.0/8".
  constexpr ipv4_prefix& masked() noexcept {
    if (is_valid()) {
      m_address = qxfmt::ipv4::from_host_order(m_address.host_order() & mask_host_order());
    }
    return *this;
  }
  // Writes the length as a dotted netmask: "192.0.2.0/255.255.255.0".
  constexpr ipv4_prefix& netmask(bool on = true) noexcept {
    m_form = static_cast<std::uint8_t>((m_form & kBits) | (on ? kNetmask : 0));
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'k') {
      masked();
    } else {
      netmask();
    }
  }

  constexpr const qxfmt::ipv4& address() const noexcept { return m_address; }
  // 0 to 32, or -1 for a length that was out of range.
  constexpr int bits() const noexcept { return is_valid() ? m_form & kBits : -1; }
  constexpr bool is_valid() const noexcept { return (m_form & kBits) != kBits; }
  constexpr bool writes_netmask() const noexcept { return (m_form & kNetmask) != 0; }
  // The mask of the length, first octet highest: 0xFFFFFF00 for 24.
  constexpr std::uint32_t mask_host_order() const noexcept {
    const int n = bits();
    return n <= 0 ? 0u : ~0u << (32 - n);
  }
  // No host bit is set: the address is the network.
  constexpr bool is_masked() const noexcept {
    return (m_address.host_order() & ~mask_host_order()) == 0;
  }

  friend constexpr bool operator==(const ipv4_prefix&, const ipv4_prefix&) = default;

 private:
  // The length and the netmask flag share one byte: a value copied as a
  // word and a byte never reads back bytes it was just stored as.
  static constexpr std::uint8_t kBits = 0x7F;  // all set: a length out of range
  static constexpr std::uint8_t kNetmask = 0x80;
  static constexpr std::uint8_t ValidBits(int bits) noexcept {
    return bits >= 0 && bits <= 32 ? static_cast<std::uint8_t>(bits) : kBits;
  }

  qxfmt::ipv4 m_address;
  std::uint8_t m_form = 0;
};

// An IPv6 address and a prefix length (0 to 128), the address in any style
// of ipv6: "2001:db8::/32". A prefix has no zone.
//   ipv6_prefix(in6, 32)                                 "2001:db8::1/32"
//   ipv6_prefix(in6, 32).masked()                        "2001:db8::/32"
//   ipv6_prefix(in6, 64).style(ipv6_style::full)         "2001:0db8:...:0001/64"
// A length out of range writes "[invalid prefix length]".
// {fmt} letters: 'r' 'c' 'f' 'm' the styles of ipv6, 'k' masked.
class ipv6_prefix {
 public:
  static constexpr std::size_t max_length =
      sizeof("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255/128") - 1;
  static constexpr std::string_view format_letters = "rcfmk";

  constexpr ipv6_prefix() noexcept = default;  // ::/0
  // The address's style is kept; its zone is not (a prefix has none).
  constexpr ipv6_prefix(const qxfmt::ipv6& address, int bits) noexcept
      : m_bytes(address.bytes()), m_bits(ValidBits(bits)), m_style(address.style()) {}
  constexpr ipv6_prefix(const in6_addr& address, int bits) noexcept
      : ipv6_prefix(qxfmt::ipv6(address), bits) {}

  constexpr ipv6_prefix& style(ipv6_style style) noexcept {
    m_style = style;
    return *this;
  }
  // Clears the host bits: "2001:db8::1/32" becomes "2001:db8::/32".
  constexpr ipv6_prefix& masked() noexcept {
    if (m_bits == detail::kNoPrefixLength) return *this;
    for (int i = 0; i < 16; ++i) {
      const int kept = m_bits - 8 * i;  // bits of byte i inside the prefix
      if (kept <= 0) {
        m_bytes[i] = 0;
      } else if (kept < 8) {
        m_bytes[i] = static_cast<std::uint8_t>(unsigned{m_bytes[i]} & (0xFF00u >> kept));
      }
    }
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'k') {
      masked();
      return;
    }
    qxfmt::ipv6 styled;
    styled.apply_format_letter(letter);
    m_style = styled.style();
  }

  constexpr qxfmt::ipv6 address() const noexcept { return qxfmt::ipv6(m_bytes).style(m_style); }
  constexpr const std::array<std::uint8_t, 16>& bytes() const noexcept { return m_bytes; }
  // 0 to 128, or -1 for a length that was out of range.
  constexpr int bits() const noexcept {
    return m_bits == detail::kNoPrefixLength ? -1 : static_cast<int>(m_bits);
  }
  constexpr bool is_valid() const noexcept { return m_bits != detail::kNoPrefixLength; }
  constexpr ipv6_style style() const noexcept { return m_style; }
  // No host bit is set: the address is the network.
  constexpr bool is_masked() const noexcept { return ipv6_prefix(*this).masked() == *this; }

  friend constexpr bool operator==(const ipv6_prefix&, const ipv6_prefix&) = default;

 private:
  static constexpr std::uint8_t ValidBits(int bits) noexcept {
    return bits >= 0 && bits <= 128 ? static_cast<std::uint8_t>(bits) : detail::kNoPrefixLength;
  }

  std::array<std::uint8_t, 16> m_bytes{};
  std::uint8_t m_bits = 0;
  ipv6_style m_style = ipv6_style::rfc5952;
};

// A prefix of either family, as parse_prefix reads it. Options apply to
// the family that has them: the styles to IPv6, the netmask to IPv4.
// {fmt} letters: 'r' 'c' 'f' 'm' (IPv6), 'k' masked, 'd' netmask (IPv4).
class prefix {
 public:
  static constexpr std::size_t max_length = qxfmt::ipv6_prefix::max_length;
  static constexpr std::string_view format_letters = "rcfmkd";

  enum class kind : std::uint8_t { v4, v6 };

  constexpr prefix() noexcept = default;  // 0.0.0.0/0
  constexpr prefix(const qxfmt::ipv4_prefix& value) noexcept : m_kind(kind::v4), m_v4(value) {}
  constexpr prefix(const qxfmt::ipv6_prefix& value) noexcept : m_kind(kind::v6), m_v6(value) {}

  constexpr prefix& masked() noexcept {
    m_v4.masked();
    m_v6.masked();
    return *this;
  }
  constexpr prefix& netmask(bool on = true) noexcept {
    m_v4.netmask(on);
    return *this;
  }
  constexpr prefix& style(ipv6_style style) noexcept {
    m_v6.style(style);
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'k') {
      masked();
    } else if (letter == 'd') {
      m_v4.apply_format_letter(letter);
    } else {
      m_v6.apply_format_letter(letter);
    }
  }

  constexpr kind which() const noexcept { return m_kind; }
  constexpr int bits() const noexcept { return m_kind == kind::v4 ? m_v4.bits() : m_v6.bits(); }
  constexpr const qxfmt::ipv4_prefix& ipv4_prefix() const noexcept { return m_v4; }  // v4
  constexpr const qxfmt::ipv6_prefix& ipv6_prefix() const noexcept { return m_v6; }  // v6

  friend constexpr bool operator==(const prefix&, const prefix&) = default;

 private:
  kind m_kind = kind::v4;
  qxfmt::ipv4_prefix m_v4;
  qxfmt::ipv6_prefix m_v6;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const ipv4_prefix& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const ipv4_prefix& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const ipv6_prefix& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const ipv6_prefix& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const prefix& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const prefix& value) noexcept;

// How a prefix reader takes host bits (bits set past the length).
enum class prefix_reading : std::uint8_t {
  keep_host_bits,  // "10.1.2.3/8" as written, like Go's ParsePrefix and Python's ip_interface
  strict,          // host bits refused (host_bits_set), like Python's ip_network
};

// Readers: the address as parse_ipv4 or parse_ipv6 reads it, "/", then the
// length in decimal without leading zeros or sign ("0" alone is 0); for
// IPv4 also a dotted netmask, read only when its one bits are contiguous.
//   parse_ipv4_prefix("192.0.2.0/24"), parse_ipv4_prefix("192.0.2.0/255.255.255.0")
//   parse_ipv6_prefix("2001:db8::/32")
//   parse_prefix("10.1.2.3/8")             either family
//   parse_prefix("10.1.2.3/8", prefix_reading::strict)   host_bits_set
// Errors: out_of_range for a length past 32 or 128 (or an octet past 255),
// zone_not_allowed for "fe80::1%eth0/64", mask_not_contiguous for
// "/255.0.255.0", host_bits_set in a strict reading, invalid otherwise
// ("192.0.2.0", "192.0.2.0/024", "192.0.2.0/+8", "::/1.2.3.4").
QXFMT_TEXT_API parse_result<ipv4_prefix> parse_ipv4_prefix(
    std::string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;
QXFMT_TEXT_API parse_result<ipv4_prefix> parse_ipv4_prefix(
    std::u16string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;
QXFMT_TEXT_API parse_result<ipv6_prefix> parse_ipv6_prefix(
    std::string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;
QXFMT_TEXT_API parse_result<ipv6_prefix> parse_ipv6_prefix(
    std::u16string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;
QXFMT_TEXT_API parse_result<prefix> parse_prefix(
    std::string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;
QXFMT_TEXT_API parse_result<prefix> parse_prefix(
    std::u16string_view text, prefix_reading reading = prefix_reading::keep_host_bits) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_PREFIXES_H_
