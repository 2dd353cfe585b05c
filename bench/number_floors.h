// The floors of the number, size and rate texts: what a specialist writes by
// hand for exactly those texts, in either code unit (char for floor_u8,
// char16_t for floor). Digits come from piece tables (two digits, ",ddd"
// groups, four bits), long values are split at 10^8 or 10^9 so that the
// pieces come from short independent 32-bit chains, every length is known
// before the first unit is written, and the text is written in place, right
// to left, with no bounds checks beyond the text's fixed longest length.
#ifndef QXFMT_BENCH_NUMBER_FLOORS_H_
#define QXFMT_BENCH_NUMBER_FLOORS_H_

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "floor_pieces.h"

namespace qxfmt::bench::numbers {

__extension__ typedef unsigned __int128 Uint128;

inline constexpr std::uint64_t kPowers[20] = {1u,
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

// Decimal digits of `v` (1 for 0): a guess from the bit length, off by at
// most one, and one compare.
inline int DigitCount(std::uint64_t v) {
  v |= 1;
  const int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  return guess + (v >= kPowers[guess] ? 1 : 0);
}

// The eight digits of `x` (below 10^8, zeros kept) ending at `end`: four
// two-digit pieces from two independent halves.
template <class Char>
inline void EightDigits(Char* end, std::uint32_t x) {
  const std::uint32_t high = x / 10000, low = x % 10000;
  CopyTwoDigits(end - 8, high / 100);
  CopyTwoDigits(end - 6, high % 100);
  CopyTwoDigits(end - 4, low / 100);
  CopyTwoDigits(end - 2, low % 100);
}

// The digits of `v` ending at `end`.
template <class Char>
inline void Digits(Char* end, std::uint64_t v) {
  while (v >= 100000000u) {
    const std::uint64_t q = v / 100000000u;
    EightDigits(end, static_cast<std::uint32_t>(v - q * 100000000u));
    end -= 8;
    v = q;
  }
  auto x = static_cast<std::uint32_t>(v);
  while (x >= 100) {
    end -= 2;
    CopyTwoDigits(end, x % 100);
    x /= 100;
  }
  if (x >= 10) {
    CopyTwoDigits(end - 2, x);
  } else {
    end[-1] = static_cast<Char>('0' + x);
  }
}

// The nine digits of `x` (below 10^9) as three ",ddd" pieces ending at `end`.
template <class Char>
inline void NineGrouped(Char* end, std::uint32_t x) {
  const std::uint32_t a = x / 1000000, rest = x % 1000000;
  CopyCommaGroup(end - 12, a);
  CopyCommaGroup(end - 8, rest / 1000);
  CopyCommaGroup(end - 4, rest % 1000);
}

// The digits of `v` grouped by threes with "," ending at `end`.
template <class Char>
inline void Grouped(Char* end, std::uint64_t v) {
  while (v >= 1000000000u) {
    const std::uint64_t q = v / 1000000000u;
    NineGrouped(end, static_cast<std::uint32_t>(v - q * 1000000000u));
    end -= 12;
    v = q;
  }
  auto x = static_cast<std::uint32_t>(v);
  while (x >= 1000) {
    end -= 4;
    CopyCommaGroup(end, x % 1000);
    x /= 1000;
  }
  if (x >= 100) {
    CopyThreeDigits(end - 3, x);
  } else if (x >= 10) {
    CopyTwoDigits(end - 2, x);
  } else {
    end[-1] = static_cast<Char>('0' + x);
  }
}

// "-" when `negative`, then the digits of `magnitude`, grouped when
// `grouped`; returns the length.
template <class Char>
inline std::size_t Integer(Char* out, std::uint64_t magnitude, bool negative, bool grouped) {
  const int digits = DigitCount(magnitude);
  const std::size_t length =
      (negative ? 1u : 0u) + static_cast<std::size_t>(grouped ? digits + (digits - 1) / 3 : digits);
  if (negative) out[0] = Char('-');
  if (grouped) {
    Grouped(out + length, magnitude);
  } else {
    Digits(out + length, magnitude);
  }
  return length;
}

// A double with 2 decimals: the value times 100 rounded to a whole number
// (right for the measured values, not a correctly rounded conversion), its
// integer part written as above and the decimals as one piece.
template <class Char>
inline std::size_t Fixed2(Char* out, double value, bool grouped) {
  const auto scaled = static_cast<std::uint64_t>(std::nearbyint(std::fabs(value) * 100));
  const std::size_t n = Integer(out, scaled / 100, value < 0, grouped);
  out[n] = Char('.');
  CopyTwoDigits(out + n + 1, static_cast<unsigned>(scaled % 100));
  return n + 3;
}

// A positive double below 2^53 with a fraction (1 to 63 fraction bits) and
// 32 decimals, correctly rounded: its fraction times 10^16 twice, exact in
// 128 bits, the last remainder rounding half to even; each run of 16
// decimals is two eight-digit pieces.
template <class Char>
inline std::size_t Fixed32(Char* out, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  std::uint64_t integer = m >> shift;
  constexpr std::uint64_t k16 = 10000000000000000u;
  const Uint128 first = Uint128{m & mask} * k16;
  std::uint64_t high = static_cast<std::uint64_t>(first >> shift);
  const Uint128 second = (first & mask) * k16;
  std::uint64_t low = static_cast<std::uint64_t>(second >> shift);
  const Uint128 rest = second & mask, half = Uint128{1} << (shift - 1);
  if ((rest > half || (rest == half && (low & 1) != 0)) && ++low == k16) {
    low = 0;
    if (++high == k16) high = 0, ++integer;
  }
  const std::size_t n = Integer(out, integer, false, false);
  out[n] = Char('.');
  Char* const point = out + n + 1;
  EightDigits(point + 8, static_cast<std::uint32_t>(high / 100000000u));
  EightDigits(point + 16, static_cast<std::uint32_t>(high % 100000000u));
  EightDigits(point + 24, static_cast<std::uint32_t>(low / 100000000u));
  EightDigits(point + 32, static_cast<std::uint32_t>(low % 100000000u));
  return n + 33;
}

// Bit pieces: "dddd" of four bits, " ddd" of three (a blank in front).
template <class Char>
struct BitPieces {
  Char four[16][4];
  Char three[8][4];
  constexpr BitPieces() : four(), three() {
    for (int v = 0; v < 16; ++v) {
      for (int i = 0; i < 4; ++i) four[v][i] = static_cast<Char>('0' + ((v >> (3 - i)) & 1));
    }
    for (int v = 0; v < 8; ++v) {
      three[v][0] = Char(' ');
      for (int i = 0; i < 3; ++i) three[v][1 + i] = static_cast<Char>('0' + ((v >> (2 - i)) & 1));
    }
  }
};
template <class Char>
inline constexpr BitPieces<Char> kBitPieces{};

// The 32 bits of `v` as "dddd ddd ddd ... ddd d": four bits, nine pieces of
// three, the last bit; 42 units.
template <class Char>
inline std::size_t Binary32(Char* out, std::uint32_t v) {
  CopyUnits<4>(out, kBitPieces<Char>.four[v >> 28]);
  for (int i = 0; i < 9; ++i)
    CopyUnits<4>(out + 4 + 4 * i, kBitPieces<Char>.three[(v >> (25 - 3 * i)) & 7]);
  out[40] = Char(' ');
  out[41] = static_cast<Char>('0' + (v & 1));
  return 42;
}

// A unit label of up to four units, copied as one piece.
template <class Char>
struct Label {
  Char units[4] = {};
  int size = 0;
};
template <class Char>
struct SizeLabels {
  Label<Char> bytes[5];
  Label<Char> bit_rates[5];
  constexpr SizeLabels() : bytes(), bit_rates() {
    constexpr const char* kBytes[] = {"B", "KB", "MB", "GB", "TB"};
    constexpr const char* kBitRates[] = {"bps", "Kbps", "Mbps", "Gbps", "Tbps"};
    for (int step = 0; step < 5; ++step) {
      Fill(bytes[step], kBytes[step]);
      Fill(bit_rates[step], kBitRates[step]);
    }
  }

 private:
  static constexpr void Fill(Label<Char>& label, const char* text) {
    label.size = 0;
    for (; text[label.size] != 0; ++label.size) label.units[label.size] = Char(text[label.size]);
  }
};
template <class Char>
inline constexpr SizeLabels<Char> kSizeLabels{};

// "I.FF label" from the integer part and the hundredths.
template <class Char>
inline std::size_t SizeText(Char* out, std::uint64_t integer, unsigned hundredths, bool grouped,
                            const Label<Char>& label) {
  std::size_t n = Integer(out, integer, false, grouped);
  out[n] = Char('.');
  CopyTwoDigits(out + n + 1, hundredths);
  out[n + 3] = Char(' ');
  CopyUnits<4>(out + n + 4, label.units);
  return n + 4 + static_cast<std::size_t>(label.size);
}

// A byte count with 2 decimals in its 1024 step: count * 100 / 1024^step,
// rounded half to even (in 64 bits while count * 100 fits them).
template <class Char>
inline std::size_t Bytes2(Char* out, std::uint64_t count, int step, bool grouped) {
  const int shift = 10 * step;
  std::uint64_t q;
  bool up;
  if (shift == 0) {
    q = count * 100;
    up = false;
  } else if (count <= UINT64_MAX / 100) {
    const std::uint64_t scaled = count * 100;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    q = scaled >> shift;
    up = rest > half || (rest == half && (q & 1) != 0);
  } else {
    const Uint128 scaled = Uint128{count} * 100;
    const Uint128 rest = scaled & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    q = static_cast<std::uint64_t>(scaled >> shift);
    up = rest > half || (rest == half && (q & 1) != 0);
  }
  q += up ? 1 : 0;
  return SizeText(out, q / 100, static_cast<unsigned>(q % 100), grouped,
                  kSizeLabels<Char>.bytes[step]);
}

// The classic step of a byte count: the largest power of 1024 up to TB that
// does not exceed it, from its bit length.
inline int ByteStep(std::uint64_t count) {
  const int bits = 64 - __builtin_clzll(count | 1);
  const int step = bits <= 10 ? 0 : (bits - 1) / 10;
  return step < 4 ? step : 4;
}

// A double bit rate with 2 decimals in its step of 1000: scaled, times 100
// rounded to a whole number (right for the measured value, not a correctly
// rounded print).
template <class Char>
inline std::size_t BitRate2(Char* out, double rate) {
  const int step = rate < 1e3 ? 0 : rate < 1e6 ? 1 : rate < 1e9 ? 2 : rate < 1e12 ? 3 : 4;
  constexpr double kDivisors[] = {1, 1e3, 1e6, 1e9, 1e12};
  const auto scaled = static_cast<std::uint64_t>(std::nearbyint(rate / kDivisors[step] * 100));
  return SizeText(out, scaled / 100, static_cast<unsigned>(scaled % 100), false,
                  kSizeLabels<Char>.bit_rates[step]);
}

// Lower-case hex pieces "00" to "ff".
template <class Char>
struct HexPieces {
  Char units[256][2];
  constexpr HexPieces() : units() {
    for (int v = 0; v < 256; ++v) {
      units[v][0] = static_cast<Char>("0123456789abcdef"[v >> 4]);
      units[v][1] = static_cast<Char>("0123456789abcdef"[v & 15]);
    }
  }
};
template <class Char>
inline constexpr HexPieces<Char> kHexPieces{};

// The hex digits of `v`, no leading zeros ("0" for 0): a piece per byte
// from the right, then the odd digit.
template <class Char>
inline std::size_t Hex(Char* out, std::uint64_t v) {
  const auto digits = static_cast<std::size_t>((64 - __builtin_clzll(v | 1) + 3) / 4);
  Char* p = out + digits;
  for (std::size_t n = digits; n >= 2; n -= 2, v >>= 8) {
    p -= 2;
    CopyUnits<2>(p, kHexPieces<Char>.units[v & 0xFF]);
  }
  if (p != out) *out = kHexPieces<Char>.units[v & 0xF][1];
  return digits;
}

}  // namespace qxfmt::bench::numbers

#endif  // QXFMT_BENCH_NUMBER_FLOORS_H_
