// date, time, datetime, duration and timerange.
#include <qxfmt/text.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

#include "cli.h"
#include "commands.h"

namespace qxfmt::tool {
namespace {

// Indexed by the QXFMT_TIME_ACCURACY value itself, like kFractionDigits and kNanosecondsPerUnit,
// so the entries must stay in the enumerators' order: seconds, milliseconds, microseconds,
// nanoseconds.
constexpr std::int64_t kUnitsPerSecond[] = {1, 1000, 1000000, 1000000000};
// Each entry is the power of ten of its neighbour in kUnitsPerSecond (10^3 = 1000 for
// milliseconds); ReadTime adds the two parts of a time on that basis.
constexpr int kFractionDigits[] = {0, 3, 6, 9};

// A count of `resolution` units, or seconds with a fraction ("1591013045.25"),
// whose digits beyond the resolution are dropped as the members drop them.
const char* ReadTime(std::string_view text, QXFMT_TIME_ACCURACY resolution, std::int64_t& out) {
  const std::size_t point = text.find('.');
  // The point decides the unit: at milliseconds "1500" gives 1500, while "1500.0" is read as
  // seconds and gives 1500000.
  if (point == std::string_view::npos) return ReadSigned(text, out);
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = text.substr(point + 1);
  // "1." and ".5" are refused, as are signs and blanks inside the fraction.
  if (whole.empty() || whole == "-" || fraction.empty() || fraction.size() > 9 ||
      fraction.find_first_not_of("0123456789") != std::string_view::npos)
    return "not a time (seconds with at most 9 decimals, or a whole count)";
  std::int64_t seconds = 0;
  if (const char* e = ReadSigned(whole, seconds)) return e;
  std::int64_t sub = 0;
  const int digits = kFractionDigits[resolution];
  // Builds the fraction to exactly `digits` places: a short one is filled with zeros and a long
  // one cut, not rounded. At milliseconds ".25" goes 2, 25, 250, and ".1239" stops at 123. At
  // seconds the loop does not run and the fraction adds nothing.
  for (int i = 0; i < digits; ++i)
    sub = sub * 10 + (i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0);
  // The sign comes from the text because a whole part of "-0" has the value 0 and so carries none:
  // "-0.5" at milliseconds is 0 * 1000 - 500 = -500.
  const bool negative = whole.front() == '-';
  std::int64_t scaled = 0;
  // Either step can leave 64 bits. At nanoseconds 9223372037.0 already fails in the product;
  // 9223372036.9 passes it, but adding 900000000 goes beyond 9223372036854775807. `out` holds a
  // time only when null is returned.
  if (__builtin_mul_overflow(seconds, kUnitsPerSecond[resolution], &scaled) ||
      __builtin_add_overflow(scaled, negative ? -sub : sub, &out))
    return "out of range";
  return nullptr;
}

// The option keeps a reference to `resolution`, so the variable must outlive the parsing. The
// other option builders here hold their form in the same way.
Option ResolutionOption(QXFMT_TIME_ACCURACY& resolution, std::string_view help) {
  return {"resolution", "RES", help,
          [&resolution](std::string_view v) { return ReadResolution(v, resolution); }};
}

// How a timestamp is shown: as the members show it (the process's zone,
// 1971 to 2999, no text for 0), or once a zone or RFC 3339 is asked for,
// as the text face can (any zone, years 1 to 9999, negative timestamps
// included). Both are written by the text face in the zone engine's zone:
// its texts equal the members' (whose localtime_r call costs more than the
// rest of the text), and it looks the offset up in a table.
struct TimestampForm {
  // QXFMT_DATE_DEFAULT means that no style was chosen; FaceStyle then asks for the process's date
  // format setting.
  QXFMT_DATE_FORMAT style = QXFMT_DATE_DEFAULT;
  // Kept apart from `style` because rfc3339 is not one of the styles ReadDateStyle reads into it;
  // when set, it wins over `style` in FaceStyle.
  bool rfc3339 = false;
  bool utc = false;
  std::optional<qxfmt::zone> zone;  // --zone NAME

