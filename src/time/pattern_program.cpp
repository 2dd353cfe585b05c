// Reading a time pattern into its program: conversions looked up once,
// the combined ones (%F, %T, %c, ...) spelled out into the simple ones,
// adjacent literal text joined into the step before it.
#include "time/pattern_program.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qxfmt::detail {
namespace {

struct ConversionInfo {
  Conversion conversion = Conversion::kNone;
  std::size_t longest = 0;  // units of its longest text
  std::uint8_t needs = 0;
};

// The simple conversions by their letter; kNone for any other letter.
constexpr ConversionInfo SimpleConversion(char letter) {
  switch (letter) {
    case 'Y':
      return {Conversion::kYear, 4};
    case 'C':
      return {Conversion::kCentury, 2};
    case 'y':
      return {Conversion::kYearOfCentury, 2};
    case 'G':
      return {Conversion::kIsoYear, 4, kNeedsIsoWeek};
    case 'g':
      return {Conversion::kIsoYearOfCentury, 2, kNeedsIsoWeek};
    case 'V':
      return {Conversion::kIsoWeek, 2, kNeedsIsoWeek};
    case 'm':
      return {Conversion::kMonth, 2};
    case 'b':
    case 'h':
      return {Conversion::kMonthAbbreviated, 3};
    case 'B':
      return {Conversion::kMonthName, 9};  // "September"
    case 'd':
      return {Conversion::kDay, 2};
    case 'e':
      return {Conversion::kDaySpaced, 2};
    case 'j':
      return {Conversion::kDayOfYear, 3, kNeedsDayOfYear};
    case 'a':
      return {Conversion::kWeekdayAbbreviated, 3, kNeedsWeekday};
    case 'A':
      return {Conversion::kWeekdayName, 9, kNeedsWeekday};  // "Wednesday"
    case 'u':
      return {Conversion::kWeekdayFromMonday, 1, kNeedsWeekday};
    case 'w':
      return {Conversion::kWeekdayFromSunday, 1, kNeedsWeekday};
    case 'U':
      return {Conversion::kWeekFromSunday, 2, kNeedsWeekday | kNeedsDayOfYear};
    case 'W':
      return {Conversion::kWeekFromMonday, 2, kNeedsWeekday | kNeedsDayOfYear};
    case 'H':
      return {Conversion::kHour, 2};
    case 'k':
      return {Conversion::kHourSpaced, 2};
    case 'I':
      return {Conversion::kHour12, 2};
    case 'l':
      return {Conversion::kHour12Spaced, 2};
    case 'p':
      return {Conversion::kAmPm, 2};
    case 'P':
      return {Conversion::kAmPmLower, 2};
    case 'M':
      return {Conversion::kMinute, 2};
    case 'S':
      return {Conversion::kSecond, 2};
    case 'f':
      return {Conversion::kFraction, 10};  // ".123456789"
    case 'z':
      return {Conversion::kOffset, 5};  // "+9959"
    case 'Z':
      return {Conversion::kAbbreviation, static_cast<std::uint8_t>(kMaxAbbreviationUnits)};
    case 's':
      return {Conversion::kEpochSeconds, 12};  // "-62135596800"
    default:
      return {};
  }
}

// The combined conversions as C's strftime spells them out in the C locale.
constexpr std::string_view CombinedConversion(char letter) {
  switch (letter) {
    case 'F':
      return "%Y-%m-%d";
    case 'T':
    case 'X':
      return "%H:%M:%S";
    case 'D':
    case 'x':
      return "%m/%d/%y";
    case 'R':
      return "%H:%M";
    case 'r':
      return "%I:%M:%S %p";
    case 'c':
      return "%a %b %e %H:%M:%S %Y";
    default:
      return {};
  }
}

// The joined step that three steps `first`, `second`, `third` become when
// the first two have one separator each, or kNone.
constexpr Conversion JoinedRun(Conversion first, Conversion second, Conversion third) {
  if (first == Conversion::kYear && second == Conversion::kMonth && third == Conversion::kDay) {
    return Conversion::kYearMonthDay;
  }
  if (first == Conversion::kHour && second == Conversion::kMinute && third == Conversion::kSecond) {
    return Conversion::kHourMinuteSecond;
  }
  return Conversion::kNone;
}

class ProgramBuilder {
 public:
  explicit ProgramBuilder(PatternProgram& program) : m_program(program) { m_program = {}; }

  // A new step; false when the program is full.
  bool AddConversion(const ConversionInfo& info) {
    if (std::size_t{m_program.size} + 2 > PatternProgram::kBytes) return false;
    m_step = m_program.size;
    m_program.bytes[m_program.size++] = static_cast<std::uint8_t>(info.conversion);
    m_program.bytes[m_program.size++] = 0;
    m_longest += info.longest;
    m_program.needs = static_cast<std::uint8_t>(m_program.needs | info.needs);
    return true;
  }

  // Literal text after the current step (a step of its own at the start,
  // or once a step's literal holds 255 units).
  bool AddLiteral(char c) {
    if ((m_program.size == 0 || m_program.bytes[m_step + 1] == 255) && !AddConversion({})) {
      return false;
    }
    if (std::size_t{m_program.size} + 1 > PatternProgram::kBytes) return false;
    m_program.bytes[m_program.size++] = static_cast<std::uint8_t>(c);
    ++m_program.bytes[m_step + 1];
    ++m_longest;
    return true;
  }

