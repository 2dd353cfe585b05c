// Addresses for C: IPv4, IPv6, socket endpoints and MAC addresses, their
// readers and columns of packed addresses.
#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/addresses.h"

namespace qxfmt::capi {
namespace {

// Turns IPv4, IPv6, endpoint and MAC addresses into text and back, behind C functions that report
// failure through their return value. Each exported function forwards to a template whose Out or
// Text parameter lets the char and uint16_t forms share one body. Writers settle options and
// pointers, then hand a formatted value to WriteText; columns give WriteColumn a callback that
// builds row i from packed bytes. Readers go through Parse, which touches no output until the text
// has been read and then runs a store step. No state is kept between calls.
template <std::size_t N>
std::array<std::uint8_t, N> BytesAt(const std::uint8_t* packed) noexcept {
  // Left uninitialised because the copy below fills all N bytes, so packed must point at N
  // readable ones.
  std::array<std::uint8_t, N> bytes;
  std::memcpy(bytes.data(), packed, N);
  return bytes;
}

template <class Out>
int Ipv4Text(Out* buf, std::size_t size, const in_addr* address) noexcept {
  // Has to come before the dereference in the next statement.
  if (address == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, ipv4(*address));
}

template <class Out>
int Ipv6Text(Out* buf, std::size_t size, const in6_addr* address,
             const qxfmt_ipv6_options* opt) noexcept {
  qxfmt_ipv6_options options = QXFMT_IPV6_OPTIONS_INIT;
  // Options are judged before the address, so a call with bad options and a null address gets the
  // options error.
  if (const int error = ReadIpv6Options(opt, options)) return error;
  if (address == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, Make<ipv6>(options, *address));
}

// A null address is a text of its own ("[short socket address]"), as the
// face shows it.
template <class Out>
int EndpointText(Out* buf, std::size_t size, const sockaddr* address, socklen_t length,
                 const qxfmt_ipv6_options* opt) noexcept {
  qxfmt_ipv6_options options = QXFMT_IPV6_OPTIONS_INIT;
  // The options are checked before the address is looked at, so bad IPv6 options fail the call
  // even for an IPv4 endpoint.
  if (const int error = ReadIpv6Options(opt, options)) return error;
  return WriteText(buf, size, Make<endpoint>(options, address, length));
}

template <class Out>
int MacText(Out* buf, std::size_t size, const std::uint8_t* bytes6) noexcept {
  if (bytes6 == nullptr) return QXFMT_E_ARGUMENT;
  // There is no length parameter: the caller vouches for six readable bytes.
  return WriteText(buf, size, mac(BytesAt<6>(bytes6)));
}

// Runs `read` on the text and hands a value read to `store`.
template <class Text, class Read, class Store>
int Parse(const Text* text, std::size_t len, const void* out, Read read, Store store) noexcept {
  ViewFor<Text> view;
  // Testing out here, before anything is read, is what lets the store steps write through it
  // without a check of their own.
  if (!ViewOf(text, len, view) || out == nullptr) return QXFMT_E_ARGUMENT;
  const auto result = read(view);
  if (!result) return ErrorCode(result.error());
  // The store step has the last word on the result: it can still refuse a text that was read well,
  // as ParseIpv6 does over zones.
  return store(*result);
}

template <class Text>
int ParseIpv4(const Text* text, std::size_t len, in_addr* out) noexcept {
  // The reader is a generic lambda because the type of the view follows Text, and one body serves
  // both char and uint16_t.
  return Parse(
      text, len, out, [](auto view) { return parse_ipv4(view); },
      [out](const ipv4& value) {
        *out = value.to_in_addr();
        return QXFMT_OK;
      });
}

// An in6_addr has no room for a zone: a text with one is refused unless
// the caller takes the zone too.
template <class Text>
int ParseIpv6(const Text* text, std::size_t len, in6_addr* out, char* zone, std::size_t zone_size,
              bool takes_zone) noexcept {
  // A null zone is let through with size 0: zone_size <= id.size() then holds even for an empty
  // id, so the store step returns QXFMT_E_NO_ROOM before it would write to zone.
  if (takes_zone && zone == nullptr && zone_size != 0) return QXFMT_E_ARGUMENT;
  return Parse(
      text, len, out, [](auto view) { return parse_ipv6(view); },
      [=](const ipv6& value) {
        // Both refusals below come before the first write, so a failed call leaves zone and out as
        // they were.
        const std::string_view id = value.zone();
        if (!takes_zone && !id.empty()) return QXFMT_E_ZONE_NOT_ALLOWED;
        if (takes_zone) {
          // The terminator needs a place too: for the zone "eth0", with 4 characters, a size of 4
          // is refused and 5 is enough. A text without a zone still needs a size of 1, for the
          // empty string.
          if (zone_size <= id.size()) return QXFMT_E_NO_ROOM;
          id.copy(zone, id.size());
          // string_view::copy writes no terminator, so it is added by hand.
          zone[id.size()] = '\0';
        }
        *out = value.to_in6_addr();
        return QXFMT_OK;
      });
}

template <class Text>
int ParseMac(const Text* text, std::size_t len, std::uint8_t* out6) noexcept {
  return Parse(
      text, len, out6, [](auto view) { return parse_mac(view); },
      [out6](const mac& value) {
        // The caller must provide six writable bytes, as no size is passed in.
        std::memcpy(out6, value.bytes().data(), 6);
        return QXFMT_OK;
      });
}

// Fills the caller's sockaddr as accept() does: *length says the room and
// comes back as the length of the address (also when the room is short).
template <class SocketAddress>
int StoreSocketAddress(const SocketAddress& address, sockaddr* out, socklen_t* length) noexcept {
  // Saved first, because the next statement overwrites the room with the length of the address.
  const socklen_t room = *length;
  *length = sizeof address;
  // A short room gets no partial address. With a 16-byte sockaddr_in and a room of 15, out stays
  // untouched and *length becomes 16, which tells the caller what to allocate for a second try.
  if (room < sizeof address) return QXFMT_E_NO_ROOM;
  // Copying bytes, rather than assigning through a cast pointer, asks nothing of the alignment of
  // the caller's buffer.
  std::memcpy(out, &address, sizeof address);
  return QXFMT_OK;
}

template <class Text>
int ParseEndpoint(const Text* text, std::size_t len, sockaddr* out, socklen_t* length) noexcept {
  // Parse checks only out, and StoreSocketAddress dereferences length, so it is tested here.
  if (length == nullptr) return QXFMT_E_ARGUMENT;
  return Parse(
      text, len, out, [](auto view) { return parse_endpoint(view); },
      [out, length](const endpoint& value) {
        if (value.which() == endpoint::kind::v4) {
          // The braces zero the whole struct, so the fields not set below reach the caller as
          // zeros.
          sockaddr_in address{};
          address.sin_family = AF_INET;
          // Socket addresses hold the port in network byte order: port 80 is stored as the bytes
          // 0x00 0x50.
          address.sin_port = htons(value.port());
          address.sin_addr = value.ipv4().to_in_addr();
          return StoreSocketAddress(address, out, length);
        }
        // sockaddr_in6 carries the zone as a number, and getting that number can fail. It is asked
        // for before any store, so a failure leaves both out and *length unchanged.
        const parse_result<std::uint32_t> scope = value.ipv6().scope_id();
        if (!scope) return ErrorCode(scope.error());
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(value.port());
        address.sin6_addr = value.ipv6().to_in6_addr();
        address.sin6_scope_id = *scope;
        return StoreSocketAddress(address, out, length);
      });
}

template <class Out>
std::int64_t Ipv4Column(const std::uint8_t* packed4, std::size_t n, Out* buf, std::size_t size,
                        std::uint32_t* offsets) noexcept {
  // Rows lie back to back, four bytes each: row 2 is read from bytes 8 to 11, so packed4 must hold
  // 4 * n bytes.
  return WriteColumn(packed4, n, buf, size, offsets,
                     [packed4](std::size_t i) { return ipv4(BytesAt<4>(packed4 + 4 * i)); });
}

template <class Out>
std::int64_t Ipv6Column(const std::uint8_t* packed16, std::size_t n, const qxfmt_ipv6_options* opt,
                        Out* buf, std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_ipv6_options options = QXFMT_IPV6_OPTIONS_INIT;
  // The int error code is widened into the same int64_t that otherwise carries the result of
  // WriteColumn.
  if (const int error = ReadIpv6Options(opt, options)) return error;
  // The options are read once for all rows and captured by reference, so the callback must not
  // outlive this call. Row i starts at byte 16 * i.
  return WriteColumn(packed16, n, buf, size, offsets, [packed16, &options](std::size_t i) {
    return Make<ipv6>(options, BytesAt<16>(packed16 + 16 * i));
  });
}

template <class Out>
std::int64_t MacColumn(const std::uint8_t* packed6, std::size_t n, Out* buf, std::size_t size,
                       std::uint32_t* offsets) noexcept {
  // Rows are six bytes apart with no padding: row 2 starts at byte 12.
  return WriteColumn(packed6, n, buf, size, offsets,
                     [packed6](std::size_t i) { return mac(BytesAt<6>(packed6 + 6 * i)); });
}

}  // namespace
}  // namespace qxfmt::capi