  // Decides whether MemberRangeRefusal applies to a value. A --style other than rfc3339 does not
  // count, so "--style ymd" alone keeps the members' range.
  bool face() const { return rfc3339 || utc || zone.has_value(); }
};

Option StyleOption(TimestampForm& form) {
  return {"style", "STYLE",
          "rfc3339 (2020-06-01T12:04:05Z), ymd (2020/06/01),\n"
          "ydm (2020/01/06), mdy (06/01/2020), month\n"
          "(Jun. 1, 2020) or dmy (01/06/2020); default: the\n"
          "date format setting",
          [&form](std::string_view v) {
            // Assigned for every value, not just set to true, so that in "--style rfc3339 --style
            // ymd" the later option takes effect.
            form.rfc3339 = v == "rfc3339";
            if (form.rfc3339) return static_cast<const char*>(nullptr);
            // ReadDateStyle's own message is replaced by one that also names rfc3339, which was
            // handled before the call.
            return ReadDateStyle(v, form.style) == nullptr ? nullptr
                                                           : "rfc3339, ymd, ydm, mdy, month or dmy";
          }};
}

// With both --utc and --zone given, UTC wins whatever their order, since FaceTimestamp tests `utc`
// first.
Option UtcOption(TimestampForm& form) {
  return {"utc", "", "show the time in UTC, not in the local zone", [&form](std::string_view) {
            form.utc = true;
            return static_cast<const char*>(nullptr);
          }};
}

Option ZoneOption(TimestampForm& form) {
  return {"zone", "NAME",
          "show the time in the zone NAME of the system's\n"
          "zone database (Europe/Berlin, America/New_York)",
          [&form](std::string_view v) -> const char* {
            // The name is looked up while the options are read, so an unknown zone ends the
            // command as a misuse before any value is shown. The exception is turned into the
            // message here because `set` reports a refusal by its return value.
            try {
              form.zone = qxfmt::zone::locate(v);
              return nullptr;
            } catch (const qxfmt::zone_error&) {
              return "a zone of the system's database, such as Europe/Berlin or UTC";
            }
          }};
}

qxfmt::date_style FaceStyle(const TimestampForm& form) {
  if (form.rfc3339) return qxfmt::date_style::rfc3339;
  // Evaluated for each value, hence after all options have been applied; an explicit --style comes
  // before the process's setting.
  const int style = form.style != QXFMT_DATE_DEFAULT ? form.style : QXFMT_GetDateTimeFormat();
  switch (style) {
    case QXFMT_DATE_YDM:
      return qxfmt::date_style::ydm;
    case QXFMT_DATE_MDY:
      return qxfmt::date_style::mdy;
    case QXFMT_DATE_MONTH_NAME:
      return qxfmt::date_style::month_name;
    case QXFMT_DATE_DMY:
      return qxfmt::date_style::dmy;
    // Takes in the year-month-day style and any setting without a case of its own.
    default:
      return qxfmt::date_style::ymd;
  }
}

// The face's text of `count` units of Duration since 1970, in `out`.
template <class Duration>
Result FaceTimestamp(std::int64_t count, const TimestampForm& form, const qxfmt::zone& zone,
                     qxfmt::time_part part, char16_t (&out)[qxfmt::max_length<qxfmt::zoned>]) {
  // The count is taken in its own unit without scaling, so no 64-bit value can overflow here.
  const std::chrono::sys_time<Duration> t{Duration{count}};
  const qxfmt::write_result<char16_t> written =
      form.utc
          ? qxfmt::write(out, std::end(out), qxfmt::utc_time(t).style(FaceStyle(form)).part(part))
          : qxfmt::write(out, std::end(out),
                         qxfmt::zoned(t, zone).style(FaceStyle(form)).part(part));
  // A view into `out`, not a copy: it holds until the next text is written there. Run::Line puts
  // each text into the output before it asks for another.
  const std::u16string_view text(out, static_cast<std::size_t>(written.ptr - out));
  // The face reports a time it cannot show by writing this marker. Turning it into a refusal lets
  // --invalid decide what happens, where the marker would otherwise be printed as if it were the
  // value's text.
  if (text == u"[TIME_OUT_RANGE]") return Refuse("out of range (years 1 to 9999)");
  return Text(text);
}

// Shared by `duration`, so the wording has to fit lengths as well as timestamps.
constexpr std::string_view kTimestampResolutionHelp =
    "unit of a whole value: s, ms, us or ns (default\n"
    "s); also the shown resolution. A value with a\n"
    "\".\" is always seconds: at ms, 1500.0 is 1500 s";

// The timestamps the members show: 1970-12-31 16:00:00 to 2999-12-31
// 16:00:00 UTC (midnight of 1971 and 3000 at UTC+08:00), by the whole
// seconds of the count, and none for a count of 0.
constexpr std::int64_t kFirstMemberSecond = 31507200;
// Midnight of 3000-01-01 UTC is 32503680000; eight hours, 28800 seconds, earlier is this bound. It
// is itself still shown.
constexpr std::int64_t kLastMemberSecond = 32503651200;

// Applies when no face option was given. Zero is tested first to get its own message, since it
// also lies below the first second. The division drops the fraction, so at milliseconds
// 32503651200999 still counts as second 32503651200 and is accepted.
const char* MemberRangeRefusal(std::int64_t count, QXFMT_TIME_ACCURACY resolution) {
  if (count == 0) return "no time (a zero timestamp)";
  const std::int64_t seconds = count / kUnitsPerSecond[resolution];
  if (seconds < kFirstMemberSecond || seconds > kLastMemberSecond)
    return "out of range (1970-12-31 16:00:00 to 2999-12-31 16:00:00 UTC)";
  return nullptr;
}

// date, time and datetime.
enum class Shown { kDate, kTime, kDateTime };

// One body serves the three commands: kShown selects the name, the help text and the part of the
// text at compile time, and reading, range test and zone handling are the same for all.
template <Shown kShown>
int RunTimestamp(std::span<char*> args) {
  QXFMT_TIME_ACCURACY resolution = QXFMT_TIME_ACCURACY_SECOND;
  TimestampForm form;
  // These options write to the locals above through references. RunFormatting works on a copy of
  // the list, but the copied functions still reach the same locals.
  std::vector<Option> options = {ResolutionOption(resolution, kTimestampResolutionHelp),
                                 StyleOption(form), UtcOption(form), ZoneOption(form)};
  // A time of day has no date whose order the setting could change, so `time` does not offer it.
  if (kShown != Shown::kTime) options.push_back(DateFormatSettingOption());
  std::optional<qxfmt::zone> zone;  // the zone the face shows, found at the first value
  // One buffer for the whole run, sized for the longest zoned text. The Result refers to it, so it
  // must live outside the function called for each value.
  char16_t face_text[qxfmt::max_length<qxfmt::zoned>];
  constexpr qxfmt::time_part kPart = kShown == Shown::kDate   ? qxfmt::time_part::date
                                     : kShown == Shown::kTime ? qxfmt::time_part::time
                                                              : qxfmt::time_part::date_time;
  const Subcommand command{
      kShown == Shown::kDate   ? "date"
      : kShown == Shown::kTime ? "time"
                               : "datetime",
      "TIMESTAMP",
      kShown == Shown::kDate
          ? "Show the local date of timestamps (time since 1970-01-01 00:00:00 UTC).\n"
            "The zone is the process's (TZ is honoured), and the range 1971 to 2999;\n"
            "--utc, --zone and --style rfc3339 show any zone and the years 1 to 9999,\n"
            "negative timestamps included."
      : kShown == Shown::kTime
          ? "Show the local time of day of timestamps (time since 1970-01-01 00:00:00\n"
            "UTC), with 3, 6 or 9 decimals of the second. The zone is the process's\n"
            "(TZ is honoured), and the range 1971 to 2999; --utc, --zone and --style\n"
            "rfc3339 show any zone and the years 1 to 9999. Only rfc3339 changes\n"
            "the text of a time of day: it adds the offset."
          : "Show the local date and time of timestamps (time since 1970-01-01\n"
            "00:00:00 UTC), with 3, 6 or 9 decimals of the second. The zone is the\n"
            "process's (TZ is honoured), and the range 1971 to 2999; --utc, --zone and\n"
            "--style rfc3339 show any zone and the years 1 to 9999, negative\n"
            "timestamps included.",
      options,
      kShown == Shown::kDate ? "  TZ=UTC qxfmt date --style month 1591013045      Jun. 1, 2020\n"
      : kShown == Shown::kTime
          ? "  TZ=UTC qxfmt time --resolution ms 1591013045.123  12:04:05.123\n"
          : "  TZ=UTC qxfmt datetime 1591013045                2020/06/01 12:04:05\n"
            "  TZ=UTC qxfmt datetime --resolution us 1591013045000042\n"
            "                                                  2020/06/01 12:04:05.000042\n"
            "  qxfmt datetime --zone Europe/Berlin --style rfc3339 1591013045\n"
            "                                                  2020-06-01T14:04:05+02:00\n"
            "  qxfmt datetime --utc --style rfc3339 -1         1969-12-31T23:59:59Z\n"};
  // Called once per value or selected field, after the options have been read, so the captured
  // `resolution` and `form` have their final values. The formatter goes unused: the text face
  // writes these texts.
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat&) -> Result {
    std::int64_t t = 0;
    if (const char* e = ReadTime(value, resolution, t)) return Refuse(e);
    // For -1 this refuses with the members' range, while "--utc" lets it through to the face,
    // which shows the last second of 1969.
    if (!form.face()) {
      if (const char* e = MemberRangeRefusal(t, resolution)) return Refuse(e);
    }
    // Found once and kept, so later values do not repeat the lookup. It comes after the refusals,
    // so values that are turned down do not cause one.
    if (!zone) zone = form.zone ? *form.zone : qxfmt::zone::current();
    // Turns the run-time resolution into a duration type. The type tells the face what one unit of
    // `t` is, and with it how many decimals belong to the time.
    switch (resolution) {
      case QXFMT_TIME_ACCURACY_SECOND:
        return FaceTimestamp<std::chrono::seconds>(t, form, *zone, kPart, face_text);
      case QXFMT_TIME_ACCURACY_MSECOND:
        return FaceTimestamp<std::chrono::milliseconds>(t, form, *zone, kPart, face_text);
      case QXFMT_TIME_ACCURACY_USECOND:
        return FaceTimestamp<std::chrono::microseconds>(t, form, *zone, kPart, face_text);
      default:
        return FaceTimestamp<std::chrono::nanoseconds>(t, form, *zone, kPart, face_text);
    }
  });
}

