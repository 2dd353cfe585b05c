// IPv6 texts read into 16 bytes in network order, in a single scan.
//
// Accepted: groups of one to four hex digits joined by single colons
// (RFC 4291 section 2.2), at most one "::" standing for one or more zero
// groups, and a dotted IPv4 part of four octets at the very end. Spaces
// before, after and between the characters are passed over, except between
// the two colons of a "::". The first octet of the IPv4 part may be empty
// ("::.1.2.3" is "::0.1.2.3"). The text, after its leading spaces, must end
// within 99 units.
//
// The text face's reader (net/address_reader.h) shares the address's bytes
// (net/ipv6_bytes.h) but not its grammar: there every step reads its whole
// piece from a cursor and looks ahead at the units themselves, while here
// spaces fall between any two units, so a look-ahead sees them ("::1. .2.3"
// has an empty octet, "1: :2" splits no "::"), and a group's digits are
// read once, as hex, and taken as decimal when a dot follows.
#include <cstdint>

#include "net/ipv6_bytes.h"
#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::HexDigitValue;
using qxfmt::detail::Ipv6Bytes;
using Address = qxfmt::detail::Ipv6Value;

constexpr int kAddressBytes = Ipv6Bytes::kBytes;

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

// One scan of a zero-terminated text. The cursor is the position after the
// leading spaces; each step reads the unit there (and looks ahead only past
// units known not to be the terminator), then either commits its piece of
// the address and moves on, or refuses the text.
template <class Char>
class Ipv6Reader {
 public:
  explicit Ipv6Reader(const Char* text) : m_text(text) {}

  // Reads the text into `address`; false, with `address` in any state, for a
  // rejected text.
  bool Read(Address& address) {
    for (;;) {
      const Char c = m_text[m_pos];
      // Digits come first: they are most of every text.
      if (const int digit = HexDigitValue(static_cast<char16_t>(c)); digit >= 0) {
        if (!Digit(digit)) return false;
      } else if (c == Char(':')) {
        if (!Colon()) return false;
      } else if (c == Char('.')) {
        if (!Dot()) return false;
      } else if (c == Char(' ')) {
        ++m_pos;  // "20 01:db8::1" is 2001:db8::1
      } else if (c == 0) {
        return End(address);
      } else {
        return false;  // "g::", "[::1]", "::1%1", a tab
      }
      if (m_pos >= kMaxScanUnits) return false;
    }
  }

 private:
  // The unit `k` places after the cursor.
  Char Ahead(int k) const { return m_text[m_pos + k]; }

  // A digit of a group, or of an octet once a dot was seen.
  bool Digit(int digit) {
    if (m_group.units == 4) return false;        // "12345::"
    if (m_dots != 0 && digit > 9) return false;  // "::1.2.3.a"
    m_group.Add(digit);
    ++m_pos;
    return true;
  }

  // ":" ends a group; "::" also places the gap.
  bool Colon() {
    if (m_read.filled == kAddressBytes) return false;  // "1:2:3:4:5:6:7:8:9"
    if (m_dots != 0) return false;                     // "1.2.3.4::"
    const Char next = Ahead(1);
    if (m_pos == 0) {
      // Only a "::" may open the text: ":1::" and ":::" are refused. The
      // unit after the next is read only when the next is a colon.
      if (next != Char(':') || Ahead(2) == Char(':')) return false;
      m_read.MarkGap();
      m_pos += 2;
      return true;
    }
    if (m_group.units == 0) return false;  // "1: :2", a space splits the "::"
    if (next == 0) return false;           // "1:", "::1:"
    const bool gap = next == Char(':');
    if (gap) {
      if (Ahead(2) == Char(':')) return false;  // "1:::2"
      if (m_read.HasGap()) return false;        // "1::2::3"
    }
    StoreGroup();
    if (gap) m_read.MarkGap();
    m_pos += gap ? 2 : 1;
    return true;
  }

  // "." ends an octet of the IPv4 tail.
  bool Dot() {
    if (m_group.units > 3) return false;  // "::1234.1.2.3"
    if (m_read.filled == kAddressBytes) return false;
    if (m_dots == 3) return false;  // "::1.2.3.4.5"
    // The look-ahead sees spaces: "::1. .2.3" has an empty second octet.
    const Char next = Ahead(1);
    if (next == 0 || next == Char('.') || next == Char(':'))
      return false;                   // "::1.2.3.", "::1..2.3"
    if (!StoreOctet()) return false;  // "::ff.1.2.3", "::300.1.2.3"
    ++m_dots;
    ++m_pos;
    return true;
  }

  // The terminator: the last group or octet, then the gap's zeros.
  bool End(Address& address) {
    if (m_dots != 0) {
      // "::1.2.3", and an empty last octet.
      if (m_dots != 3 || m_group.units == 0 || m_group.units > 3) return false;
      if (!StoreOctet()) return false;  // "::1.2.3.256"
    } else {
      if (m_read.filled > kAddressBytes - 2) return false;  // "1:2:3:4:5:6:7:8::"
      if (m_group.units > 0) StoreGroup();
    }
    // "1:2:3:4:5:6:7", "1.2.3.4", "::1:2:3:4:5:6:7:8"
    return m_read.Finish(address);
  }

  void StoreGroup() {
    m_read.AddGroup(m_group.nibbles);
    m_group = Group{};
  }

  bool StoreOctet() {
    const int octet = m_group.Octet();
    if (octet < 0) return false;
    m_read.AddOctet(static_cast<unsigned>(octet));
    m_group = Group{};
    return true;
  }

  const Char* m_text;  // from the first unit that is not a space
  int m_pos = 0;
  Group m_group;
  Ipv6Bytes m_read;  // the bytes read so far
  int m_dots = 0;
};

bool ReadIPv6(const char16_t* text, Address& address) {
  if (text == nullptr || text[0] == 0) return false;
  while (*text == u' ') ++text;
  return Ipv6Reader<char16_t>(text).Read(address);
}

}  // namespace

int QXFMT_GetIPv6Address(const char16_t* text, unsigned char* address) {
  Address value = 0;
  if (!ReadIPv6(text, value)) return 0;
  // All 16 bytes at once, and only for an accepted text.
  if (address != nullptr) qxfmt::detail::StoreIpv6(value, address);
  return 1;
}

int QXFMT_IsValidIPv6Address(const char16_t* text) { return QXFMT_GetIPv6Address(text, nullptr); }
