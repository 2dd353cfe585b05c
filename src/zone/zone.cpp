/*
 * Makes zones from a database file, the TZ variable or a fixed UTC table, then answers name and
 * offset queries from the table each zone shares.
 */
#include "qxfmt/text/zone.h"

#include <string>

#include "zone/tzif_reader.h"
#include "zone/zone_access.h"
#include "zone/zone_files.h"

namespace qxfmt {

zone::zone(std::shared_ptr<const detail::ZoneTable> table) noexcept : m_table(std::move(table)) {}

zone zone::locate(std::string_view name) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  // Checked before the name joins a path, so "../x" throws without any file being opened.
  if (!detail::IsDatabaseName(name)) throw zone_error("invalid time zone name " + quoted);
  const std::optional<std::string> bytes =
      detail::ReadZoneFileBytes(detail::ZoneDirectory() + "/" + std::string(name));
  if (!bytes) {
    // Only an unreadable file gets this fallback; a malformed "UTC" file still throws below.
    if (name == "UTC") return utc();
    throw zone_error("unknown time zone " + quoted);
  }
  std::string why;
  const std::optional<detail::ZoneSource> source = detail::ReadTzif(*bytes, &why);
  if (!source) throw zone_error("time zone " + quoted + ": " + why);
  return zone(std::make_shared<const detail::ZoneTable>(std::string(name), *source));
}

zone zone::current() { return zone(detail::TableForTzValue(std::getenv("TZ"))); }

zone zone::utc() {
  // Built once, on the first call, even when threads race; later calls share it.
  static const std::shared_ptr<const detail::ZoneTable> table =
      std::make_shared<const detail::ZoneTable>("UTC", detail::FixedZoneSource(0, "UTC"));
  return zone(table);
}

// A moved-from zone has no table and answers "UTC", as its lookups do.
std::string_view zone::name() const noexcept { return m_table ? m_table->name() : "UTC"; }

zone_offset zone::at(std::int64_t unix_seconds) const noexcept {
  return detail::ZoneAccess::At(*this, unix_seconds);
}

}  // namespace qxfmt
