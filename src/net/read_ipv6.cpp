// IPv6 texts read into 16 bytes in network order, in a single scan.
//
// Accepted: groups of one to four hex digits joined by single colons
// (RFC 4291 section 2.2), at most one "::" standing for one or more zero
// groups, and a dotted IPv4 part of four octets at the very end. Spaces
// before, after and between the characters are passed over, except between
// the two colons of a "::". The first octet of the IPv4 part may be empty
// ("::.1.2.3" is "::0.1.2.3"). The text, after its leading spaces, must end
// within 99 units.
#include <bit>
#include <cstdint>
#include <cstring>

#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::HexDigitValue;

constexpr int kAddressBytes = 16;

// The address as one big-endian number, built in registers: bytes stored one
// by one and then copied out as 16 stall the copy on store forwarding.
__extension__ typedef unsigned __int128 Address;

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

// Reads the text into `address`; false, with `address` in any state, for a
// rejected text.
bool ReadIPv6(const char16_t* text, Address& address) {
  if (text == nullptr || text[0] == 0) return false;
  while (*text == u' ') ++text;

  Group group;
  // The bytes read so far: those before the "::" in `head`, those after it
  // (or all, while there is none) in `tail`, each right-aligned.
  Address head = 0, tail = 0;
  int filled = 0;  // bytes read so far
  int gap = -1;    // where the "::" stands, in bytes, or -1
  int dots = 0;
  int pos = 0;
  for (;;) {
    const char16_t c = text[pos];
    // Digits come first: they are most of every text.
    if (const int digit = HexDigitValue(c); digit >= 0) {
      if (group.units == 4) return false;        // "12345::"
      if (dots != 0 && digit > 9) return false;  // "::1.2.3.a"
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
        tail = tail << 16 | group.nibbles;
        filled += 2;
        group = Group{};
        if (next == u':') {
          gap = filled;
          head = tail;
          tail = 0;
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
      tail = tail << 8 | static_cast<unsigned>(octet);
      ++filled;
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
    if (octet < 0) return false;  // "::1.2.3.256"
    tail = tail << 8 | static_cast<unsigned>(octet);
    ++filled;
  } else {
    if (filled > kAddressBytes - 2) return false;  // "1:2:3:4:5:6:7:8::"
    if (group.units > 0) {
      tail = tail << 16 | group.nibbles;
      filled += 2;
    }
  }

  if (gap < 0) {
    address = tail;
    return filled == kAddressBytes;  // "1:2:3:4:5:6:7", "1.2.3.4"
  }
  if (filled >= kAddressBytes) return false;  // "::1:2:3:4:5:6:7:8": "::" stands for nothing
  // The bytes after the "::" end the address; the ones between are 0.
  address = gap == 0 ? tail : head << (8 * (kAddressBytes - gap)) | tail;
  return true;
}

// `value` as its eight bytes are stored high byte first.
std::uint64_t BigEndian(std::uint64_t value) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(value);
  return value;
}

}  // namespace

int QXFMT_GetIPv6Address(const char16_t* text, unsigned char* address) {
  Address value = 0;
  if (!ReadIPv6(text, value)) return 0;
  if (address != nullptr) {
    // All 16 bytes at once, high byte first, and only for an accepted text.
    const std::uint64_t high = BigEndian(static_cast<std::uint64_t>(value >> 64));
    const std::uint64_t low = BigEndian(static_cast<std::uint64_t>(value));
    std::memcpy(address, &high, 8);
    std::memcpy(address + 8, &low, 8);
  }
  return 1;
}

int QXFMT_IsValidIPv6Address(const char16_t* text) { return QXFMT_GetIPv6Address(text, nullptr); }
