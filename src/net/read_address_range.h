// Strict readers of address texts on [first, last) ranges of either code
// unit, as inet_pton reads them: no spaces, no terminator needed, never a
// read past `last`. Each step reads all of its piece or nothing, moving the
// cursor only when it succeeds.
#ifndef QXFMT_SRC_NET_READ_ADDRESS_RANGE_H_
#define QXFMT_SRC_NET_READ_ADDRESS_RANGE_H_

#include <array>
#include <cstdint>

#include "net/read_digits.h"
#include "qxfmt/text/core.h"

namespace qxfmt::detail {

template <class Char>
struct RangeCursor {
  const Char* pos;
  const Char* last;

  bool AtEnd() const { return pos == last; }
  // True, and past it, when the next unit is `c`.
  bool Skip(char c) {
    if (pos == last || *pos != static_cast<Char>(c)) return false;
    ++pos;
    return true;
  }
  bool NextIs(char c) const { return pos != last && *pos == static_cast<Char>(c); }
};

template <class Char>
constexpr int DigitAt(const Char* p) {
  return IsDecimalDigit(static_cast<char16_t>(*p)) ? static_cast<int>(*p - Char('0')) : -1;
}
template <class Char>
constexpr int HexAt(const Char* p) {
  // A char above 0x7F is negative; folded to char16_t it stays no digit.
  return HexDigitValue(static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(*p)));
}

// One octet of a dotted quad: "0" or 1 to 3 digits without a leading zero
// ("01" is refused, as inet_pton refuses it), at most 255.
template <class Char>
parse_error ReadOctet(RangeCursor<Char>& in, std::uint8_t& octet) {
  const Char* p = in.pos;
  unsigned value = 0;
  int digits = 0;
  for (; p != in.last && DigitAt(p) >= 0; ++p, ++digits) {
    if (digits == 3) return parse_error::out_of_range;  // "1000.0.0.1"
    value = value * 10 + static_cast<unsigned>(DigitAt(p));
  }
  if (digits == 0) return parse_error::invalid;                         // "1..2.3", "a.1.2.3"
  if (digits > 1 && *in.pos == Char('0')) return parse_error::invalid;  // "01.2.3.4"
  if (value > 255) return parse_error::out_of_range;                    // "256.0.0.1"
  in.pos = p;
  octet = static_cast<std::uint8_t>(value);
  return parse_error::none;
}

// Four octets joined by three dots.
template <class Char>
parse_error ReadDottedQuad(RangeCursor<Char>& in, std::array<std::uint8_t, 4>& bytes) {
  RangeCursor<Char> at = in;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !at.Skip('.')) return parse_error::invalid;  // "1.2.3"
    if (const parse_error e = ReadOctet(at, bytes[static_cast<std::size_t>(i)]);
        e != parse_error::none) {
      return e;
    }
  }
  in = at;
  return parse_error::none;
}

// A port: 1 to 5 decimal digits ("080" is 80), at most 65535.
template <class Char>
parse_error ReadPort(RangeCursor<Char>& in, std::uint16_t& port) {
  const Char* p = in.pos;
  unsigned value = 0;
  int digits = 0;
  for (; p != in.last && DigitAt(p) >= 0; ++p, ++digits) {
    if (digits == 5) return parse_error::out_of_range;  // "123456"
    value = value * 10 + static_cast<unsigned>(DigitAt(p));
  }
  if (digits == 0) return parse_error::invalid;         // "1.2.3.4:", "[::1]:+1"
  if (value > 65535) return parse_error::out_of_range;  // "65536"
  in.pos = p;
  port = static_cast<std::uint16_t>(value);
  return parse_error::none;
}

// 1 to 4 hex digits of an IPv6 group, either case.
template <class Char>
parse_error ReadGroup(RangeCursor<Char>& in, unsigned& group) {
  const Char* p = in.pos;
  unsigned value = 0;
  int digits = 0;
  for (; p != in.last && HexAt(p) >= 0; ++p, ++digits) {
    if (digits == 4) return parse_error::invalid;  // "12345::"
    value = value << 4 | static_cast<unsigned>(HexAt(p));
  }
  if (digits == 0) return parse_error::invalid;
  in.pos = p;
  group = value;
  return parse_error::none;
}

