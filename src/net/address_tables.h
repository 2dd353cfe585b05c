// Tables behind the address texts, in either code unit: the 256 dotted-octet
// pieces and the 256 hex pairs, so that an octet or a byte is one copy
// rather than a division or two nibble lookups.
#ifndef QXFMT_SRC_NET_ADDRESS_TABLES_H_
#define QXFMT_SRC_NET_ADDRESS_TABLES_H_

#include <cstdint>
#include <cstring>

namespace qxfmt::detail {

// Octet v as its decimal digits followed by ".", in four units ("7." and
// two unused units, "255."), and the digit count: copying all four units is
// one store, where the units after the dot are overwritten by what follows.
template <class Char>
struct OctetTable {
  Char pieces[256][4];
  std::uint8_t digits[256];
  constexpr OctetTable() : pieces(), digits() {
    for (int v = 0; v < 256; ++v) {
      const int n = v >= 100 ? 3 : v >= 10 ? 2 : 1;
      int rest = v;
      for (int i = n - 1; i >= 0; --i, rest /= 10)
        pieces[v][i] = static_cast<Char>('0' + rest % 10);
      pieces[v][n] = Char('.');
      digits[v] = static_cast<std::uint8_t>(n);
    }
  }
};
template <class Char>
inline constexpr OctetTable<Char> kOctets{};

// Byte v as two hex digits at units 2v and 2v + 1, upper case (MAC texts)
// or lower case (IPv6), in one flat array per case.
template <class Char>
struct HexPairTable {
  Char upper[512];
  Char lower[512];
  constexpr HexPairTable() : upper(), lower() {
    constexpr char kUpper[] = "0123456789ABCDEF";
    constexpr char kLower[] = "0123456789abcdef";
    for (int v = 0; v < 256; ++v) {
      upper[2 * v] = static_cast<Char>(kUpper[v >> 4]);
      upper[2 * v + 1] = static_cast<Char>(kUpper[v & 15]);
      lower[2 * v] = static_cast<Char>(kLower[v >> 4]);
      lower[2 * v + 1] = static_cast<Char>(kLower[v & 15]);
    }
  }
};
template <class Char>
inline constexpr HexPairTable<Char> kHexPairs{};

// Copies N units: a fixed-size copy, one or two stores.
template <int N, class Char>
[[gnu::always_inline]] inline void CopyUnits(Char* out, const Char* units) {
  std::memcpy(out, units, N * sizeof(Char));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_ADDRESS_TABLES_H_
