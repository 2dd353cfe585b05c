// Where zones come from: the zone database on disk and the TZ variable.
#ifndef QXFMT_SRC_ZONE_ZONE_FILES_H_
#define QXFMT_SRC_ZONE_ZONE_FILES_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/read_file.h"
#include "zone/zone_table.h"

namespace qxfmt::detail {

// The file read for TZ unset: /etc/localtime (tests point it elsewhere).
std::string& LocalTimeFile();

// $TZDIR, or /usr/share/zoneinfo when it is unset or empty.
std::string ZoneDirectory();

// A database name: relative, of non-empty components that are neither "."
// nor "..", of letters, digits and "_+-.". "Europe/Berlin", "Etc/GMT+5".
bool IsDatabaseName(std::string_view name);

// The bytes of the regular file at `path`, refused (without blocking on a
// FIFO or device) when it is none or is larger than any zone file (1 MiB).
FileBytes ReadZoneFile(const std::string& path);
bool IsDirectory(const std::string& path);

// `name` in double quotes for a message: a NUL, control and non-ASCII
// bytes, '"' and '\' escaped ("\x00"), and a name over 255 bytes cut
// there with "…", so the message shows what was asked for and stays short.
std::string QuoteZoneName(std::string_view name);

// The file a TZ value (without its ":") names: itself when it starts with
// "/", else under ZoneDirectory().
std::string FileOfTzValue(std::string_view value);

// The zone a TZ value names, read the way the C library's tzset reads it;
// `tz` null is TZ unset. Always gives a zone: UTC offset 0 for values it
// cannot read. The last zone is kept and given again while TZ, TZDIR and
// the files read are unchanged (by their stat data).
std::shared_ptr<const ZoneTable> TableForTzValue(const char* tz);

// The zone a rule string describes when it names no zone file.
ZoneSource SourceForTzRule(std::string_view rule);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_ZONE_FILES_H_
