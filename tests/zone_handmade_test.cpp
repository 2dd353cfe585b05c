// Zone files the database never holds, read as RFC 8536 says and checked
// against Python's zoneinfo: a footer alone, a last change before 1970, a
// first type that is daylight saving time, and bytes that make no zone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qxfmt/text/zone.h"
#include "test_support.h"
#include "tzif_builder.h"
#include "zone/tzif_reader.h"
#include "zone_python_oracle.h"
#include "zone_test_support.h"

namespace {

using qxfmt::testing::TzifFile;

// A directory of hand-made zone files, made TZDIR for the test.
class HandmadeZones : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("qxfmt_handmade_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    if (const char* old = std::getenv("TZDIR")) m_saved = old;
    setenv("TZDIR", m_dir.c_str(), 1);
  }
  void TearDown() override {
    if (m_saved.empty()) {
      unsetenv("TZDIR");
    } else {
      setenv("TZDIR", m_saved.c_str(), 1);
    }
    std::filesystem::remove_all(m_dir);
  }
  std::string Path(const std::string& name) const { return (m_dir / name).string(); }
  void Write(const std::string& name, const TzifFile& file) const {
    std::filesystem::create_directories((m_dir / name).parent_path());
    file.Write(Path(name));
  }

  // Ours equals zoneinfo's offset, flag and abbreviation at every instant.
  void ExpectAsZoneinfo(const std::string& name, const std::vector<std::int64_t>& instants) {
    QXFMT_NEEDS(qxfmt::testing::HasPython(), "/usr/bin/python3");
    const std::vector<std::string> python = qxfmt::testing::ZoneinfoOffsets(Path(name), instants);
    QXFMT_NEEDS(python.size() == instants.size(), "Python's zoneinfo at /usr/bin/python3");
    const qxfmt::zone z = qxfmt::zone::locate(name);
    for (std::size_t i = 0; i < instants.size(); ++i) {
      const qxfmt::zone_offset o = z.at(instants[i]);
      const std::string ours = std::to_string(o.utc_offset) + " " + (o.is_dst ? "1" : "0") + " " +
                               std::string(o.abbreviation);
      EXPECT_EQ(ours, python[i]) << name << " at " << instants[i];
    }
  }

  std::filesystem::path m_dir;
  std::string m_saved;
};

// Summer and winter of years before and after 1970, back to year 1.
std::vector<std::int64_t> AcrossTheYears() {
  std::vector<std::int64_t> out;
  for (std::int64_t year : {1, 1500, 1850, 1900, 1950, 1969, 1970, 2024, 2150, 9999}) {
    const std::int64_t jan1 = (year - 1970) * 31556952;  // about 1 January
    for (std::int64_t day : {15, 100, 190, 300, 350}) out.push_back(jan1 + day * 86400 + 43210);
  }
  return out;
}

// No transitions, a footer with daylight saving time: the footer holds at
// every instant, before 1970 too.
TEST_F(HandmadeZones, FooterAloneHoldsAtEveryInstant) {
  TzifFile file;
  file.types = {{-18000, false, "EST"}};
  file.footer = "EST5EDT,M3.2.0,M11.1.0";
  Write("Footer/Only", file);
  ExpectAsZoneinfo("Footer/Only", AcrossTheYears());
  // Southern: daylight saving time in January of 1900 as of 2024.
  file.types = {{-10800, false, "-03"}};
  file.footer = "<-03>3<-02>,M10.1.0/0,M3.3.0/0";
  Write("Footer/South", file);
  ExpectAsZoneinfo("Footer/South", AcrossTheYears());
}

// The last transition in 1950: the footer decides from it on, as it does
// after a later one.
TEST_F(HandmadeZones, FooterFromAnEarlyLastTransition) {
  TzifFile file;
  file.types = {{-17762, false, "LMT"}, {-18000, false, "EST"}};
  file.transition_at = {-631152000};  // 1950-01-01
  file.transition_type = {1};
  file.footer = "EST5EDT,M4.5.0,M10.5.0";
  Write("Early/Last", file);
  ExpectAsZoneinfo("Early/Last", AcrossTheYears());
}

