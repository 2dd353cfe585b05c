// Runs a test in a chosen local time zone: sets TZ, calls tzset, and puts
// the previous TZ back (and calls tzset again) when the scope ends.
#ifndef QXFMT_TESTS_TIME_ZONE_H_
#define QXFMT_TESTS_TIME_ZONE_H_

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace qxfmt::testing {

class ScopedZone {
 public:
  explicit ScopedZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) m_saved = old;
    Set(tz);
  }
  ~ScopedZone() {
    if (m_saved) {
      Set(m_saved->c_str());
    } else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

  static void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> m_saved;
};

// Zones from the system's zone files, when the machine has them: daylight
// saving, a half-hour offset, a half-hour daylight shift, and historical
// changes of the standard offset.
inline bool HasZoneFile(const std::string& name) {
  const std::string path = "/usr/share/zoneinfo/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_TIME_ZONE_H_
