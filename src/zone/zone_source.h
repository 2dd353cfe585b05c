// What a zone file or a rule string says about a zone, before it is
// indexed for lookups.
#ifndef QXFMT_SRC_ZONE_ZONE_SOURCE_H_
#define QXFMT_SRC_ZONE_ZONE_SOURCE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zone/posix_rule.h"

namespace qxfmt::detail {

struct LocalTimeType {
  std::int32_t utc_offset = 0;
  bool is_dst = false;
  std::string abbreviation;
};

struct ZoneSource {
  std::vector<LocalTimeType> types;           // at least one
  std::uint8_t initial_type = 0;              // in force before the first transition
  std::vector<std::int64_t> transition_at;    // strictly ascending
  std::vector<std::uint8_t> transition_type;  // index into `types`, one per transition
  // In force from the last transition on (always, when there is none); when
  // absent the last transition's type stays.
  std::optional<PosixZone> rule;
  // The rule's years before 1970 as the C library evaluates a TZ rule
  // string (see ChangeInstant); a zone file's footer counts every year
  // from its own 1 January.
  bool c_library_years = false;
};

// A zone of one offset: "UTC", or what an unreadable TZ value gives.
inline ZoneSource FixedZoneSource(std::int32_t utc_offset, std::string abbreviation) {
  ZoneSource source;
  source.types.push_back({utc_offset, false, std::move(abbreviation)});
  return source;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_ZONE_SOURCE_H_
