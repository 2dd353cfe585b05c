// Steps the face's address and prefix texts share: the members' style and
// IPv4 value for the append routines, and the face's address readers.
#ifndef QXFMT_SRC_TEXT_ADDRESS_STEPS_H_
#define QXFMT_SRC_TEXT_ADDRESS_STEPS_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "net/address_reader.h"
#include "net/format_address_text.h"
#include "net/zone_id.h"
#include "qxfmt/text/addresses.h"

namespace qxfmt::detail {

// The members' IPv6 text style of a face style.
inline Ipv6Text TextStyle(ipv6_style style) {
  switch (style) {
    case ipv6_style::compressed:
      return Ipv6Text::kCompressed;
    case ipv6_style::full:
      return Ipv6Text::kFull;
    case ipv6_style::mixed:
      return Ipv6Text::kMixed;
    case ipv6_style::rfc5952:
      break;
  }
  return Ipv6Text::kRfc5952;
}

// The members' address value: the first octet in the lowest byte.
inline std::uint32_t MemberOrder(const ipv4& value) {
  return MemberIpv4Value(value.bytes().data());
}

// A dotted quad, and no zone after it: "192.0.2.1%eth0" is refused as such.
template <class Char>
parse_error ReadIpv4(RangeCursor<Char>& in, std::array<std::uint8_t, 4>& bytes) {
  const parse_error e = ReadDottedQuad<LeadingZeros::kRefused>(in, bytes);
  if (e != parse_error::invalid && in.Peek() == Char('%')) return parse_error::zone_not_allowed;
  return e;
}

// An IPv6 address over all of [first, last), with its zone after the first
// "%" when there is one: "fe80::1%eth0".
template <class Char>
parse_error ReadZonedIpv6(const Char* first, const Char* last, ipv6& value) {
  const Char* const percent = FindZoneDelimiter(first, last);
  RangeCursor<Char> in{first, percent};
  std::array<std::uint8_t, 16> bytes{};
  parse_error verdict = parse_error::none;
  if (!OfTheForm(ReadIpv6(in, bytes), verdict) || !in.AtEnd()) {
    return parse_error::invalid;
  }
  value = ipv6(bytes);
  if (percent == last) return verdict;
  std::array<char, kMaxZoneLength> zone{};
  std::uint8_t length = 0;
  if (!OfTheForm(ReadZoneId(percent + 1, last, zone, length), verdict)) {
    return parse_error::invalid;  // "fe80::1%", "fe80::1%a b"
  }
  value.zone(std::string_view(zone.data(), length));
  return verdict;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TEXT_ADDRESS_STEPS_H_
