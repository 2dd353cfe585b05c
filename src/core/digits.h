// Decimal and hex digits written right to left, two at a time, into either
// code unit: char (UTF-8 texts) or char16_t (UTF-16 texts). The digit
// writers are always inlined: left to the compiler, some went out of line
// in the shared library's hot paths.
#ifndef QXFMT_SRC_CORE_DIGITS_H_
#define QXFMT_SRC_CORE_DIGITS_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace qxfmt::detail {

// Longest texts of the integer conversions, terminator not counted.
inline constexpr int kMaxUnsignedDigits = 20;  // 18446744073709551615
inline constexpr int kMaxSignedChars = 20;     // -9223372036854775808

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// Digit pairs "00" to "99" in the code unit, so that a pair is one copy of
// two units.
template <class Char>
struct DigitPairTable {
  Char units[200];
  constexpr DigitPairTable() : units() {
    for (int i = 0; i < 200; ++i) units[i] = static_cast<Char>(kDigitPairs[i]);
  }
};
template <class Char>
inline constexpr DigitPairTable<Char> kDigitPairTable{};

template <class Char>
[[gnu::always_inline]] inline void WritePair(Char* out, unsigned pair) {
  std::memcpy(out, kDigitPairTable<Char>.units + 2 * pair, 2 * sizeof(Char));
}

// Writes the digits of `value` so that they end just before `end`; returns
// the first digit written. Writes at least one digit. Values of 2^32 and
// up give their low 8 digits first, so that the halves' divisions by 100
// run as independent chains and the rest in 32 bits.
template <class Char>
[[gnu::always_inline]] inline Char* WriteDigitsBackward(Char* end, std::uint64_t value) {
  while ((value >> 32) != 0) {
    auto low = static_cast<std::uint32_t>(value % 100000000u);
    value /= 100000000u;
    for (int i = 0; i < 4; ++i) {
      end -= 2;
      WritePair(end, low % 100);
      low /= 100;
    }
  }
  // Below 2^32: 32-bit divisions, cheaper than 64-bit ones.
  auto rest = static_cast<std::uint32_t>(value);
  while (rest >= 100) {
    end -= 2;
    WritePair(end, rest % 100);
    rest /= 100;
  }
  if (rest >= 10) {
    end -= 2;
    WritePair(end, rest);
  } else {
    *--end = static_cast<Char>('0' + rest);
  }
  return end;
}

// Writes exactly `count` digits of `value` (below 10^count, leading zeros
// written) so that they end just before `end`. Runs of more than 8 digits
// are split at 10^8, so that each 8-digit half runs its own 32-bit chain.
template <class Char>
[[gnu::always_inline]] inline void WriteDigitsExactly(Char* end, std::uint64_t value, int count) {
  while (count > 8) {
    auto low = static_cast<std::uint32_t>(value % 100000000u);
    value /= 100000000u;
    for (int i = 0; i < 4; ++i) {
      end -= 2;
      WritePair(end, low % 100);
      low /= 100;
    }
    count -= 8;
  }
  auto rest = static_cast<std::uint32_t>(value);
  for (; count >= 2; count -= 2) {
    end -= 2;
    WritePair(end, rest % 100);
    rest /= 100;
  }
  if (count == 1) *--end = static_cast<Char>('0' + rest);
}

// Units of `digits` digits grouped by threes with a separator of
// `separator_units` units: 7 digits take 9 ("1,234,567").
constexpr int GroupedLength(int digits, int separator_units = 1) {
  return digits + separator_units * static_cast<int>((static_cast<unsigned>(digits) - 1) / 3);
}

// The pieces "?ddd" of grouped digits, 000 to 999, each four units held as
// one word whose first unit is 0, for the separator to be or'ed in: a piece
// is one load and one store.
template <class Char>
struct GroupPieceTable {
  using Word = std::conditional_t<sizeof(Char) == 1, std::uint32_t, std::uint64_t>;
  struct Units {
    Char units[4];
  };
  static_assert(sizeof(Units) == sizeof(Word));

  Word words[1000];
  constexpr GroupPieceTable() : words() {
    for (unsigned i = 0; i < 1000; ++i) {
      words[i] = std::bit_cast<Word>(
          Units{{Char(0), static_cast<Char>('0' + i / 100), static_cast<Char>('0' + i / 10 % 10),
                 static_cast<Char>('0' + i % 10)}});
    }
  }
};
template <class Char>
inline constexpr GroupPieceTable<Char> kGroupPieces{};