  std::size_t longest() const { return m_longest; }
  void Finish() {
    m_program.longest = static_cast<std::uint16_t>(m_longest);
    JoinRuns();
  }

 private:
  // Rewrites [A][1][s][B][1][t][C][n][text] as [AB C][n + 2][s][t][text]
  // wherever JoinedRun joins A, B and C: the same text in one step. The
  // program only shrinks, in place.
  void JoinRuns() {
    std::uint8_t* const bytes = m_program.bytes;
    const std::size_t size = m_program.size;
    std::size_t from = 0, to = 0;
    while (from < size) {
      const std::size_t second = from + 3, third = from + 6;
      if (third + 1 < size && bytes[from + 1] == 1 && bytes[second + 1] == 1) {
        const Conversion joined =
            JoinedRun(static_cast<Conversion>(bytes[from]), static_cast<Conversion>(bytes[second]),
                      static_cast<Conversion>(bytes[third]));
        // The joined step's literal must still fit its length byte.
        if (joined != Conversion::kNone && bytes[third + 1] <= 253) {
          const std::uint8_t first_separator = bytes[from + 2];
          const std::uint8_t second_separator = bytes[second + 2];
          const std::size_t text = bytes[third + 1];
          bytes[to] = static_cast<std::uint8_t>(joined);
          bytes[to + 1] = static_cast<std::uint8_t>(text + 2);
          bytes[to + 2] = first_separator;
          bytes[to + 3] = second_separator;
          for (std::size_t i = 0; i < text; ++i) bytes[to + 4 + i] = bytes[third + 2 + i];
          to += 4 + text;
          from = third + 2 + text;
          continue;
        }
      }
      const std::size_t step = 2 + std::size_t{bytes[from + 1]};
      for (std::size_t i = 0; i < step; ++i) bytes[to + i] = bytes[from + i];
      to += step;
      from += step;
    }
    for (std::size_t i = to; i < size; ++i) bytes[i] = 0;
    m_program.size = static_cast<std::uint16_t>(to);
  }

  PatternProgram& m_program;
  std::size_t m_step = 0;     // where the current step starts
  std::size_t m_longest = 0;  // counted wide, so a long pattern cannot wrap it
};

}  // namespace

PatternFault BuildPatternProgram(std::string_view pattern, PatternProgram& program) noexcept {
  ProgramBuilder build(program);
  const auto too_long = [&](std::size_t at) {
    program = {};
    return PatternFault{PatternFault::kTooLong, at, "text longer than 256 units"};
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%') {
      // The texts are ASCII, so that their UTF-8 and UTF-16 forms agree.
      if (c == 0 || static_cast<unsigned char>(c) >= 0x80) {
        program = {};
        return {PatternFault::kInvalid, i, "character that is not ASCII, or NUL"};
      }
      if (!build.AddLiteral(c)) return too_long(i);
      continue;
    }
    const std::size_t start = i;
    if (++i == pattern.size()) {
      program = {};
      return {PatternFault::kInvalid, start, "unfinished conversion"};
    }
    const char letter = pattern[i];
    bool added = true;
    if (letter == '%' || letter == 'n' || letter == 't') {
      added = build.AddLiteral(letter == '%' ? '%' : letter == 'n' ? '\n' : '\t');
    } else if (letter == ':') {
      // "%:z", the offset with a colon, as GNU date writes it.
      if (i + 1 == pattern.size() || pattern[i + 1] != 'z') {
        program = {};
        return {PatternFault::kInvalid, start, "unfinished conversion"};
      }
      ++i;
      added = build.AddConversion({Conversion::kOffsetColon, 9});  // "+99:59:59"
    } else if (const std::string_view combined = CombinedConversion(letter); !combined.empty()) {
      for (std::size_t k = 0; k < combined.size() && added; ++k) {
        added = combined[k] == '%' ? build.AddConversion(SimpleConversion(combined[++k]))
                                   : build.AddLiteral(combined[k]);
      }
    } else if (const ConversionInfo info = SimpleConversion(letter);
               info.conversion != Conversion::kNone) {
      added = build.AddConversion(info);
    } else {
      program = {};
      return {PatternFault::kInvalid, start, "unknown conversion"};
    }
    if (!added || build.longest() > kMaxPatternText) return too_long(start);
  }
  if (build.longest() > kMaxPatternText) return too_long(pattern.size());
  build.Finish();
  return {};
}

std::string PatternFaultMessage(std::string_view pattern, const PatternFault& fault) {
  std::string message(fault.what);
  if (fault.kind == PatternFault::kInvalid && fault.at < pattern.size()) {
    const bool conversion = pattern[fault.at] == '%';
    const std::size_t length = !conversion ? 1 : pattern.substr(fault.at, 2) == "%:" ? 3 : 2;
    message += " \"";
    for (const char c : pattern.substr(fault.at, length)) {
      if (c >= 0x20 && c < 0x7F) {
        message += c;
      } else {
        static constexpr char kHex[] = "0123456789abcdef";
        message += "\\x";
        message += kHex[static_cast<unsigned char>(c) >> 4];
        message += kHex[static_cast<unsigned char>(c) & 15];
      }
    }
    message += '"';
  }
  message += " at " + std::to_string(fault.at) + " in time pattern";
  return message;
}

}  // namespace qxfmt::detail
