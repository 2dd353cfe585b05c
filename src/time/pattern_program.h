// The program a time pattern is read into, once: a run of steps, each a
// conversion followed by the literal text up to the next one, so that
// "%Y-%m-%d %H:%M:%S" is six steps and no pattern character is looked at
// again per text.
//
// A step is [conversion][literal length][literal bytes]; the first step of a
// pattern that starts with literal text is the conversion kNone. Three
// steps that write a whole date or time of day become one (kYearMonthDay,
// kHourMinuteSecond), so that it is one dispatch and its pieces are
// written as words.
#ifndef QXFMT_SRC_TIME_PATTERN_PROGRAM_H_
#define QXFMT_SRC_TIME_PATTERN_PROGRAM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qxfmt/text/time_pattern.h"

namespace qxfmt::detail {

enum class Conversion : std::uint8_t {
  kNone,                // literal text only
  kYear,                // %Y "2020", "987"
  kCentury,             // %C "20", "9"
  kYearOfCentury,       // %y "20"
  kIsoYear,             // %G
  kIsoYearOfCentury,    // %g
  kIsoWeek,             // %V "01" to "53"
  kMonth,               // %m
  kMonthAbbreviated,    // %b %h "Jun"
  kMonthName,           // %B "June"
  kDay,                 // %d "01"
  kDaySpaced,           // %e " 1"
  kDayOfYear,           // %j "001"
  kWeekdayAbbreviated,  // %a "Mon"
  kWeekdayName,         // %A "Monday"
  kWeekdayFromMonday,   // %u 1 to 7
  kWeekdayFromSunday,   // %w 0 to 6
  kWeekFromSunday,      // %U "00" to "53"
  kWeekFromMonday,      // %W "00" to "53"
  kHour,                // %H "00" to "23"
  kHourSpaced,          // %k " 0" to "23"
  kHour12,              // %I "01" to "12"
  kHour12Spaced,        // %l " 1" to "12"
  kAmPm,                // %p "AM"
  kAmPmLower,           // %P "am"
  kMinute,              // %M
  kSecond,              // %S
  kFraction,            // %f ".000042" at the resolution, nothing for seconds
  kOffset,              // %z "+0200"
  kOffsetColon,         // %:z "+02:00"
  kAbbreviation,        // %Z "CEST"
  kEpochSeconds,        // %s
  // Runs the reader joins into one step: %Y?%m?%d and %H?%M?%S with one
  // separator each between, those two taken as the step's first two
  // literal bytes ("%F", "%T", "%Y/%m/%d").
  kYearMonthDay,
  kHourMinuteSecond,
  kCount
};

// Which derived fields a program reads, so that the writer computes only
// those.
enum PatternNeeds : std::uint8_t {
  kNeedsWeekday = 1,
  kNeedsDayOfYear = 2,
  kNeedsIsoWeek = 4,
};

// An abbreviation is written up to this many units; the zone database's are
// three to six.
inline constexpr std::size_t kMaxAbbreviationUnits = 16;

// The longest text a pattern may give.
inline constexpr std::size_t kMaxPatternText = 256;

// Why a pattern was refused, or nothing.
struct PatternFault {
  enum Kind : std::uint8_t { kNone, kInvalid, kTooLong } kind = kNone;
  std::size_t at = 0;  // where in the pattern
  const char* what = "";
};

// Reads `pattern` into `program`.
PatternFault BuildPatternProgram(std::string_view pattern, PatternProgram& program) noexcept;

// The message of a refused pattern, for pattern_error.
std::string PatternFaultMessage(std::string_view pattern, const PatternFault& fault);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TIME_PATTERN_PROGRAM_H_
