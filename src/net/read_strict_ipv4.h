// The strict dotted-decimal reader behind QXFMT_IsValidIpAddress and
// QXFMT_IsValidIpMask(text): four groups of one to three digits, each at
// most 255, joined by three dots and nothing else. Leading zeros are
// allowed ("001.002.003.004").
#ifndef QXFMT_SRC_NET_READ_STRICT_IPV4_H_
#define QXFMT_SRC_NET_READ_STRICT_IPV4_H_

#include <cstdint>

#include "net/read_digits.h"

namespace qxfmt::detail {

// Reads one to three digits worth at most 255 at `p` and moves past them;
// leaves `p` alone and returns false otherwise.
inline bool ReadStrictOctet(const char16_t*& p, std::uint32_t& octet) {
  unsigned value = 0;
  int digits = 0;
  const char16_t* q = p;
  for (; IsDecimalDigit(*q); ++q) {
    if (++digits > 3) return false;  // "1234.1.1.1", and "0012" too
    value = value * 10 + static_cast<unsigned>(*q - u'0');
  }
  if (digits == 0 || value > 255) return false;  // "1..2.3", "256.0.0.0"
  p = q;
  octet = value;
  return true;
}

// Reads the whole zero-terminated `text` into an address value (the first
// octet in the lowest byte); false for any other text, null included.
inline bool ReadStrictIpv4(const char16_t* text, std::uint32_t& address) {
  if (text == nullptr) return false;
  const char16_t* p = text;
  std::uint32_t value = 0;
  for (int octet = 0; octet < 4; ++octet) {
    if (octet > 0 && *p++ != u'.') return false;  // "1.2.3", " 1.2.3.4", "1,2.3.4"
    std::uint32_t part = 0;
    if (!ReadStrictOctet(p, part)) return false;  // "1.2.3.", "1.2.3.x"
    value |= part << (8 * octet);
  }
  if (*p != 0) return false;  // "1.2.3.4.", "1.2.3.4 "
  address = value;
  return true;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_READ_STRICT_IPV4_H_