using namespace qxfmt::capi;

extern "C" {

int qxfmt_ipv4(char* buf, size_t size, const struct in_addr* address) noexcept {
  return Ipv4Text(buf, size, address);
}
int qxfmt_ipv4_utf16(uint16_t* buf, size_t size, const struct in_addr* address) noexcept {
  return Ipv4Text(buf, size, address);
}
int qxfmt_ipv6(char* buf, size_t size, const struct in6_addr* address,
               const qxfmt_ipv6_options* opt) noexcept {
  return Ipv6Text(buf, size, address, opt);
}
int qxfmt_ipv6_utf16(uint16_t* buf, size_t size, const struct in6_addr* address,
                     const qxfmt_ipv6_options* opt) noexcept {
  return Ipv6Text(buf, size, address, opt);
}
int qxfmt_endpoint(char* buf, size_t size, const struct sockaddr* address, socklen_t length,
                   const qxfmt_ipv6_options* opt) noexcept {
  return EndpointText(buf, size, address, length, opt);
}
int qxfmt_endpoint_utf16(uint16_t* buf, size_t size, const struct sockaddr* address,
                         socklen_t length, const qxfmt_ipv6_options* opt) noexcept {
  return EndpointText(buf, size, address, length, opt);
}
int qxfmt_mac(char* buf, size_t size, const uint8_t* bytes6) noexcept {
  return MacText(buf, size, bytes6);
}
int qxfmt_mac_utf16(uint16_t* buf, size_t size, const uint8_t* bytes6) noexcept {
  return MacText(buf, size, bytes6);
}

int qxfmt_parse_ipv4(const char* text, size_t len, struct in_addr* out) noexcept {
  return ParseIpv4(text, len, out);
}
// Passing false for takes_zone makes a text with a zone fail with QXFMT_E_ZONE_NOT_ALLOWED rather
// than lose the zone silently.
int qxfmt_parse_ipv6(const char* text, size_t len, struct in6_addr* out) noexcept {
  return ParseIpv6(text, len, out, nullptr, 0, false);
}
int qxfmt_parse_ipv6_zone(const char* text, size_t len, struct in6_addr* out, char* zone,
                          size_t zone_size) noexcept {
  return ParseIpv6(text, len, out, zone, zone_size, true);
}
// *length must hold the room in out before the call; once an address is ready to store, it holds
// that address's size instead.
int qxfmt_parse_endpoint(const char* text, size_t len, struct sockaddr* out,
                         socklen_t* length) noexcept {
  return ParseEndpoint(text, len, out, length);
}
int qxfmt_parse_mac(const char* text, size_t len, uint8_t* out6) noexcept {
  return ParseMac(text, len, out6);
}
int qxfmt_parse_ipv4_utf16(const uint16_t* text, size_t len, struct in_addr* out) noexcept {
  return ParseIpv4(text, len, out);
}
int qxfmt_parse_ipv6_utf16(const uint16_t* text, size_t len, struct in6_addr* out) noexcept {
  return ParseIpv6(text, len, out, nullptr, 0, false);
}
// Only the input is UTF-16 here: the zone comes back as a terminated char string, as in the char
// form.
int qxfmt_parse_ipv6_zone_utf16(const uint16_t* text, size_t len, struct in6_addr* out, char* zone,
                                size_t zone_size) noexcept {
  return ParseIpv6(text, len, out, zone, zone_size, true);
}
int qxfmt_parse_endpoint_utf16(const uint16_t* text, size_t len, struct sockaddr* out,
                               socklen_t* length) noexcept {
  return ParseEndpoint(text, len, out, length);
}
int qxfmt_parse_mac_utf16(const uint16_t* text, size_t len, uint8_t* out6) noexcept {
  return ParseMac(text, len, out6);
}

int64_t qxfmt_ipv4_column(const uint8_t* packed4, size_t n, char* buf, size_t size,
                          uint32_t* offsets) noexcept {
  return Ipv4Column(packed4, n, buf, size, offsets);
}
// Here opt stands before the buffer, whereas the single-address functions take it last.
int64_t qxfmt_ipv6_column(const uint8_t* packed16, size_t n, const qxfmt_ipv6_options* opt,
                          char* buf, size_t size, uint32_t* offsets) noexcept {
  return Ipv6Column(packed16, n, opt, buf, size, offsets);
}
int64_t qxfmt_mac_column(const uint8_t* packed6, size_t n, char* buf, size_t size,
                         uint32_t* offsets) noexcept {
  return MacColumn(packed6, n, buf, size, offsets);
}
int64_t qxfmt_ipv4_column_utf16(const uint8_t* packed4, size_t n, uint16_t* buf, size_t size,
                                uint32_t* offsets) noexcept {
  return Ipv4Column(packed4, n, buf, size, offsets);
}
int64_t qxfmt_ipv6_column_utf16(const uint8_t* packed16, size_t n, const qxfmt_ipv6_options* opt,
                                uint16_t* buf, size_t size, uint32_t* offsets) noexcept {
  return Ipv6Column(packed16, n, opt, buf, size, offsets);
}
int64_t qxfmt_mac_column_utf16(const uint8_t* packed6, size_t n, uint16_t* buf, size_t size,
                               uint32_t* offsets) noexcept {
  return MacColumn(packed6, n, buf, size, offsets);
}

}  // extern "C"
