// zone::current() reads TZ as tzset does: each way of naming a zone, and
// the values tzset cannot read, give what localtime_r gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "qxfmt/text/zone.h"
#include "time_zone.h"
#include "zone/zone_files.h"
#include "zone_test_support.h"

namespace {

using qxfmt::testing::SameAsLocaltime;
using qxfmt::testing::ScopedZone;

// Summer and winter of several years, both sides of 1970 and 2038.
constexpr std::int64_t kInstants[] = {-2208988800, -15897600,  0,          15638400,   953553600,
                                      1593000000,  1609459200, 2240611200, 4102444800, 32503680000};

void ExpectSameEverywhere(const char* tz) {
  const qxfmt::zone z = qxfmt::zone::current();
  for (std::int64_t t : kInstants) EXPECT_TRUE(SameAsLocaltime(z, t)) << "TZ=\"" << tz << "\"";
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_saved = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (m_saved) {
      setenv(m_name, m_saved->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_saved;
};

struct TzCase {
  const char* tz;
  const char* name;             // what name() says
  const char* needs = nullptr;  // the zone file the case reads, if any
};

class TzValue : public ::testing::TestWithParam<TzCase> {};

TEST_P(TzValue, ReadAsTzsetReadsIt) {
  const TzCase& c = GetParam();
  if (c.needs != nullptr) QXFMT_REQUIRE_ZONE_FILE(c.needs);
  ScopedZone tz(c.tz);
  ExpectSameEverywhere(c.tz);
  EXPECT_EQ(qxfmt::zone::current().name(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TzValue,
    ::testing::Values(
        TzCase{"", "UTC"}, TzCase{":", "UTC"},
        TzCase{":Europe/Berlin", "Europe/Berlin", "Europe/Berlin"},
        TzCase{"Europe/Berlin", "Europe/Berlin", "Europe/Berlin"},
        TzCase{"/usr/share/zoneinfo/Asia/Tokyo", "/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
        TzCase{":/usr/share/zoneinfo/Asia/Tokyo", "/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
        // A path with ".." is read, as tzset reads it.
        TzCase{"Europe/../Asia/Tokyo", "Europe/../Asia/Tokyo", "Asia/Tokyo"},
        // A file of the database wins over the rule the same text spells.
        TzCase{"EST5EDT", "EST5EDT", "EST5EDT"},
        TzCase{"EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0"}, TzCase{"UTC0", "UTC0"},
        TzCase{"<+08>-8", "<+08>-8"}, TzCase{":XYZ3", "XYZ3"},
        // Unreadable values: offset 0 under the name they start with, or
        // under no name at all.
        TzCase{"garbage", "garbage"}, TzCase{"Foo/Bar", "Foo/Bar"},
        TzCase{"Europe/Nowhere", "Europe/Nowhere"}, TzCase{"AB5", "AB5"}, TzCase{"<AB>5", "<AB>5"},
        TzCase{"/nonexistent", "/nonexistent"},
        TzCase{"/usr/share/zoneinfo", "/usr/share/zoneinfo"},
        // A file that is no zone file reads as a rule: here no name.
        TzCase{"/usr/share/zoneinfo/zone1970.tab", "/usr/share/zoneinfo/zone1970.tab",
               "zone1970.tab"},
        // Offsets held to 24 hours, minutes and seconds to 59.
        TzCase{"ABC25", "ABC25"}, TzCase{"ABC5:60", "ABC5:60"},
        TzCase{"ABC-24:59:60", "ABC-24:59:60"},
        // A missing end date is M11.1.0; junk after a date is ignored.
        TzCase{"ABC5DEF,M3.2.0", "ABC5DEF,M3.2.0"},
        TzCase{"ABC5DEF,M3.2.0,M11.1.0/x", "ABC5DEF,M3.2.0,M11.1.0/x"},
        TzCase{"ABC5DEF4,J60/2,J300", "ABC5DEF4,J60/2,J300"}),
    [](const auto& info) { return "value" + std::to_string(info.index); });

TEST(TzUnset, ReadsEtcLocaltime) {
  ScopedZone keep("UTC");  // restores TZ afterwards
  unsetenv("TZ");
  tzset();
  ExpectSameEverywhere("(unset)");
  const qxfmt::zone z = qxfmt::zone::current();
  EXPECT_FALSE(z.name().empty());
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/etc/localtime", error);
  if (!error) {
    const std::string link = target.string();
    EXPECT_EQ(link.substr(link.size() - z.name().size()), z.name());
  }
}

TEST(TzUnset, TzdirChangesWhereNamesAreFound) {
  QXFMT_REQUIRE_ZONE_FILE("Asia/Tokyo");
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  const auto dir = std::filesystem::temp_directory_path() /
                   ("qxfmt_zone_tzdir_" + std::to_string(getpid()));  // runs may overlap
  std::filesystem::create_directories(dir / "Test");
  std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Tokyo", dir / "Test" / "Zone",
                             std::filesystem::copy_options::overwrite_existing);
  ScopedEnv tzdir("TZDIR", dir.c_str());
  {
    ScopedZone tz("Test/Zone");
    ExpectSameEverywhere("Test/Zone");
    EXPECT_EQ(qxfmt::zone::current().at(1593000000).abbreviation, "JST");
    EXPECT_EQ(qxfmt::zone::locate("Test/Zone").at(1593000000).utc_offset, 9 * 3600);
  }
  {
    ScopedZone tz("Asia/Tokyo");  // not under TZDIR: a name with no offset
    ExpectSameEverywhere("Asia/Tokyo");
  }
  {
    // A zone file replaced under the same name is read again, as a new
    // process reads it (tzset itself keeps its zone while TZ is the same
    // text, so it is made to read again through another value).
    ScopedZone tz("Test/Zone");
    const qxfmt::zone before = qxfmt::zone::current();
    EXPECT_EQ(qxfmt::zone::current().at(0).abbreviation, "JST");
    std::filesystem::copy_file("/usr/share/zoneinfo/Europe/Berlin", dir / "Test" / "Zone",
                               std::filesystem::copy_options::overwrite_existing);
    ScopedZone::Set("UTC0");
    ScopedZone::Set("Test/Zone");
    ExpectSameEverywhere("Test/Zone (replaced)");
    EXPECT_EQ(qxfmt::zone::current().at(0).abbreviation, "CET");
    EXPECT_EQ(before.at(0).abbreviation, "JST");  // a zone once read stays as it was
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Change times past 167 hours or 59 minutes are used as written, as tzset
// reads them: every hour of the years around the changes agrees.
TEST(TzRuleTimes, UsedAsWritten) {
  for (const char* tz : {"EST5EDT,M3.2.0/200,M11.1.0", "EST5EDT,M3.2.0/2:99,M11.1.0/1:75:90",
                         "ABC3DEF,M10.1.0/-180,M3.3.0/500", "EST5EDT,M3.2.0/65538,M11.1.0"}) {
    ScopedZone zone(tz);
    const qxfmt::zone z = qxfmt::zone::current();
    int failures = 0;
    for (std::int64_t year_start : {std::int64_t{1577836800}, std::int64_t{5932080000}}) {
      for (std::int64_t t = year_start; t < year_start + 366 * 86400 && failures < 3; t += 1800) {
        if (!SameAsLocaltime(z, t)) {
          ADD_FAILURE() << SameAsLocaltime(z, t).message() << " TZ=" << tz;
          ++failures;
        }
      }
    }
  }
  ScopedZone zone("EST5EDT,M3.2.0/200,M11.1.0");
  EXPECT_EQ(qxfmt::zone::current().at(5939498108).utc_offset, -5 * 3600);  // 2158-03-19 23:35 EST
}

// A zone file named by TZ is read only when it is a regular file: a FIFO
// is refused at once, never waited on.
TEST(TzFile, FifoIsRefusedWithoutBlocking) {
  const std::string fifo =
      std::filesystem::temp_directory_path() / ("qxfmt_zone_fifo_" + std::to_string(getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    // TZ set without tzset, which itself would wait on the FIFO.
    ScopedEnv tz("TZ", fifo.c_str());
    const qxfmt::zone z = qxfmt::zone::current();  // would hang on a blocking open
    EXPECT_EQ(z.at(0).utc_offset, 0);
    EXPECT_EQ(z.name(), fifo);
  }
  std::filesystem::remove(fifo);
}

// /etc/localtime retargeted to another name of the same file: the zone
// goes by the new name, as a new process sees it.
TEST(TzUnset, NameFollowsTheLink) {
  QXFMT_REQUIRE_ZONE_FILE("America/New_York");
  QXFMT_REQUIRE_ZONE_FILE("US/Eastern");
  const std::string link =
      std::filesystem::temp_directory_path() / ("qxfmt_zone_localtime_" + std::to_string(getpid()));
  std::string& local_time = qxfmt::detail::LocalTimeFile();
  const std::string saved = local_time;
  local_time = link;
  ScopedZone keep("UTC");
  unsetenv("TZ");
  std::filesystem::remove(link);
  std::filesystem::create_symlink("/usr/share/zoneinfo/America/New_York", link);
  EXPECT_EQ(qxfmt::zone::current().name(), "America/New_York");
  std::filesystem::remove(link);
  std::filesystem::create_symlink("/usr/share/zoneinfo/US/Eastern", link);
  EXPECT_EQ(qxfmt::zone::current().name(), "US/Eastern");
  EXPECT_EQ(qxfmt::zone::current().at(1593000000).abbreviation, "EDT");
  std::filesystem::remove(link);
  local_time = saved;
}

}  // namespace
