// parse_duration: Go's time.ParseDuration grammar, the words forms and ISO
// 8601 durations, for both code units. Every number is read and added as
// Go reads it (the same overflow limits, and a fraction scaled through a
// double as Go scales it), so the forms agree wherever they overlap.
#include <chrono>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "qxfmt/text/duration.h"

namespace qxfmt {
namespace {

using Nanoseconds = parse_result<std::chrono::nanoseconds>;

constexpr std::uint64_t kTwoTo63 = std::uint64_t{1} << 63;
constexpr std::uint64_t kMicrosecond = 1000;
constexpr std::uint64_t kMillisecond = 1000000;
constexpr std::uint64_t kSecond = 1000000000;
constexpr std::uint64_t kMinute = 60 * kSecond;
constexpr std::uint64_t kHour = 60 * kMinute;
constexpr std::uint64_t kDay = 24 * kHour;
constexpr std::uint64_t kWeek = 7 * kDay;

template <class Char>
constexpr bool IsDigit(Char c) {
  return c >= Char('0') && c <= Char('9');
}

template <class Char>
constexpr bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t');
}

// The text being read: [p, end).
template <class Char>
struct Cursor {
  const Char* p;
  const Char* end;

  bool done() const { return p == end; }
  bool at(char c) const { return p != end && *p == Char(c); }
  std::size_t left() const { return static_cast<std::size_t>(end - p); }
};

// One number as Go reads it: the integer part v and the fraction f / scale.
struct Number {
  std::uint64_t whole = 0;
  std::uint64_t fraction = 0;
  double scale = 1;
  bool point = false;            // a decimal mark was read
  bool fraction_digits = false;  // and digits after it
};

// The kinds of failure, in the order Go finds them.
enum class Read { kOk, kInvalid, kOverflow };

// Go's leadingInt: [0-9]*, refused past 2^63.
template <class Char>
Read ReadWhole(Cursor<Char>& in, std::uint64_t& x) {
  for (; !in.done() && IsDigit(*in.p); ++in.p) {
    if (x > kTwoTo63 / 10) return Read::kOverflow;
    x = x * 10 + static_cast<std::uint64_t>(*in.p - Char('0'));
    if (x > kTwoTo63) return Read::kOverflow;
  }
  return Read::kOk;
}

// Go's leadingFraction: [0-9]*, keeping the digits while they fit 2^63.
template <class Char>
void ReadFraction(Cursor<Char>& in, std::uint64_t& x, double& scale) {
  bool overflow = false;
  for (; !in.done() && IsDigit(*in.p); ++in.p) {
    if (overflow) continue;
    if (x > (kTwoTo63 - 1) / 10) {
      overflow = true;
      continue;
    }
    const std::uint64_t y = x * 10 + static_cast<std::uint64_t>(*in.p - Char('0'));
    if (y > kTwoTo63) {
      overflow = true;
      continue;
    }
    x = y;
    scale *= 10;
  }
}

// [0-9]*(\.[0-9]*)? with a digit on at least one side of the point ("5.",
// ".5"; not "." alone). The decimal mark is "." (Go), or "." and "," with
// `comma_too` (ISO 8601).
template <class Char>
Read ReadNumber(Cursor<Char>& in, Number& n, bool comma_too = false) {
  const Char* start = in.p;
  if (ReadWhole(in, n.whole) == Read::kOverflow) return Read::kOverflow;
  const bool before = in.p != start;
  if (in.at('.') || (comma_too && in.at(','))) {
    ++in.p;
    n.point = true;
    const Char* digits = in.p;
    ReadFraction(in, n.fraction, n.scale);
    n.fraction_digits = in.p != digits;
  }
  return before || n.fraction_digits ? Read::kOk : Read::kInvalid;  // ".s", "-.s"
}

// Adds `n` of `unit` nanoseconds to `total`, with Go's overflow checks.
bool Add(std::uint64_t& total, const Number& n, std::uint64_t unit) {
  if (n.whole > kTwoTo63 / unit) return false;
  std::uint64_t v = n.whole * unit;
  if (n.fraction > 0) {
    // A double, as Go's: nanosecond-exact for fractions of an hour.
    v += static_cast<std::uint64_t>(static_cast<double>(n.fraction) *
                                    (static_cast<double>(unit) / n.scale));
    if (v > kTwoTo63) return false;
  }
  total += v;
  return total <= kTwoTo63;
}

// The signed result of a magnitude: -2^63 reads, 2^63 does not.
Nanoseconds Signed(std::uint64_t magnitude, bool negative) {
  if (negative) return std::chrono::nanoseconds(static_cast<std::int64_t>(0 - magnitude));
  if (magnitude > kTwoTo63 - 1) return parse_error::out_of_range;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(magnitude));
}

