// Prefixes of the text face: "192.0.2.0/24", "2001:db8::/32", the netmask
// form "192.0.2.0/255.255.255.0", and their readers.
#include "qxfmt/text/prefixes.h"

#include <cstddef>
#include <string_view>

#include "core/digits.h"
#include "net/address_reader.h"
#include "net/format_address_text.h"
#include "text/address_steps.h"
#include "text/write_bounded.h"

namespace qxfmt {

namespace {

// Writes and reads address prefixes in char and char16_t through one set of templates; the
// exported overloads at the end only pick the unit type. Writing goes through WritePrefix, which
// hands one of the Append functions to detail::WriteBounded with the value type's max_length,
// since the Append functions check no room themselves. Reading splits the text at its last slash,
// reads the address and the length separately, and lets Outcome choose between their errors before
// a value is built. The strict reading is checked last, on the built value.
constexpr std::string_view kInvalidLength = "[invalid prefix length]";
// The marker replaces the whole prefix, address included, so its 23 units must fit in the bound
// the writer is given.
static_assert(kInvalidLength.size() <= ipv4_prefix::max_length);
static_assert(sizeof(ipv4_prefix) == 5 && sizeof(ipv6_prefix) == 18 && sizeof(prefix) == 24,
              "the sizes docs/text.md gives");

// "/0" to "/128" as two overlapping pairs of units: the text's first two
// and its last two, which together cover it (two or four units), so that
// a length takes two stores and no branch on its digit count.
template <class Char>
struct LengthTable {
  // Length 8 has head "/8", tail "/8" and size 2; 24 has "/2", "24" and 3; 128 has "/1", "28" and
  // 4.
  Char head[129][2];
  Char tail[129][2];
  std::uint8_t size[129];
  constexpr LengthTable() : head(), tail(), size() {
    for (int v = 0; v <= 128; ++v) {
      Char text[4] = {Char('/')};
      const int n = v >= 100 ? 3 : v >= 10 ? 2 : 1;
      // Digits are filled from the right, from index n down to 1, so the slash at index 0 stays.
      for (int i = n, rest = v; i >= 1; --i, rest /= 10)
        text[i] = static_cast<Char>('0' + rest % 10);
      head[v][0] = text[0];
      head[v][1] = text[1];
      tail[v][0] = text[n - 1];
      tail[v][1] = text[n];
      size[v] = static_cast<std::uint8_t>(n + 1);
    }
  }
};
template <class Char>
inline constexpr LengthTable<Char> kLengths{};

// Indexes the table with no check, so `bits` must be 0 to 128; the callers test is_valid() first.
template <class Char>
[[gnu::always_inline]] inline Char* AppendLength(Char* out, unsigned bits) {
  const LengthTable<Char>& table = kLengths<Char>;
  Char* const end = out + table.size[bits];
  detail::CopyUnits<2>(out, table.head[bits]);
  // Placed by the end, so for "/24" it writes "24" over the second unit of "/2". For "/8" both
  // stores hit the same two units, and for "/128" they lie side by side.
  detail::CopyUnits<2>(end - 2, table.tail[bits]);
  return end;
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv4Prefix(Char* out, const ipv4_prefix& value) {
  // Must come before the length is used: an invalid value gets the marker alone, with no address
  // before it.
  if (!value.is_valid()) return detail::AppendAscii(out, kInvalidLength);
  out = detail::AppendIpv4(out, detail::MemberOrder(value.address()));
  if (!value.writes_netmask()) return AppendLength(out, static_cast<unsigned>(value.bits()));
  *out++ = Char('/');
  // The mask goes through the same routine as the address, so it needs the same order of bytes.
  return detail::AppendIpv4(out,
                            detail::MemberOrder(ipv4::from_host_order(value.mask_host_order())));
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv6Prefix(Char* out, const ipv6_prefix& value) {
  if (!value.is_valid()) return detail::AppendAscii(out, kInvalidLength);
  out = detail::AppendIpv6(out, value.bytes().data(), detail::TextStyle(value.style()));
  return AppendLength(out, static_cast<unsigned>(value.bits()));
}

// Only kind::v4 takes the IPv4 path; a value of another kind is written as IPv6.
template <class Char>
[[gnu::always_inline]] inline Char* AppendPrefix(Char* out, const prefix& value) {
  return value.which() == prefix::kind::v4 ? AppendIpv4Prefix(out, value.ipv4_prefix())
                                           : AppendIpv6Prefix(out, value.ipv6_prefix());
}

template <class Char, class V, class Append>
[[gnu::always_inline]] inline write_result<Char> WritePrefix(Char* first, Char* last,
                                                             const V& value, Append append) {
  // The bound is a template argument taken from the value's type, not from the value held, so a
  // `prefix` uses its own max_length for either family.
  return detail::WriteBounded<V::max_length>(
      first, last,
      [&value, append ](Char * out) __attribute__((always_inline)) { return append(out, value); });
}

// The length after "/": decimal digits, no leading zero ("0" alone is 0) and
// no sign; a longer run or a larger value than `max` is of the form but out
// of range ("/33", "/99999999999").
template <class Char>
parse_error ReadLength(detail::RangeCursor<Char> in, int max, int& bits) {
  // A lone "0" passes because nothing follows it.
  if (in.Peek() == Char('0') && in.last - in.pos > 1) return parse_error::invalid;  // "/08"
  int digits = 0;
  // 1000 lies above both limits used here, 32 and 128, so a run that reaches it still fails the
  // range test below.
  const unsigned value = detail::ReadDecimalRun(in, 1000, digits);
  // Form is tested before range, so "/999x" is invalid rather than out of range.
  if (digits == 0 || !in.AtEnd()) return parse_error::invalid;  // "/", "/+8", "/8 ", "/1.2"
  if (value > static_cast<unsigned>(max)) return parse_error::out_of_range;
  bits = static_cast<int>(value);
  return parse_error::none;
}

// A dotted netmask after "/": its ones must be contiguous from the top.
template <class Char>
parse_error ReadNetmask(detail::RangeCursor<Char> in, int& bits) {
  std::array<std::uint8_t, 4> bytes{};
  const parse_error e = detail::ReadDottedQuad<detail::LeadingZeros::kRefused>(in, bytes);
  // Text left after the quad makes it invalid even if the reader reported another error, so form
  // again comes before range.
  if (e == parse_error::invalid || !in.AtEnd()) return parse_error::invalid;  // "/255.255.0"
  if (e != parse_error::none) return e;                                       // "/255.255.256.0"
  const std::uint32_t mask = ipv4(bytes).host_order();
  const int ones = __builtin_popcount(mask);
  if (ones != 32 && mask != ~(~0u >> ones)) {
    return parse_error::mask_not_contiguous;  // "/255.0.255.0", "/0.0.0.255"
  }
  bits = ones;
  return parse_error::none;
}

// The last "/" in the text, or null.
template <class Char>
const Char* FindSlash(std::basic_string_view<Char> text) {
  // An earlier slash stays in the address part, where the address reader meets it. The pointer
  // returned both ends the address and, one further, starts the length.
  const std::size_t at = text.rfind(Char('/'));
  return at == text.npos ? nullptr : text.data() + at;
}

// Joins the address's and the length's outcomes: a text not of the form
// is refused as such first, then a number out of range, then the rest.
parse_error Outcome(parse_error address, parse_error length) {
  // Both halves are tested for one error before the next, so a zoned address with a malformed
  // length is reported as invalid, not as zone_not_allowed.
  for (const parse_error first : {parse_error::invalid, parse_error::zone_not_allowed}) {
    if (address == first) return address;
    if (length == first) return length;
  }
  // With both halves well formed, the address's error hides the length's.
  if (address != parse_error::none) return address;
  return length;
}

template <class Char>
parse_result<ipv4_prefix> ParseIpv4Prefix(std::basic_string_view<Char> text,
                                          prefix_reading reading) noexcept {
  if (text.empty()) return parse_error::empty;
  const Char* slash = FindSlash(text);
  if (slash == nullptr) return parse_error::invalid;  // "192.0.2.0"
  detail::RangeCursor<Char> in{text.data(), slash};
  std::array<std::uint8_t, 4> bytes{};
  // A failure here does not return at once: a malformed length must still be able to outrank an
  // address that is only out of range.
  parse_error address = detail::ReadIpv4(in, bytes);
  // The address must reach the slash exactly; a good address with text after it is refused.
  if (address == parse_error::none && !in.AtEnd()) address = parse_error::invalid;
  const detail::RangeCursor<Char> after{slash + 1, text.data() + text.size()};
  int bits = 0;
  bool dotted = false;
  // One dot anywhere selects the netmask reader, so "/24." is judged as a netmask. The IPv6 reader
  // makes no such choice and takes only a decimal length.
  for (const Char* p = after.pos; p != after.last; ++p) dotted = dotted || *p == Char('.');
  const parse_error length = dotted ? ReadNetmask(after, bits) : ReadLength(after, 32, bits);
  // `bytes` and `bits` are used only once both reads have succeeded.
  if (const parse_error e = Outcome(address, length); e != parse_error::none) return e;
  const ipv4_prefix value(ipv4(bytes), bits);
  if (reading == prefix_reading::strict && !value.is_masked()) return parse_error::host_bits_set;
  return value;
}

template <class Char>
parse_result<ipv6_prefix> ParseIpv6Prefix(std::basic_string_view<Char> text,
                                          prefix_reading reading) noexcept {
  if (text.empty()) return parse_error::empty;
  const Char* slash = FindSlash(text);
  if (slash == nullptr) return parse_error::invalid;  // "2001:db8::"
  ipv6 address;
  parse_error address_read = detail::ReadZonedIpv6(text.data(), slash, address);
  // The address is read with its zone so that a malformed one stays invalid. FindZoneDelimiter
  // gives back `slash` when there is no zone; otherwise zone_not_allowed replaces success or any
  // error but invalid.
  if (address_read != parse_error::invalid &&
      detail::FindZoneDelimiter(text.data(), slash) != slash) {
    address_read = parse_error::zone_not_allowed;  // "fe80::1%eth0/64"
  }
  int bits = 0;
  const parse_error length =
      ReadLength(detail::RangeCursor<Char>{slash + 1, text.data() + text.size()}, 128, bits);
  if (const parse_error e = Outcome(address_read, length); e != parse_error::none) return e;
  const ipv6_prefix value(address, bits);
  if (reading == prefix_reading::strict && !value.is_masked()) return parse_error::host_bits_set;
  return value;
}

// IPv6 when the address holds a ":", which no IPv4 text does.
template <class Char>
parse_result<prefix> ParsePrefix(std::basic_string_view<Char> text,
                                 prefix_reading reading) noexcept {
  const Char* slash = FindSlash(text);
  // Only the part before the last slash decides the family, so a colon in the length does not
  // select IPv6. Without a slash the whole text is searched, and the chosen reader then refuses
  // it.
  const std::basic_string_view<Char> address =
      slash == nullptr ? text : text.substr(0, static_cast<std::size_t>(slash - text.data()));
  if (address.find(Char(':')) != address.npos) {
    // The reader gets the whole text and splits it again, so its errors match those of the
    // single-family functions.
    const parse_result<ipv6_prefix> read = ParseIpv6Prefix(text, reading);
    if (!read) return read.error();
    return prefix(*read);
  }
  // Empty text has no colon, so it lands here and comes back as parse_error::empty.
  const parse_result<ipv4_prefix> read = ParseIpv4Prefix(text, reading);
  if (!read) return read.error();
  return prefix(*read);
}

}  // namespace

write_result<char> write(char* first, char* last, const ipv4_prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char* out, const ipv4_prefix& v) __attribute__((always_inline)) {
        return AppendIpv4Prefix(out, v);
      });
}
write_result<char16_t> write(char16_t* first, char16_t* last, const ipv4_prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char16_t* out, const ipv4_prefix& v) __attribute__((always_inline)) {
        return AppendIpv4Prefix(out, v);
      });
}
write_result<char> write(char* first, char* last, const ipv6_prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char* out, const ipv6_prefix& v) __attribute__((always_inline)) {
        return AppendIpv6Prefix(out, v);
      });
}
write_result<char16_t> write(char16_t* first, char16_t* last, const ipv6_prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char16_t* out, const ipv6_prefix& v) __attribute__((always_inline)) {
        return AppendIpv6Prefix(out, v);
      });
}
write_result<char> write(char* first, char* last, const prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char* out, const prefix& v) __attribute__((always_inline)) {
        return AppendPrefix(out, v);
      });
}
write_result<char16_t> write(char16_t* first, char16_t* last, const prefix& value) noexcept {
  return WritePrefix(
      first, last, value, [](char16_t* out, const prefix& v) __attribute__((always_inline)) {
        return AppendPrefix(out, v);
      });
}

parse_result<ipv4_prefix> parse_ipv4_prefix(std::string_view text,
                                            prefix_reading reading) noexcept {
  return ParseIpv4Prefix(text, reading);
}
parse_result<ipv4_prefix> parse_ipv4_prefix(std::u16string_view text,
                                            prefix_reading reading) noexcept {
  return ParseIpv4Prefix(text, reading);
}
parse_result<ipv6_prefix> parse_ipv6_prefix(std::string_view text,
                                            prefix_reading reading) noexcept {
  return ParseIpv6Prefix(text, reading);
}
parse_result<ipv6_prefix> parse_ipv6_prefix(std::u16string_view text,
                                            prefix_reading reading) noexcept {
  return ParseIpv6Prefix(text, reading);
}
parse_result<prefix> parse_prefix(std::string_view text, prefix_reading reading) noexcept {
  return ParsePrefix(text, reading);
}
parse_result<prefix> parse_prefix(std::u16string_view text, prefix_reading reading) noexcept {
  return ParsePrefix(text, reading);
}

}  // namespace qxfmt
