// compact and age: counts as "1.2K" and timestamps as "5 minutes ago",
// written by the text face.
#include <qxfmt/text.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "cli.h"
#include "commands.h"
#include "face_text.h"

namespace qxfmt::tool {
namespace {

using namespace std::chrono;

// The option callbacks write to these locals and the formatter reads them by reference.
// RunFormatting parses the options before it formats, so every value sees the final settings.
int RunCompact(std::span<char*> args) {
  std::optional<int> decimals;
  bool long_form = false, per_second = false;
  // Declared outside the formatter because a returned text must stay valid after the call, which a
  // buffer local to the lambda would not allow.
  std::u16string buffer;
  const Subcommand command{
      "compact",
      "COUNT",
      "Show counts in the short scale: 999, 1.2K, 12K, 1.2M, 3.4B, 5.6T (or in\n"
      "words with --long: 1.2 million). A count below 10 in its unit keeps two\n"
      "significant digits, a larger one none; rounding is to nearest, ties to\n"
      "even, and steps up the unit (999999 is 1M). A count is an integer\n"
      "(64-bit, signed or not) or a decimal.",
      {{"decimals", "N", "at most N decimals (0 to 3) in place of\ntwo significant digits",
        [&](std::string_view v) -> const char* {
          std::uint64_t n = 0;
          // The range is tested on the 64-bit number, before the cast to int, so a huge value
          // cannot wrap into 0 to 3.
          if (ReadUnsigned(v, n) != nullptr || n > 3) return "a number from 0 to 3";
          decimals = static_cast<int>(n);
          return nullptr;
        }},
       {"long", "", "write the unit as a word (1.2 million)",
        [&](std::string_view) -> const char* {
          long_form = true;
          return nullptr;
        }},
       {"per-second", "", "add \"/s\" (1.2K/s)",
        [&](std::string_view) -> const char* {
          per_second = true;
          return nullptr;
        }}},
      "  qxfmt compact 999 1234 1234567         999\n"
      "                                          1.2K\n"
      "                                          1.2M\n"
      "  qxfmt compact --long 3400000000        3.4 billion\n"
      "  qxfmt compact --per-second 1250        1.2K/s\n"};
  // Tries the exact integer readings before the decimal one. 18446744073709551615 fits only the
  // unsigned type, "-5" only the signed one, and a double would round large integers. What neither
  // integer reader accepts goes on to ReadDouble, whose reason is the one reported.
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat&) -> Result {
    qxfmt::compact shown;
    std::uint64_t u = 0;
    std::int64_t s = 0;
    double d = 0;
    if (!LooksFractional(value) && ReadUnsigned(value, u) == nullptr) {
      shown = qxfmt::compact(u);
    } else if (!LooksFractional(value) && ReadSigned(value, s) == nullptr) {
      shown = qxfmt::compact(s);
    } else if (const char* e = ReadDouble(value, d)) {
      return Refuse(e);
    } else {
      shown = qxfmt::compact(d);
    }
    // Left unset, the option keeps the default of two significant digits; 0 is a real choice and
    // differs from unset.
    if (decimals) shown.decimals(*decimals);
    return FaceText(shown.long_form(long_form).per_second(per_second), buffer);
  });
}

// A timestamp of `age`: an RFC 3339 text, or seconds since 1970 (with up
// to 9 decimals).
const char* ReadInstant(std::string_view text, sys_time<nanoseconds>& instant) {
  // A dash alone does not decide, since "-5" is a number of seconds. A full timestamp such as
  // 2020-06-01T12:04:05Z has 20 characters and is parsed here, while a bare date has exactly 10
  // and goes to the seconds reading, not to the RFC 3339 parser.
  if (text.find('-') != std::string_view::npos && text.size() > 10) {
    const auto read = parse_rfc3339(text);
    if (!read) return "not an RFC 3339 timestamp (2020-06-01T12:04:05Z)";
    instant = *read;
    return nullptr;
  }
  double seconds = 0;
  // The bounds keep the product below in range: 9.2e9 seconds are 9.2e18 nanoseconds, and a signed
  // 64-bit integer ends near 9.22e18. Converting a larger double would be undefined. The negated
  // form also refuses NaN, for which both comparisons are false.
  if (ReadDouble(text, seconds) != nullptr || !(seconds > -9.2e9 && seconds < 9.2e9)) {
    return "not a timestamp (seconds since 1970, or RFC 3339)";
  }
  // 1.5 seconds become 1500000000 nanoseconds; the cast cuts any remaining fraction toward zero.
  instant = sys_time<nanoseconds>(nanoseconds(static_cast<std::int64_t>(seconds * 1e9)));
  return nullptr;
}