// A run of units against an ASCII name.
template <class Char>
bool Is(std::basic_string_view<Char> run, std::string_view name) {
  if (run.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (run[i] != static_cast<Char>(name[i])) return false;
  }
  return true;
}

// "µs" (U+00B5 MICRO SIGN) and "μs" (U+03BC GREEK SMALL LETTER MU).
template <class Char>
bool IsMicroseconds(std::basic_string_view<Char> run) {
  if constexpr (sizeof(Char) == 1) {
    return Is(run, "\xC2\xB5s") || Is(run, "\xCE\xBCs");
  } else {
    return run.size() == 2 && (run[0] == Char(0x00B5) || run[0] == Char(0x03BC)) &&
           run[1] == Char('s');
  }
}

// Go's units; 0 for another run.
template <class Char>
std::uint64_t GoUnit(std::basic_string_view<Char> run) {
  switch (run.size()) {
    case 1:
      return run[0] == Char('s')   ? kSecond
             : run[0] == Char('m') ? kMinute
             : run[0] == Char('h') ? kHour
                                   : 0;
    case 2:
      if (run[1] != Char('s')) return 0;
      return run[0] == Char('n')   ? 1
             : run[0] == Char('u') ? kMicrosecond
             : run[0] == Char('m') ? kMillisecond
             : IsMicroseconds(run) ? kMicrosecond
                                   : 0;
    default:
      return IsMicroseconds(run) ? kMicrosecond : 0;
  }
}

// The words forms' units beyond Go's, singular and plural.
struct WordUnit {
  std::string_view name;
  std::uint64_t length;  // 0: no fixed length
};
constexpr WordUnit kWordUnits[] = {
    {"d", kDay},
    {"w", kWeek},
    {"nanosecond", 1},
    {"microsecond", kMicrosecond},
    {"millisecond", kMillisecond},
    {"second", kSecond},
    {"minute", kMinute},
    {"hour", kHour},
    {"day", kDay},
    {"week", kWeek},
    {"month", 0},
    {"year", 0},
    {"y", 0},
};

// The length of a words unit; 0 for an unknown run. Sets `unfixed` for
// months and years.
template <class Char>
std::uint64_t WordsUnit(std::basic_string_view<Char> run, bool& unfixed) {
  if (const std::uint64_t go = GoUnit(run)) return go;
  for (const WordUnit& unit : kWordUnits) {
    const bool plural =
        unit.name.size() > 1 && run.size() == unit.name.size() + 1 && run.back() == Char('s');
    if (Is(run, unit.name) || (plural && Is(run.substr(0, unit.name.size()), unit.name))) {
      unfixed = unit.length == 0;
      return unit.length;
    }
  }
  return 0;
}

// [-+]? and Go's special case "0".
template <class Char>
bool ReadSign(Cursor<Char>& in) {
  if (in.at('-') || in.at('+')) return *in.p++ == Char('-');
  return false;
}

// Go's ParseDuration: [-+]?([0-9]*(\.[0-9]*)?[a-z]+)+, or [-+]?0.
template <class Char>
Nanoseconds ParseGo(Cursor<Char> in) {
  if (in.done()) return parse_error::empty;
  const bool negative = ReadSign(in);
  if (in.left() == 1 && *in.p == Char('0')) return std::chrono::nanoseconds(0);
  if (in.done()) return parse_error::invalid;  // "-"
  std::uint64_t total = 0;
  while (!in.done()) {
    // "s", "-x": a number first
    if (!(*in.p == Char('.') || IsDigit(*in.p))) return parse_error::invalid;
    Number n;
    const Read read = ReadNumber(in, n);
    if (read == Read::kOverflow) return parse_error::out_of_range;
    if (read == Read::kInvalid) return parse_error::invalid;
    const Char* unit_start = in.p;
    while (!in.done() && !(*in.p == Char('.') || IsDigit(*in.p))) ++in.p;
    const std::basic_string_view<Char> run(unit_start, static_cast<std::size_t>(in.p - unit_start));
    if (run.empty()) return parse_error::missing_unit;  // "3", "1h3"
    const std::uint64_t unit = GoUnit(run);
    if (unit == 0) return parse_error::unknown_unit;  // "1d"
    if (!Add(total, n, unit)) return parse_error::out_of_range;
  }
  return Signed(total, negative);
}

