// The address floors: what a specialist writes by hand for exactly each
// address text, with tables, in either code unit (one writer per text,
// templated on Char, for the "floor" and "floor_u8" rows). Each writer
// writes its text and a terminator at `out` into a buffer known to hold
// two units more than the longest text, and returns the terminator's
// place; it may leave scratch units past the terminator, never past those
// two (a four-unit piece copied whole is one store).
//
// - an octet: a 256-entry table of "ddd." in four units and its length;
// - a port: two-digit pieces, the digit count from four compares;
// - a MAC byte: a 256-entry table of "XX:" in four units;
// - an IPv6 group: the lower-case hex pairs of its two bytes joined into
//   one four-unit word, shifted right by its leading zero digits;
// - the "::": a zero mask of the 16 bytes or the 8 groups (SSE2 compares)
//   and a run table over that mask: the members' longest zero-BYTE run cut
//   to whole groups (64 Ki entries), or RFC 5952's longest run of two or
//   more zero groups (256 entries).
#ifndef QXFMT_BENCH_ADDRESS_FLOORS_H_
#define QXFMT_BENCH_ADDRESS_FLOORS_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "floor_pieces.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qxfmt::bench {

static_assert(std::endian::native == std::endian::little, "the floors join words little-endian");

// --- Tables ------------------------------------------------------------------

template <class Char>
struct OctetPieces {
  Char units[256][4];          // "7." and two zeros, "255."
  std::uint8_t length[256]{};  // digits and the dot
  constexpr OctetPieces() : units() {
    for (int v = 0; v < 256; ++v) {
      const int digits = v >= 100 ? 3 : v >= 10 ? 2 : 1;
      for (int i = digits - 1, rest = v; i >= 0; --i, rest /= 10) {
        units[v][i] = static_cast<Char>('0' + rest % 10);
      }
      units[v][digits] = Char('.');
      length[v] = static_cast<std::uint8_t>(digits + 1);
    }
  }
};
template <class Char>
inline constexpr OctetPieces<Char> kOctetPieces{};

template <class Char>
struct MacPieces {
  Char units[256][4];  // "3F:" and a zero
  constexpr MacPieces() : units() {
    constexpr char kUpper[] = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v) {
      units[v][0] = static_cast<Char>(kUpper[v >> 4]);
      units[v][1] = static_cast<Char>(kUpper[v & 15]);
      units[v][2] = Char(':');
    }
  }
};
template <class Char>
inline constexpr MacPieces<Char> kMacPieces{};

// Two units and four units of Char as one unsigned word.
template <class Char>
using PairWord = std::conditional_t<sizeof(Char) == 1, std::uint16_t, std::uint32_t>;
template <class Char>
using GroupWord = std::conditional_t<sizeof(Char) == 1, std::uint32_t, std::uint64_t>;
template <class Char>
inline constexpr int kUnitBits = 8 * static_cast<int>(sizeof(Char));

template <class Char>
struct HexPairWords {
  PairWord<Char> words[256];  // "3f" as one word, the first digit in the low unit
  constexpr HexPairWords() : words() {
    constexpr char kLower[] = "0123456789abcdef";
    for (unsigned v = 0; v < 256; ++v) {
      words[v] =
          static_cast<PairWord<Char>>(static_cast<unsigned>(kLower[v >> 4]) |
                                      static_cast<unsigned>(kLower[v & 15]) << kUnitBits<Char>);
    }
  }
};
template <class Char>
inline constexpr HexPairWords<Char> kHexPairWords{};

// A "::" as the group range [begin, end), packed begin | end << 4; 0 is none.
using PackedRun = std::uint8_t;
inline int RunBegin(PackedRun run) { return run & 15; }
inline int RunEnd(PackedRun run) { return run >> 4; }

// Over bit i set for zero byte i: the longest run of zero bytes, the first
// of equal ones, cut to the whole groups inside it.
inline std::vector<PackedRun> MakeZeroByteRuns() {
  std::vector<PackedRun> runs(1 << 16);
  for (unsigned mask = 0; mask < runs.size(); ++mask) {
    int best_begin = 0, best_length = 0;
    for (int i = 0; i < 16;) {
      int j = i;
      while (j < 16 && (mask >> j & 1) != 0) ++j;
      if (j - i > best_length) best_begin = i, best_length = j - i;
      i = j == i ? i + 1 : j;
    }
    const int begin = (best_begin + 1) / 2, end = (best_begin + best_length) / 2;
    if (end > begin) runs[mask] = static_cast<PackedRun>(begin | end << 4);
  }
  return runs;
}
inline const std::vector<PackedRun> kZeroByteRuns = MakeZeroByteRuns();