// FormatDurationSecond takes its seconds as a 32-bit count.
constexpr std::int64_t kLargestSeconds = std::numeric_limits<std::uint32_t>::max();

// How `duration` reads and shows its values: the members' clock by default,
// the text face's worded forms with --style, duration texts with --from.
struct DurationForm {
  // Empty means the clock, the members' own form. WordedDuration dereferences it, so callers test
  // it first.
  std::optional<qxfmt::duration_style> style;  // --style other than clock
  // Empty means that values are counts or decimal seconds for ReadTime; otherwise they go to
  // parse_duration.
  std::optional<qxfmt::duration_syntax> from;  // --from
  // Stays 0 when --largest is not given, a number the option itself refuses. The clock reads
  // neither this nor `rounding`.
  int largest = 0;                             // --largest N
  qxfmt::duration_rounding rounding = qxfmt::duration_rounding::toward_zero;
};

Option DurationStyleOption(DurationForm& form) {
  return {"style", "STYLE",
          "clock (01:30:00, the default), go (1h30m0s),\n"
          "words (1h 30m), long (1 hour 30 minutes) or\n"
          "iso8601 (PT1H30M)",
          [&form](std::string_view v) -> const char* {
            if (v == "clock") {
              // Clears a worded style given earlier, so "--style go --style clock" ends at the
              // clock.
              form.style.reset();
            } else if (v == "go") {
              form.style = qxfmt::duration_style::go;
            } else if (v == "words") {
              form.style = qxfmt::duration_style::words;
            } else if (v == "long") {
              form.style = qxfmt::duration_style::long_form;
            } else if (v == "iso8601") {
              form.style = qxfmt::duration_style::iso8601;
            } else {
              return "clock, go, words, long or iso8601";
            }
            return nullptr;
          }};
}

