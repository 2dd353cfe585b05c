// IPv6 zones and interface indexes: the zone getnameinfo writes for an
// index, and the index a zone stands for.
#include <net/if.h>

#include <cstring>

#include "core/digits.h"
#include "net/zone_id.h"
#include "qxfmt/text/addresses.h"

namespace qxfmt {

namespace {

// Where getnameinfo names the interface rather than writing its number
// (glibc's rule): link-local unicast, fe80::/10, and link-local multicast,
// ffx2::/16.
bool NamesItsInterface(const std::array<std::uint8_t, 16>& bytes) {
  const bool unicast = bytes[0] == 0xFE && (bytes[1] & 0xC0) == 0x80;
  const bool multicast = bytes[0] == 0xFF && (bytes[1] & 0x0F) == 0x02;
  return unicast || multicast;
}

}  // namespace

ipv6& ipv6::scope_id(std::uint32_t index) noexcept {
  if (index == 0) return zone({});
  char name[IF_NAMESIZE] = {};
  std::string_view text;
  if (NamesItsInterface(m_bytes) && if_indextoname(index, name) != nullptr) {
    text = std::string_view(name, strnlen(name, sizeof name));
  }
  char digits[detail::kMaxUnsignedDigits];
  if (!valid_zone(text)) {
    char* const end = digits + detail::CountDigits(index);
    detail::WriteDigitsBackward(end, index);
    text = std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
  zone(text);
  m_scope_id = index;
  return *this;
}

parse_result<std::uint32_t> ipv6::scope_id() const noexcept {
  if (m_zone_length == 0) return std::uint32_t{0};
  if (m_scope_id != 0) return m_scope_id;
  std::uint32_t index = 0;
  bool too_big = false;
  if (detail::ZoneNumber(m_zone.data(), m_zone_length, index, too_big)) {
    if (too_big) return parse_error::out_of_range;
    return index;
  }
  char name[max_zone_length + 1] = {};
  std::memcpy(name, m_zone.data(), m_zone_length);
  index = if_nametoindex(name);
  if (index == 0) return parse_error::no_such_interface;
  return index;
}

}  // namespace qxfmt
