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
using qxfmt::detail::IsDecimalDigit;

constexpr int kAddressBytes = 16;
// Units after the leading spaces, terminator not counted: 99 at most.
constexpr int kMaxScanUnits = 100;

// The group being read: up to four units, kept as their hex and decimal
// values so that a group is never read twice.
struct Group {
  int units = 0;
  unsigned hex = 0;
  unsigned decimal = 0;
  bool has_letter = false;  // a hex letter: the group cannot be an octet

  void Clear() { *this = Group{}; }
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
    if (c == 0) break;
    if (c == u'.') {
      if (group.units > 3) return false;  // "::1234.1.2.3"
      if (filled == kAddressBytes) return false;
      if (dots == 3) return false;  // "::1.2.3.4.5"
      const char16_t next = text[pos + 1];
      if (next == 0 || next == u'.' || next == u':') return false;  // "::1.2.3.", "::1..2.3"
      if (group.has_letter) return false;                           // "::ff.1.2.3"
      if (group.decimal > 255) return false;                        // "::300.1.2.3"
      out[filled++] = static_cast<std::uint8_t>(group.decimal);
      ++dots;
      group.Clear();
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
        out[filled++] = static_cast<std::uint8_t>(group.hex >> 8);
        out[filled++] = static_cast<std::uint8_t>(group.hex);
        group.Clear();
        if (next == u':') {
          gap = filled;
          pos += 2;
        } else {
          ++pos;
        }
      }
    } else if (c == u' ') {
      ++pos;  // "20 01:db8::1" is 2001:db8::1
    } else {
      if (group.units == 4) return false;  // "12345::"
      const int digit = HexDigitValue(c);
      if (digit < 0) return false;  // "g::", "[::1]", "::1%1", a tab
      if (digit > 9) {
        if (dots != 0) return false;  // "::1.2.3.a"
        group.has_letter = true;
      }
      ++group.units;
      group.hex = group.hex << 4 | static_cast<unsigned>(digit);
      group.decimal = group.decimal * 10 + static_cast<unsigned>(digit);
      ++pos;
    }
    if (pos >= kMaxScanUnits) return false;
  }

  if (dots != 0) {
    // "::1.2.3", and an empty last octet.
    if (dots != 3 || group.units == 0 || group.units > 3) return false;
    if (group.decimal > 255) return false;      // "::1.2.3.256"
    if (filled == kAddressBytes) return false;  // no room is left; the dot rules keep it so
    out[filled++] = static_cast<std::uint8_t>(group.decimal);
  } else {
    if (filled > kAddressBytes - 2) return false;  // "1:2:3:4:5:6:7:8::"
    if (group.units > 0) {
      out[filled++] = static_cast<std::uint8_t>(group.hex >> 8);
      out[filled++] = static_cast<std::uint8_t>(group.hex);
    }
  }

  if (gap < 0) return filled == kAddressBytes;  // "1:2:3:4:5:6:7", "1.2.3.4"
  if (filled == kAddressBytes) return false;    // "::1:2:3:4:5:6:7:8": "::" stands for nothing
  // The bytes after the "::" move to the end; the ones they leave become 0.
  const int tail = filled - gap;
  std::memmove(out + kAddressBytes - tail, out + gap, static_cast<std::size_t>(tail));
  std::memset(out + gap, 0, static_cast<std::size_t>(kAddressBytes - tail - gap));
  return true;
}

}  // namespace

int QXFMT_GetIPv6Address(const char16_t* text, unsigned char* address) {
  std::uint8_t bytes[kAddressBytes] = {};
  if (!ReadIPv6(text, bytes)) return 0;
  if (address != nullptr) std::memcpy(address, bytes, kAddressBytes);
  return 1;
}

int QXFMT_IsValidIPv6Address(const char16_t* text) { return QXFMT_GetIPv6Address(text, nullptr); }
