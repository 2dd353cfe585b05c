#include "zone/zone_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "zone/tzif_reader.h"

namespace qxfmt::detail {
namespace {

// The largest zone file of the database is under 10 KB.
constexpr std::size_t kMaxZoneFileBytes = 1 << 20;

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '+' || c == '-' || c == '.';
}

std::shared_ptr<const ZoneTable> TableOfFile(std::string name, const std::string& path) {
  const FileBytes file = ReadZoneFile(path);
  if (file.error != ReadFileError::kNone) return nullptr;
  const std::optional<ZoneSource> source = ReadTzif(file.bytes);
  if (!source) return nullptr;
  return std::make_shared<const ZoneTable>(std::move(name), *source);
}

std::shared_ptr<const ZoneTable> UtcTable(std::string name) {
  return std::make_shared<const ZoneTable>(std::move(name), FixedZoneSource(0, "UTC"));
}

// Where the link /etc/localtime points, or "" when it is no link.
std::string LocalTimeLink() {
  char target[4096];
  const std::string& file = LocalTimeFile();
  const ssize_t length = readlink(file.c_str(), target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
  return std::string(target, static_cast<std::size_t>(length));
}

// The name /etc/localtime goes by: the database name it links to, else its
// own path.
std::string LocalTimeName(const std::string& link) {
  if (link.empty()) return LocalTimeFile();
  const std::string_view path(link);
  constexpr std::string_view kMarker = "zoneinfo/";
  const std::size_t at = path.rfind(kMarker);
  if (at == std::string_view::npos) return std::string(path);
  return std::string(path.substr(at + kMarker.size()));
}

}  // namespace

std::string& LocalTimeFile() {
  static std::string path = "/etc/localtime";
  return path;
}

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string("/usr/share/zoneinfo");
}

bool IsDatabaseName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t begin = 0;
  while (begin <= name.size()) {
    std::size_t end = name.find('/', begin);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return false;  // "a//b", "../x"
    for (char c : part) {
      if (!IsNameChar(c)) return false;
    }
    begin = end + 1;
  }
  return true;
}

FileBytes ReadZoneFile(const std::string& path) { return ReadRegularFile(path, kMaxZoneFileBytes); }

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string QuoteZoneName(std::string_view name) {
  constexpr std::size_t kShownBytes = 255;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < name.size() && i < kShownBytes; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += kHex[c >> 4];
      quoted += kHex[c & 15];
    } else {
      quoted += static_cast<char>(c);
    }
  }
  if (name.size() > kShownBytes) quoted += "\u2026";
  quoted += '"';
  return quoted;
}

namespace {

// Daylight saving time without dates: the C library takes the changes of
// the database's "posixrules" zone, moved by the difference of offsets, and
// keeps that zone's own footer rule from its last change on (names and all,
// as measured); without that file, M3.2.0,M11.1.0.
ZoneSource SourceWithDefaultDates(PosixZone zone) {
  std::optional<ZoneSource> rules;
  const FileBytes file = ReadZoneFile(ZoneDirectory() + "/posixrules");
  if (file.error == ReadFileError::kNone) rules = ReadTzif(file.bytes);
  ZoneSource source;
  source.types.push_back({zone.std_offset, false, zone.std_name});
  if (!rules) {
    zone.start = PosixDate{PosixDate::Kind::kMonthWeekDay, 0, 3, 2, 0, 2 * 3600};
    source.rule = std::move(zone);
    source.c_library_years = true;
    return source;
  }
  source.types.push_back({zone.dst_offset, true, zone.dst_name});
  const std::vector<LocalTimeType>& old_types = rules->types;
  for (std::size_t i = 0; i < rules->transition_at.size(); ++i) {
    const LocalTimeType& before = old_types[i == 0 ? 0 : rules->transition_type[i - 1]];
    const LocalTimeType& after = old_types[rules->transition_type[i]];
    const std::int32_t new_before = before.is_dst ? zone.dst_offset : zone.std_offset;
    // Moved by the new offset less the old one, where a daylight saving
    // type counts as offset 0 (measured; it moves the return to standard
    // time by the whole new daylight offset).
    const std::int32_t old_before = before.is_dst ? 0 : before.utc_offset;
    const std::int64_t at = rules->transition_at[i] + (new_before - old_before);
    if (!source.transition_at.empty() && at <= source.transition_at.back()) continue;
    source.transition_at.push_back(at);
    source.transition_type.push_back(after.is_dst ? 1 : 0);
  }
  source.rule = std::move(rules->rule);
  source.c_library_years = true;
  return source;
}

}  // namespace