// Works like RunCompact, except that a bad zone is held back during option parsing and reported by
// the formatter.
int RunAge(std::span<char*> args) {
  std::optional<sys_time<nanoseconds>> fixed_now;
  std::optional<qxfmt::zone> calendar;
  // Null while the zone is usable. Otherwise it points into zone_message, so that string must
  // outlive every call of the formatter and stay unchanged.
  const char* zone_error = nullptr;
  std::string zone_message;
  bool short_form = false;
  std::u16string buffer;
  const Subcommand command{
      "age",
      "TIME",
      "Show how long ago each timestamp was, counted down to the largest unit\n"
      "it has reached: now, 5 seconds ago, 3 hours ago, yesterday, 2 days ago,\n"
      "3 weeks ago, 4 months ago, 1 year ago (in 5 minutes, tomorrow for the\n"
      "future). Days and longer are calendar days in UTC, or in --zone. A\n"
      "timestamp is seconds since 1970 (decimals allowed) or an RFC 3339 text.",
      {{"now", "TIME", "count from TIME, not from the clock",
        [&](std::string_view v) -> const char* {
          sys_time<nanoseconds> t;
          // Replaces ReadInstant's own reason, because an option callback has to return what was
          // expected.
          if (ReadInstant(v, t) != nullptr) return "seconds since 1970 or an RFC 3339 text";
          fixed_now = t;
          return nullptr;
        }},
       {"zone", "NAME", "count days in the time zone NAME",
        [&](std::string_view v) -> const char* {
          try {
            calendar = qxfmt::zone::locate(v);
          } catch (const qxfmt::zone_error& e) {
            // The exception ends with this block, so its text is copied before a pointer to it is
            // kept.
            zone_message = e.what();
            zone_error = zone_message.c_str();
          }
          // Returns success even for an unknown zone, so this is not a usage error: parsing goes
          // on and each value is refused with the zone's message.
          return nullptr;
        }},
       {"short", "", "short units (5 min. ago)",
        [&](std::string_view) -> const char* {
          short_form = true;
          return nullptr;
        }}},
      "  qxfmt age --now 1591013045 1591012745     5 minutes ago\n"
      "  qxfmt age --now 2020-06-01T12:00:00Z 2020-05-31T08:00:00Z\n"
      "                                            yesterday\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat&) -> Result {
    // Comes before the value is read, so with a bad zone even a malformed timestamp gets the
    // zone's message.
    if (zone_error != nullptr) return Refuse(zone_error);
    sys_time<nanoseconds> then;
    if (const char* e = ReadInstant(value, then)) return Refuse(e);
    // Without --now the clock is read anew for each value, so a long run of input lines is
    // measured against the current time, not the start.
    const sys_time<nanoseconds> now =
        fixed_now ? *fixed_now : time_point_cast<nanoseconds>(system_clock::now());
    // The timestamp goes first, the reference second: 1591012745 against 1591013045 is 300
    // seconds, shown as "5 minutes ago". Swapped, it would read as the future.
    qxfmt::age shown(then, now);
    // Without --zone the days stay UTC days. The zone matters from a day upwards, where crossing
    // midnight decides.
    if (calendar) shown.in(*calendar);
    return FaceText(shown.short_form(short_form), buffer);
  });
}

constexpr Command kCommands[] = {
    {"compact", "counts in the short scale (1.2K, 3.4M)", RunCompact},
    {"age", "how long ago a timestamp was (5 minutes ago)", RunAge},
};

}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const Command> CountAndAgeCommands() { return kCommands; }

}  // namespace qxfmt::tool
