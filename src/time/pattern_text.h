// Texts of a time pattern's program for one instant, for either code unit:
// the local fields are found once, then each step writes its conversion
// and copies its literal text. Conversions write what C's strftime writes
// in the C locale for the same broken-down time.
//
// The caller gives room for the program's longest text.
#ifndef QXFMT_SRC_TIME_PATTERN_TEXT_H_
#define QXFMT_SRC_TIME_PATTERN_TEXT_H_

#include <cstdint>
#include <string_view>

#include "core/digits.h"
#include "time/calendar_text.h"
#include "time/civil_time.h"
#include "time/clock_text.h"
#include "time/pattern_program.h"
#include "time/timestamp_text.h"

namespace qxfmt::detail {

// One instant as the steps read it.
struct PatternInstant {
  CivilFields fields;          // local
  std::int64_t local_seconds;  // seconds since 1970 of the local time
  std::int64_t utc_seconds;    // for %s
  std::uint32_t fraction;      // in units of the resolution
  int fraction_digits;         // 0, 3, 6 or 9
  std::int32_t offset;         // seconds east of UTC
  std::string_view abbreviation;
};

// Derived fields, computed only when the program reads them.
struct DerivedFields {
  int weekday = 0;      // 0 Sunday to 6 Saturday
  int day_of_year = 0;  // 0 to 365
  int iso_year = 0;
  int iso_week = 0;  // 1 to 53
};

inline DerivedFields Derive(const PatternInstant& at, std::uint8_t needs) {
  DerivedFields d;
  if (needs == 0) return d;
  const std::int64_t days = FloorDiv(at.local_seconds, kSecondsPerDay);
  if (needs & (kNeedsWeekday | kNeedsIsoWeek)) d.weekday = Weekday(days);
  if (needs & kNeedsDayOfYear) {
    d.day_of_year = static_cast<int>(days - DaysFromCivil(at.fields.year, 1, 1));
  }
  if (needs & kNeedsIsoWeek) {
    // ISO 8601: a week belongs to the year of its Thursday, and is
    // numbered from the week of that year's first Thursday.
    const std::int64_t thursday = days - (d.weekday + 6) % 7 + 3;
    const std::int64_t year = CivilFromDays(thursday).year;
    d.iso_year = static_cast<int>(year);
    d.iso_week = static_cast<int>((thursday - DaysFromCivil(year, 1, 1)) / 7 + 1);
  }
  return d;
}

inline constexpr std::string_view kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
inline constexpr std::string_view kFullMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// Two digits, or a blank and one digit below 10 (%e, %k, %l).
template <class Char>
Char* AppendSpacedPair(Char* out, int value) {
  if (value >= 10) return AppendPair(out, value);
  out[0] = ' ';
  out[1] = static_cast<Char>('0' + value);
  return out + 2;
}

template <class Char>
Char* AppendUnpadded(Char* out, std::uint64_t value) {
  Char* end = out + CountDigits(value);
  WriteDigitsBackward(end, value);
  return end;
}

// "+0200": the offset's hours and minutes (seconds dropped, as strftime's %z).
template <class Char>
Char* AppendCompactOffset(Char* out, std::int32_t offset) {
  *out++ = offset < 0 ? '-' : '+';
  const std::uint32_t magnitude =
      offset < 0 ? 0u - static_cast<std::uint32_t>(offset) : static_cast<std::uint32_t>(offset);
  out = AppendPair(out, static_cast<int>(magnitude / 3600));
  return AppendPair(out, static_cast<int>(magnitude / 60 % 60));
}

// The abbreviation, at most kMaxAbbreviationUnits units; a byte that is no
// printable ASCII shows as "?", so that every text stays ASCII.
template <class Char>
Char* AppendAbbreviation(Char* out, std::string_view abbreviation) {
  if (abbreviation.size() > kMaxAbbreviationUnits) {
    abbreviation = abbreviation.substr(0, kMaxAbbreviationUnits);
  }
  for (const char c : abbreviation) *out++ = static_cast<Char>(c > 0x20 && c < 0x7F ? c : '?');
  return out;
}

template <class Char>
Char* AppendFraction(Char* out, std::uint32_t fraction, int digits) {
  switch (digits) {
    case 3:
      return AppendFraction<3>(out, fraction);
    case 6:
      return AppendFraction<6>(out, fraction);
    case 9:
      return AppendFraction<9>(out, fraction);
    default:
      return out;
  }
}

template <class Char>
[[gnu::flatten]] Char* AppendPatternText(Char* out, const PatternProgram& program,
                                         const PatternInstant& at) {
  const CivilFields& f = at.fields;
  const DerivedFields d = Derive(at, program.needs);
  const std::uint8_t* step = program.bytes;
  const std::uint8_t* const end = step + program.size;
  while (step != end) {
    // The step's literal text; a joined step takes its separators from it.
    const std::uint8_t* text = step + 2;
    std::size_t literal = step[1];
    switch (static_cast<Conversion>(step[0])) {
      case Conversion::kNone:
        break;
      case Conversion::kYear:
        out = AppendYear(out, f.year);
        break;
      case Conversion::kCentury:
        out = AppendUnpadded(out, static_cast<std::uint64_t>(f.year / 100));
        break;
      case Conversion::kYearOfCentury:
        out = AppendPair(out, f.year % 100);
        break;
      case Conversion::kIsoYear:
        out = AppendYear(out, d.iso_year);
        break;
      case Conversion::kIsoYearOfCentury:
        out = AppendPair(out, d.iso_year % 100);
        break;
      case Conversion::kIsoWeek:
        out = AppendPair(out, d.iso_week);
        break;
      case Conversion::kMonth:
        out = AppendPair(out, f.month);
        break;
      case Conversion::kMonthAbbreviated:
        out = AppendAscii(out, kFullMonthNames[f.month - 1].substr(0, 3));
        break;
      case Conversion::kMonthName:
        out = AppendAscii(out, kFullMonthNames[f.month - 1]);
        break;
      case Conversion::kDay:
        out = AppendPair(out, f.day);
        break;
      case Conversion::kDaySpaced:
        out = AppendSpacedPair(out, f.day);
        break;
      case Conversion::kDayOfYear:
        out = AppendFixedDigits<3>(out, static_cast<std::uint32_t>(d.day_of_year + 1));
        break;
      case Conversion::kWeekdayAbbreviated:
        out = AppendAscii(out, kWeekdayNames[d.weekday].substr(0, 3));
        break;
      case Conversion::kWeekdayName:
        out = AppendAscii(out, kWeekdayNames[d.weekday]);
        break;
      case Conversion::kWeekdayFromMonday:
        *out++ = static_cast<Char>('0' + (d.weekday == 0 ? 7 : d.weekday));
        break;
      case Conversion::kWeekdayFromSunday:
        *out++ = static_cast<Char>('0' + d.weekday);
        break;
      case Conversion::kWeekFromSunday:
        out = AppendPair(out, (d.day_of_year + 7 - d.weekday) / 7);
        break;
      case Conversion::kWeekFromMonday:
        out = AppendPair(out, (d.day_of_year + 7 - (d.weekday + 6) % 7) / 7);
        break;
      case Conversion::kHour:
        out = AppendPair(out, f.hour);
        break;
      case Conversion::kHourSpaced:
        out = AppendSpacedPair(out, f.hour);
        break;
      case Conversion::kHour12:
        out = AppendPair(out, (f.hour + 11) % 12 + 1);
        break;
      case Conversion::kHour12Spaced:
        out = AppendSpacedPair(out, (f.hour + 11) % 12 + 1);
        break;
      case Conversion::kAmPm:
      case Conversion::kAmPmLower: {
        const bool lower = static_cast<Conversion>(step[0]) == Conversion::kAmPmLower;
        out[0] = static_cast<Char>((f.hour < 12 ? 'A' : 'P') + (lower ? 'a' - 'A' : 0));
        out[1] = static_cast<Char>(lower ? 'm' : 'M');
        out += 2;
        break;
      }
      case Conversion::kMinute:
        out = AppendPair(out, f.minute);
        break;
      case Conversion::kSecond:
        out = AppendPair(out, f.second);
        break;
      case Conversion::kFraction:
        out = AppendFraction(out, at.fraction, at.fraction_digits);
        break;
      case Conversion::kOffset:
        out = AppendCompactOffset(out, at.offset);
        break;
      case Conversion::kOffsetColon:
        out = AppendUtcOffset(out, at.offset, false);
        break;
      case Conversion::kAbbreviation:
        out = AppendAbbreviation(out, at.abbreviation);
        break;
      case Conversion::kEpochSeconds:
        if (at.utc_seconds < 0) *out++ = '-';
        out = AppendUnpadded(out, Magnitude(at.utc_seconds));
        break;
      case Conversion::kYearMonthDay:
        out = AppendYear(out, f.year);
        *out = static_cast<Char>(text[0]);
        out = AppendPairThen(out + 1, static_cast<unsigned>(f.month), static_cast<char>(text[1]));
        out = AppendPair(out, f.day);
        text += 2;
        literal -= 2;
        break;
      case Conversion::kHourMinuteSecond:
        out = AppendPairThen(out, static_cast<unsigned>(f.hour), static_cast<char>(text[0]));
        out = AppendPairThen(out, static_cast<unsigned>(f.minute), static_cast<char>(text[1]));
        out = AppendPair(out, f.second);
        text += 2;
        literal -= 2;
        break;
      case Conversion::kCount:
        break;
    }
    // Most literals are one separator: that copy is one store.
    if (literal == 1) {
      *out = static_cast<Char>(text[0]);
    } else {
      for (std::size_t i = 0; i < literal; ++i) out[i] = static_cast<Char>(text[i]);
    }
    out += literal;
    step = text + literal;
  }
  return out;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_PATTERN_TEXT_H_