// Type 0 is daylight saving time: before the first transition the first
// standard-time type applies, as localtime_r and zoneinfo read it (RFC
// 8536 section 3.2 names type 0).
TEST_F(HandmadeZones, FirstStandardTypeAppliesBeforeTheFirstTransition) {
  TzifFile file;
  file.types = {{3600, true, "XDT"}, {0, false, "XST"}};
  file.transition_at = {0, 15638400};
  file.transition_type = {1, 0};
  Write("Dst/First", file);
  const qxfmt::zone z = qxfmt::zone::locate("Dst/First");
  EXPECT_EQ(z.at(-1).abbreviation, "XST");
  EXPECT_FALSE(z.at(-1).is_dst);
  EXPECT_EQ(z.at(15638400).abbreviation, "XDT");
  ExpectAsZoneinfo("Dst/First", {-2208988800, -1, 0, 15638399, 15638400, 1593000000});
  {
    qxfmt::testing::ScopedZone tz(Path("Dst/First").c_str());
    const qxfmt::zone here = qxfmt::zone::current();
    for (std::int64_t t :
         {std::int64_t{-2208988800}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{15638400}}) {
      EXPECT_TRUE(qxfmt::testing::SameAsLocaltime(here, t));
    }
  }
  // All daylight saving time: type 0.
  file.types = {{3600, true, "XDT"}, {7200, true, "YDT"}};
  Write("Dst/All", file);
  EXPECT_EQ(qxfmt::zone::locate("Dst/All").at(-1).abbreviation, "XDT");
  ExpectAsZoneinfo("Dst/All", {-2208988800, -1, 0, 15638400});
}

// Version bytes beyond the known ones and abbreviations that are not
// printable ASCII make no zone.
TEST(ZoneFileReader, ChecksVersionAndAbbreviationBytes) {
  TzifFile file;
  file.types = {{3600, false, "CET"}};
  file.footer = "CET-1";
  for (char version : {'2', '3', '4'}) {
    file.version = version;
    EXPECT_TRUE(qxfmt::detail::ReadTzif(file.Bytes())) << version;
  }
  for (char version : {'1', '5', 'x', '\x7f'}) {
    file.version = version;
    std::string why;
    EXPECT_FALSE(qxfmt::detail::ReadTzif(file.Bytes(), &why)) << version;
    EXPECT_EQ(why, "unsupported zone file version");
  }
  file.version = '2';
  for (const char* abbreviation : {"C\x01T", "C\xc3\xa9T", "\x7f"}) {
    file.types = {{3600, false, abbreviation}};
    std::string why;
    EXPECT_FALSE(qxfmt::detail::ReadTzif(file.Bytes(), &why)) << abbreviation;
    EXPECT_EQ(why, "malformed zone abbreviation");
  }
  file.types = {{3600, false, "+01"}};  // digits, '+' and '-' are fine
  EXPECT_TRUE(qxfmt::detail::ReadTzif(file.Bytes()));
}

// Footers are held to RFC 8536: a value the C library would clamp or
// default in TZ is no footer.
TEST(ZoneFileReader, RefusesFootersOutsideTheirRanges) {
  TzifFile file;
  file.types = {{-18000, false, "EST"}};
  for (const char* footer :
       {"EST99", "EST-25", "EST25", "EST5:60", "EST5EDT,M3.2.0/1:60,M11.1.0",
        "EST5EDT,M3.2.0/168,M11.1.0", "EST5EDT,M3.2.0/-168,M11.1.0", "EST5EDT,M3.2.0",
        "EST5EDT,M3.2.0/2:00:60,M11.1.0", "EST5EDT,M3.2.0/99999999999999999999,M11.1.0"}) {
    file.footer = footer;
    std::string why;
    EXPECT_FALSE(qxfmt::detail::ReadTzif(file.Bytes(), &why)) << footer;
    EXPECT_EQ(why, "malformed rule in zone file footer") << footer;
  }
  for (const char* footer : {"EST24", "EST-24", "EST5EDT,M3.2.0/167,M11.1.0/-167",
                             "EST5EDT,M3.2.0/+2:59:59,M11.1.0", "EST5EDT"}) {
    file.footer = footer;
    EXPECT_TRUE(qxfmt::detail::ReadTzif(file.Bytes())) << footer;
  }
}

}  // namespace