// Over bit g set for zero group g: RFC 5952's longest run of two or more
// zero groups, the first of equal ones.
struct ZeroGroupRuns {
  PackedRun runs[256];
  constexpr ZeroGroupRuns() : runs() {
    for (int mask = 0; mask < 256; ++mask) {
      int best_begin = 0, best_length = 1;
      for (int i = 0; i < 8;) {
        int j = i;
        while (j < 8 && (mask >> j & 1) != 0) ++j;
        if (j - i > best_length) best_begin = i, best_length = j - i;
        i = j == i ? i + 1 : j;
      }
      if (best_length >= 2) {
        runs[mask] = static_cast<PackedRun>(best_begin | (best_begin + best_length) << 4);
      }
    }
  }
};
inline constexpr ZeroGroupRuns kZeroGroupRuns{};

// --- Masks -------------------------------------------------------------------

// Bit i set when byte i is zero.
inline unsigned ZeroBytes(const unsigned char* bytes) {
#ifdef __SSE2__
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= unsigned{bytes[i] == 0} << i;
  return mask;
#endif
}

// Bit g set when group g (bytes 2g and 2g + 1) is zero.
inline unsigned ZeroGroups(const unsigned char* bytes) {
#ifdef __SSE2__
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i zero = _mm_cmpeq_epi16(v, _mm_setzero_si128());
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(zero, _mm_setzero_si128())));
#else
  unsigned mask = 0;
  for (int g = 0; g < 8; ++g) mask |= unsigned{(bytes[2 * g] | bytes[2 * g + 1]) == 0} << g;
  return mask;
#endif
}

// --- Pieces of texts ---------------------------------------------------------

// "192.168.0.1" of a value whose lowest byte is the first octet; returns
// one past the text (the last piece's dot lies there).
template <class Char>
Char* FloorIpv4Text(Char* p, std::uint32_t address) {
  const OctetPieces<Char>& octets = kOctetPieces<Char>;
  for (int i = 0; i < 4; ++i, address >>= 8) {
    CopyUnits<4>(p, octets.units[address & 0xFF]);
    p += octets.length[address & 0xFF];
  }
  return p - 1;
}

template <class Char>
Char* FloorPortText(Char* p, unsigned port) {
  const unsigned high = port / 100, low = port % 100;
  if (port >= 10000) {
    *p = static_cast<Char>('0' + high / 100);
    CopyTwoDigits(p + 1, high % 100);
    CopyTwoDigits(p + 3, low);
    return p + 5;
  }
  if (port >= 1000) {
    CopyTwoDigits(p, high);
    CopyTwoDigits(p + 2, low);
    return p + 4;
  }
  if (port >= 100) {
    *p = static_cast<Char>('0' + high);
    CopyTwoDigits(p + 1, low);
    return p + 3;
  }
  if (port >= 10) {
    CopyTwoDigits(p, low);
    return p + 2;
  }
  *p = static_cast<Char>('0' + port);
  return p + 1;
}

// Six bytes in order: "00:1A:2B:3C:4D:5E".
template <class Char>
Char* FloorMacText(Char* p, const unsigned char* bytes) {
  for (int i = 0; i < 6; ++i) {
    CopyUnits<4>(p, kMacPieces<Char>.units[bytes[i]]);
    p += 3;
  }
  return p - 1;
}

// Group g's four digits as one word, the first in the low unit.
template <class Char>
GroupWord<Char> GroupDigits(const unsigned char* bytes, int g) {
  const HexPairWords<Char>& pairs = kHexPairWords<Char>;
  return GroupWord<Char>{pairs.words[bytes[2 * g]]} | GroupWord<Char>{pairs.words[bytes[2 * g + 1]]}
                                                          << (2 * kUnitBits<Char>);
}

// Group g without leading zeros, then ":", at `p`; returns the units
// written.
template <class Char>
int FloorGroupColon(Char* p, const unsigned char* bytes, int g) {
  const unsigned value = unsigned{bytes[2 * g]} << 8 | bytes[2 * g + 1];
  const int leading = (__builtin_clz(value | 1) - 16) >> 2;  // 0 to 3: "0" keeps its digit
  const GroupWord<Char> word = GroupDigits<Char>(bytes, g) >> (leading * kUnitBits<Char>);
  std::memcpy(p, &word, sizeof word);
  p[4 - leading] = Char(':');
  return 5 - leading;
}

