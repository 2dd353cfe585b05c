// IPv6 texts read into 16 bytes in network order, in a single scan.
//
// Accepted: groups of one to four hex digits joined by single colons
// (RFC 4291 section 2.2), at most one "::" standing for one or more zero
// groups, and a dotted IPv4 part of four octets at the very end. Spaces
// before, after and between the characters are passed over, except between
// the two colons of a "::". The first octet of the IPv4 part may be empty
// ("::.1.2.3" is "::0.1.2.3"). The text, after its leading spaces, must end
// within 99 units.
#include <cstdint>
#include <cstring>

#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::HexDigitValue;

constexpr int kAddressBytes = 16;
// Units after the leading spaces, terminator not counted: 99 at most.
constexpr int kMaxScanUnits = 100;

// The group being read, up to four digits, one per nibble of `nibbles`. As
// an octet of the IPv4 part the same nibbles are read as decimal digits, so
// a group is never read twice.
struct Group {
  int units = 0;
  unsigned nibbles = 0;

  void Add(int digit) {
    ++units;
    nibbles = nibbles << 4 | static_cast<unsigned>(digit);
  }
  // The decimal value of a group of at most three digits ("" is 0), or -1
  // when a digit is a hex letter ("ff.1.2.3") or the value exceeds 255.
  int Octet() const {
    const unsigned d2 = nibbles >> 8 & 15, d1 = nibbles >> 4 & 15, d0 = nibbles & 15;
    if (d2 > 9 || d1 > 9 || d0 > 9) return -1;
    const unsigned value = d2 * 100 + d1 * 10 + d0;
    return value > 255 ? -1 : static_cast<int>(value);
  }
};

// Reads the text into `out`; false, with `out` in any state, for a rejected text.
bool ReadIPv6(const char16_t* text, std::uint8_t (&out)[kAddressBytes]) {
  if (text == nullptr || text[0] == 0) return false;
  while (*text == u' ') ++text;

  Group group;
  int filled = 0;  // bytes of `out` filled so far
  int gap = -1;    // where the "::" stands, in bytes, or -1
  int dots = 0;
  int pos = 0;
  for (;;) {
    const char16_t c = text[pos];
    // Digits come first: they are most of every text.
    if (const int digit = HexDigitValue(c); digit >= 0) {
      if (group.units == 4) return false;        // "12345::"
      if (digit > 9 && dots != 0) return false;  // "::1.2.3.a"
      group.Add(digit);
      ++pos;
    } else if (c == u':') {
      if (filled == kAddressBytes) return false;  // "1:2:3:4:5:6:7:8:9"
      if (dots != 0) return false;                // "1.2.3.4::"
      const char16_t next = text[pos + 1];
      if (pos == 0) {
        // Only a "::" may open the text: ":1::", and ":::" are refused.
        if (next != u':' || text[pos + 2] == u':') return false;
        gap = 0;
        pos += 2;
      } else {
        if (group.units == 0) return false;  // "1: :2", a space splits the "::"
        if (next == 0) return false;         // "1:"
        if (next == u':') {
          // The look-ahead past the next unit is made only when that unit is a colon.
          if (text[pos + 2] == u':') return false;  // "1:::2"
          if (gap >= 0) return false;               // "1::2::3"
        }
        out[filled++] = static_cast<std::uint8_t>(group.nibbles >> 8);
        out[filled++] = static_cast<std::uint8_t>(group.nibbles);
        group = Group{};
        if (next == u':') {
          gap = filled;
          pos += 2;
        } else {
          ++pos;
        }
      }
    } else if (c == u'.') {
      if (group.units > 3) return false;  // "::1234.1.2.3"
      if (filled == kAddressBytes) return false;
      if (dots == 3) return false;  // "::1.2.3.4.5"
      const char16_t next = text[pos + 1];
      if (next == 0 || next == u'.' || next == u':') return false;  // "::1.2.3.", "::1..2.3"
      const int octet = group.Octet();
      if (octet < 0) return false;  // "::ff.1.2.3", "::300.1.2.3"
      out[filled++] = static_cast<std::uint8_t>(octet);
      ++dots;
      group = Group{};
      ++pos;
    } else if (c == u' ') {
      ++pos;  // "20 01:db8::1" is 2001:db8::1
    } else if (c == 0) {
      break;
    } else {
      return false;  // "g::", "[::1]", "::1%1", a tab
    }
    if (pos >= kMaxScanUnits) return false;
  }

  if (dots != 0) {
    // "::1.2.3", and an empty last octet.
    if (dots != 3 || group.units == 0 || group.units > 3) return false;
    const int octet = group.Octet();
    if (octet < 0) return false;                // "::1.2.3.256"
    if (filled == kAddressBytes) return false;  // never: the dot rules leave room
    out[filled++] = static_cast<std::uint8_t>(octet);
  } else {
    if (filled > kAddressBytes - 2) return false;  // "1:2:3:4:5:6:7:8::"
    if (group.units > 0) {
      out[filled++] = static_cast<std::uint8_t>(group.nibbles >> 8);
      out[filled++] = static_cast<std::uint8_t>(group.nibbles);
    }
  }

  if (gap < 0) return filled == kAddressBytes;  // "1:2:3:4:5:6:7", "1.2.3.4"
  if (filled == kAddressBytes) return false;    // "::1:2:3:4:5:6:7:8": "::" stands for nothing
  // The bytes after the "::" move to the end; the ones they leave become 0.
  // A byte loop: at most 14 bytes move, and a library call costs more here.
  const int shift = kAddressBytes - filled;
  for (int i = filled - 1; i >= gap; --i) out[i + shift] = out[i];
  for (int i = gap; i < gap + shift; ++i) out[i] = 0;
  return true;
}

}  // namespace

int QXFMT_GetIPv6Address(const char16_t* text, unsigned char* address) {
  std::uint8_t bytes[kAddressBytes] = {};
  if (!ReadIPv6(text, bytes)) return 0;
  // All 16 bytes at once, and only for an accepted text.
  if (address != nullptr) std::memcpy(address, bytes, kAddressBytes);
  return 1;
}

int QXFMT_IsValidIPv6Address(const char16_t* text) { return QXFMT_GetIPv6Address(text, nullptr); }