Option DurationFromOption(DurationForm& form) {
  return {"from", "[SYNTAX]",
          "read duration texts: any (the default: 1h30m,\n"
          "1h 30m, 90 minutes, PT1H30M), go, words or\n"
          "iso8601",
          [&form](std::string_view v) -> const char* {
            // A bare --from arrives as an empty value. Because the value is optional it has to be
            // joined on, as in "--from=go"; in "--from 1h30m" the second word is a length to show.
            if (v.empty() || v == "any") {
              form.from = qxfmt::duration_syntax::any;
            } else if (v == "go") {
              form.from = qxfmt::duration_syntax::go;
            } else if (v == "words") {
              form.from = qxfmt::duration_syntax::words;
            } else if (v == "iso8601") {
              form.from = qxfmt::duration_syntax::iso8601;
            } else {
              return "any, go, words or iso8601";
            }
            return nullptr;
          }};
}

Option LargestOption(DurationForm& form) {
  return {"largest", "N",
          "keep the N (1 to 7) largest non-zero units of\n"
          "d, h, m, s, ms, us, ns (with --style)",
          [&form](std::string_view v) -> const char* {
            std::int64_t n = 0;
            // Seven is the number of units in the help text, from d to ns. The bounds also make
            // the cast to int below exact.
            if (ReadSigned(v, n) != nullptr || n < 1 || n > 7) return "a count from 1 to 7";
            form.largest = static_cast<int>(n);
            return nullptr;
          }};
}