// The eight groups with [begin, end) as "::" (none when begin == end).
// (Written without branches, as masks, it measured slower: the loops'
// trip counts predict well, the masks' chain of positions does not.)
template <class Char>
Char* FloorCompressedGroups(Char* p, const unsigned char* bytes, PackedRun run) {
  const int begin = RunBegin(run), end = RunEnd(run);
  for (int g = 0; g < begin; ++g) p += FloorGroupColon(p, bytes, g);
  if (run != 0) {
    if (begin == 0) *p++ = Char(':');
    *p++ = Char(':');
  }
  for (int g = end; g < 8; ++g) p += FloorGroupColon(p, bytes, g);
  return end == 8 ? p : p - 1;  // a text ending in "::" keeps its last colon
}

// The members' compressed style: the zero-byte run.
template <class Char>
Char* FloorIpv6Text(Char* p, const unsigned char* bytes) {
  return FloorCompressedGroups(p, bytes, kZeroByteRuns[ZeroBytes(bytes)]);
}

// RFC 5952, with the dotted tail of ::ffff:a.b.c.d and ::a.b.c.d.
template <class Char>
Char* FloorRfc5952Text(Char* p, const unsigned char* bytes) {
  const PackedRun run = kZeroGroupRuns.runs[ZeroGroups(bytes)];
  if (RunBegin(run) == 0 && run != 0) {
    const bool mapped = RunEnd(run) == 5 && bytes[10] == 0xFF && bytes[11] == 0xFF;
    if (RunEnd(run) == 6 || mapped) {
      p[0] = p[1] = Char(':');
      p += 2;
      if (mapped) p += FloorGroupColon(p, bytes, 5);  // "ffff:"
      std::uint32_t tail;
      std::memcpy(&tail, bytes + 12, sizeof tail);
      return FloorIpv4Text(p, tail);
    }
  }
  return FloorCompressedGroups(p, bytes, run);
}

template <class Char>
Char* FloorIpv6FullText(Char* p, const unsigned char* bytes) {
#pragma GCC unroll 8
  for (int g = 0; g < 8; ++g) {
    const GroupWord<Char> word = GroupDigits<Char>(bytes, g);
    std::memcpy(p, &word, sizeof word);
    p[4] = Char(':');
    p += 5;
  }
  return p - 1;
}

// "[...]:443" around an address text written by `address(p)`.
template <class Char, class Address>
Char* FloorBracketedText(Char* p, unsigned port, Address address) {
  *p++ = Char('[');
  p = address(p);
  p[0] = Char(']');
  p[1] = Char(':');
  return FloorPortText(p + 2, port);
}

// --- The floors: a text and its terminator -----------------------------------

template <class Char>
Char* FloorIpv4(Char* out, std::uint32_t address) {
  Char* end = FloorIpv4Text(out, address);
  *end = 0;
  return end;
}

template <class Char>
Char* FloorIpv4Port(Char* out, std::uint32_t address, unsigned port) {
  Char* p = FloorIpv4Text(out, address);
  *p++ = Char(':');
  p = FloorPortText(p, port);
  *p = 0;
  return p;
}

template <class Char>
Char* FloorMac(Char* out, const unsigned char* mac) {
  Char* end = FloorMacText(out, mac);
  *end = 0;
  return end;
}

template <class Char>
Char* FloorIpv6(Char* out, const unsigned char* bytes) {
  Char* end = FloorIpv6Text(out, bytes);
  *end = 0;
  return end;
}

template <class Char>
Char* FloorRfc5952(Char* out, const unsigned char* bytes) {
  Char* end = FloorRfc5952Text(out, bytes);
  *end = 0;
  return end;
}

template <class Char>
Char* FloorIpv6Full(Char* out, const unsigned char* bytes) {
  Char* end = FloorIpv6FullText(out, bytes);
  *end = 0;
  return end;
}

template <class Char>
Char* FloorIpv6Port(Char* out, const unsigned char* bytes, unsigned port) {
  Char* end = FloorBracketedText(out, port, [bytes](Char* p) { return FloorIpv6Text(p, bytes); });
  *end = 0;
  return end;
}

template <class Char>
Char* FloorRfc5952Port(Char* out, const unsigned char* bytes, unsigned port) {
  Char* end =
      FloorBracketedText(out, port, [bytes](Char* p) { return FloorRfc5952Text(p, bytes); });
  *end = 0;
  return end;
}

}  // namespace qxfmt::bench

#endif  // QXFMT_BENCH_ADDRESS_FLOORS_H_