ZoneSource SourceForTzRule(std::string_view rule) {
  PosixParse parse = ParsePosixPrefix(rule);
  PosixZone& zone = parse.zone;
  switch (parse.stop) {
    case PosixParse::Stop::kNoName:  // "AB5": offset 0, no name
      return FixedZoneSource(0, "");
    case PosixParse::Stop::kNoOffset:  // "garbage": offset 0 under that name
      return FixedZoneSource(0, zone.std_name);
    case PosixParse::Stop::kFixed:
      return FixedZoneSource(zone.std_offset, zone.std_name);
    case PosixParse::Stop::kNoRule:
      return SourceWithDefaultDates(std::move(zone));
    case PosixParse::Stop::kRule:
      break;
  }
  ZoneSource source;
  source.types.push_back({zone.std_offset, false, zone.std_name});
  source.rule = std::move(zone);
  source.c_library_years = true;
  return source;
}

namespace {

std::shared_ptr<const ZoneTable> BuildTableForTzValue(const char* tz) {
  if (tz == nullptr) {
    if (auto table = TableOfFile(LocalTimeName(LocalTimeLink()), LocalTimeFile())) return table;
    return UtcTable("UTC");
  }
  std::string_view value(tz);
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  if (value.empty()) return UtcTable("UTC");
  std::string name(value);
  // Every value is first tried as a file, "EST5EDT" too (the database has
  // one); only when none is read is it a rule.
  if (auto table = TableOfFile(name, FileOfTzValue(value))) return table;
  return std::make_shared<const ZoneTable>(std::move(name), SourceForTzRule(value));
}

// What a file's identity and age were when it was read: a zone is read again
// only when TZ, TZDIR or one of its files changed.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp StampOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return {};
  auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
  return {true, info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

struct TzKey {
  bool tz_set = false;
  std::string tz;
  std::string directory;
  FileStamp file;         // the file the value names
  FileStamp posix_rules;  // read for rules without dates
  std::string link;       // where /etc/localtime points, for TZ unset

  friend bool operator==(const TzKey&, const TzKey&) = default;
};

TzKey KeyOf(const char* tz) {
  TzKey key;
  key.tz_set = tz != nullptr;
  if (tz == nullptr) {
    // The link too: retargeted to another name of the same file, the zone
    // goes by the new name, as a new process would show it.
    key.file = StampOf(LocalTimeFile());
    key.link = LocalTimeLink();
    return key;
  }
  key.tz = tz;
  key.directory = ZoneDirectory();
  std::string_view value(tz);
  if (!value.empty() && value.front() == ':') value.remove_prefix(1);
  if (value.empty()) return key;
  key.file = StampOf(FileOfTzValue(value));
  key.posix_rules = StampOf(key.directory + "/posixrules");
  return key;
}

}  // namespace

std::string FileOfTzValue(std::string_view value) {
  return value.front() == '/' ? std::string(value) : ZoneDirectory() + "/" + std::string(value);
}

std::shared_ptr<const ZoneTable> TableForTzValue(const char* tz) {
  // The last zone read, kept while its key holds: a zone::current() per log
  // line costs two stat calls, not a read of the file.
  static std::mutex lock;
  static TzKey last_key;
  static std::shared_ptr<const ZoneTable> last_table;
  TzKey key = KeyOf(tz);
  {
    const std::lock_guard<std::mutex> hold(lock);
    if (last_table && key == last_key) return last_table;
  }
  std::shared_ptr<const ZoneTable> table = BuildTableForTzValue(tz);
  const std::lock_guard<std::mutex> hold(lock);
  last_key = std::move(key);
  last_table = table;
  return table;
}

}  // namespace qxfmt::detail
