// Addresses of the text face: the members' append routines in UTF-8 or
// UTF-16, and the strict readers.
#include "qxfmt/text/addresses.h"

#include <cstddef>
#include <cstring>
#include <string_view>

#include "core/utf8_text.h"
#include "net/address_reader.h"
#include "net/format_address_text.h"
#include "net/zone_id.h"
#include "qxfmt/text/services.h"
#include "text/address_steps.h"
#include "text/write_bounded.h"

namespace qxfmt {

// The port arrives in network byte order, so ntohs turns it into the host number: the bytes 0x00
// 0x50 become 80.
endpoint::endpoint(const sockaddr_in& address) noexcept
    : m_kind(kind::v4), m_port(ntohs(address.sin_port)), m_v4(address.sin_addr) {}

endpoint::endpoint(const sockaddr_in6& address) noexcept
    : m_kind(kind::v6), m_port(ntohs(address.sin6_port)), m_v6(address.sin6_addr) {
  // A scope id of zero means that the socket address names no scope, so the address is then left
  // without a zone.
  if (address.sin6_scope_id != 0) m_v6.scope_id(address.sin6_scope_id);
}

// The storage type is large enough for either family, so the length checks of the constructor this
// delegates to pass and the family alone decides the kind.
endpoint::endpoint(const sockaddr_storage& address) noexcept
    : endpoint(reinterpret_cast<const sockaddr*>(&address), sizeof address) {}

// Any family besides AF_INET and AF_INET6 falls through both branches, and the endpoint keeps its
// default member values. The length counts the bytes the caller really has, and nothing beyond it
// is read.
endpoint::endpoint(const sockaddr* address, socklen_t length) noexcept {
  // The family itself must be there before it is read.
  constexpr std::size_t kFamilyEnd = offsetof(sockaddr, sa_family) + sizeof(sa_family_t);
  // Null and a length that ends before the family field are treated alike. With a two-byte family
  // at offset 0, lengths 0 and 1 stop here.
  if (address == nullptr || length < static_cast<socklen_t>(kFamilyEnd)) {
    m_kind = kind::short_address;
    return;
  }
  // Copied out, not cast: the caller's bytes need not be aligned.
  sa_family_t family;
  std::memcpy(&family,
              reinterpret_cast<const unsigned char*>(address) + offsetof(sockaddr, sa_family),
              sizeof family);
  if (family == AF_INET) {
    // A longer length is accepted, as when a caller passes the size of a larger buffer, and just
    // the leading sockaddr_in is copied. One byte less than that structure gives short_address.
    if (length < static_cast<socklen_t>(sizeof(sockaddr_in))) {
      m_kind = kind::short_address;
      return;
    }
    sockaddr_in v4;
    std::memcpy(&v4, address, sizeof v4);
    *this = endpoint(v4);
  } else if (family == AF_INET6) {
    if (length < static_cast<socklen_t>(sizeof(sockaddr_in6))) {
      m_kind = kind::short_address;
      return;
    }
    // Going through the sockaddr_in6 constructor keeps the port order and the scope id rule in one
    // place, so both ways of building an endpoint agree.
    sockaddr_in6 v6;
    std::memcpy(&v6, address, sizeof v6);
    *this = endpoint(v6);
  }
}

// The routines below are forced inline so that each exported writer is
// one function, as the members are.
namespace {

// These texts stand in for an address that could not be taken from a socket address. They are
// output only: ParseEndpoint takes the leading "[" but then finds no IPv6 address inside.
constexpr std::string_view kUnknownFamily = "[unknown address family]";
constexpr std::string_view kShortAddress = "[short socket address]";
static_assert(kUnknownFamily.size() <= endpoint::max_length &&
              kShortAddress.size() <= endpoint::max_length);

// Ipv6Of builds an ipv6 by bit_cast from a 40-byte image, 16 bytes of address and 24 for the
// remaining fields, so a new field that changes the size must change that image too.
static_assert(sizeof(ipv6) == 40 && sizeof(endpoint) == 56, "the sizes docs/text.md gives");
// ReadZoneAfter collects a zone in a buffer of kMaxZoneLength and hands it to ipv6::zone, so the
// reader and the type must agree on the limit.
static_assert(ipv6::max_zone_length == detail::kMaxZoneLength);

// The address in its style, then "%" and the zone when it has one.
template <class Char>
[[gnu::always_inline]] inline Char* AppendZonedIpv6(Char* out, const ipv6& value) {
  out = detail::AppendIpv6(out, value.bytes().data(), detail::TextStyle(value.style()));
  const std::string_view zone = value.zone();
  if (zone.empty()) return out;
  // The index replaces the zone's text only when the value asks for it and scope_id yields a
  // number. Otherwise control falls through and the zone is written as it stands, so a zone is not
  // lost for want of an index.
  if (value.writes_zone_index()) {
    if (const parse_result<std::uint32_t> index = value.scope_id()) {
      return detail::AppendZoneIndex(out, *index);
    }
  }
  return detail::AppendZone(out, zone.data(), zone.size());
}

// The mixed style is the longest: six groups with their colons take 30 units and the dotted quad
// 15, 45 in all against 39 for eight full groups. The "[", "%", "]" and ":" make 49, and the
// longest zone and service name come on top. The 1 taken off is the literal's terminating null.
static_assert(endpoint::max_length == sizeof("[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255%]:") -
                                          1 + ipv6::max_zone_length + services::max_name_length);

// The port, or the name the endpoint's services table gives it.
template <class Char>
Char* AppendServiceOrPort(Char* out, const endpoint& value) {
  // The table is used through a pointer at the time of writing, so it must still be alive then.
  if (value.service_table() != nullptr) {
    const std::string_view name =
        value.service_table()->name(value.port(), value.service_transport());
    // An empty name means that the table has none for this port and transport, and the number is
    // written instead.
    if (!name.empty()) {
      // The name is UTF-8 whatever Char is, so it is converted while it is copied. The end given
      // here holds it to the room that endpoint::max_length sets aside for a name.
      return detail::WriteUtf8Text(out, out + services::max_name_length, name).ptr;
    }
  }
  return detail::AppendPort(out, value.port());
}

// Each kind produces text, so an endpoint without an address still writes a bracketed note and is
// not reported as a failure from here.
template <class Char>
[[gnu::always_inline]] inline Char* AppendEndpoint(Char* out, const endpoint& value) {
  switch (value.which()) {
    case endpoint::kind::v4:
      // With a table the last part may be a name, so the address and what follows are appended
      // separately. Without one a single routine writes the quad and the port together.
      if (value.service_table() != nullptr) {
        out = detail::AppendIpv4(out, detail::MemberOrder(value.ipv4()));
        *out++ = Char(':');
        return AppendServiceOrPort(out, value);
      }
      return detail::AppendIpv4Port(out, detail::MemberOrder(value.ipv4()), value.port());
    // The brackets keep the colons of the address apart from the one before the port.
    case endpoint::kind::v6:
      *out++ = Char('[');
      out = AppendZonedIpv6(out, value.ipv6());
      out[0] = Char(']');
      out[1] = Char(':');
      return AppendServiceOrPort(out + 2, value);
    case endpoint::kind::short_address:
      return detail::AppendAscii(out, kShortAddress);
    case endpoint::kind::unknown_family:
      break;
  }
  return detail::AppendAscii(out, kUnknownFamily);
}

// The append routines take no end pointer and cannot check for room. WriteBounded is therefore
// given both the caller's range and the longest possible text, and max_length must never be less
// than what the lambda can write. The lambda carries its own always_inline because the attribute
// on the enclosing function does not reach its body.
template <class Char>
[[gnu::always_inline]] inline write_result<Char> WriteIpv4(Char* first, Char* last,
                                                           const ipv4& value) noexcept {
  return detail::WriteBounded<ipv4::max_length>(
      first, last, [&value](Char * out) __attribute__((always_inline)) {
        return detail::AppendIpv4(out, detail::MemberOrder(value));
      });
}

template <class Char>
[[gnu::always_inline]] inline write_result<Char> WriteIpv6(Char* first, Char* last,
                                                           const ipv6& value) noexcept {
  return detail::WriteBounded<ipv6::max_length>(
      first, last, [&value](Char * out) __attribute__((always_inline)) {
        return AppendZonedIpv6(out, value);
      });
}

template <class Char>
[[gnu::always_inline]] inline write_result<Char> WriteMac(Char* first, Char* last,
                                                          const mac& value) noexcept {
  return detail::WriteBounded<mac::max_length>(
      first, last, [&value](Char * out) __attribute__((always_inline)) {
        return detail::AppendMac(out, value.bytes().data(), 6);
      });
}

template <class Char>
[[gnu::always_inline]] inline write_result<Char> WriteEndpoint(Char* first, Char* last,
                                                               const endpoint& value) noexcept {
  return detail::WriteBounded<endpoint::max_length>(
      first, last, [&value](Char * out) __attribute__((always_inline)) {
        return AppendEndpoint(out, value);
      });
}

// Runs `read` over the whole text: the reader must take every unit. A
// number out of range counts only in a text of the form ("1.2.3.256", but
// "1.2.3.256.5" is invalid).
template <class T, class Char, class Read>
parse_result<T> ReadWhole(std::basic_string_view<Char> text, Read read) noexcept {
  if (text.empty()) return parse_error::empty;
  detail::RangeCursor<Char> in{text.data(), text.data() + text.size()};
  T value{};
  parse_error verdict = parse_error::none;
  // Not of the form: invalid, or a reason of its own ("192.0.2.1%eth0").
  if (const parse_error e = read(in, value); !detail::OfTheForm(e, verdict)) return e;
  if (!in.AtEnd()) return parse_error::invalid;  // "1.2.3.4 ", "1.2.3.4/8"
  if (verdict != parse_error::none) return verdict;
  return value;
}

template <class Char>
parse_result<ipv4> ParseIpv4(std::basic_string_view<Char> text) noexcept {
  return ReadWhole<ipv4>(text, [](detail::RangeCursor<Char>& in, ipv4& value) {
    std::array<std::uint8_t, 4> bytes{};
    const parse_error e = detail::ReadIpv4(in, bytes);
    // The value is set even after a failed read, which does no harm because ReadWhole returns it
    // only when there is no error.
    value = ipv4(bytes);
    return e;
  });
}

// Not through ReadWhole: an address without a zone is returned as it is
// built, with no copy of a fresh value in between (see Ipv6Of).
template <class Char>
parse_result<ipv6> ParseIpv6(std::basic_string_view<Char> text) noexcept {
  if (text.empty()) return parse_error::empty;
  const Char* const last = text.data() + text.size();
  detail::Ipv6Value address = 0;
  const Char* end = last;
  const parse_error verdict = detail::ReadIpv6BeforeZone(text.data(), last, address, end);
  if (verdict == parse_error::invalid) return verdict;
  // The end equals `last` only when there is no "%". A "%" as the final unit leaves `end` one
  // short of it, so the empty zone reaches ReadZoneAfter and is refused there.
  if (end == last) {
    if (verdict != parse_error::none) return verdict;  // "::1.2.3.256"
    return detail::Ipv6Of(address);
  }
  ipv6 value = detail::Ipv6Of(address);
  // The address's verdict is passed along so that a malformed zone still gives invalid, while a
  // well-formed one leaves an earlier range error standing.
  const parse_error e = detail::ReadZoneAfter(end, last, verdict, value);
  if (e != parse_error::none) return e;  // "fe80::1%", "::1.2.3.256%eth0"
  return value;
}

template <class Char>
parse_result<mac> ParseMac(std::basic_string_view<Char> text) noexcept {
  // Units that the pair reader leaves behind are refused by ReadWhole's check for the end.
  return ReadWhole<mac>(text, [](detail::RangeCursor<Char>& in, mac& value) {
    std::array<std::uint8_t, 6> bytes{};
    int count = 0;
    const parse_error e = detail::ReadHexPairs(in, 6, 6, bytes.data(), count);
    value = mac(bytes);
    return e;
  });
}

// "a.b.c.d:port" or "[v6]:port"; the port may have leading zeros
// ("[::1]:000080" is port 80).
template <class Char>
parse_result<endpoint> ParseEndpoint(std::basic_string_view<Char> text) noexcept {
  return ReadWhole<endpoint>(text, [](detail::RangeCursor<Char>& in, endpoint& value) {
    using detail::OfTheForm;
    parse_error verdict = parse_error::none;
    std::uint16_t port = 0;
    if (detail::Skip(in, '[')) {
      // The address ends at the "]"; the reader must take all of it.
      const Char* close = in.pos;
      while (close != in.last && *close != Char(']')) ++close;
      if (close == in.last) return parse_error::invalid;  // "[::1:80"
      ipv6 address;
      const parse_error address_read = detail::ReadZonedIpv6(in.pos, close, address);
      if (!OfTheForm(address_read, verdict)) return address_read;  // "[::1 ]:80", "[::1%]:80"
      // ReadZonedIpv6 works on its own cursor between two pointers, so `in` still stands at the
      // start of the address and must be moved past the "]" by hand.
      in.pos = close + 1;
      if (!detail::Skip(in, ':')) return parse_error::invalid;  // "[::1]", "[::1]80"
      if (!OfTheForm(detail::ReadPort<detail::PortDigits::kAny>(in, port), verdict))
        return parse_error::invalid;
      value = endpoint(address, port);
      return verdict;
    }
    std::array<std::uint8_t, 4> bytes{};
    const parse_error address_read = detail::ReadIpv4(in, bytes);
    // The reader's own error is returned, not a plain invalid, so that zone_not_allowed reaches
    // the caller.
    if (!OfTheForm(address_read, verdict)) return address_read;  // "10250:1", "192.0.2.1%eth0:80"
    if (!detail::Skip(in, ':')) return parse_error::invalid;     // "192.0.2.1", "::1:80"
    if (!OfTheForm(detail::ReadPort<detail::PortDigits::kAny>(in, port), verdict))
      return parse_error::invalid;
    value = endpoint(ipv4(bytes), port);
    return verdict;
  });
}

}  // namespace

// The templates above are in an unnamed namespace and are instantiated only through these
// overloads, so another unit type needs its own set here.
write_result<char> write(char* first, char* last, const ipv4& value) noexcept {
  return WriteIpv4(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const ipv4& value) noexcept {
  return WriteIpv4(first, last, value);
}
write_result<char> write(char* first, char* last, const ipv6& value) noexcept {
  return WriteIpv6(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const ipv6& value) noexcept {
  return WriteIpv6(first, last, value);
}
write_result<char> write(char* first, char* last, const mac& value) noexcept {
  return WriteMac(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const mac& value) noexcept {
  return WriteMac(first, last, value);
}
write_result<char> write(char* first, char* last, const endpoint& value) noexcept {
  return WriteEndpoint(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const endpoint& value) noexcept {
  return WriteEndpoint(first, last, value);
}

// Char is deduced from the view, so UTF-16 text is read unit by unit without first being converted
// to UTF-8.
parse_result<ipv4> parse_ipv4(std::string_view text) noexcept { return ParseIpv4(text); }
parse_result<ipv4> parse_ipv4(std::u16string_view text) noexcept { return ParseIpv4(text); }
parse_result<ipv6> parse_ipv6(std::string_view text) noexcept { return ParseIpv6(text); }
parse_result<ipv6> parse_ipv6(std::u16string_view text) noexcept { return ParseIpv6(text); }
parse_result<endpoint> parse_endpoint(std::string_view text) noexcept {
  return ParseEndpoint(text);
}
parse_result<endpoint> parse_endpoint(std::u16string_view text) noexcept {
  return ParseEndpoint(text);
}
parse_result<mac> parse_mac(std::string_view text) noexcept { return ParseMac(text); }
parse_result<mac> parse_mac(std::u16string_view text) noexcept { return ParseMac(text); }

}  // namespace qxfmt
