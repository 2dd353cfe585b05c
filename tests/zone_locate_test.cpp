// zone::locate, zone::utc and what a zone object promises: clear errors,
// values that outlive the original, lookups of any instant.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qxfmt/text/time.h"
#include "qxfmt/text/zone.h"
#include "text_test_support.h"
#include "time_zone.h"
#include "zone/tzif_reader.h"
#include "zone/zone_table.h"
#include "zone_test_support.h"

namespace {

std::string ErrorOf(std::string_view name) {
  try {
    qxfmt::zone::locate(name);
  } catch (const qxfmt::zone_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ZoneLocate, RefusesNamesThatAreNotDatabaseNames) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"", "invalid time zone name \"\""},
      {"/etc/passwd", "invalid time zone name \"/etc/passwd\""},
      {"../../etc/passwd", "invalid time zone name \"../../etc/passwd\""},
      {"Europe/../../x", "invalid time zone name \"Europe/../../x\""},
      {"Europe//Berlin", "invalid time zone name \"Europe//Berlin\""},
      {"Europe/Berlin/", "invalid time zone name \"Europe/Berlin/\""},
      {"Europe/Ber lin", "invalid time zone name \"Europe/Ber lin\""},
      {"EST5EDT,M3.2.0,M11.1.0", "invalid time zone name \"EST5EDT,M3.2.0,M11.1.0\""},
      {"Europe/Nowhere", "unknown time zone \"Europe/Nowhere\""},
      {"Europe", "unknown time zone \"Europe\""},  // a directory
      {"zone1970.tab", "time zone \"zone1970.tab\": not a zone file"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.name), c.error) << c.name;
  EXPECT_THROW(qxfmt::zone::locate(std::string_view("Europe/Berlin\0x", 15)), qxfmt::zone_error);
}

TEST(ZoneLocate, FindsNamesOfTheDatabase) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  const qxfmt::zone berlin = qxfmt::zone::locate("Europe/Berlin");
  EXPECT_EQ(berlin.name(), "Europe/Berlin");
  const qxfmt::zone_offset summer = berlin.at(1593000000);  // 2020-06-24
  EXPECT_EQ(summer.utc_offset, 7200);
  EXPECT_TRUE(summer.is_dst);
  EXPECT_EQ(summer.abbreviation, "CEST");
  EXPECT_EQ(berlin.at(1577836800).abbreviation, "CET");  // 2020-01-01
  EXPECT_EQ(qxfmt::zone::locate("Etc/GMT+5").at(0).utc_offset, -5 * 3600);
  EXPECT_EQ(qxfmt::zone::locate("UTC").name(), "UTC");
}

TEST(ZoneUtc, IsUtcAtEveryInstant) {
  const qxfmt::zone utc = qxfmt::zone::utc();
  EXPECT_EQ(utc.name(), "UTC");
  for (std::int64_t t :
       {std::numeric_limits<std::int64_t>::min(), std::int64_t{-62135596800}, std::int64_t{0},
        std::int64_t{253402300799}, std::numeric_limits<std::int64_t>::max()}) {
    const qxfmt::zone_offset at = utc.at(t);
    EXPECT_EQ(at.utc_offset, 0);
    EXPECT_FALSE(at.is_dst);
    EXPECT_EQ(at.abbreviation, "UTC");
  }
}

// Far instants of every kind of zone land on one of its offsets, without
// overflow (the sanitizer builds check that too).
TEST(ZoneAt, AnyInt64IsSafe) {
  QXFMT_REQUIRE_ZONE_FILE("America/New_York");
  qxfmt::testing::ScopedZone tz("EST5EDT,M3.2.0,M11.1.0");
  const qxfmt::zone zones[] = {qxfmt::zone::locate("America/New_York"), qxfmt::zone::current()};
  for (const qxfmt::zone& z : zones) {
    for (std::int64_t t :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() + 1,
          std::int64_t{-1} << 62, std::int64_t{1} << 62,
          std::numeric_limits<std::int64_t>::max() - 1, std::numeric_limits<std::int64_t>::max()}) {
      const qxfmt::zone_offset at = z.at(t);
      EXPECT_TRUE(at.abbreviation == "EST" || at.abbreviation == "EDT" || at.abbreviation == "LMT")
          << z.name() << " " << t << " " << at.abbreviation;
    }
  }
}

