// The time texts as a specialist writes them by hand for exactly one text,
// in either code unit: two-digit pieces copied with their separator as one
// fixed-width word ("HH:" is a "dd" word with the ':' or'ed in), a year as
// two such pieces, a fraction as three-digit pieces; no division loops.
// Each writer takes the broken-down fields and writes only the text; the
// calendar steps below it (localtime_r, or a zone's offset and the civil
// date) are separate, so that each case says which of them its floor pays.
//
// A piece stores a whole word (four units) and keeps two or three of them:
// the next piece or the terminator overwrites the rest, so the buffer needs
// two units of room past the text.
#ifndef QXFMT_BENCH_TIME_FLOOR_H_
#define QXFMT_BENCH_TIME_FLOOR_H_

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <type_traits>

#include "floor_pieces.h"
#include "qxfmt/text/zone.h"

namespace qxfmt::bench::time_floor {

using qxfmt::bench::CopyUnits;
using qxfmt::bench::kCommaGroupPieces;

template <class Char>
using Word = std::conditional_t<sizeof(Char) == 1, std::uint32_t, std::uint64_t>;

template <class Char>
struct Units4 {
  Char units[4];
};

// Unit `i` of a word, as a shift: the words are stored in memory order.
template <class Char>
constexpr int UnitShift(int i) {
  constexpr int kBits = 8 * static_cast<int>(sizeof(Char));
  return std::endian::native == std::endian::little ? i * kBits : (3 - i) * kBits;
}

// "dd" then two zero units, for 00 to 99.
template <class Char>
struct PairWords {
  Word<Char> words[100];
  constexpr PairWords() : words() {
    for (int i = 0; i < 100; ++i) {
      words[i] = std::bit_cast<Word<Char>>(Units4<Char>{
          {static_cast<Char>('0' + i / 10), static_cast<Char>('0' + i % 10), Char(0), Char(0)}});
    }
  }
};
template <class Char>
inline constexpr PairWords<Char> kPairWords{};

template <class Char>
inline void Store(Char* out, Word<Char> word) {
  std::memcpy(out, &word, sizeof word);
}

// "dd".
template <class Char>
inline Char* Pair(Char* out, unsigned value) {
  Store(out, kPairWords<Char>.words[value]);
  return out + 2;
}

// "dd" and a separator in one store.
template <class Char>
inline Char* PairThen(Char* out, unsigned value, char separator) {
  Store(out, kPairWords<Char>.words[value] |
                 static_cast<Word<Char>>(static_cast<Word<Char>>(separator) << UnitShift<Char>(2)));
  return out + 3;
}

// "ddd" at `out`: the shared ",ddd" piece (bench/floor_pieces.h) stored
// whole one unit early, its comma landing on out[-1], which the caller
// writes afterwards: the pieces go right to left.
template <class Char>
inline void TripleAfter(Char* out, unsigned value) {
  CopyUnits<4>(out - 1, kCommaGroupPieces<Char>.units[value]);
}

// A separator, then exactly kDigits (3, 6 or 9) digits of `fraction`.
template <int kDigits, class Char>
inline Char* Fraction(Char* out, std::uint32_t fraction) {
  static_assert(kDigits == 0 || kDigits == 3 || kDigits == 6 || kDigits == 9);
  if constexpr (kDigits == 0) {
    return out;
  } else {
    // Right to left: each piece's comma lands on the last digit of the
    // piece before it, written next, and the first one's on the '.'.
    Char* const end = out + 1 + kDigits;
    TripleAfter(end - 3, fraction % 1000);
    if constexpr (kDigits >= 6) TripleAfter(end - 6, fraction / 1000 % 1000);
    if constexpr (kDigits == 9) TripleAfter(end - 9, fraction / 1000000);
    *out = '.';
    return end;
  }
}

// The fields of a local time: year 1000 to 9999.
struct Fields {
  unsigned year, month, day, hour, minute, second;
};

// "2020/06/01 08:04:05" and the fraction.
template <int kDigits, class Char>
inline Char* YmdDateTime(Char* out, const Fields& f, std::uint32_t fraction) {
  out = Pair(out, f.year / 100);
  out = PairThen(out, f.year % 100, '/');
  out = PairThen(out, f.month, '/');
  out = PairThen(out, f.day, ' ');
  out = PairThen(out, f.hour, ':');
  out = PairThen(out, f.minute, ':');
  out = Pair(out, f.second);
  return Fraction<kDigits>(out, fraction);
}

// "2020-06-01T14:04:05", the fraction, then "+02:00" (offsets of whole
// minutes), or "Z" for zero when `zero_as_z`.
template <int kDigits, class Char>
inline Char* Rfc3339(Char* out, const Fields& f, std::uint32_t fraction, std::int32_t offset,
                     bool zero_as_z) {
  out = Pair(out, f.year / 100);
  out = PairThen(out, f.year % 100, '-');
  out = PairThen(out, f.month, '-');
  out = PairThen(out, f.day, 'T');
  out = PairThen(out, f.hour, ':');
  out = PairThen(out, f.minute, ':');
  out = Pair(out, f.second);
  out = Fraction<kDigits>(out, fraction);
  if (offset == 0 && zero_as_z) {
    *out = 'Z';
    return out + 1;
  }
  *out++ = offset < 0 ? '-' : '+';
  const unsigned minutes =
      (offset < 0 ? 0u - static_cast<unsigned>(offset) : static_cast<unsigned>(offset)) / 60;
  out = PairThen(out, minutes / 60, ':');
  return Pair(out, minutes % 60);
}

// "-01:02:03.004": a signed millisecond count, hours of two digits or more.
template <class Char>
inline Char* ClockMilliseconds(Char* out, std::int64_t ms) {
  if (ms < 0) *out++ = '-';
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  const std::uint64_t seconds = m / 1000;
  const std::uint64_t hours = seconds / 3600;
  if (hours < 100) {
    out = PairThen(out, static_cast<unsigned>(hours), ':');
  } else if (hours < 1000) {
    qxfmt::bench::CopyThreeDigits(out, static_cast<unsigned>(hours));
    out[3] = ':';
    out += 4;
  } else {
    Char digits[20];
    int n = 0;
    for (std::uint64_t h = hours; h != 0; h /= 10) digits[n++] = static_cast<Char>('0' + h % 10);
    while (n > 0) *out++ = digits[--n];
    *out++ = ':';
  }
  const auto second_of_hour = static_cast<unsigned>(seconds % 3600);
  out = PairThen(out, second_of_hour / 60, ':');
  out = Pair(out, second_of_hour % 60);
  return Fraction<3>(out, static_cast<std::uint32_t>(m % 1000));
}

// --- The calendar steps ---------------------------------------------------

inline Fields FromTm(const std::tm& t) {
  return {static_cast<unsigned>(t.tm_year + 1900), static_cast<unsigned>(t.tm_mon + 1),
          static_cast<unsigned>(t.tm_mday),        static_cast<unsigned>(t.tm_hour),
          static_cast<unsigned>(t.tm_min),         static_cast<unsigned>(t.tm_sec)};
}

// The civil fields of `seconds` since 1970 (at or after 1970): the date by
// std::chrono's year_month_day, the time of day by division.
inline Fields CivilFields(std::int64_t seconds) {
  const auto days = static_cast<std::int32_t>(seconds / 86400);
  const auto second_of_day = static_cast<unsigned>(seconds - std::int64_t{days} * 86400);
  const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
  return {static_cast<unsigned>(static_cast<int>(date.year())),
          static_cast<unsigned>(date.month()),
          static_cast<unsigned>(date.day()),
          second_of_day / 3600,
          second_of_day / 60 % 60,
          second_of_day % 60};
}

// A zone's offset at `seconds` (zone::at, the exported lookup).
inline std::int32_t OffsetAt(const qxfmt::zone& zone, std::int64_t seconds) {
  return zone.at(seconds).utc_offset;
}

// Calendar plus text of a zoned instant, `count` units of 10^-kDigits
// seconds since 1970 (at or after 1971): the zone's offset by zone::at, the
// civil fields of the local time, then RFC 3339 with the offset or the
// year/month/day style.
template <int kDigits, class Char>
inline Char* ZonedText(Char* out, const qxfmt::zone& zone, std::int64_t count, bool rfc3339) {
  constexpr std::int64_t kPerSecond = kDigits == 0   ? 1
                                      : kDigits == 3 ? 1000
                                      : kDigits == 6 ? 1000000
                                                     : 1000000000;
  const std::int64_t seconds = count / kPerSecond;
  const auto fraction = static_cast<std::uint32_t>(count - seconds * kPerSecond);
  const std::int32_t offset = OffsetAt(zone, seconds);
  const Fields f = CivilFields(seconds + offset);
  return rfc3339 ? Rfc3339<kDigits>(out, f, fraction, offset, false)
                 : YmdDateTime<kDigits>(out, f, fraction);
}

}  // namespace qxfmt::bench::time_floor

#endif  // QXFMT_BENCH_TIME_FLOOR_H_
