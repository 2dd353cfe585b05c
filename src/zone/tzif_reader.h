// Reader of the system's compiled zone files (the TZif format of RFC 8536,
// versions 1 to 4).
#ifndef QXFMT_SRC_ZONE_TZIF_READER_H_
#define QXFMT_SRC_ZONE_TZIF_READER_H_

#include <string>
#include <string_view>

#include "zone/zone_source.h"

namespace qxfmt::detail {

// Reads a whole zone file held in `bytes`. Version 2 and later files give
// their 64-bit data and footer rule; version 1 files their 32-bit data. On
// a malformed or unsupported file returns nullopt and says why in `why`
// (e.g. "truncated zone file"). Never reads outside `bytes`.
std::optional<ZoneSource> ReadTzif(std::string_view bytes, std::string* why = nullptr);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_TZIF_READER_H_