Option NearestOption(DurationForm& form) {
  return {"nearest", "",
          "with --largest, round to the nearest (a half\naway from zero), not toward zero",
          [&form](std::string_view) {
            // Stored apart from the count, so --nearest and --largest may come in either order;
            // WordedDuration passes both on together.
            form.rounding = qxfmt::duration_rounding::nearest;
            return static_cast<const char*>(nullptr);
          }};
}

// Why a duration text was refused.
const char* DurationTextRefusal(qxfmt::parse_error error) {
  // Each message becomes the reason that Run::Refused reports, so it describes the value and
  // leaves out the command and the line.
  switch (error) {
    case qxfmt::parse_error::empty:
      return "empty value";
    case qxfmt::parse_error::missing_unit:
      return "a number without its unit (such as 30s or 30 seconds)";
    case qxfmt::parse_error::unknown_unit:
      return "unknown unit (ns, us, ms, s, m, h, d, w or their names)";
    case qxfmt::parse_error::no_fixed_length:
      return "years and months have no fixed length";
    case qxfmt::parse_error::out_of_range:
      // This is the largest signed 64-bit count of nanoseconds, 9223372036854775807, written out:
      // 2562047 hours are 9223369200 seconds, and the 2836.854775807 left over are
      // 47m16.854775807s.
      return "out of range (at most 2562047h47m16.854775807s either way)";
    default:
      return "not a duration (such as 1h30m, 1h 30m, 90 minutes or PT1H30M)";
  }
}

// Divides nanoseconds down to the resolution; each entry times its neighbour in kUnitsPerSecond is
// 1000000000.
constexpr std::int64_t kNanosecondsPerUnit[] = {1000000000, 1000000, 1000, 1};

// The face's worded text of `d` in `out`.
template <class Duration>
Result WordedDuration(Duration d, const DurationForm& form,
                      char16_t (&out)[qxfmt::max_length<qxfmt::duration>]) {
  // `d` is handed over in its own unit and not first multiplied into nanoseconds, which would
  // overflow for large counts of seconds.
  const qxfmt::write_result<char16_t> written =
      qxfmt::write(out, std::end(out),
                   qxfmt::duration(d).style(*form.style).largest(form.largest, form.rounding));
  return Text(std::u16string_view(out, static_cast<std::size_t>(written.ptr - out)));
}

