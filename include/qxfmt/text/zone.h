// Time zones of the system's zone database, read once into a table so that
// finding the offset of an instant takes a few nanoseconds, with no lock,
// no environment and no C library time call.
#ifndef QXFMT_TEXT_ZONE_H_
#define QXFMT_TEXT_ZONE_H_

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ratio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qxfmt/text/core.h"

namespace qxfmt {

namespace detail {
class ZoneTable;
struct ZoneAccess;
}  // namespace detail

// What local time is at one instant.
struct zone_offset {
  std::int32_t utc_offset;  // seconds east of UTC, as tm_gmtoff
  bool is_dst;              // as tm_isdst > 0
  std::string_view
      abbreviation;  // as tm_zone ("CEST"), valid as long as any copy of the zone lives
};

// What to do with a local time that a change of offset skipped (a gap) or
// repeated (a fold), as std::chrono::choose: `earliest` gives the first of
// two instants, `latest` the second, and both give the instant of the
// change for a skipped time; `refuse` gives no instant for either.
enum class choose : std::uint8_t { earliest, latest, refuse };

// How a local time maps to instants, as std::chrono::local_info: one
// instant, none (skipped: `earliest` and `latest` are the instant of the
// change that skipped it), or two (repeated). `out_of_range` when the
// instant has no int64 value.
struct zone_local_info {
  enum kind_type : std::uint8_t { unique, nonexistent, ambiguous, out_of_range };
  kind_type kind;
  std::int64_t earliest;  // seconds since 1970-01-01 00:00:00 UTC
  std::int64_t latest;
};

// A change of local time: at `at` the local time type goes from `before`
// to `after` (some of offset, daylight saving flag and abbreviation differ).
struct zone_transition {
  std::int64_t at;
  zone_offset before;
  zone_offset after;
};

// Thrown by zone::locate for a name the database does not hold or whose
// file cannot be read as a zone: what() says which, e.g.
// `unknown time zone "Europe/Nowhere"`.
class QXFMT_TEXT_API zone_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A time zone: immutable, cheap to copy (copies share one table) and safe
// to use from any number of threads at once. A moved-from zone is UTC.
//   auto berlin = qxfmt::zone::locate("Europe/Berlin");
//   berlin.at(1593000000)     // {7200, true, "CEST"}
class QXFMT_TEXT_API zone {
 public:
  // The zone `name` of the system's database: the compiled zone file under
  // $TZDIR, or /usr/share/zoneinfo when TZDIR is unset or empty. Throws
  // zone_error when the name is not a relative path of plain components
  // ("Europe/Berlin", "Etc/GMT+5"; no "..", no leading "/"), when no such
  // file exists, or when the file is not a valid zone file. "UTC" works
  // even without the database.
  static zone locate(std::string_view name);

  // The process's zone as the C library's tzset would read it at this
  // moment: TZ unset gives /etc/localtime; TZ empty gives UTC; ":NAME" and
  // NAME a zone file (a path when it starts with "/"); otherwise a rule
  // string ("EST5EDT,M3.2.0,M11.1.0", "UTC0", "<+08>-8"); a value that is
  // none of these gives UTC offset 0 under the name it starts with, as the
  // C library does. Never throws for a bad TZ (only std::bad_alloc). The
  // zone read last is kept: a call with TZ, TZDIR and the files unchanged
  // costs two stat calls. See docs/zones.md for every form of TZ.
  static zone current();

  // Coordinated Universal Time: offset 0, "UTC", no daylight saving time.
  static zone utc();

  // The names of the zone database ($TZDIR or /usr/share/zoneinfo), sorted,
  // as Python's zoneinfo.available_timezones() gives them: every file that
  // is a zone file, without "posix/", "right/", "posixrules", "localtime"
  // and "Factory". Empty without a database.
  static std::vector<std::string> available();

  // One offset for all time: `utc_offset` seconds east of UTC, strictly
  // between -24 and +24 hours (else zone_error), named and abbreviated
  // "+05:30" ("UTC" for 0; seconds shown when there are any).
  static zone fixed(std::int32_t utc_offset);

  // A rule string as TZ holds one ("EST5EDT,M3.2.0,M11.1.0", "<+08>-8"),
  // read strictly as a zone file's footer is (RFC 8536 section 3.3; dates
  // required with daylight saving time) without touching TZ; throws
  // zone_error for anything else. The name is the rule.
  static zone rule(std::string_view posix_rule);

