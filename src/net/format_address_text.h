// The address texts, each written by one append routine generic over the
// code unit (char16_t for the members, char for UTF-8 texts) that every
// entry point showing it shares: the dotted IPv4 text (both FormatIpAddress
// members, FormatIpPort, the dotted tail of the mixed IPv6 style and the
// text face), the MAC text and the IPv6 text in every style.
//
// Each routine writes its text at `out`, and nothing after it, and returns
// one past its end. It checks no room: the caller provides room for the
// longest text of the form (the kLongest... constants), checked once. All
// are forced inline: in the shared library the compiler otherwise keeps
// them out of line for their several callers, a call per text.
#ifndef QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_
#define QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/digits.h"
#include "net/address_tables.h"

namespace qxfmt::detail {

// Longest texts, terminator not counted.
inline constexpr int kLongestIpv4 = sizeof("255.255.255.255") - 1;
inline constexpr int kLongestIpv4Port = sizeof("255.255.255.255:65535") - 1;
inline constexpr int kLongestMac = sizeof("FF:FF:FF:FF:FF:FF:FF:FF") - 1;  // eight bytes
inline constexpr int kLongestIpv6 =
    sizeof("ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255") - 1;  // the mixed style
inline constexpr int kLongestIpv6Port =
    sizeof("[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255]:65535") - 1;
inline constexpr int kMaxMacBytes = 8;
inline constexpr int kMacValueBytes = 6;  // of a MAC value; bits 48 to 63 are not shown
inline constexpr int kIpv6Bytes = 16;

// The IPv6 text styles. The first three are the members' (QXFMT_IPV6_TYPE);
// Rfc5952 is the text face's default.
enum class Ipv6Text {
  kCompressed,  // the zero-BYTE run as "::"; a single zero group too
  kFull,        // eight groups of four digits
  kMixed,       // bytes 0 to 11 compressed, then always a dotted tail
  kRfc5952,     // RFC 5952 section 4, dotted tail for ::ffff:0:0/96 and ::/96
};

// The dotted decimal text of an address value whose lowest byte is the
// first octet: 0x0100A8C0 is 192.168.0.1. The first two octets are one
// four-unit copy each ("255.", or "7." and two units the next octets
// overwrite, as at least three more units follow). The last two are
// placed from the known end, right to left, each as its two last units
// and then its first from the right-aligned `tails` ("255", ".42", "..7"),
// so that no division or branch on the digit count is needed and nothing
// lands past the end: the last octet's first unit falls on the third's
// digits or its dot, which are written after it; the third octet's, when
// it has one digit, would fall on the second octet, so it goes onto the
// dot between the last two, which is stored last.
template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv4(Char* out, std::uint32_t address) {
  const OctetTable<Char>& octets = kOctets<Char>;
  const unsigned o0 = address & 0xFFu, o1 = (address >> 8) & 0xFFu;
  const unsigned o2 = (address >> 16) & 0xFFu, o3 = address >> 24;
  CopyUnits<4>(out, octets.pieces[o0]);
  out += octets.digits[o0] + 1;
  CopyUnits<4>(out, octets.pieces[o1]);
  out += octets.digits[o1] + 1;
  Char* const dot = out + octets.digits[o2];
  Char* const end = dot + 1 + octets.digits[o3];
  CopyUnits<2>(end - 2, octets.tails[o3] + 1);
  end[-3] = octets.tails[o3][0];
  CopyUnits<2>(dot - 2, octets.tails[o2] + 1);
  *(octets.digits[o2] == 1 ? dot : dot - 3) = octets.tails[o2][0];
  *dot = Char('.');
  return end;
}

// A port by two-digit pieces: its digit count picks one of five fixed
// shapes, with no division loop (the divisions by 100 are multiplies).
template <class Char>
[[gnu::always_inline]] inline Char* AppendPort(Char* out, std::uint16_t port) {
  const unsigned high = port / 100u, low = port % 100u;
  if (port >= 10000) {
    *out = static_cast<Char>('0' + high / 100);
    WritePair(out + 1, high % 100);
    WritePair(out + 3, low);
    return out + 5;
  }
  if (port >= 1000) {
    WritePair(out, high);
    WritePair(out + 2, low);
    return out + 4;
  }
  if (port >= 100) {
    *out = static_cast<Char>('0' + high);
    WritePair(out + 1, low);
    return out + 3;
  }
  if (port >= 10) {
    WritePair(out, low);
    return out + 2;
  }
  *out = static_cast<Char>('0' + port);
  return out + 1;
}

// "192.168.0.1:8080".
template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv4Port(Char* out, std::uint32_t address,
                                                   std::uint16_t port) {
  out = AppendIpv4(out, address);
  *out++ = Char(':');
  return AppendPort(out, port);
}

// `count` (1 to 8) bytes as upper-case hex pairs joined by ":"; `byte(i)`
// gives byte i. Writes exactly its text: the last piece copies only its
// pair.
template <class Char, class Byte>
[[gnu::always_inline]] inline Char* AppendMacPieces(Char* out, int count, Byte byte) {
  const MacPieceTable<Char>& table = kMacPieces<Char>;
#pragma GCC unroll 8
  for (int i = 0; i + 1 < count; ++i, out += 3) CopyUnits<4>(out, table.pieces[byte(i)]);
  CopyUnits<2>(out, table.pieces[byte(count - 1)]);
  return out + 2;
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendMac(Char* out, const unsigned char* bytes, int count) {
  return AppendMacPieces(out, count, [bytes](int i) { return bytes[i]; });
}

// The six bytes of a MAC value, the lowest byte first.
template <class Char>
[[gnu::always_inline]] inline Char* AppendMac(Char* out, std::uint64_t mac) {
  return AppendMacPieces(out, kMacValueBytes, [mac](int i) { return (mac >> (8 * i)) & 0xFFu; });
}

// Bit i set when byte i of the eight bytes at `bytes` is zero, eight at
// once: bit 7 of each byte of `high` is set exactly for a zero byte (no
// carry crosses bytes, as every sum stays below 0x100), and the multiply
// gathers those eight bits into the top byte, byte i to bit 56 + i.
[[gnu::always_inline]] inline unsigned ZeroBits8(const unsigned char* bytes) {
  if constexpr (std::endian::native != std::endian::little) {
    unsigned mask = 0;
    for (int i = 0; i < 8; ++i) mask |= unsigned{bytes[i] == 0} << i;
    return mask;
  }
  std::uint64_t v;
  std::memcpy(&v, bytes, sizeof v);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t high = ~(((v & kLow7) + kLow7) | v) & ~kLow7;
  return static_cast<unsigned>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

// Bit i set when byte i of the first `count` (16, or 12 for the first six
// groups) is zero. Reads all 16 bytes of the address: with SSE2 one
// compare of the 16 bytes and its byte mask.
[[gnu::always_inline]] inline unsigned ZeroMask(const unsigned char* bytes, int count) {
#ifdef __SSE2__
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const auto mask =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
#else
  const unsigned mask = ZeroBits8(bytes) | ZeroBits8(bytes + 8) << 8;
#endif
  return mask & ((1u << count) - 1);
}

// The longest run of set bits in `mask`, the lowest of equal ones:
// [begin, end), empty when the mask is 0. One step per run, not per bit.
struct BitRun {
  int begin = 0;
  int end = 0;
};
[[gnu::always_inline]] inline BitRun LongestRun(unsigned mask) {
  BitRun best;
  int done = 0;  // bits below this are consumed
  while ((mask >> done) != 0) {
    const int begin = done + __builtin_ctz(mask >> done);
    const unsigned ones = ~(mask >> begin);  // nonzero: the mask has at most 16 bits
    const int end = begin + __builtin_ctz(ones);
    if (end - begin > best.end - best.begin) best = {begin, end};
    done = end;
  }
  return best;
}

// A byte as one hex digit below 16, else two: the leading byte of a group.
template <class Char>
[[gnu::always_inline]] inline Char* AppendLeadingByte(Char* out, unsigned byte) {
  const Char* pair = kHexPairs<Char>.lower + 2 * byte;
  if (byte < 16) {
    *out = pair[1];
    return out + 1;
  }
  CopyUnits<2>(out, pair);
  return out + 2;
}

// The 16-bit group `group` of network-order bytes, lower-case hex without
// leading zeros: 0 is "0", 0x0100 is "100".
template <class Char>
[[gnu::always_inline]] inline Char* AppendGroup(Char* out, const unsigned char* bytes, int group) {
  const unsigned high = bytes[2 * group];
  const unsigned low = bytes[2 * group + 1];
  if (high == 0) return AppendLeadingByte(out, low);
  out = AppendLeadingByte(out, high);
  CopyUnits<2>(out, kHexPairs<Char>.lower + 2 * low);
  return out + 2;
}

// Groups [begin, end) joined by ":".
template <class Char>
[[gnu::always_inline]] inline Char* AppendGroups(Char* out, const unsigned char* bytes, int begin,
                                                 int end) {
  for (int group = begin; group < end; ++group) {
    if (group != begin) *out++ = Char(':');
    out = AppendGroup(out, bytes, group);
  }
  return out;
}

// Groups [0, groups) with groups [run.begin, run.end) as "::" (none when
// the run is empty).
template <class Char>
[[gnu::always_inline]] inline Char* AppendCompressedGroups(Char* out, const unsigned char* bytes,
                                                           int groups, BitRun run) {
  if (run.begin == run.end) return AppendGroups(out, bytes, 0, groups);
  out = AppendGroups(out, bytes, 0, run.begin);
  out[0] = Char(':');
  out[1] = Char(':');
  return AppendGroups(out + 2, bytes, run.end, groups);
}

// The members' zero run over the first `n` (even) bytes, chosen by zero
// BYTES rather than zero groups (unlike RFC 5952 section 4.2.3): the
// longest run of zero bytes wins, the first of equal ones, and is then cut
// to the whole groups inside it. A kept run that holds no whole group
// compresses nothing, even when a later run of the same length would. A
// single zero group is compressed too, which RFC 4291 section 2.2 allows.
[[gnu::always_inline]] inline BitRun ZeroByteRun(const unsigned char* bytes, int n) {
  // A zero byte with no zero neighbour is dropped before the search: it
  // holds no whole group, and a run it would win or tie is one byte long,
  // which compresses nothing either way. Fewer runs, fewer steps.
  const unsigned zero = ZeroMask(bytes, n);
  const BitRun run = LongestRun(zero & (zero << 1 | zero >> 1));
  const int begin = (run.begin + 1) / 2;  // whole groups only
  const int end = run.end / 2;
  if (end - begin < 1) return {};
  return {begin, end};
}

// RFC 5952 section 4.2: the longest run of two or more zero groups, the
// first of equal ones; a single zero group is not compressed.
[[gnu::always_inline]] inline BitRun ZeroGroupRun(const unsigned char* bytes, int groups) {
  // A group is zero when both its bytes are: bit 2g of `pairs`.
  const unsigned zero_bytes = ZeroMask(bytes, 2 * groups);
  unsigned mask = zero_bytes & zero_bytes >> 1 & 0x5555u;
  // Bits 0, 2, ..., 14 moved together to bits 0 to 7.
  mask = (mask | mask >> 1) & 0x3333u;
  mask = (mask | mask >> 2) & 0x0F0Fu;
  mask = (mask | mask >> 4) & 0x00FFu;
  const BitRun run = LongestRun(mask);
  if (run.end - run.begin < 2) return {};
  return run;
}

template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv4Tail(Char* out, const unsigned char* bytes) {
  return AppendIpv4(out, MemberIpv4Value(bytes + 12));
}

// The 16 network-order bytes in `style`.
template <class Char>
[[gnu::always_inline]] inline Char* AppendIpv6(Char* out, const unsigned char* bytes,
                                               Ipv6Text style) {
  switch (style) {
    case Ipv6Text::kFull:
      // One four-unit store per group.
#pragma GCC unroll 8
      for (int i = 0; i < kIpv6Bytes - 2; i += 2) {
        CopyHexPairs(out, bytes[i], bytes[i + 1]);
        out[4] = Char(':');
        out += 5;
      }
      CopyHexPairs(out, bytes[kIpv6Bytes - 2], bytes[kIpv6Bytes - 1]);
      return out + 4;
    case Ipv6Text::kMixed: {
      const BitRun run = ZeroByteRun(bytes, 12);
      out = AppendCompressedGroups(out, bytes, 6, run);
      if (run.end != 6) *out++ = Char(':');  // after "::" the dotted part follows at once
      return AppendIpv4Tail(out, bytes);
    }
    case Ipv6Text::kRfc5952: {
      const BitRun run = ZeroGroupRun(bytes, 8);
      // The dotted tail where inet_ntop shows one: ::ffff:a.b.c.d (RFC 5952
      // section 5) and the older IPv4-compatible ::a.b.c.d.
      const bool mapped = run.begin == 0 && run.end == 5 && bytes[10] == 0xFF && bytes[11] == 0xFF;
      if (run.begin == 0 && (run.end == 6 || mapped)) {
        out[0] = Char(':');
        out[1] = Char(':');
        out += 2;
        if (mapped) {
          out = AppendGroup(out, bytes, 5);  // "ffff"
          *out++ = Char(':');
        }
        return AppendIpv4Tail(out, bytes);
      }
      return AppendCompressedGroups(out, bytes, 8, run);
    }
    case Ipv6Text::kCompressed:
      break;
  }
  return AppendCompressedGroups(out, bytes, 8, ZeroByteRun(bytes, kIpv6Bytes));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_FORMAT_ADDRESS_TEXT_H_
