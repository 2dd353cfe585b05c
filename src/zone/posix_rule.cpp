#include "zone/posix_rule.h"

#include <algorithm>

#include "time/civil_time.h"

namespace qxfmt::detail {
namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads one rule string from left to right; each Read consumes all or
// nothing of what it reads.
class PosixReader {
 public:
  explicit PosixReader(std::string_view text) : m_text(text) {}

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

  // [+-]hh[:mm[:ss]] in seconds; hours held to `max_hours`, minutes and
  // seconds to 59, as the C library does.
  bool ReadDuration(int max_hours, std::int32_t& seconds) {
    const std::size_t start = m_pos;
    int sign = 1;
    if (Take('-')) {
      sign = -1;
    } else {
      Take('+');
    }
    int hours = 0;
    if (!ReadNumber(max_hours, hours)) {
      m_pos = start;  // "+" alone
      return false;
    }
    int minutes = 0;
    int secs = 0;
    const std::size_t before_minutes = m_pos;
    if (Take(':')) {
      if (!ReadNumber(59, minutes)) {
        m_pos = before_minutes;  // "5:" reads as 5
      } else {
        const std::size_t before_seconds = m_pos;
        if (Take(':') && !ReadNumber(59, secs)) m_pos = before_seconds;
      }
    }
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return true;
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
};

constexpr int kMaxOffsetHours = 24;
constexpr int kMaxChangeHours = 167;

}  // namespace

PosixParse ParsePosixPrefix(std::string_view text) {
  PosixParse result;
  PosixZone& zone = result.zone;
  PosixReader in(text);
  if (!in.ReadName(zone.std_name)) return result;
  result.stop = PosixParse::Stop::kNoOffset;
  result.used = in.position();
  std::int32_t west = 0;
  if (!in.ReadDuration(kMaxOffsetHours, west)) return result;
  zone.std_offset = -west;
  result.stop = PosixParse::Stop::kFixed;
  result.used = in.position();
  if (!in.ReadName(zone.dst_name)) return result;
  zone.has_dst = true;
  zone.dst_offset = zone.std_offset + 3600;
  if (in.ReadDuration(kMaxOffsetHours, west)) zone.dst_offset = -west;
  result.stop = PosixParse::Stop::kNoRule;
  result.used = in.position();

  // ",start[/time][,end[/time]]"; a missing or unreadable end keeps
  // M11.1.0 at 02:00.
  zone.end.kind = PosixDate::Kind::kMonthWeekDay;
  zone.end.month = 11;
  zone.end.week = 1;
  zone.end.weekday = 0;
  if (!in.Take(',') || !in.ReadDate(zone.start)) return result;
  if (in.Take('/') && !in.ReadDuration(kMaxChangeHours, zone.start.time)) result.clean = false;
  result.stop = PosixParse::Stop::kRule;
  result.used = in.position();
  if (in.Take(',') && in.ReadDate(zone.end)) {
    if (in.Take('/') && !in.ReadDuration(kMaxChangeHours, zone.end.time)) result.clean = false;
    result.used = in.position();
  }
  return result;
}

std::optional<PosixZone> ParsePosixZone(std::string_view text) {
  PosixParse parse = ParsePosixPrefix(text);
  if (parse.used != text.size() || !parse.clean) return std::nullopt;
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

std::int64_t ChangeInstant(const PosixDate& date, std::int64_t year, std::int32_t offset) {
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
  const std::int64_t base = year < 1970 ? 0 : jan1;
  return (base + day) * kSecondsPerDay + date.time - offset;
}

}  // namespace qxfmt::detail
