// The reader of the member styles' date-time texts, for either code unit:
// each field read in the width the writer gives it, the form checked whole
// before any field's range.
#ifndef QXFMT_SRC_TIME_DATE_TIME_READER_H_
#define QXFMT_SRC_TIME_DATE_TIME_READER_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/date_time_reader.h"
#include "time/calendar_text.h"
#include "time/civil_time.h"
#include "time/rfc3339_reader.h"

namespace qxfmt::detail {

// Reads a text from the front, all or nothing per call.
template <class Char>
class StampReader {
 public:
  StampReader(const Char* p, std::size_t n) : m_p(p), m_n(n) {}

  bool AtEnd() const { return m_at == m_n; }

  // A mismatch or the end of the text leaves the position where it was.
  bool Take(char c) {
    if (m_at == m_n || m_p[m_at] != static_cast<Char>(c)) return false;
    ++m_at;
    return true;
  }

  // Exactly two digits: "06".
  bool Pair(int& value) {
    // The length is tested before either unit is read. A DigitValue above 9 means the unit is no
    // digit, and `value` is set only once both have passed.
    if (m_n - m_at < 2 || DigitValue(m_p[m_at]) > 9 || DigitValue(m_p[m_at + 1]) > 9) return false;
    value = static_cast<int>(DigitValue(m_p[m_at]) * 10 + DigitValue(m_p[m_at + 1]));
    m_at += 2;
    return true;
  }

  // 1 to `max` digits without a leading zero: "987", "1" (the writers'
  // years and the month-name style's day).
  bool Unpadded(int max, int& value) {
    // The subtraction folds two tests into one: 1 to 9 become 0 to 8, while 0 wraps around to a
    // huge unsigned value and is refused along with the non-digits.
    if (m_at == m_n || DigitValue(m_p[m_at]) - 1 > 8) return false;  // "0", "07"
    value = 0;
    for (int i = 0; i < max && m_at < m_n && DigitValue(m_p[m_at]) <= 9; ++i) {
      value = value * 10 + static_cast<int>(DigitValue(m_p[m_at++]));
    }
    // The loop stops after `max` digits, so another digit here means the number is too long: with
    // a `max` of 4, "20201" stops before its last 1.
    return m_at == m_n || DigitValue(m_p[m_at]) > 9;  // "20201" is no year
  }

  // "Jan." to "Dec.", "May" without a point.
  bool MonthAbbreviation(int& month) {
    for (int m = 0; m < 12; ++m) {
      const detail::MonthName& name = kMonthNames[m];
      const auto length = static_cast<std::size_t>(name.length);
      // A name too long for the rest is skipped, not taken as failure, because the three-unit
      // "May" may still fit. Comparing `length` units leaves out the padding space of "May", which
      // the caller takes itself.
      if (m_n - m_at < length) continue;
      bool same = true;
      for (std::size_t i = 0; i < length && same; ++i) {
        same = m_p[m_at + i] == static_cast<Char>(name.text[i]);
      }
      if (same) {
        m_at += length;
        month = m + 1;
        return true;
      }
    }
    return false;
  }

  bool Fraction(SecondFraction& fraction) { return ReadSecondFraction(m_p, m_n, m_at, fraction); }

 private:
  const Char* m_p;
  std::size_t m_n;
  // Index of the next unread unit. It must not pass m_n: the readers test the unsigned m_n - m_at,
  // which would wrap and look like plenty of room.
  std::size_t m_at = 0;
};

struct StampFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The date of a member style: "2020/06/01", "2020/01/06", "06/01/2020",
// "Jun. 1, 2020", "01/06/2020".
template <class Char>
bool ReadMemberDate(StampReader<Char>& in, date_style style, StampFields& f) {
  // Each chain runs left to right and stops at the first mismatch, so the order of its terms is
  // the layout. Ranges are left to the caller: "13/06/2020" passes as mdy with month 13.
  switch (style) {
    case date_style::ydm:
      return in.Unpadded(4, f.year) && in.Take('/') && in.Pair(f.day) && in.Take('/') &&
             in.Pair(f.month);
    case date_style::mdy:
      return in.Pair(f.month) && in.Take('/') && in.Pair(f.day) && in.Take('/') &&
             in.Unpadded(4, f.year);
    case date_style::dmy:
      return in.Pair(f.day) && in.Take('/') && in.Pair(f.month) && in.Take('/') &&
             in.Unpadded(4, f.year);
    case date_style::month_name:
      return in.MonthAbbreviation(f.month) && in.Take(' ') && in.Unpadded(2, f.day) &&
             in.Take(',') && in.Take(' ') && in.Unpadded(4, f.year);
    default:
      return in.Unpadded(4, f.year) && in.Take('/') && in.Pair(f.month) && in.Take('/') &&
             in.Pair(f.day);
  }
}

// `out` is written only on success; each error returns before the first assignment to it.
template <class Char>
parse_error ReadLocalDateTime(const Char* p, std::size_t n, date_style style,
                              local_date_time& out) {
  if (n == 0) return parse_error::empty;
  if (style == date_style::rfc3339) {
    rfc3339_time read;
    const parse_error e = ReadRfc3339(p, n, read);
    if (e != parse_error::none) return e;
    // The RFC 3339 reader gives UTC seconds, so the offset is added back to get the clock time as
    // written: 12:00 at +02:00 is read as 10:00 UTC and becomes 12:00 again.
    out.seconds = std::chrono::local_seconds(read.seconds.time_since_epoch() + read.utc_offset);
    out.subseconds = read.subseconds;
    out.fraction_digits = read.fraction_digits;
    return parse_error::none;
  }
  StampReader<Char> in(p, n);
  StampFields f;
  SecondFraction fraction;
  // Any fault of form, trailing units included, is `invalid`, even if a field read earlier is also
  // out of range.
  if (!ReadMemberDate(in, style, f) || !in.Take(' ') || !in.Pair(f.hour) || !in.Take(':') ||
      !in.Pair(f.minute) || !in.Take(':') || !in.Pair(f.second) || !in.Fraction(fraction) ||
      !in.AtEnd()) {
    return parse_error::invalid;
  }
  // The month is tested before DaysInMonth, which indexes a table by it. The year needs no test,
  // as Unpadded(4) yields only 1 to 9999. "2021/02/29" fails here with `out_of_range`, and so do
  // second 60 and a fraction of more than 9 digits.
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
      f.hour > 23 || f.minute > 59 || f.second > 59 || fraction.digits > 9) {
    return parse_error::out_of_range;
  }
  // No zone enters the sum: 1970/01/02 01:00:00 is 1 * 86400 + 3600 = 90000 local seconds. The
  // days are 64-bit, so the product cannot overflow for these years.
  const std::int64_t local = DaysFromCivil(f.year, f.month, f.day) * kSecondsPerDay +
                             (f.hour * 3600 + f.minute * 60 + f.second);
  out.seconds = std::chrono::local_seconds(std::chrono::seconds(local));
  out.subseconds = std::chrono::nanoseconds(fraction.nanoseconds);
  // The range check above holds the digits to 9 at most, so the narrowing loses nothing.
  out.fraction_digits = static_cast<std::uint8_t>(fraction.digits);
  return parse_error::none;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_DATE_TIME_READER_H_
