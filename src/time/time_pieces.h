// Pieces of the time texts, for either code unit: a pair of digits with the
// separator after it as one word, and a fraction as three-digit words, so
// that each piece is one load and one store. Shared by the timestamps, the
// clock texts and the time patterns.
#ifndef QXFMT_SRC_TIME_TIME_PIECES_H_
#define QXFMT_SRC_TIME_TIME_PIECES_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/digits.h"

namespace qxfmt::detail {

// The pairs "00" to "99" each as a word of four units whose last two are
// zero, for a separator to be or'ed into the third: a pair and the
// separator after it are one load and one store.
template <class Char>
struct PairWordTable {
  using Word = std::conditional_t<sizeof(Char) == 1, std::uint32_t, std::uint64_t>;
  struct Units {
    Char units[4];
  };
  static_assert(sizeof(Units) == sizeof(Word));
  // Where the third unit lies in the word.
  static constexpr int kThirdUnitShift =
      8 * static_cast<int>(sizeof(Char)) * (std::endian::native == std::endian::little ? 2 : 1);

  Word words[100];
  constexpr PairWordTable() : words() {
    for (int i = 0; i < 100; ++i) {
      words[i] = std::bit_cast<Word>(Units{
          {static_cast<Char>('0' + i / 10), static_cast<Char>('0' + i % 10), Char(0), Char(0)}});
    }
  }
};
template <class Char>
inline constexpr PairWordTable<Char> kPairWords{};

// "dd" and `separator` at `out`; returns out + 3. Stores four units: the
// fourth is the first of the next piece, which the caller writes next, so
// nothing lands past the text.
template <class Char>
[[gnu::always_inline]] inline Char* AppendPairThen(Char* out, unsigned value, char separator) {
  using Table = PairWordTable<Char>;
  const typename Table::Word word =
      kPairWords<Char>.words[value] |
      static_cast<typename Table::Word>(static_cast<typename Table::Word>(separator)
                                        << Table::kThirdUnitShift);
  std::memcpy(out, &word, sizeof word);
  return out + 3;
}

// "." and exactly kDigits (3, 6 or 9) digits of `value` (below 10^kDigits):
// each three digits are one "?ddd" piece, one store, written from the right
// so that each piece's first unit is overwritten by the piece before it and
// the first one carries the ".".
template <int kDigits, class Char>
[[gnu::always_inline]] inline Char* AppendFraction(Char* out, std::uint32_t value) {
  static_assert(kDigits == 3 || kDigits == 6 || kDigits == 9);
  if constexpr (kDigits == 9) {
    const std::uint32_t high = value / 1000000;
    const std::uint32_t rest = value - high * 1000000;
    const std::uint32_t middle = rest / 1000;
    WriteGroupPiece(out + 6, rest - middle * 1000, Char(0));
    WriteGroupPiece(out + 3, middle, Char(0));
    WriteGroupPiece(out, high, Char('.'));
  } else if constexpr (kDigits == 6) {
    const std::uint32_t high = value / 1000;
    WriteGroupPiece(out + 3, value - high * 1000, Char(0));
    WriteGroupPiece(out, high, Char('.'));
  } else {
    WriteGroupPiece(out, value, Char('.'));
  }
  return out + 1 + kDigits;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_TIME_PIECES_H_
