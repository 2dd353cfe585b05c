// Steps the face's address and prefix texts share: the members' style and
// IPv4 value for the append routines, and the face's address readers.
#ifndef QXFMT_SRC_TEXT_ADDRESS_STEPS_H_
#define QXFMT_SRC_TEXT_ADDRESS_STEPS_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/address_reader.h"
#include "net/format_address_text.h"
#include "net/ipv6_bytes.h"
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

// The ipv6 value of `address` with no zone, as one image written at
// once: ipv6(bytes) zeroes its other fields one by one, and the copy of
// the fresh value that every reader returns then loads them back as wider
// words, which stalls on store forwarding (measured: a third of a short
// text's read). The bytes are built in one vector register.
struct Ipv6Image {
  typedef std::uint64_t Bytes __attribute__((vector_size(16), aligned(8)));
  Bytes bytes;              // in network order
  std::uint64_t rest[3]{};  // no scope id, no zone, the default style
};

inline ipv6 Ipv6Of(Ipv6Value address) {
  const Ipv6Halves halves = NetworkOrderHalves(address);
  return std::bit_cast<ipv6>(Ipv6Image{{halves.first, halves.second}});
}

// The image is ipv6's layout: checked on the same image in plain words,
// as a vector cannot be bit_cast in a constant expression everywhere.
struct Ipv6Words {
  std::uint64_t bytes[2];
  std::uint64_t rest[3]{};
};
static_assert(sizeof(Ipv6Image) == sizeof(ipv6) && sizeof(Ipv6Words) == sizeof(ipv6) &&
              offsetof(Ipv6Image, rest) == offsetof(Ipv6Words, rest));
static_assert(std::bit_cast<ipv6>(Ipv6Words{{NetworkOrderHalves(Ipv6Value{0x20010DB8} << 96).first,
                                             NetworkOrderHalves(0xFE01).second}}) ==
              ipv6(std::array<std::uint8_t, 16>{0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                0, 0xFE, 0x01}));

// An IPv6 address from `first` up to the first "%" in [first, last), or to
// `last`: its value, and in `end` where it ends (last, or the "%").
template <class Char>
parse_error ReadIpv6BeforeZone(const Char* first, const Char* last, Ipv6Value& address,
                               const Char*& end) {
  ZoneEndCursor<Char> in{{first, last}};
  parse_error verdict = parse_error::none;
  if (!OfTheForm(ReadIpv6(in, address), verdict) || !in.AtEnd()) {
    return parse_error::invalid;
  }
  end = in.pos;
  return verdict;
}

// The zone after the "%" at `percent` up to `last`, set on `value`;
// `verdict` is the address's outcome.
template <class Char>
parse_error ReadZoneAfter(const Char* percent, const Char* last, parse_error verdict, ipv6& value) {
  std::array<char, kMaxZoneLength> zone{};
  std::uint8_t length = 0;
  if (!OfTheForm(ReadZoneId(percent + 1, last, zone, length), verdict)) {
    return parse_error::invalid;  // "fe80::1%", "fe80::1%a b"
  }
  value.zone(std::string_view(zone.data(), length));
  return verdict;
}

// An IPv6 address over all of [first, last), with its zone after the first
// "%" when there is one: "fe80::1%eth0".
template <class Char>
parse_error ReadZonedIpv6(const Char* first, const Char* last, ipv6& value) {
  Ipv6Value address = 0;
  const Char* end = last;
  const parse_error verdict = ReadIpv6BeforeZone(first, last, address, end);
  if (verdict == parse_error::invalid) return verdict;
  value = Ipv6Of(address);
  return end == last ? verdict : ReadZoneAfter(end, last, verdict, value);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TEXT_ADDRESS_STEPS_H_
