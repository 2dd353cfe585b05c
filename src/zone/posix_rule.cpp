#include "zone/posix_rule.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "time/civil_time.h"

namespace qxfmt::detail {
namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one rule string from left to right; each Read consumes all or
// nothing of what it reads.
class PosixReader {
 public:
  PosixReader(std::string_view text, bool strict) : m_text(text), m_strict(strict) {}

  std::size_t position() const { return m_pos; }
  bool AtEnd() const { return m_pos == m_text.size(); }

  bool Take(char c) {
    if (AtEnd() || m_text[m_pos] != c) return false;
    ++m_pos;
    return true;
  }

  // "EST", or "<+0530>" with at least three of [A-Za-z0-9+-] inside.
  bool ReadName(std::string& name) {
    std::size_t i = m_pos;
    if (i < m_text.size() && m_text[i] == '<') {
      std::size_t j = i + 1;
      while (j < m_text.size() &&
             (IsAlpha(m_text[j]) || IsDigit(m_text[j]) || m_text[j] == '+' || m_text[j] == '-')) {
        ++j;
      }
      // "<AB>": too short; "<AB": never closed.
      if (j - (i + 1) < 3 || j == m_text.size() || m_text[j] != '>') return false;
      name.assign(m_text.substr(i + 1, j - (i + 1)));
      m_pos = j + 1;
      return true;
    }
    while (i < m_text.size() && IsAlpha(m_text[i])) ++i;
    if (i - m_pos < 3) return false;  // "AB5"
    name.assign(m_text.substr(m_pos, i - m_pos));
    m_pos = i;
    return true;
  }

  // An offset, [+-]hh[:mm[:ss]], in seconds. Strict (a footer): hours 0
  // to 24, minutes and seconds 0 to 59, else false. Lenient (TZ): each
  // number as the C library's "%hu" scan keeps it, then hours held to 24,
  // minutes and seconds to 59.
  bool ReadOffset(std::int32_t& seconds) {
    const std::size_t start = m_pos;
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    std::uint32_t parts[3] = {0, 0, 0};
    const int count = ReadClockParts(parts);
    if (count == 0) {
      m_pos = start;  // "+" alone
      return false;
    }
    if (m_strict && (parts[0] > 24 || parts[1] > 59 || parts[2] > 59)) return false;
    const std::int64_t total = std::min<std::uint32_t>(parts[0], 24) * 3600 +
                               std::min<std::uint32_t>(parts[1], 59) * 60 +
                               std::min<std::uint32_t>(parts[2], 59);
    seconds = static_cast<std::int32_t>(sign * total);
    return true;
  }

  // The time of a change after its "/". Strict (a footer, RFC 8536 section
  // 3.3): hours -167 to 167, minutes and seconds 0 to 59. Lenient (TZ):
  // as the C library reads it, every number as written ("/200" is 200
  // hours, "/2:99" 2 hours 99 minutes) and 02:00 when no number follows.
  bool ReadChangeTime(std::int32_t& seconds) {
    const bool negative = Take('-');
    if (!negative) Take('+');
    std::uint32_t parts[3] = {2, 0, 0};
    const int count = ReadClockParts(parts);
    if (m_strict && (count == 0 || parts[0] > 167 || parts[1] > 59 || parts[2] > 59)) return false;
    const std::int64_t total = std::int64_t{parts[0]} * 3600 + parts[1] * 60 + parts[2];
    seconds = static_cast<std::int32_t>(negative ? -total : total);
    return count > 0;
  }

  // "Jn", "n" or "Mm.w.d"; false, with nothing consumed, when malformed or
  // out of range.
  bool ReadDate(PosixDate& date) {
    const std::size_t start = m_pos;
    int value = 0;
    if (Take('J')) {
      if (ReadNumber(999, value) && value >= 1 && value <= 365) {
        date.kind = PosixDate::Kind::kJulianNoLeap;
        date.day = value;
        return true;
      }
    } else if (Take('M')) {
      int week = 0;
      int weekday = 0;
      if (ReadNumber(99, value) && value >= 1 && value <= 12 && Take('.') && ReadNumber(99, week) &&
          week >= 1 && week <= 5 && Take('.') && ReadNumber(99, weekday) && weekday <= 6) {
        date.kind = PosixDate::Kind::kMonthWeekDay;
        date.month = value;
        date.week = week;
        date.weekday = weekday;
        return true;
      }
    } else if (ReadNumber(999, value) && value <= 365) {
      date.kind = PosixDate::Kind::kZeroBased;
      date.day = value;
      return true;
    }
    m_pos = start;
    return false;
  }

 private:
  // "h", "h:m" or "h:m:s" into `parts` (those not given keep their value);
  // how many were read. A ":" without digits after it is left unread.
  int ReadClockParts(std::uint32_t (&parts)[3]) {
    int count = 0;
    while (count < 3) {
      const std::size_t before = m_pos;
      if (count > 0 && !Take(':')) break;
      std::uint32_t value = 0;
      if (!ReadUnsignedShort(value)) {
        m_pos = before;
        break;
      }
      parts[count++] = value;
    }
    return count;
  }