// An IPv6 text (RFC 4291 section 2.2): up to eight groups joined by ":",
// one "::" standing for one or more zero groups, and a dotted quad in place
// of the last two groups, which then ends the text.
template <class Char>
parse_error ReadIpv6(RangeCursor<Char>& in, std::array<std::uint8_t, 16>& bytes) {
  RangeCursor<Char> at = in;
  std::uint8_t out[16] = {};
  int filled = 0;  // bytes read
  int gap = -1;    // where the "::" stands, in bytes
  if (at.Skip(':')) {
    if (!at.Skip(':')) return parse_error::invalid;  // ":1::"
    gap = 0;
  }
  while (!at.AtEnd()) {
    if (filled == 16) return parse_error::invalid;  // "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7:8::"
    if (filled > 0) {
      // After a group: ":" or the one "::".
      if (!at.Skip(':')) return parse_error::invalid;  // "1:2 ", "1%eth0"
      if (at.Skip(':')) {
        if (gap >= 0) return parse_error::invalid;  // "1::2::3"
        gap = filled;
        if (at.AtEnd()) break;  // "1::"
      }
    }
    RangeCursor<Char> group_start = at;
    unsigned group = 0;
    // "1:", ":::", "1:::2", "12345::"
    if (const parse_error e = ReadGroup(at, group); e != parse_error::none) return e;
    if (at.NextIs('.')) {
      // "::ffff:192.0.2.1": the quad takes the place of two groups.
      if (filled > 12) return parse_error::invalid;  // "1:2:3:4:5:6:7:1.2.3.4"
      std::array<std::uint8_t, 4> quad{};
      at = group_start;
      if (const parse_error e = ReadDottedQuad(at, quad); e != parse_error::none) return e;
      for (std::uint8_t b : quad) out[filled++] = b;
      if (!at.AtEnd()) return parse_error::invalid;  // "::1.2.3.4:5"
      break;
    }
    out[filled++] = static_cast<std::uint8_t>(group >> 8);
    out[filled++] = static_cast<std::uint8_t>(group);
  }
  if (gap < 0) {
    if (filled != 16) return parse_error::invalid;  // "1:2:3:4:5:6:7"
  } else {
    if (filled == 16) return parse_error::invalid;  // "1:2:3:4::5:6:7:8": "::" stands for nothing
    // The bytes after the "::" end the address; those between are zero.
    const int moved = filled - gap;
    for (int i = 0; i < moved; ++i) out[15 - i] = out[filled - 1 - i];
    for (int i = gap; i < 16 - moved; ++i) out[i] = 0;
  }
  for (int i = 0; i < 16; ++i) bytes[static_cast<std::size_t>(i)] = out[i];
  in = at;
  return parse_error::none;
}

// Six hex pairs joined by ":".
template <class Char>
parse_error ReadMac(RangeCursor<Char>& in, std::array<std::uint8_t, 6>& bytes) {
  RangeCursor<Char> at = in;
  std::array<std::uint8_t, 6> out{};
  for (std::size_t i = 0; i < 6; ++i) {
    if (i > 0 && !at.Skip(':')) return parse_error::invalid;  // "00-11-22-33-44-55"
    if (at.last - at.pos < 2) return parse_error::invalid;    // "00:11:22:33:44:5"
    const int high = HexAt(at.pos), low = HexAt(at.pos + 1);
    if (high < 0 || low < 0) return parse_error::invalid;  // "0:11:22:33:44:55", "g0:..."
    out[i] = static_cast<std::uint8_t>(high << 4 | low);
    at.pos += 2;
  }
  bytes = out;
  in = at;
  return parse_error::none;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_READ_ADDRESS_RANGE_H_
