// Tables behind the address texts, in either code unit: the 256 dotted-octet
// pieces, the 256 hex pairs and the 256 MAC pieces, so that an octet or a
// byte is one copy rather than a division or two nibble lookups; and the
// members' IPv4 value of four bytes.
#ifndef QXFMT_SRC_NET_ADDRESS_TABLES_H_
#define QXFMT_SRC_NET_ADDRESS_TABLES_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qxfmt::detail {

// The members' IPv4 value of four bytes in text order: the first octet in
// the lowest byte ({192, 168, 0, 1} is 0x0100A8C0).
inline std::uint32_t MemberIpv4Value(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

// Octet v as its decimal digits followed by ".", in four units ("7." and
// two unused units, "255."), and the digit count: copying all four units is
// one store, where the units after the dot are overwritten by what follows.
// `tails` holds the same digits right-aligned in three units, a dot before
// a shorter octet: "255", ".42", and "..7", whose first unit is never kept.
template <class Char>
struct OctetTable {
  Char pieces[256][4];
  Char tails[256][3];
  std::uint8_t digits[256];
  constexpr OctetTable() : pieces(), tails(), digits() {
    for (int v = 0; v < 256; ++v) {
      const int n = v >= 100 ? 3 : v >= 10 ? 2 : 1;
      int rest = v;
      for (int i = n - 1; i >= 0; --i, rest /= 10) {
        pieces[v][i] = static_cast<Char>('0' + rest % 10);
        tails[v][3 - n + i] = pieces[v][i];
      }
      pieces[v][n] = Char('.');
      for (int i = 0; i < 3 - n; ++i) tails[v][i] = Char('.');
      digits[v] = static_cast<std::uint8_t>(n);
    }
  }
};
template <class Char>
inline constexpr OctetTable<Char> kOctets{};

// Byte v as two lower-case hex digits at units 2v and 2v + 1 (IPv6
// groups), in one flat array.
template <class Char>
struct HexPairTable {
  Char lower[512];
  constexpr HexPairTable() : lower() {
    constexpr char kLower[] = "0123456789abcdef";
    for (int v = 0; v < 256; ++v) {
      lower[2 * v] = static_cast<Char>(kLower[v >> 4]);
      lower[2 * v + 1] = static_cast<Char>(kLower[v & 15]);
    }
  }
};
template <class Char>
inline constexpr HexPairTable<Char> kHexPairs{};

// Byte v as two upper-case hex digits and ":" in four units, the fourth
// unused: a MAC text is one four-unit copy per byte, each overwriting the
// unused unit of the one before.
template <class Char>
struct MacPieceTable {
  Char pieces[256][4];
  constexpr MacPieceTable() : pieces() {
    constexpr char kUpper[] = "0123456789ABCDEF";
    for (int v = 0; v < 256; ++v) {
      pieces[v][0] = static_cast<Char>(kUpper[v >> 4]);
      pieces[v][1] = static_cast<Char>(kUpper[v & 15]);
      pieces[v][2] = Char(':');
    }
  }
};
template <class Char>
inline constexpr MacPieceTable<Char> kMacPieces{};

// Copies N units: a fixed-size copy, one or two stores.
template <int N, class Char>
[[gnu::always_inline]] inline void CopyUnits(Char* out, const Char* units) {
  std::memcpy(out, units, N * sizeof(Char));
}

// The lower-case hex pairs of two bytes as one four-unit store ("0db8"):
// the two pairs joined in a register, not stored one by one.
template <class Char>
[[gnu::always_inline]] inline void CopyHexPairs(Char* out, unsigned first, unsigned second) {
  using Pair = std::conditional_t<sizeof(Char) == 1, std::uint16_t, std::uint32_t>;
  using Quad = std::conditional_t<sizeof(Char) == 1, std::uint32_t, std::uint64_t>;
  constexpr int kPairBits = 8 * sizeof(Pair);
  Pair a, b;
  std::memcpy(&a, kHexPairs<Char>.lower + 2 * first, sizeof a);
  std::memcpy(&b, kHexPairs<Char>.lower + 2 * second, sizeof b);
  const Quad units = std::endian::native == std::endian::little ? Quad{a} | Quad{b} << kPairBits
                                                                : Quad{a} << kPairBits | Quad{b};
  std::memcpy(out, &units, sizeof units);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_ADDRESS_TABLES_H_
