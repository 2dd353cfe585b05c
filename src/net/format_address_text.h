// The address texts, each written by one append routine that every member
// showing it shares: the dotted IPv4 text (both FormatIpAddress members,
// FormatIpPort and the dotted tail of the mixed IPv6 style), the IPv6 text
// (FormatIPv6Address, and through it FormatIpv6Port) and the MAC text (both
// FormatMacAddress members).
#ifndef QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_
#define QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_

#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// Longest texts, terminator not counted.
inline constexpr int kLongestIpv4 = sizeof("255.255.255.255") - 1;
inline constexpr int kLongestIpv4Port = sizeof("255.255.255.255:65535") - 1;
inline constexpr int kLongestMac = sizeof("FF:FF:FF:FF:FF:FF:FF:FF") - 1;  // eight bytes
inline constexpr int kLongestIpv6 =
    sizeof("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255") - 1;  // the mixed style
inline constexpr int kLongestIpv6Port =
    sizeof("[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255]:65535") - 1;
inline constexpr int kMaxMacBytes = 8;

// The dotted decimal text of an address value whose lowest byte is the
// first octet: 0x0100A8C0 is 192.168.0.1.
inline void AppendIpv4(TextWriter& out, unsigned int address) {
  out.Unsigned(address & 0xFF)
      .Char(u'.')
      .Unsigned((address >> 8) & 0xFF)
      .Char(u'.')
      .Unsigned((address >> 16) & 0xFF)
      .Char(u'.')
      .Unsigned(address >> 24);
}

// `count` (1 to 8) bytes as upper-case hex pairs joined by ":".
inline void AppendMac(TextWriter& out, const unsigned char* bytes, int count) {
  out.Hex(bytes[0], 2, true);
  for (int i = 1; i < count; ++i) out.Char(u':').Hex(bytes[i], 2, true);
}

// The 16 network-order bytes in the given style; any style other than
// FULL and MIXED is COMPRESSED.
void AppendIpv6(TextWriter& out, const unsigned char* address, QXFMT_IPV6_TYPE style);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_
