/*
 * Builds time zones from a database name, the TZ variable, a fixed offset or a rule string, and
 * looks up instants and local times in them. Each factory ends in a shared, constant ZoneTable,
 * and the lookups hand their argument to that table. A zone without a table is answered as UTC.
 * Bad input to locate, fixed and rule ends in zone_error, while the lookups are noexcept and
 * report a missing result as an empty optional or as out_of_range.
 */
#include "qxfmt/text/zone.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "zone/posix_rule.h"
#include "zone/tzif_reader.h"
#include "zone/zone_access.h"
#include "zone/zone_files.h"

namespace qxfmt {

zone::zone(std::shared_ptr<const detail::ZoneTable> table) noexcept : m_table(std::move(table)) {}

zone zone::locate(std::string_view name) {
  const std::string quoted = detail::QuoteZoneName(name);
  // Checked before the path is built, so that "../x" or a leading "/" cannot lead out of the zone
  // directory.
  if (!detail::IsDatabaseName(name)) throw zone_error("invalid time zone name " + quoted);
  const detail::FileBytes file =
      detail::ReadZoneFile(detail::ZoneDirectory() + "/" + std::string(name));
  switch (file.error) {
    case detail::ReadFileError::kNone:
      break;
    case detail::ReadFileError::kCannotOpen:
      // UTC works without an installed database, but only when its file cannot be opened; a
      // damaged one still throws below.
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
  // Every case but kNone has returned or thrown, so the bytes are complete here.
  std::string why;
  const std::optional<detail::ZoneSource> source = detail::ReadTzif(file.bytes, &why);
  if (!source) throw zone_error("time zone " + quoted + ": " + why);
  return zone(std::make_shared<const detail::ZoneTable>(std::string(name), *source));
}

zone zone::current() { return zone(detail::TableForTzValue(std::getenv("TZ"))); }

zone zone::utc() {
  // Built once, on first use; every later call shares this table.
  static const std::shared_ptr<const detail::ZoneTable> table =
      std::make_shared<const detail::ZoneTable>("UTC", detail::FixedZoneSource(0, "UTC"));
  return zone(table);
}

std::string_view zone::name() const noexcept { return m_table ? m_table->name() : "UTC"; }

zone_offset zone::at(std::int64_t unix_seconds) const noexcept {
  return detail::ZoneAccess::At(*this, unix_seconds);
}

}  // namespace qxfmt

namespace qxfmt {
namespace {

// "+05:30", "-03:00", "+00:53:28".
std::string OffsetName(std::int32_t offset) {
  std::string out(1, offset < 0 ? '-' : '+');
  // Made positive first, so that division and remainder give plain digits: 3208 gives 0, 53 and
  // 28, hence "+00:53:28". The caller keeps offsets within a day, so the hours fit two digits.
  const std::int32_t magnitude = offset < 0 ? -offset : offset;
  auto pair = [&out](std::int32_t v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
  };
  pair(magnitude / 3600);
  out += ':';
  pair(magnitude / 60 % 60);
  if (magnitude % 60 != 0) {
    out += ':';
    pair(magnitude % 60);
  }
  return out;
}

std::optional<zone_transition> TransitionAt(const detail::ZoneTable& table, std::int64_t at) {
  // The smallest value stands for no change found; it also has to be caught here because at - 1
  // would overflow.
  if (at == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
  return zone_transition{at, table.At(at - 1), table.At(at)};
}

}  // namespace

std::vector<std::string> zone::available() {
  namespace fs = std::filesystem;
  const fs::path root = detail::ZoneDirectory();
  std::vector<std::string> names;
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  // An error ends the walk and the names found so far are returned; a missing directory gives an
  // empty list.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::directory_entry& entry = *it;
    std::error_code kind_error;
    // This test follows links but the iterator does not descend into linked directories, so their
    // contents are not listed.
    if (entry.is_directory(kind_error)) {
      // The copies of the database with and without leap seconds.
      const std::string top = entry.path().filename().string();
      if (it.depth() == 0 && (top == "posix" || top == "right")) it.disable_recursion_pending();
      continue;
    }
    const std::string name = entry.path().lexically_relative(root).generic_string();
    if (name == "posixrules" || !detail::IsDatabaseName(name)) continue;
    const detail::FileBytes file = detail::ReadZoneFile(entry.path().string());
    // Only the first four bytes are checked, so locate can still refuse a listed name whose data
    // is malformed.
    if (file.error == detail::ReadFileError::kNone && file.bytes.compare(0, 4, "TZif") == 0) {
      names.push_back(name);
    }
  }
  // Directory order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

zone zone::fixed(std::int32_t utc_offset) {
  if (utc_offset <= -86400 || utc_offset >= 86400) {
    throw zone_error("fixed time zone offset " + std::to_string(utc_offset) +
                     " s is not within a day of UTC");
  }
  // Zero goes by the name "UTC", not "+00:00".
  if (utc_offset == 0) return utc();
  std::string name = OffsetName(utc_offset);
  return zone(
      std::make_shared<const detail::ZoneTable>(name, detail::FixedZoneSource(utc_offset, name)));
}

zone zone::rule(std::string_view posix_rule) {
  std::optional<detail::PosixZone> rule = detail::ParsePosixZone(posix_rule);
  if (!rule) throw zone_error("invalid time zone rule " + detail::QuoteZoneName(posix_rule));
  detail::ZoneSource source;
  // The name must be copied before the rule is moved from on the next line.
  source.types.push_back({rule->std_offset, false, rule->std_name});
  source.rule = std::move(rule);
  return zone(std::make_shared<const detail::ZoneTable>(std::string(posix_rule), source));
}

std::int32_t zone::dst_amount(std::int64_t unix_seconds) const noexcept {
  return m_table ? m_table->SaveOf(unix_seconds) : 0;
}

std::optional<zone_transition> zone::previous_transition(std::int64_t unix_seconds) const noexcept {
  if (!m_table) return std::nullopt;
  return TransitionAt(*m_table, m_table->ChangeAtOrBefore(unix_seconds));
}

std::optional<zone_transition> zone::next_transition(std::int64_t unix_seconds) const noexcept {
  if (!m_table) return std::nullopt;
  return TransitionAt(*m_table, m_table->ChangeAfter(unix_seconds));
}

zone_local_info zone::local_info(std::int64_t local_seconds) const noexcept {
  // In UTC, local seconds are already the instant.
  if (!m_table) return {zone_local_info::unique, local_seconds, local_seconds};
  const detail::ZoneTable::LocalInstants found = m_table->FromLocal(local_seconds);
  if (found.count == 1) return {zone_local_info::unique, found.earliest, found.earliest};
  if (found.count > 1) return {zone_local_info::ambiguous, found.earliest, found.latest};
  // With no matching instant, a real gap_at means the clocks skipped this local time; the smallest
  // value means there is no such gap, and the result is out of range.
  if (found.gap_at != std::numeric_limits<std::int64_t>::min()) {
    return {zone_local_info::nonexistent, found.gap_at, found.gap_at};
  }
  return {zone_local_info::out_of_range, 0, 0};
}

}  // namespace qxfmt
