#include "qxfmt/text/zone.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "zone/tzif_reader.h"
#include "zone/zone_access.h"
#include "zone/zone_files.h"

namespace qxfmt {

zone::zone(std::shared_ptr<const detail::ZoneTable> table) noexcept : m_table(std::move(table)) {}

zone zone::locate(std::string_view name) {
  const std::string quoted = detail::QuoteZoneName(name);
  if (!detail::IsDatabaseName(name)) throw zone_error("invalid time zone name " + quoted);
  const detail::FileBytes file =
      detail::ReadZoneFile(detail::ZoneDirectory() + "/" + std::string(name));
  switch (file.error) {
    case detail::ReadFileError::kNone:
      break;
    case detail::ReadFileError::kCannotOpen:
      if (name == "UTC") return utc();
      if (file.system_error == ENOENT || file.system_error == ENOTDIR ||
          file.system_error == ENAMETOOLONG) {
        throw zone_error("unknown time zone " + quoted);
      }
      throw zone_error("time zone " + quoted + ": " + std::strerror(file.system_error));
    case detail::ReadFileError::kNotRegular:
      // A directory of the database ("Europe") is a name it does not hold.
      if (detail::IsDirectory(detail::ZoneDirectory() + "/" + std::string(name))) {
        throw zone_error("unknown time zone " + quoted);
      }
      throw zone_error("time zone " + quoted + ": not a regular file");
    case detail::ReadFileError::kTooLarge:
      throw zone_error("time zone " + quoted + ": too large for a zone file");
    case detail::ReadFileError::kCannotRead:
      throw zone_error("time zone " + quoted + ": " + std::strerror(file.system_error));
  }
  std::string why;
  const std::optional<detail::ZoneSource> source = detail::ReadTzif(file.bytes, &why);
  if (!source) throw zone_error("time zone " + quoted + ": " + why);
  return zone(std::make_shared<const detail::ZoneTable>(std::string(name), *source));
}

zone zone::current() { return zone(detail::TableForTzValue(std::getenv("TZ"))); }

zone zone::utc() {
  static const std::shared_ptr<const detail::ZoneTable> table =
      std::make_shared<const detail::ZoneTable>("UTC", detail::FixedZoneSource(0, "UTC"));
  return zone(table);
}

std::string_view zone::name() const noexcept { return m_table ? m_table->name() : "UTC"; }

zone_offset zone::at(std::int64_t unix_seconds) const noexcept {
  return detail::ZoneAccess::At(*this, unix_seconds);
}

}  // namespace qxfmt