// Go's texts widened: blanks between and inside items ("1h 30m", "3 days"),
// days, weeks and spelled units.
template <class Char>
Nanoseconds ParseWords(Cursor<Char> in) {
  if (in.done()) return parse_error::empty;
  const bool negative = ReadSign(in);
  if (in.left() == 1 && *in.p == Char('0')) return std::chrono::nanoseconds(0);
  if (in.done()) return parse_error::invalid;
  std::uint64_t total = 0;
  while (!in.done()) {
    if (!(*in.p == Char('.') || IsDigit(*in.p))) return parse_error::invalid;
    Number n;
    const Read read = ReadNumber(in, n);
    if (read == Read::kOverflow) return parse_error::out_of_range;
    if (read == Read::kInvalid) return parse_error::invalid;
    while (!in.done() && IsBlank(*in.p)) ++in.p;
    const Char* unit_start = in.p;
    while (!in.done() && !(*in.p == Char('.') || IsDigit(*in.p) || IsBlank(*in.p))) ++in.p;
    const std::basic_string_view<Char> run(unit_start, static_cast<std::size_t>(in.p - unit_start));
    if (run.empty()) return parse_error::missing_unit;  // "3", "3 "
    bool unfixed = false;
    const std::uint64_t unit = WordsUnit(run, unfixed);
    if (unfixed) return parse_error::no_fixed_length;  // "2 months"
    if (unit == 0) return parse_error::unknown_unit;
    if (!Add(total, n, unit)) return parse_error::out_of_range;
    while (!in.done() && IsBlank(*in.p)) ++in.p;
    if (in.done() && IsBlank(in.p[-1])) return parse_error::invalid;  // "1h "
  }
  return Signed(total, negative);
}

// The parts of an ISO 8601 duration in their order; weeks stand alone.
struct IsoPart {
  char designator;
  bool in_time;
  std::uint64_t length;
};
constexpr IsoPart kIsoParts[] = {
    {'W', false, kWeek},  {'D', false, kDay},   {'H', true, kHour},
    {'M', true, kMinute}, {'S', true, kSecond},
};

// ISO 8601 durations of days and smaller, as XML Schema reads them, and
// weeks: -?P(nW|(nD)?(T(nH)?(nM)?(nS)?)?) with at least one part, T only
// before a time part, and a fraction ("." or ",") on the last part only.
template <class Char>
Nanoseconds ParseIso8601(Cursor<Char> in) {
  if (in.done()) return parse_error::empty;
  const bool negative = in.at('-');
  if (negative) ++in.p;
  if (!in.at('P')) return parse_error::invalid;
  ++in.p;
  std::uint64_t total = 0;
  bool in_time = false;
  bool fraction_seen = false;
  std::size_t next = 0;                        // the first part still allowed
  if (in.done()) return parse_error::invalid;  // "P"
  while (!in.done()) {
    if (in.at('T')) {
      ++in.p;
      if (in_time || in.done()) return parse_error::invalid;  // "PT", "PT1HT1M"
      in_time = true;
      continue;
    }
    // "P1.5DT1H", "P-1D", "P.5D", "PT1H2"
    if (fraction_seen || !IsDigit(*in.p)) return parse_error::invalid;
    Number n;
    if (ReadNumber(in, n, true) == Read::kOverflow) return parse_error::out_of_range;
    if (n.point && !n.fraction_digits) return parse_error::invalid;  // "PT1.S"
    fraction_seen = n.point;
    if (in.done()) return parse_error::missing_unit;  // "PT1"
    const Char designator = *in.p++;
    if (!in_time && (designator == Char('Y') || designator == Char('M')))
      return parse_error::no_fixed_length;  // "P1Y", "P2M"
    std::size_t part = 0;
    while (part < std::size(kIsoParts) && !(Char(kIsoParts[part].designator) == designator &&
                                            kIsoParts[part].in_time == in_time)) {
      ++part;
    }
    if (part == std::size(kIsoParts)) return parse_error::unknown_unit;  // "P1X", "PT1D"
    if (part < next) return parse_error::invalid;                        // "PT1M1H", "P1D1D"
    if (part == 0 && !in.done()) return parse_error::invalid;            // "P1W1D"
    next = part + 1;
    if (!Add(total, n, kIsoParts[part].length)) return parse_error::out_of_range;
  }
  return Signed(total, negative);
}

template <class Char>
bool LooksLikeIso8601(Cursor<Char> in) {
  if (in.at('-')) ++in.p;
  return in.at('P');
}

template <class Char>
Nanoseconds Parse(std::basic_string_view<Char> text, duration_syntax syntax) {
  const Cursor<Char> in{text.data(), text.data() + text.size()};
  switch (syntax) {
    case duration_syntax::go:
      return ParseGo(in);
    case duration_syntax::words:
      return ParseWords(in);
    case duration_syntax::iso8601:
      return ParseIso8601(in);
    case duration_syntax::any:
      break;
  }
  return LooksLikeIso8601(in) ? ParseIso8601(in) : ParseWords(in);
}

}  // namespace

parse_result<std::chrono::nanoseconds> parse_duration(std::string_view text,
                                                      duration_syntax syntax) noexcept {
  return Parse(text, syntax);
}

parse_result<std::chrono::nanoseconds> parse_duration(std::u16string_view text,
                                                      duration_syntax syntax) noexcept {
  return Parse(text, syntax);
}

}  // namespace qxfmt