TEST(ZoneCopy, AbbreviationsLiveAsLongAsAnyCopy) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  std::string_view abbreviation;
  qxfmt::zone copy = qxfmt::zone::utc();
  {
    const qxfmt::zone original = qxfmt::zone::locate("Europe/Berlin");
    copy = original;
    abbreviation = original.at(1593000000).abbreviation;
  }
  EXPECT_EQ(copy.name(), "Europe/Berlin");
  EXPECT_EQ(abbreviation, "CEST");  // read after the original is gone (ASan checks)
  const qxfmt::zone moved = std::move(copy);
  EXPECT_EQ(moved.at(1593000000).abbreviation, "CEST");
  EXPECT_EQ(copy.name(), "UTC");  // NOLINT(bugprone-use-after-move): moved-from is UTC
  EXPECT_EQ(copy.at(1593000000).utc_offset, 0);
}

// One zone shared by threads that look up at once: every answer is the one
// a single thread got.
TEST(ConcurrencyZone, SharedZoneAnswersAlike) {
  QXFMT_REQUIRE_ZONE_FILE("Africa/Casablanca");
  const qxfmt::zone zone = qxfmt::zone::locate("Africa/Casablanca");
  std::vector<std::int64_t> instants;
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> any(-62135596800, 253402300799);
  for (int i = 0; i < 2000; ++i) instants.push_back(any(random));
  std::vector<std::int32_t> expected;
  for (std::int64_t t : instants) expected.push_back(zone.at(t).utc_offset);
  std::vector<int> mismatches(4);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      const qxfmt::zone mine = zone;  // copies share the table
      for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < instants.size(); ++i) {
          if (mine.at(instants[i]).utc_offset != expected[i]) ++mismatches[k];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

// zone::current() from threads at once: the kept zone is shared safely.
TEST(ConcurrencyZone, CurrentFromThreads) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  qxfmt::testing::ScopedZone tz("Europe/Berlin");
  std::vector<int> wrong(4);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      for (int i = 0; i < 200; ++i) {
        if (qxfmt::zone::current().at(1593000000).abbreviation != "CEST") ++wrong[k];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every cut of a real file short of its end is refused (none is read past
// its end: ASan checks), and the whole file is read.
TEST(ZoneFileReader, RefusesEveryTruncation) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Dublin");
  const std::string bytes = FileBytes("/usr/share/zoneinfo/Europe/Dublin");
  ASSERT_TRUE(qxfmt::detail::ReadTzif(bytes));
  for (std::size_t n = 0; n + 1 < bytes.size(); ++n) {
    const std::string cut = bytes.substr(0, n);  // own allocation, so ASan sees its end
    EXPECT_FALSE(qxfmt::detail::ReadTzif(cut)) << n;
  }
}

// A version 1 file (its 32-bit block alone) gives the same offsets as the
// full file over the 32-bit range.
TEST(ZoneFileReader, ReadsVersionOneData) {
  QXFMT_REQUIRE_ZONE_FILE("America/New_York");
  std::string bytes = FileBytes("/usr/share/zoneinfo/America/New_York");
  const std::optional<qxfmt::detail::ZoneSource> full = qxfmt::detail::ReadTzif(bytes);
  ASSERT_TRUE(full);
  bytes[4] = '\0';
  const std::optional<qxfmt::detail::ZoneSource> v1 = qxfmt::detail::ReadTzif(bytes);
  ASSERT_TRUE(v1);
  EXPECT_FALSE(v1->rule);
  EXPECT_GT(v1->transition_at.size(), 200u);
  const qxfmt::detail::ZoneTable old_table("v1", *v1);
  const qxfmt::detail::ZoneTable new_table("v2", *full);
  for (std::int64_t t = std::numeric_limits<std::int32_t>::min();
       t < std::numeric_limits<std::int32_t>::max(); t += 86400 * 7 + 3599) {
    ASSERT_EQ(old_table.At(t).utc_offset, new_table.At(t).utc_offset) << t;
    ASSERT_EQ(old_table.At(t).abbreviation, new_table.At(t).abbreviation) << t;
  }
  std::string why;
  bytes[31] = 1;  // the header claims a leap second
  EXPECT_FALSE(qxfmt::detail::ReadTzif(bytes, &why));
  EXPECT_EQ(why, "zone files with leap seconds are not supported");
}

}  // namespace

namespace {

// Messages show the name asked for exactly and briefly: a NUL and control
// bytes escaped, a long name cut with "…".
TEST(ZoneLocate, MessagesEscapeAndCutNames) {
  EXPECT_EQ(ErrorOf(std::string_view("Europe/Berlin\0x", 15)),
            "invalid time zone name \"Europe/Berlin\\x00x\"");
  EXPECT_EQ(ErrorOf("Bad\x1b[31m\"\\\xff"), "invalid time zone name \"Bad\\x1b[31m\\\"\\\\\\xff\"");
  const std::string long_name(300, 'a');
  EXPECT_EQ(ErrorOf(long_name), "unknown time zone \"" + std::string(255, 'a') + "\u2026\"");
  EXPECT_EQ(ErrorOf(std::string(255, 'a')), "unknown time zone \"" + std::string(255, 'a') + "\"");
}

// Files that are no zone files say why: too large, or not a regular file
// (a FIFO is refused at once, never waited on).
TEST(ZoneLocate, SaysWhyAFileIsRefused) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("qxfmt_zone_refused_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const char* old = std::getenv("TZDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TZDIR", dir.c_str(), 1);
  std::ofstream(dir / "Large", std::ios::binary) << "TZif2" << std::string(2 << 20, '\0');
  ASSERT_EQ(mkfifo((dir / "Fifo").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf("Large"), "time zone \"Large\": too large for a zone file");
  EXPECT_EQ(ErrorOf("Fifo"), "time zone \"Fifo\": not a regular file");
  EXPECT_EQ(ErrorOf("Nowhere"), "unknown time zone \"Nowhere\"");
  if (old != nullptr) {
    setenv("TZDIR", saved.c_str(), 1);
  } else {
    unsetenv("TZDIR");
  }
  std::filesystem::remove_all(dir);
}

// RFC 3339 offsets have hours 00 to 23: a zone a day or more from UTC has
// no RFC 3339 text. Offsets with seconds keep them.
TEST(ZoneText, OffsetsOfADayOrMoreHaveNoRfc3339Text) {
  using std::chrono::seconds;
  using std::chrono::sys_seconds;
  qxfmt::testing::ScopedZone tz("ABC-25");  // held to 24 hours, as the C library does
  const qxfmt::zone z = qxfmt::zone::current();
  EXPECT_EQ(z.at(0).utc_offset, 24 * 3600);
  EXPECT_EQ(qxfmt::testing::Text(qxfmt::zoned(sys_seconds(seconds(0)), z)), "[TIME_OUT_RANGE]");
  EXPECT_EQ(
      qxfmt::testing::Text(qxfmt::zoned(sys_seconds(seconds(0)), z).style(qxfmt::date_style::ymd)),
      "1970/01/02 00:00:00");
  qxfmt::testing::ScopedZone::Set("ABC-23:59:59");
  EXPECT_EQ(qxfmt::testing::Text(qxfmt::zoned(sys_seconds(seconds(0)), qxfmt::zone::current())),
            "1970-01-01T23:59:59+23:59:59");
}

}  // namespace
