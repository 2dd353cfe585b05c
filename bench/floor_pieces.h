// Piece tables the benchmarks' floors share: what a specialist keeps at
// hand to write digits without a division loop, in either code unit (char
// for the UTF-8 floors, char16_t for the UTF-16 ones).
#ifndef QXFMT_BENCH_FLOOR_PIECES_H_
#define QXFMT_BENCH_FLOOR_PIECES_H_

#include <cstring>

namespace qxfmt::bench {

// Copies N units: one fixed-size copy, a store or two.
template <int N, class Char>
inline void CopyUnits(Char* out, const Char* units) {
  std::memcpy(out, units, N * sizeof(Char));
}

// "00" to "99", two units each.
template <class Char>
struct TwoDigitPieces {
  Char units[100][2];
  constexpr TwoDigitPieces() : units() {
    for (int v = 0; v < 100; ++v) {
      units[v][0] = static_cast<Char>('0' + v / 10);
      units[v][1] = static_cast<Char>('0' + v % 10);
    }
  }
};
template <class Char>
inline constexpr TwoDigitPieces<Char> kTwoDigitPieces{};

// The two digits of `v` (0 to 99) at `out`.
template <class Char>
inline void CopyTwoDigits(Char* out, unsigned v) {
  CopyUnits<2>(out, kTwoDigitPieces<Char>.units[v]);
}

// ",000" to ",999", four units each: a group of a grouped number with its
// separator in front, one 4-unit copy (8 bytes in UTF-16, 4 in UTF-8). The
// last three units are the group alone.
template <class Char>
struct CommaGroupPieces {
  Char units[1000][4];
  constexpr CommaGroupPieces() : units() {
    for (int v = 0; v < 1000; ++v) {
      units[v][0] = Char(',');
      units[v][1] = static_cast<Char>('0' + v / 100);
      units[v][2] = static_cast<Char>('0' + v / 10 % 10);
      units[v][3] = static_cast<Char>('0' + v % 10);
    }
  }
};
template <class Char>
inline constexpr CommaGroupPieces<Char> kCommaGroupPieces{};

// ",ddd" of `v` (0 to 999) at `out`.
template <class Char>
inline void CopyCommaGroup(Char* out, unsigned v) {
  CopyUnits<4>(out, kCommaGroupPieces<Char>.units[v]);
}

// "ddd" of `v` (0 to 999) at `out`, leading zeros kept.
template <class Char>
inline void CopyThreeDigits(Char* out, unsigned v) {
  CopyUnits<3>(out, kCommaGroupPieces<Char>.units[v] + 1);
}

}  // namespace qxfmt::bench

#endif  // QXFMT_BENCH_FLOOR_PIECES_H_