// A value takes one of two ways in, parse_duration with --from or ReadTime without, and one of two
// ways out, WordedDuration with --style or the formatter's clock members. The worded way returns
// early, so the tests near the end concern the clock alone.
int RunDuration(std::span<char*> args) {
  QXFMT_TIME_ACCURACY resolution = QXFMT_TIME_ACCURACY_SECOND;
  // Passed to the clock members: 1 keeps zero hours and minutes, and --short sets it to 0. The
  // worded forms do not look at it.
  int full = 1;
  DurationForm form;
  char16_t face_text[qxfmt::max_length<qxfmt::duration>];
  const Subcommand command{
      "duration",
      "LENGTH",
      "Show lengths of time as hours:minutes:seconds, with 3, 6 or 9 decimals\n"
      "of the second, or in words with --style. Lengths in seconds are 0 to\n"
      "4294967295 (any signed 64-bit count with --style); the others are\n"
      "signed 64-bit counts. A length with a \".\" is seconds at every resolution,\n"
      "and digits past the resolution are dropped: \"duration 1.9\" is 00:00:01,\n"
      "\"duration --resolution ms 1500.0\" is 00:25:00.000 (1500 seconds).\n"
      "With --from the lengths are duration texts (1h30m, 3d 4h, PT1H30M).",
      {ResolutionOption(resolution, kTimestampResolutionHelp),
       {"short", "", "leave out zero hours and minutes",
        [&](std::string_view) {
          full = 0;
          return static_cast<const char*>(nullptr);
        }},
       DurationStyleOption(form),
       DurationFromOption(form),
       LargestOption(form),
       NearestOption(form)},
      "  qxfmt duration 3723                     01:02:03\n"
      "  qxfmt duration --resolution ms 1500     00:00:01.500\n"
      "  qxfmt duration --resolution ms --short 1500   1.500\n"
      "  qxfmt duration --style words 273906     3d 4h 5m 6s\n"
      "  qxfmt duration --from --style iso8601 1h30m   PT1H30M\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    std::int64_t t = 0;  // in the resolution's units
    if (form.from) {
      // Texts keep every nanosecond in the worded forms; the clock shows
      // the resolution, truncated toward zero as the members divide.
      const auto read = qxfmt::parse_duration(value, *form.from);
      if (!read) return Refuse(DurationTextRefusal(read.error()));
      if (form.style) return WordedDuration(*read, form, face_text);
      // "1h30m" is 5400000000000 ns; at seconds it becomes 5400 and the clock shows 01:30:00.
      t = read->count() / kNanosecondsPerUnit[resolution];
    } else {
      if (const char* e = ReadTime(value, resolution, t)) return Refuse(e);
      // Leaves before the 32-bit test below, so worded lengths may be negative or longer than
      // 4294967295 seconds.
      if (form.style) {
        switch (resolution) {
          case QXFMT_TIME_ACCURACY_SECOND:
            return WordedDuration(std::chrono::seconds(t), form, face_text);
          case QXFMT_TIME_ACCURACY_MSECOND:
            return WordedDuration(std::chrono::milliseconds(t), form, face_text);
          case QXFMT_TIME_ACCURACY_USECOND:
            return WordedDuration(std::chrono::microseconds(t), form, face_text);
          default:
            return WordedDuration(std::chrono::nanoseconds(t), form, face_text);
        }
      }
    }
    switch (resolution) {
      case QXFMT_TIME_ACCURACY_SECOND:
        // Both tests must come before the cast to unsigned int, which would turn -1 into
        // 4294967295 and 4294967296 into 0.
        if (t < 0) return Refuse("negative (a length in seconds is 0 or more)");
        if (t > kLargestSeconds)
          return Refuse("out of range (at most 4294967295 seconds; longer with --resolution ms)");
        return LibraryText(f.FormatDurationSecond(static_cast<unsigned int>(t), full));
      // From here on the members are given the signed 64-bit count as it is, so no range test
      // precedes them.
      case QXFMT_TIME_ACCURACY_MSECOND:
        return LibraryText(f.FormatDurationMSecond(t, full));
      case QXFMT_TIME_ACCURACY_USECOND:
        return LibraryText(f.FormatDurationUSecond(t, full));
      default:
        return LibraryText(f.FormatDurationNSecond(t, full));
    }
  });
}

// The resolution is fixed at milliseconds and there are no options beyond the common ones, so the
// function for each value captures nothing.
int RunTimeRange(std::span<char*> args) {
  const Subcommand command{
      "timerange",
      "MILLISECONDS",
      "Show signed time ranges in milliseconds (or seconds with a fraction) as\n"
      "[-]hours:minutes:seconds.milliseconds.",
      {},
      "  qxfmt timerange -3723004                -01:02:03.004\n"
      "  qxfmt timerange 1.5                     00:00:01.500\n"};
  return RunFormatting(command, args, [](std::string_view value, CQXDataFormat& f) -> Result {
    std::int64_t t = 0;
    // "-3723004" has no point and is a count of milliseconds: 3723 seconds and 4 ms, shown as
    // -01:02:03.004. "1.5" is seconds and becomes 1 * 1000 + 500 = 1500.
    if (const char* e = ReadTime(value, QXFMT_TIME_ACCURACY_MSECOND, t)) return Refuse(e);
    return LibraryText(f.FormatHiResTimeRange(t));
  });
}

// Joins each name to the function that runs it. The names are repeated in the Subcommand of each
// function, which help and messages use, so a renamed command must change in both places.
constexpr Command kCommands[] = {
    {"date", "local dates of timestamps", RunTimestamp<Shown::kDate>},
    {"time", "local times of day of timestamps", RunTimestamp<Shown::kTime>},
    {"datetime", "local dates and times of timestamps", RunTimestamp<Shown::kDateTime>},
    {"duration", "lengths of time (3723 -> 01:02:03)", RunDuration},
    {"timerange", "signed time ranges in milliseconds", RunTimeRange},
};

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for as long as the
// process runs.
std::span<const Command> TimeCommands() { return kCommands; }

}  // namespace qxfmt::tool
