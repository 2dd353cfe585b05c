// Reading steps shared by the address readers: the members' on
// zero-terminated UTF-16 texts and the text face's on [first, last) views
// of either code unit. Each step reads all of its piece or nothing: it moves
// the cursor only when it succeeds, or when the piece is of its form but a
// number in it is too large (out_of_range), so that the caller can still
// tell whether the rest of the text is of the form: a text not of the form
// is `invalid` whatever its numbers ("256", "1.2.3.256.5"). No step reads
// past the end: a range cursor reads 0 there, a terminated one is never
// asked past its terminator.
#ifndef QXFMT_SRC_NET_ADDRESS_READER_H_
#define QXFMT_SRC_NET_ADDRESS_READER_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "net/ipv6_bytes.h"
#include "net/read_digits.h"
#include "qxfmt/text/core.h"

namespace qxfmt::detail {

// [pos, last). Peek gives 0 at and past the end; a NUL inside the range
// reads as 0 too but is no end, so a whole-text reader refuses it.
template <class Char>
struct RangeCursor {
  using Unit = Char;
  const Char* pos;
  const Char* last;

  bool AtEnd() const { return pos == last; }
  Char Peek(std::ptrdiff_t ahead = 0) const { return ahead < last - pos ? pos[ahead] : Char(0); }
  void Advance(std::ptrdiff_t count = 1) { pos += count; }
};

// [pos, last) up to its first "%", where an IPv6 address's zone starts:
// the address's end is found while it is read, with no scan of its own.
// Peek still reads a "%" as itself; no step takes one, and a step looks
// ahead only past units it takes, so no step reads past it.
template <class Char>
struct ZoneEndCursor : RangeCursor<Char> {
  bool AtEnd() const { return this->pos == this->last || *this->pos == Char('%'); }
};

// A zero-terminated text; the terminator is its end. Peek(ahead) is asked
// only past units known not to be the terminator.
template <class Char>
struct TerminatedCursor {
  using Unit = Char;
  const Char* pos;

  bool AtEnd() const { return *pos == 0; }
  Char Peek(std::ptrdiff_t ahead = 0) const { return pos[ahead]; }
  void Advance(std::ptrdiff_t count = 1) { pos += count; }
};

// The unit as char16_t: a char above 0x7F (negative) stays above 0x7F, so
// it is no digit and no separator.
template <class Char>
constexpr char16_t Widen(Char unit) {
  return static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(unit));
}
template <class Char>
constexpr int DecimalValue(Char unit) {
  return IsDecimalDigit(Widen(unit)) ? static_cast<int>(Widen(unit) - u'0') : -1;
}
template <class Char>
constexpr int HexValue(Char unit) {
  return HexDigitValue(Widen(unit));
}

// True, and past it, when the unit at the cursor is `c` (never 0).
template <class Cursor>
[[gnu::always_inline]] inline bool Skip(Cursor& in, char c) {
  if (in.Peek() != static_cast<typename Cursor::Unit>(c)) return false;
  in.Advance();
  return true;
}

// Whether an IPv4 octet may have leading zeros: the members' strict check
// takes "001.002.003.004"; inet_pton, and so the face, refuses "01".
enum class LeadingZeros { kAllowed, kRefused };

// Folds the outcome of a step into `verdict`: false for a text not of the
// form, which ends the read; a number or a zone id too large is remembered
// and the read goes on, as the form may still fail further on.
[[gnu::always_inline]] inline bool OfTheForm(parse_error step, parse_error& verdict) {
  if (step == parse_error::out_of_range || step == parse_error::zone_too_long) {
    verdict = step;
    return true;
  }
  return step == parse_error::none;
}

// Past a run of decimal digits: its value, capped above `cap` so that it
// never overflows, and its length.
template <class Cursor>
[[gnu::always_inline]] inline unsigned ReadDecimalRun(Cursor& in, unsigned cap, int& digits) {
  unsigned value = 0;
  digits = 0;
  for (int d; (d = DecimalValue(in.Peek())) >= 0; in.Advance(), ++digits) {
    if (value <= cap) value = value * 10 + static_cast<unsigned>(d);
  }
  return value;
}