// Writes the piece of `group` (0 to 999) with `separator` in front at `out`.
template <class Char>
[[gnu::always_inline]] inline void WriteGroupPiece(Char* out, unsigned group, Char separator) {
  using Word = typename GroupPieceTable<Char>::Word;
  // Where the first unit lies in the word.
  constexpr int kFirstUnitShift =
      std::endian::native == std::endian::little ? 0 : 3 * 8 * static_cast<int>(sizeof(Char));
  const Word word = kGroupPieces<Char>.words[group] |
                    static_cast<Word>(static_cast<Word>(separator) << kFirstUnitShift);
  std::memcpy(out, &word, sizeof word);
}

// Writes the digits of `value` grouped by threes with `separator` so that
// they end just before `end`: the ",ddd" pieces from the right, then the
// leading 1 to 3 digits. Returns the first unit written. From 10^9 up, nine
// digits at a time are split off by one 64-bit division and cut into their
// three pieces by 32-bit ones, so that a 20-digit value takes two 64-bit
// divisions instead of four; below, the divisions are 32-bit ones.
template <class Char>
[[gnu::always_inline]] inline Char* WriteGroupedDigitsBackward(Char* end, std::uint64_t value,
                                                               Char separator) {
  while (value >= 1000000000u) {
    const std::uint64_t rest = value / 1000000000u;
    const auto nine = static_cast<std::uint32_t>(value - 1000000000u * rest);
    const std::uint32_t top = nine / 1000000u, middle = nine % 1000000u;
    end -= 12;
    WriteGroupPiece(end, top, separator);
    WriteGroupPiece(end + 4, middle / 1000u, separator);
    WriteGroupPiece(end + 8, middle % 1000u, separator);
    value = rest;
  }
  auto low = static_cast<std::uint32_t>(value);
  while (low >= 1000) {
    const std::uint32_t rest = low / 1000;
    end -= 4;
    WriteGroupPiece(end, low - 1000 * rest, separator);
    low = rest;
  }
  return WriteDigitsBackward(end, low);
}

// The same with a separator of several units (a SeparatorText: its size
// and CopyTo), group by group. Rare: French in UTF-8, a separator past
// U+FFFF in UTF-16.
template <class Char, class Separator>
inline Char* WriteGroupedDigitsBackward(Char* end, std::uint64_t value,
                                        const Separator& separator) {
  while (value >= 1000) {
    const std::uint64_t rest = value / 1000;
    const auto group = static_cast<unsigned>(value - 1000 * rest);
    end -= 3;
    end[0] = static_cast<Char>('0' + group / 100);
    WritePair(end + 1, group % 100);
    end -= separator.size;
    separator.CopyTo(end);
    value = rest;
  }
  return WriteDigitsBackward(end, value);
}

// 10^0 to 10^19, every power of ten a 64-bit integer holds.
inline constexpr std::uint64_t kPowersOf10[] = {1u,
                                                10u,
                                                100u,
                                                1000u,
                                                10000u,
                                                100000u,
                                                1000000u,
                                                10000000u,
                                                100000000u,
                                                1000000000u,
                                                10000000000u,
                                                100000000000u,
                                                1000000000000u,
                                                10000000000000u,
                                                100000000000000u,
                                                1000000000000000u,
                                                10000000000000000u,
                                                100000000000000000u,
                                                1000000000000000000u,
                                                10000000000000000000u};

// Number of decimal digits of `value` (1 for 0).
inline int CountDigits(std::uint64_t value) {
  value |= 1;  // same digit count, and 0 counts as one digit
  // 1233 / 4096 is just above log10(2): a first guess, off by at most one.
  const int guess = ((64 - __builtin_clzll(value)) * 1233) >> 12;
  return guess + 1 - (value < kPowersOf10[guess] ? 1 : 0);
}

// The magnitude of a signed value as unsigned, defined for INT64_MIN too.
constexpr std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

template <class Char>
constexpr Char HexDigit(unsigned nibble, bool upper) {
  return static_cast<Char>(nibble < 10 ? '0' + nibble : (upper ? 'A' : 'a') + nibble - 10);
}

// Copies an ASCII text, such as a constant answer, into either code unit;
// returns one past its end.
template <class Char>
[[gnu::always_inline]] inline Char* AppendAscii(Char* out, std::string_view text) {
  for (char c : text) *out++ = static_cast<Char>(c);
  return out;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_DIGITS_H_