  // Decimal digits as the C library's "%hu" keeps them: the value of the
  // whole run, saturated at the largest unsigned long and cut to 16 bits.
  // Strict readers see the true value, so an overlong number is refused.
  bool ReadUnsignedShort(std::uint32_t& value) {
    if (AtEnd() || !IsDigit(m_text[m_pos])) return false;
    std::uint64_t whole = 0;
    while (!AtEnd() && IsDigit(m_text[m_pos])) {
      const auto digit = static_cast<std::uint64_t>(m_text[m_pos] - '0');
      constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
      whole = whole > (kMax - digit) / 10 ? kMax : whole * 10 + digit;
      ++m_pos;
    }
    if (m_strict) {
      value = static_cast<std::uint32_t>(std::min<std::uint64_t>(whole, 0xFFFFFFFF));
    } else {
      value = static_cast<std::uint32_t>(whole & 0xFFFF);
    }
    return true;
  }

  // Decimal digits, the value held to `max` (so long runs cannot overflow).
  bool ReadNumber(int max, int& value) {
    if (AtEnd() || !IsDigit(m_text[m_pos])) return false;
    value = 0;
    while (!AtEnd() && IsDigit(m_text[m_pos])) {
      value = std::min(max, value * 10 + (m_text[m_pos] - '0'));
      ++m_pos;
    }
    return true;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  bool m_strict;
};

PosixParse ParsePosix(std::string_view text, bool strict) {
  PosixParse result;
  PosixZone& zone = result.zone;
  PosixReader in(text, strict);
  if (!in.ReadName(zone.std_name)) return result;
  result.stop = PosixParse::Stop::kNoOffset;
  result.used = in.position();
  std::int32_t west = 0;
  if (!in.ReadOffset(west)) return result;
  zone.std_offset = -west;
  result.stop = PosixParse::Stop::kFixed;
  result.used = in.position();
  if (!in.ReadName(zone.dst_name)) return result;
  zone.has_dst = true;
  zone.dst_offset = zone.std_offset + 3600;
  if (in.ReadOffset(west)) zone.dst_offset = -west;
  result.stop = PosixParse::Stop::kNoRule;
  result.used = in.position();

  // ",start[/time][,end[/time]]"; a missing or unreadable end keeps
  // M11.1.0 at 02:00.
  zone.end.kind = PosixDate::Kind::kMonthWeekDay;
  zone.end.month = 11;
  zone.end.week = 1;
  zone.end.weekday = 0;
  if (!in.Take(',') || !in.ReadDate(zone.start)) return result;
  if (in.Take('/') && !in.ReadChangeTime(zone.start.time)) result.clean = false;
  result.stop = PosixParse::Stop::kRule;
  result.used = in.position();
  if (in.Take(',') && in.ReadDate(zone.end)) {
    if (in.Take('/') && !in.ReadChangeTime(zone.end.time)) result.clean = false;
    result.used = in.position();
    result.has_end = true;
  }
  return result;
}

}  // namespace

PosixParse ParsePosixPrefix(std::string_view text) { return ParsePosix(text, false); }

std::optional<PosixZone> ParsePosixZone(std::string_view text) {
  PosixParse parse = ParsePosix(text, true);
  if (parse.used != text.size() || !parse.clean) return std::nullopt;
  if (parse.stop == PosixParse::Stop::kRule && !parse.has_end) return std::nullopt;
  switch (parse.stop) {
    case PosixParse::Stop::kNoName:
    case PosixParse::Stop::kNoOffset:
      return std::nullopt;
    case PosixParse::Stop::kNoRule:
      parse.zone.start = PosixDate{PosixDate::Kind::kMonthWeekDay, 0, 3, 2, 0, 2 * 3600};
      break;
    case PosixParse::Stop::kFixed:
    case PosixParse::Stop::kRule:
      break;
  }
  return std::move(parse.zone);
}

std::int64_t ChangeInstant(const PosixDate& date, std::int64_t year, std::int32_t offset,
                           bool c_library_years) {
  const std::int64_t jan1 = DaysFromCivil(year, 1, 1);
  std::int64_t day = 0;  // of the year, from 0
  switch (date.kind) {
    case PosixDate::Kind::kJulianNoLeap:
      day = date.day - 1 + (IsLeapYear(year) && date.day >= 60 ? 1 : 0);
      break;
    case PosixDate::Kind::kZeroBased:
      day = date.day;
      break;
    case PosixDate::Kind::kMonthWeekDay: {
      const std::int64_t first = DaysFromCivil(year, date.month, 1);
      std::int64_t in_month = (date.weekday - Weekday(first) + 7) % 7 + 7 * (date.week - 1);
      while (in_month >= DaysInMonth(year, date.month)) in_month -= 7;  // week 5: the last one
      day = first - jan1 + in_month;
      break;
    }
  }
  // The C library counts the day of a year before 1970 from 1970-01-01
  // instead of that year's own 1 January (measured: a northern rule gives
  // standard time and a southern one daylight saving time all those years).
  const std::int64_t base = c_library_years && year < 1970 ? 0 : jan1;
  return (base + day) * kSecondsPerDay + date.time - offset;
}

}  // namespace qxfmt::detail
