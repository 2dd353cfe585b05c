// The library's own way into a zone's table, so that writers inside the
// library look instants up inline instead of through the exported call.
#ifndef QXFMT_SRC_ZONE_ZONE_ACCESS_H_
#define QXFMT_SRC_ZONE_ZONE_ACCESS_H_

#include <memory>

#include "qxfmt/text/zone.h"
#include "zone/zone_table.h"

namespace qxfmt::detail {

struct ZoneAccess {
  static zone Make(std::shared_ptr<const ZoneTable> table) noexcept {
    return zone(std::move(table));
  }
  // A moved-from zone has no table and is UTC.
  static zone_offset At(const zone& z, std::int64_t unix_seconds) noexcept {
    return z.m_table ? z.m_table->At(unix_seconds) : zone_offset{0, false, "UTC"};
  }
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_ZONE_ACCESS_H_
