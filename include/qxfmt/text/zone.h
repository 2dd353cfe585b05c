// Time zones of the system's zone database, read once into a table so that
// finding the offset of an instant takes a few nanoseconds, with no lock,
// no environment and no C library time call.
#ifndef QXFMT_TEXT_ZONE_H_
#define QXFMT_TEXT_ZONE_H_

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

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

  // The name the zone was found by: "Europe/Berlin", the TZ value without
  // its ":", "UTC", or for TZ unset the database name /etc/localtime links
  // to (its path when it links elsewhere).
  std::string_view name() const noexcept;

  // Local time at `unix_seconds` (seconds since 1970-01-01 00:00:00 UTC):
  // the same offset, daylight-saving flag and abbreviation as localtime_r
  // in this zone, for any instant of the years 1 to 9999.
  zone_offset at(std::int64_t unix_seconds) const noexcept;

 private:
  friend struct detail::ZoneAccess;
  QXFMT_TEXT_LOCAL explicit zone(std::shared_ptr<const detail::ZoneTable> table) noexcept;
  std::shared_ptr<const detail::ZoneTable> m_table;
};

}  // namespace qxfmt

#endif  // QXFMT_TEXT_ZONE_H_
