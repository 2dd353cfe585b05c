// Dates and times of day as texts, written once for the timestamp members
// and the text face, for either code unit.
//
// The caller gives room for the longest text (kMaxDateUnits for a date,
// kTimeOfDayUnits for a time of day), so nothing is checked per unit.
#ifndef QXFMT_SRC_TIME_CALENDAR_TEXT_H_
#define QXFMT_SRC_TIME_CALENDAR_TEXT_H_

#include <cstdint>
#include <ctime>
#include <string_view>

#include "core/digits.h"
#include "time/civil_time.h"
#include "time/time_pieces.h"

namespace qxfmt::detail {

inline CivilFields FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

inline constexpr int kMaxDateUnits = static_cast<int>(std::u16string_view(u"Sep. 30, 9999").size());
inline constexpr int kTimeOfDayUnits = static_cast<int>(std::u16string_view(u"23:59:60").size());

// How a date is laid out: RFC 3339's full-date or one of the five slash
// and month-name styles. The values are the text face's date_style and, from
// ymd on, the members' QXFMT_DATE_FORMAT; each face checks that and resolves
// its own default before it calls in.
enum class DateLayout : std::uint8_t { rfc3339, ymd, ydm, mdy, month_name, dmy };

// Month names for DateLayout::month_name, padded to four units so that a
// name is one fixed copy; every one but "May" ends in a full stop.
struct MonthName {
  char text[4];
  int length;
};
inline constexpr MonthName kMonthNames[12] = {
    {{'J', 'a', 'n', '.'}, 4}, {{'F', 'e', 'b', '.'}, 4}, {{'M', 'a', 'r', '.'}, 4},
    {{'A', 'p', 'r', '.'}, 4}, {{'M', 'a', 'y', ' '}, 3}, {{'J', 'u', 'n', '.'}, 4},
    {{'J', 'u', 'l', '.'}, 4}, {{'A', 'u', 'g', '.'}, 4}, {{'S', 'e', 'p', '.'}, 4},
    {{'O', 'c', 't', '.'}, 4}, {{'N', 'o', 'v', '.'}, 4}, {{'D', 'e', 'c', '.'}, 4}};

template <class Char>
Char* AppendPair(Char* out, int value) {
  WritePair(out, static_cast<unsigned>(value));
  return out + 2;
}

// The year as the members print it ("%d": 2020, 987); `year` is 1 to 9999.
template <class Char>
[[gnu::always_inline]] inline Char* AppendYear(Char* out, int year) {
  if (year >= 1000) [[likely]] {
    const auto y = static_cast<unsigned>(year);
    WritePair(out, y / 100);
    WritePair(out + 2, y % 100);
    return out + 4;
  }
  Char* end = out + CountDigits(static_cast<std::uint64_t>(year));
  WriteDigitsBackward(end, static_cast<std::uint64_t>(year));
  return end;
}

// "2020/06/01", "2020/01/06", "06/01/2020", "Jun. 1, 2020" or "01/06/2020"
// for the layouts ymd to dmy (rfc3339 gives ymd's text).
template <class Char>
[[gnu::always_inline]] inline Char* AppendMemberDate(Char* out, const CivilFields& f,
                                                     DateLayout layout) {
  switch (layout) {
    case DateLayout::ydm:
      out = AppendYear(out, f.year);
      *out = '/';
      out = AppendPairThen(out + 1, static_cast<unsigned>(f.day), '/');
      return AppendPair(out, f.month);
    case DateLayout::mdy:
    case DateLayout::dmy: {
      const bool month_first = layout == DateLayout::mdy;
      out = AppendPairThen(out, static_cast<unsigned>(month_first ? f.month : f.day), '/');
      out = AppendPairThen(out, static_cast<unsigned>(month_first ? f.day : f.month), '/');
      return AppendYear(out, f.year);
    }
    case DateLayout::month_name: {
      const MonthName& name = kMonthNames[f.month - 1];
      for (int i = 0; i < 4; ++i) out[i] = static_cast<Char>(name.text[i]);
      out += name.length;
      *out++ = ' ';
      if (f.day >= 10) {
        out = AppendPair(out, f.day);  // the day without a leading zero
      } else {
        *out++ = static_cast<Char>('0' + f.day);
      }
      out[0] = ',';
      out[1] = ' ';
      return AppendYear(out + 2, f.year);
    }
    default:
      out = AppendYear(out, f.year);
      *out = '/';
      out = AppendPairThen(out + 1, static_cast<unsigned>(f.month), '/');
      return AppendPair(out, f.day);
  }
}

// "2020-06-01": RFC 3339's full-date, four-digit year.
template <class Char>
Char* AppendIsoDate(Char* out, const CivilFields& f) {
  const auto year = static_cast<unsigned>(f.year);
  out = AppendPair(out, static_cast<int>(year / 100));
  out = AppendPairThen(out, year % 100, '-');
  out = AppendPairThen(out, static_cast<unsigned>(f.month), '-');
  return AppendPair(out, f.day);
}

// "12:04:05": 24-hour clock, two digits each.
template <class Char>
Char* AppendTimeOfDay(Char* out, const CivilFields& f) {
  out = AppendPairThen(out, static_cast<unsigned>(f.hour), ':');
  out = AppendPairThen(out, static_cast<unsigned>(f.minute), ':');
  return AppendPair(out, f.second);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_CALENDAR_TEXT_H_