// One octet of a dotted quad: one to three digits, at most 255; a longer
// run or a larger value is of the form but out of range ("1000", "256").
// Unrolled: the digits are most of the text.
template <LeadingZeros kZeros, class Cursor>
[[gnu::always_inline]] inline parse_error ReadOctet(Cursor& in, std::uint8_t& octet) {
  const int d0 = DecimalValue(in.Peek());
  if (d0 < 0) return parse_error::invalid;  // "1..2.3", "a.1.2.3"
  const int d1 = DecimalValue(in.Peek(1));
  if (d1 < 0) {
    in.Advance(1);
    octet = static_cast<std::uint8_t>(d0);
    return parse_error::none;
  }
  if (kZeros == LeadingZeros::kRefused && d0 == 0) return parse_error::invalid;  // "01.2.3.4"
  const int d2 = DecimalValue(in.Peek(2));
  if (d2 < 0) {
    in.Advance(2);
    octet = static_cast<std::uint8_t>(d0 * 10 + d1);
    return parse_error::none;
  }
  const int value = d0 * 100 + d1 * 10 + d2;
  if (value > 255 || DecimalValue(in.Peek(3)) >= 0) {
    int digits = 0;
    ReadDecimalRun(in, 0, digits);
    return parse_error::out_of_range;  // "256.0.0.1", "1000.0.0.1", "0012.1.1.1"
  }
  in.Advance(3);
  octet = static_cast<std::uint8_t>(value);
  return parse_error::none;
}

// Four octets joined by three dots, in text order. They are gathered in
// a register and stored at once: four byte stores read back as one word
// stall on store forwarding.
template <LeadingZeros kZeros, class Cursor>
[[gnu::always_inline]] inline parse_error ReadDottedQuad(Cursor& in,
                                                         std::array<std::uint8_t, 4>& bytes) {
  Cursor at = in;
  std::uint32_t packed = 0;  // octet i at byte i of its memory
  parse_error verdict = parse_error::none;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !Skip(at, '.')) return parse_error::invalid;  // "1.2.3", "1,2.3.4", "4294967295"
    std::uint8_t octet = 0;
    if (!OfTheForm(ReadOctet<kZeros>(at, octet), verdict)) return parse_error::invalid;
    const int shift = std::endian::native == std::endian::little ? 8 * i : 8 * (3 - i);
    packed |= std::uint32_t{octet} << shift;
  }
  in = at;
  bytes = std::bit_cast<std::array<std::uint8_t, 4>>(packed);
  return verdict;
}

// How many digits a port may have: the members' rule is one to five
// ("00080" is 80, "000080" is refused); the face reads leading zeros as
// Go's, Python's and Qt's readers do ("000080" is 80).
enum class PortDigits { kAtMostFive, kAny };

// A port: decimal digits worth at most 65535. A longer run or a larger
// value is of the form but out of range ("65536", "123456").
template <PortDigits kDigits = PortDigits::kAtMostFive, class Cursor>
[[gnu::always_inline]] inline parse_error ReadPort(Cursor& in, std::uint16_t& port) {
  Cursor at = in;
  int digits = 0;
  const unsigned value = ReadDecimalRun(at, 65535, digits);
  if (digits == 0) return parse_error::invalid;  // "", "-1", "[::1]:+1"
  in = at;
  if (value > 65535 || (kDigits == PortDigits::kAtMostFive && digits > 5))
    return parse_error::out_of_range;  // "65536", "99999", "123456"
  port = static_cast<std::uint16_t>(value);
  return parse_error::none;
}

// `min` to `max` (at most 8) pairs of hex digits, either case, joined by
// ":"; `count` is the number read.
template <class Cursor>
[[gnu::always_inline]] inline parse_error ReadHexPairs(Cursor& in, int min, int max,
                                                       std::uint8_t* bytes, int& count) {
  Cursor at = in;
  std::uint8_t out[8] = {};
  int pairs = 0;
  do {
    // The second unit is asked for only when the first is a digit.
    const int high = HexValue(at.Peek());
    const int low = high < 0 ? -1 : HexValue(at.Peek(1));
    if (low < 0) return parse_error::invalid;  // "0:11:22:33", "g0:11:22:33", "00:11:"
    out[pairs++] = static_cast<std::uint8_t>(high << 4 | low);
    at.Advance(2);
  } while (pairs < max && Skip(at, ':'));
  if (pairs < min) return parse_error::invalid;  // "00:11:22"
  for (int i = 0; i < pairs; ++i) bytes[i] = out[i];
  count = pairs;
  in = at;
  return parse_error::none;
}

