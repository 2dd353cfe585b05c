// The RFC 3339 date-time reader, for either code unit: the fields sit at
// fixed places, so the text is read by index after one length test, the
// form checked whole before any field's range.
#ifndef QXFMT_SRC_TIME_RFC3339_READER_H_
#define QXFMT_SRC_TIME_RFC3339_READER_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "qxfmt/text/core.h"
#include "qxfmt/text/rfc3339.h"
#include "time/civil_time.h"

namespace qxfmt::detail {

// The value of a digit, or 10 and more for any other unit (a char below
// '0' wraps around as unsigned).
template <class Char>
constexpr std::uint32_t DigitValue(Char c) {
  return static_cast<std::uint32_t>(c) - '0';
}

// Two digits at `p`; sets bits of `bad` when either is not a digit.
template <class Char>
[[gnu::always_inline]] constexpr std::uint32_t ReadTwoDigits(const Char* p, std::uint32_t& bad) {
  const std::uint32_t tens = DigitValue(p[0]);
  const std::uint32_t ones = DigitValue(p[1]);
  bad |= (tens > 9) | (ones > 9);
  return tens * 10 + ones;
}

inline constexpr std::size_t kRfc3339DateTimeUnits = sizeof("2020-06-01T14:04:05") - 1;
inline constexpr std::uint32_t kPowersOfTen[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// Days from 1970-01-01 to a valid date of years 0 to 9999, in unsigned
// arithmetic: the year is counted from March (so that the leap day ends
// it) and shifted by 400 years, so that every division is by a constant
// of a positive number.
constexpr std::int64_t DaysFromRfc3339Date(std::uint32_t year, std::uint32_t month,
                                           std::uint32_t day) {
  const std::uint32_t y = year + 400 - (month <= 2 ? 1 : 0);
  const std::uint32_t month_from_march = month > 2 ? month - 3 : month + 9;
  const std::uint32_t days =
      365 * y + y / 4 - y / 100 + y / 400 + (153 * month_from_march + 2) / 5 + day - 1;
  // 0400-03-01 counted from 0000-03-01 is 146097 days; 1970-01-01 is 719468.
  return static_cast<std::int64_t>(days) - kDaysPer400Years - 719468;
}
static_assert(DaysFromRfc3339Date(1970, 1, 1) == 0);
static_assert(DaysFromRfc3339Date(0, 1, 1) == DaysFromCivil(0, 1, 1));
static_assert(DaysFromRfc3339Date(9999, 12, 31) == DaysFromCivil(9999, 12, 31));
static_assert(DaysFromRfc3339Date(2000, 2, 29) == DaysFromCivil(2000, 2, 29));

// time-secfrac: "." and 1*DIGIT at `at`, when there is a point. Every digit
// belongs to the form; only the first nine fit a count of nanoseconds, so
// a caller refuses more than nine. False for a point without a digit.
struct SecondFraction {
  std::uint32_t nanoseconds = 0;
  std::size_t digits = 0;
};
template <class Char>
constexpr bool ReadSecondFraction(const Char* p, std::size_t n, std::size_t& at,
                                  SecondFraction& out) {
  if (at == n || p[at] != '.') return true;
  const std::size_t first = ++at;
  std::uint32_t value = 0;
  for (; at < n && DigitValue(p[at]) <= 9; ++at) {
    if (at - first < 9) value = value * 10 + DigitValue(p[at]);
  }
  out.digits = at - first;
  if (out.digits == 0) return false;
  out.nanoseconds = out.digits >= 9 ? value : value * kPowersOfTen[9 - out.digits];
  return true;
}

// The fields at fixed places: "YYYY-MM-DD", a separator left to the
// caller, "hh:mm:ss".
struct FixedFields {
  std::uint32_t year, month, day, hour, minute, second;
};

// Byte masks of eight units read as one little-endian word: 0xFF where a
// digit goes, and the separators where they go.
struct WordForm {
  std::uint64_t digits;
  std::uint64_t separators;
};
inline constexpr std::uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0F;
inline constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;

// Whether the word has digits and separators where `form` puts them. A
// digit's high nibble is 3 and stays 3 when 6 is added; a byte that would
// carry into its neighbour has already failed the first test.
inline bool WordOfForm(std::uint64_t w, WordForm form) {
  const std::uint64_t tested = (kHighNibbles & form.digits) | ~form.digits;
  const std::uint64_t wanted = (0x3030303030303030 & form.digits) | form.separators;
  const std::uint64_t lifted =
      (w + (0x0606060606060606 & form.digits)) & kHighNibbles & form.digits;
  return (w & tested) == wanted && lifted == (0x3030303030303030 & form.digits);
}

// Each byte pair's value as two digits, in the pair's first byte.
constexpr std::uint64_t DigitPairs(std::uint64_t w) {
  const std::uint64_t x = w & kLowNibbles;
  return x * 10 + (x >> 8);
}
constexpr std::uint32_t ByteAt(std::uint64_t w, int i) {
  return static_cast<std::uint32_t>(w >> (8 * i)) & 0xFF;
}

template <class Char>
[[gnu::always_inline]] inline bool ReadFixedFields(const Char* p, FixedFields& f) {
  if constexpr (sizeof(Char) == 1) {
    // Three words, "YYYY-MM-", "YY-MM-DD" (from the third unit) and
    // "hh:mm:ss", tested and turned into numbers eight units at a time:
    // measured a quarter faster than unit by unit.
    std::uint64_t w0, w1, w2;
    std::memcpy(&w0, p, 8);
    std::memcpy(&w1, p + 2, 8);
    std::memcpy(&w2, p + 11, 8);
    constexpr WordForm kYearMonth{0x00FFFF00FFFFFFFF, 0x2D00002D00000000};  // "YYYY-MM-"
    constexpr WordForm kMonthDay{0xFFFF00FFFF00FFFF, 0x00002D00002D0000};   // "YY-MM-DD"
    constexpr WordForm kTime{0xFFFF00FFFF00FFFF, 0x00003A00003A0000};       // "hh:mm:ss"
    if (!WordOfForm(w0, kYearMonth) || !WordOfForm(w1, kMonthDay) || !WordOfForm(w2, kTime)) {
      return false;
    }
    const std::uint64_t t0 = DigitPairs(w0);
    const std::uint64_t t2 = DigitPairs(w2);
    f = {ByteAt(t0, 0) * 100 + ByteAt(t0, 2),
         ByteAt(t0, 5),
         ByteAt(DigitPairs(w1), 6),
         ByteAt(t2, 0),
         ByteAt(t2, 3),
         ByteAt(t2, 6)};
    return true;
  } else {
    std::uint32_t bad = 0;
    f.year = ReadTwoDigits(p, bad) * 100 + ReadTwoDigits(p + 2, bad);
    f.month = ReadTwoDigits(p + 5, bad);
    f.day = ReadTwoDigits(p + 8, bad);
    f.hour = ReadTwoDigits(p + 11, bad);
    f.minute = ReadTwoDigits(p + 14, bad);
    f.second = ReadTwoDigits(p + 17, bad);
    return bad == 0 && p[4] == '-' && p[7] == '-' && p[13] == ':' && p[16] == ':';
  }
}

template <class Char>
parse_error ReadRfc3339(const Char* p, std::size_t n, rfc3339_time& out) {
  if (n == 0) return parse_error::empty;
  // The shortest date-time is "2020-06-01T14:04:05Z".
  if (n < kRfc3339DateTimeUnits + 1) return parse_error::invalid;

  // full-date "YYYY-MM-DD", then "T", "t" or " ", then partial-time "hh:mm:ss".
  FixedFields f;
  const Char separator = p[10];
  if (!ReadFixedFields(p, f) || (separator != 'T' && separator != 't' && separator != ' ')) {
    return parse_error::invalid;  // "2020-6-01T...", "2020-06-01_14:04:05Z"
  }
  const auto [year, month, day, hour, minute, second] = f;

  std::size_t at = kRfc3339DateTimeUnits;
  SecondFraction fraction;
  if (!ReadSecondFraction(p, n, at, fraction) || at == n) {
    return parse_error::invalid;  // "05.Z", "05.5"
  }
  const std::size_t fraction_digits = fraction.digits;

  // time-offset "Z" / "z" / ("+" / "-") hh ":" mm, and then the end.
  std::uint32_t bad = 0;
  std::uint32_t offset_hour = 0;
  std::uint32_t offset_minute = 0;
  bool negative = false;
  if (p[at] == 'Z' || p[at] == 'z') {
    if (n - at != 1) return parse_error::invalid;  // "...ZZ"
  } else if (p[at] == '+' || p[at] == '-') {
    // "+02:00" exactly: "+0200", "+02", "+02:00:00" are refused.
    if (n - at != 6 || p[at + 3] != ':') return parse_error::invalid;
    negative = p[at] == '-';
    offset_hour = ReadTwoDigits(p + at + 1, bad);
    offset_minute = ReadTwoDigits(p + at + 4, bad);
    if (bad != 0) return parse_error::invalid;
  } else {
    return parse_error::invalid;  // no offset, ",5", "05.5 Z"
  }

  // The ranges, once the form is known to be whole. Only days past the
  // 28th need the month's length.
  if (month - 1 > 11 || day - 1 > 27 || hour > 23 || minute > 59 || second > 59 ||
      offset_hour > 23 || offset_minute > 59 || fraction_digits > 9) {
    if (month - 1 > 11 || day == 0 ||
        day > static_cast<std::uint32_t>(DaysInMonth(year, static_cast<int>(month))) || hour > 23 ||
        minute > 59 || second > 59 || offset_hour > 23 || offset_minute > 59 ||
        fraction_digits > 9) {
      return parse_error::out_of_range;
    }
  }

  const std::int64_t offset_magnitude = offset_hour * 3600 + offset_minute * 60;
  const std::int64_t offset = negative ? -offset_magnitude : offset_magnitude;
  const std::int64_t local =
      DaysFromRfc3339Date(year, month, day) * kSecondsPerDay + (hour * 3600 + minute * 60 + second);
  out.seconds = std::chrono::sys_seconds(std::chrono::seconds(local - offset));
  out.subseconds = std::chrono::nanoseconds(fraction.nanoseconds);
  out.utc_offset = std::chrono::seconds(offset);
  out.fraction_digits = static_cast<std::uint8_t>(fraction_digits);
  // RFC 3339 section 4.3: "-00:00" says the local offset is unknown.
  out.unknown_local_offset = negative && offset == 0;
  return parse_error::none;
}

// The instant at nanoseconds, when it has a 64-bit count. Before 1970 the
// fraction is taken from the next second up, so that the lowest count
// (-9223372037 s + 145224192 ns) has no overflowing step on the way.
constexpr bool ToNanoseconds(const rfc3339_time& t, std::int64_t& count) {
  std::int64_t seconds = t.seconds.time_since_epoch().count();
  std::int64_t fraction = t.subseconds.count();
  if (seconds < 0 && fraction > 0) {
    ++seconds;
    fraction -= 1000000000;
  }
  std::int64_t whole = 0;
  return !__builtin_mul_overflow(seconds, std::int64_t{1000000000}, &whole) &&
         !__builtin_add_overflow(whole, fraction, &count);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_RFC3339_READER_H_
