// Every zone agrees with localtime_r on random instants: database zones
// with their odd corners, and rule strings given as TZ.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "qxfmt/text/zone.h"
#include "test_support.h"
#include "time_zone.h"
#include "zone_test_support.h"

namespace {

using qxfmt::testing::Rounds;
using qxfmt::testing::SameAsLocaltime;
using qxfmt::testing::ScopedZone;

constexpr std::int64_t kFirst1971 = 31536000;     // 1971-01-01 00:00:00 UTC
constexpr std::int64_t kFirst3000 = 32503680000;  // 3000-01-01 00:00:00 UTC
constexpr std::int64_t kYear1 = -62135596800;     // 0001-01-01 00:00:00 UTC
constexpr std::int64_t kYear10000 = 253402300800;

// `step`, or fifty times that for the quick (valgrind) run.
std::int64_t GridStep(std::int64_t step) { return Rounds(50) == 50 ? step : 50 * step; }

// Random instants of 1971-2999, of the whole range 1 to 9999, and a grid
// over 1960-2040 (daily by default) that crosses the changes of those years.
void ExpectIdentity(const qxfmt::zone& z, int rounds, std::int64_t grid_days = 1) {
  std::mt19937_64 random(20240601);
  std::uniform_int_distribution<std::int64_t> common(kFirst1971, kFirst3000 - 1);
  std::uniform_int_distribution<std::int64_t> any(kYear1, kYear10000 - 1);
  int failures = 0;
  auto check = [&](std::int64_t t) {
    if (failures < 5 && !SameAsLocaltime(z, t)) {
      ADD_FAILURE() << SameAsLocaltime(z, t).message();
      ++failures;
    }
  };
  for (int i = 0; i < rounds; ++i) check(common(random));
  for (int i = 0; i < rounds / 4; ++i) check(any(random));
  for (std::int64_t t = -315619200; t < 2208988800; t += GridStep(86400 * grid_days) + 3599)
    check(t);
}

// Instants per zone: QXFMT_ZONE_INSTANTS for the full run (bench/zone_identity),
// else a number that keeps the suite fast.
int Instants() {
  if (const char* n = std::getenv("QXFMT_ZONE_INSTANTS")) return std::atoi(n);
  return Rounds(20000);
}

class DatabaseZone : public ::testing::TestWithParam<const char*> {};

TEST_P(DatabaseZone, SameAsLocaltime) {
  const std::string name = GetParam();
  QXFMT_REQUIRE_ZONE_FILE(name);
  ScopedZone tz(name.c_str());
  ExpectIdentity(qxfmt::zone::current(), Instants());
  ExpectIdentity(qxfmt::zone::locate(name), Instants() / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DatabaseZone,
    ::testing::Values("Europe/Berlin", "America/New_York",
                      "Australia/Lord_Howe",  // half-hour daylight saving time
                      "Europe/Dublin",        // negative daylight saving time
                      "Africa/Casablanca",    // several changes a year, listed to 2087
                      "Pacific/Chatham", "Asia/Kathmandu", "Antarctica/Troll", "America/St_Johns",
                      "Pacific/Kiritimati",  // skipped a day in 1994
                      "Europe/London", "Asia/Tokyo", "Asia/Kolkata", "America/Sao_Paulo",
                      "America/Santiago",  // southern rule with a change at 24:00
                      "Australia/Sydney", "Asia/Tehran", "Africa/Cairo",
                      "America/Nuuk",    // changes at -1:00 and 0:00
                      "Asia/Jerusalem",  // change at 26:00
                      "America/Havana", "Asia/Gaza", "Pacific/Apia", "Europe/Moscow", "Etc/GMT+5",
                      "EST5EDT", "UTC"),
    [](const auto& info) {
      std::string name = info.param;
      for (char& c : name) {
        if (c == '/' || c == '+' || c == '-') c = '_';
      }
      return name;
    });

class RuleZone : public ::testing::TestWithParam<const char*> {};

TEST_P(RuleZone, SameAsLocaltime) {
  ScopedZone tz(GetParam());
  ExpectIdentity(qxfmt::zone::current(), Instants());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleZone,
    ::testing::Values("EST5EDT,M3.2.0,M11.1.0", "UTC0", "<+08>-8",
                      "AEST-10AEDT,M10.1.0,M4.1.0/3",             // south: across the new year
                      "ABC3DEF,J60/-2,J300/26",                   // Jn, negative and >24h times
                      "XYZ-5:30ABC-6:45,100/0,250/25:30:15",      // zero-based days, odd offsets
                      "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",         // quoted names, week 5
                      "IST-2IDT,M3.4.4/26,M10.5.0",               // Thursday rule past midnight
                      "ABC-24:59:59DEF,M1.1.0/-167,M12.5.6/167",  // extremes of every field
                      "<+0330>-3:30<+0430>,J79/24,J263/24",
                      "EET-2EEST,0/0,J365/25",  // daylight saving time all year
                      // Without dates: the changes of the posixrules zone.
                      "ABC5DEF", "ABC4DEF3", "XYZ-3ABC", "ABC5DEF4:30", "ABC5:30DEF", "ABC5DEF,"),
    [](const auto& info) { return "rule" + std::to_string(info.index); });

// Every change of 1965-2045 on its second: an hourly walk in step with
// localtime_r, and at each change the zone shows, the seconds either side.
class EdgeZone : public ::testing::TestWithParam<const char*> {};

TEST_P(EdgeZone, ChangesFallOnTheSameSecond) {
  const std::string tz = GetParam();
  if (tz.find(',') == std::string::npos && tz.find('/') != std::string::npos) {
    QXFMT_REQUIRE_ZONE_FILE(tz);
  }
  ScopedZone scoped(tz.c_str());
  const qxfmt::zone z = qxfmt::zone::current();
  const std::int64_t step = GridStep(3600);
  int changes = 0;
  for (std::int64_t t = -157766400; t < 2398291200; t += step) {
    ASSERT_TRUE(SameAsLocaltime(z, t));
    const qxfmt::zone_offset here = z.at(t);
    const qxfmt::zone_offset next = z.at(t + step);
    if (here.utc_offset == next.utc_offset && here.is_dst == next.is_dst) continue;
    std::int64_t lo = t;  // z.at(lo) is `here`, z.at(hi) is not
    std::int64_t hi = t + step;
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      const qxfmt::zone_offset m = z.at(mid);
      (m.utc_offset == here.utc_offset && m.is_dst == here.is_dst ? lo : hi) = mid;
    }
    ASSERT_TRUE(SameAsLocaltime(z, hi - 1));
    ASSERT_TRUE(SameAsLocaltime(z, hi));
    ++changes;
  }
  EXPECT_GT(changes, 0);
}

INSTANTIATE_TEST_SUITE_P(Zones, EdgeZone,
                         ::testing::Values("Europe/Berlin", "America/Santiago", "Africa/Casablanca",
                                           "Australia/Lord_Howe", "Europe/Dublin", "ABC5DEF4:30",
                                           "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
                                           "AEST-10AEDT,M10.1.0,M4.1.0/3"),
                         [](const auto& info) { return "zone" + std::to_string(info.index); });

// Every zone file of the database, fewer instants each: no zone of it
// differs from localtime_r.
TEST(EveryDatabaseZone, SameAsLocaltime) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  namespace fs = std::filesystem;
  const fs::path root = "/usr/share/zoneinfo";
  int zones = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().lexically_relative(root).string();
    if (!entry.is_regular_file() || name.rfind("right/", 0) == 0 || name.rfind("posix/", 0) == 0) {
      continue;  // leap-second zones are refused; posix/ repeats the rest
    }
    std::ifstream file(entry.path(), std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, 4) || std::string_view(magic, 4) != "TZif") continue;
    SCOPED_TRACE(name);
    ScopedZone tz(name.c_str());
    ExpectIdentity(qxfmt::zone::current(), Instants() / 20, 7);
    ++zones;
  }
  EXPECT_GT(zones, 300);
  std::printf("%d zone files checked\n", zones);
}

}  // namespace