// 1 to 4 hex digits of an IPv6 group.
template <class Cursor>
[[gnu::always_inline]] inline parse_error ReadGroup(Cursor& in, unsigned& group) {
  Cursor at = in;
  unsigned value = 0;
  int digits = 0;
  for (int d; (d = HexValue(at.Peek())) >= 0; at.Advance(), ++digits) {
    if (digits == 4) return parse_error::invalid;  // "12345::"
    value = value << 4 | static_cast<unsigned>(d);
  }
  if (digits == 0) return parse_error::invalid;  // "1:", ":::", "1:::2"
  in = at;
  group = value;
  return parse_error::none;
}

// Whether the text at the cursor is a run of decimal digits and a ".": a
// dotted quad, even where its first octet is too long for a group
// ("::10000.1.2.3" is out of range, not invalid).
template <class Cursor>
bool StartsDottedQuad(Cursor at) {
  int digits = 0;
  ReadDecimalRun(at, 0, digits);
  return digits > 0 && at.Peek() == '.';
}

// An IPv6 text as inet_pton reads it (RFC 4291 section 2.2): up to eight
// groups joined by ":", one "::" standing for one or more zero groups, and
// a dotted quad (no leading zeros) in place of the last two groups, which
// then ends the text. No spaces.
template <class Cursor>
parse_error ReadIpv6(Cursor& in, Ipv6Value& address) {
  Ipv6Bytes read;
  Cursor at = in;
  // out_of_range once a quad's octet is too large.
  parse_error verdict = parse_error::none;
  bool more = true;  // a group or a quad follows
  if (Skip(at, ':')) {
    if (!Skip(at, ':')) return parse_error::invalid;  // ":1::"
    read.MarkGap();
    more = !at.AtEnd();  // "::"
  }
  // A group or a quad, then the unit after it, read once: the end, ":",
  // "::" or a quad's ".".
  while (more) {
    const Cursor group_start = at;
    unsigned group = 0;
    const parse_error group_read = ReadGroup(at, group);
    const typename Cursor::Unit next = at.Peek();
    if (group_read != parse_error::none && !StartsDottedQuad(at)) return group_read;
    if (group_read != parse_error::none || next == '.') {
      // "::ffff:192.0.2.1": the quad takes the place of two groups.
      if (read.filled > 12) return parse_error::invalid;  // "1:2:3:4:5:6:7:1.2.3.4"
      at = group_start;
      std::array<std::uint8_t, 4> quad{};
      if (!OfTheForm(ReadDottedQuad<LeadingZeros::kRefused>(at, quad), verdict))
        return parse_error::invalid;
      for (const std::uint8_t b : quad) read.AddOctet(b);
      if (!at.AtEnd()) return parse_error::invalid;  // "::1.2.3.4:5"
      break;
    }
    read.AddGroup(group);
    if (next != ':') {
      if (at.AtEnd()) break;
      return parse_error::invalid;  // "1:2 ", "1%eth0"
    }
    if (read.filled == 16) return parse_error::invalid;  // "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7:8::"
    at.Advance();
    if (Skip(at, ':')) {
      if (read.HasGap()) return parse_error::invalid;  // "1::2::3"
      read.MarkGap();
      if (at.AtEnd()) break;  // "1::"
    }
  }
  // "1:2:3:4:5:6:7", "1.2.3.4", "1:2:3:4::5:6:7:8"
  if (!read.Finish(address)) return parse_error::invalid;
  in = at;
  return verdict;
}

// Runs `read(cursor)` over a whole zero-terminated text: true when it
// succeeds and leaves nothing after it. A null text is refused.
template <class Read>
bool ReadWholeText(const char16_t* text, Read read) {
  if (text == nullptr) return false;
  TerminatedCursor<char16_t> in{text};
  return read(in) == parse_error::none && in.AtEnd();
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_ADDRESS_READER_H_
