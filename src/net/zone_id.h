// IPv6 zone ids (RFC 4007 section 11): "fe80::1%eth0". The text face reads
// and writes them; the members take none.
#ifndef QXFMT_SRC_NET_ZONE_ID_H_
#define QXFMT_SRC_NET_ZONE_ID_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/digits.h"
#include "net/address_reader.h"
#include "qxfmt/text/core.h"

namespace qxfmt::detail {

inline constexpr std::size_t kMaxZoneLength = 15;  // IF_NAMESIZE - 1, an interface name's longest

// A zone id is printable ASCII other than "%" (its own delimiter), "]" (the
// end of a bracketed endpoint address) and the blank.
template <class Char>
constexpr bool IsZoneUnit(Char unit) {
  const char16_t c = Widen(unit);
  return c > u' ' && c <= u'~' && c != u'%' && c != u']';
}

// The zone id [first, last), the text after "%", copied into `zone`:
// 1 to 15 zone units. Refused: "fe80::1%" (empty), "fe80::1%a b" (a unit
// of no zone), and a zone of zone units past 15 as too long.
template <class Char>
parse_error ReadZoneId(const Char* first, const Char* last, std::array<char, kMaxZoneLength>& zone,
                       std::uint8_t& length) {
  if (first == last) return parse_error::invalid;
  for (const Char* at = first; at != last; ++at) {
    if (!IsZoneUnit(*at)) return parse_error::invalid;
  }
  const std::size_t count = static_cast<std::size_t>(last - first);
  if (count > kMaxZoneLength) return parse_error::zone_too_long;
  zone = {};
  for (std::size_t i = 0; i < count; ++i) zone[i] = static_cast<char>(first[i]);
  length = static_cast<std::uint8_t>(count);
  return parse_error::none;
}

// The first "%" in [first, last), or `last`.
template <class Char>
const Char* FindZoneDelimiter(const Char* first, const Char* last) {
  while (first != last && *first != Char('%')) ++first;
  return first;
}

// "%" and the zone's `length` (1 to 15) units. UTF-8 takes the bytes as two
// overlapping copies of a fixed size, the first and the last 8 (or 4, 2, 1)
// of them, which cover the zone with no loop over its units.
template <class Char>
[[gnu::always_inline]] inline Char* AppendZone(Char* out, const char* zone, std::size_t length) {
  *out++ = Char('%');
  if constexpr (sizeof(Char) == 1) {
    const auto copy_ends = [&](auto word) {
      std::memcpy(out, zone, sizeof word);
      std::memcpy(&word, zone + length - sizeof word, sizeof word);
      std::memcpy(out + length - sizeof word, &word, sizeof word);
    };
    if (length >= 8) {
      copy_ends(std::uint64_t{});
    } else if (length >= 4) {
      copy_ends(std::uint32_t{});
    } else if (length >= 2) {
      copy_ends(std::uint16_t{});
    } else {
      out[0] = static_cast<Char>(zone[0]);
    }
  } else {
    for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<Char>(zone[i]);
  }
  return out + length;
}

// "%" and an interface index.
template <class Char>
[[gnu::always_inline]] inline Char* AppendZoneIndex(Char* out, std::uint32_t index) {
  *out++ = Char('%');
  out += CountDigits(index);
  WriteDigitsBackward(out, index);
  return out;
}

// The number a zone of digits stands for: false when the zone is empty or
// holds any other unit; `too_big` when its value passes 2^32 - 1 (15 digits
// stay far inside 64 bits).
constexpr bool ZoneNumber(const char* zone, std::size_t length, std::uint32_t& index,
                          bool& too_big) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (zone[i] < '0' || zone[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(zone[i] - '0');
  }
  too_big = value > 0xFFFFFFFFu;
  index = static_cast<std::uint32_t>(value);
  return length > 0;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_ZONE_ID_H_
