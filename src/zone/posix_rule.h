// Rule strings in the form of the TZ variable ("EST5EDT,M3.2.0,M11.1.0",
// "<+08>-8", "UTC0"), as found in a zone file's footer or in TZ itself.
#ifndef QXFMT_SRC_ZONE_POSIX_RULE_H_
#define QXFMT_SRC_ZONE_POSIX_RULE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qxfmt::detail {

// The day a change of offset falls on, and its local time of day.
struct PosixDate {
  enum class Kind : std::uint8_t {
    kJulianNoLeap,  // "Jn": 1 to 365, 29 February never counted
    kZeroBased,     // "n": 0 to 365, 29 February counted
    kMonthWeekDay,  // "Mm.w.d": weekday d of week w (5 = last) of month m
  };
  Kind kind = Kind::kMonthWeekDay;
  int day = 0;  // Jn and n
  int month = 0;
  int week = 0;
  int weekday = 0;
  // Seconds after local midnight, in the offset that is in force before the
  // change; may be negative or past 24 hours.
  std::int32_t time = 2 * 3600;
};

struct PosixZone {
  std::string std_name;
  std::int32_t std_offset = 0;  // seconds east of UTC (the text counts west)
  bool has_dst = false;
  std::string dst_name;
  std::int32_t dst_offset = 0;
  PosixDate start;  // into daylight saving time, in standard time
  PosixDate end;    // back to standard time, in daylight saving time
};

// How far a rule string reads as the C library reads it.
struct PosixParse {
  enum class Stop : std::uint8_t {
    kNoName,    // no standard-time name: "AB5", "<AB>5"
    kNoOffset,  // a name without an offset: "garbage", "Foo/Bar"
    kFixed,     // name and offset only: "UTC0"
    kNoRule,    // daylight saving time without dates: "EST5EDT", "ABC5DEF,"
    kRule,      // with dates: "EST5EDT,M3.2.0,M11.1.0"
  };
  PosixZone zone;
  Stop stop = Stop::kNoName;
  std::size_t used = 0;  // characters read; the rest is left unread
  bool clean = true;     // false when a "/" had no time after it
  bool has_end = false;  // the end date was given
};

// Reads as much of `text` as forms a rule, the way the C library reads TZ:
// each number as its "%hu" scan keeps it (cut to 16 bits), then the hours
// of an offset held to 24 and its minutes and seconds to 59; a change's
// time as written ("/200" is 200 hours, "/2:99" 2 hours 99 minutes); a
// missing end date is M11.1.0, a missing time 02:00.
PosixParse ParsePosixPrefix(std::string_view text);

// A whole rule string as a zone file's footer holds it (RFC 8536 section
// 3.3), nothing left over; nullopt when it is not one: offsets of 0 to 24
// hours, change times of -167 to 167 hours, minutes and seconds 0 to 59,
// and both dates when there are any. Daylight saving time without dates
// takes M3.2.0,M11.1.0.
std::optional<PosixZone> ParsePosixZone(std::string_view text);

// The UTC instant of `date` in `year`, whose local time counts `offset`
// seconds east of UTC. With `c_library_years`, a year before 1970 counts
// its days from 1970-01-01 as the C library's TZ rules do; without, every
// year is its own (a zone file's footer, RFC 8536).
std::int64_t ChangeInstant(const PosixDate& date, std::int64_t year, std::int32_t offset,
                           bool c_library_years = false);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_POSIX_RULE_H_