  // The name the zone was found by: "Europe/Berlin", the TZ value without
  // its ":", "UTC", or for TZ unset the database name /etc/localtime links
  // to (its path when it links elsewhere).
  std::string_view name() const noexcept;

  // Local time at `unix_seconds` (seconds since 1970-01-01 00:00:00 UTC):
  // the same offset, daylight-saving flag and abbreviation as localtime_r
  // in this zone, for any instant of the years 1 to 9999.
  zone_offset at(std::int64_t unix_seconds) const noexcept;

  // How far daylight saving time is ahead of standard time at the instant
  // (3600 for CEST, 0 in standard time; negative in zones such as
  // Europe/Dublin whose winter time is the one marked daylight saving).
  std::int32_t dst_amount(std::int64_t unix_seconds) const noexcept;

  // The changes around an instant, as std::chrono::sys_info's begin and
  // end: the last change at or before it and the first after it; none
  // before the first or after the last.
  std::optional<zone_transition> previous_transition(std::int64_t unix_seconds) const noexcept;
  std::optional<zone_transition> next_transition(std::int64_t unix_seconds) const noexcept;

  // The instants of a local time (seconds since 1970-01-01 00:00:00 in this
  // zone's local time), as std::chrono::time_zone::get_info(local_time).
  zone_local_info local_info(std::int64_t local_seconds) const noexcept;

  // The instant of a local time; a skipped or repeated one as `how` says
  // (none for `refuse`), and none when it has no int64 value.
  std::optional<std::int64_t> to_sys(std::int64_t local_seconds,
                                     choose how = choose::earliest) const noexcept {
    const zone_local_info info = local_info(local_seconds);
    switch (info.kind) {
      case zone_local_info::unique:
        return info.earliest;
      case zone_local_info::nonexistent:
      case zone_local_info::ambiguous:
        if (how == choose::refuse) return std::nullopt;
        return how == choose::earliest ? info.earliest : info.latest;
      default:
        return std::nullopt;
    }
  }

  // The same for a std::chrono local time of any resolution: the fraction
  // of a second is kept, except for a skipped time, which gives the
  // instant of the change exactly (as std::chrono::time_zone::to_sys).
  template <class Duration>
  std::optional<std::chrono::sys_time<std::common_type_t<Duration, std::chrono::seconds>>> to_sys(
      std::chrono::local_time<Duration> local, choose how = choose::earliest) const noexcept {
    using Result = std::common_type_t<Duration, std::chrono::seconds>;
    const Duration since = local.time_since_epoch();
    // Seconds and fraction by division alone: a count near the ends of its
    // type has no value once turned into a finer or coarser one.
    using Scale = std::ratio_divide<typename Duration::period, std::ratio<1>>;
    if constexpr (Scale::num > Scale::den) {
      constexpr auto kLimit = std::numeric_limits<std::int64_t>::max() / (Scale::num / Scale::den);
      if (since.count() > kLimit || since.count() < -kLimit) return std::nullopt;
    }
    Result fraction = since % std::chrono::seconds(1);
    std::int64_t whole = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    if (fraction < Result::zero()) {
      fraction += std::chrono::seconds(1);
      --whole;
    }
    const zone_local_info info = local_info(whole);
    std::int64_t seconds = 0;
    switch (info.kind) {
      case zone_local_info::unique:
        seconds = info.earliest;
        break;
      case zone_local_info::nonexistent:
        if (how == choose::refuse) return std::nullopt;
        seconds = info.earliest;
        fraction = Result::zero();
        break;
      case zone_local_info::ambiguous:
        if (how == choose::refuse) return std::nullopt;
        seconds = how == choose::earliest ? info.earliest : info.latest;
        break;
      default:
        return std::nullopt;
    }
    // The instant must fit the result's resolution.
    constexpr auto kMaxSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(Result::max()).count() - 1;
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return std::nullopt;
    return std::chrono::sys_time<Result>(std::chrono::seconds(seconds)) + fraction;
  }

 private:
  friend struct detail::ZoneAccess;
  QXFMT_TEXT_LOCAL explicit zone(std::shared_ptr<const detail::ZoneTable> table) noexcept;
  std::shared_ptr<const detail::ZoneTable> m_table;
};

}  // namespace qxfmt

#endif  // QXFMT_TEXT_ZONE_H_
