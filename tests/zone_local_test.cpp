// Local times to instants, the changes around an instant, and zones made
// as values: checked by round trips on many instants and against Python's
// zoneinfo on every gap and fold of 1900-2100 in 30 zones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qxfmt/text/zone.h"
#include "test_support.h"
#include "time_zone.h"
#include "zone_python_oracle.h"
#include "zone_test_support.h"

namespace {

using qxfmt::choose;
using qxfmt::zone;
using qxfmt::zone_local_info;

// Shared by the round trips and the comparison with zoneinfo, which also passes these names to
// Python as keys.
constexpr const char* kZones[] = {
    "Europe/Berlin",       "America/New_York",   "Australia/Lord_Howe", "Europe/Dublin",
    "Africa/Casablanca",   "Pacific/Chatham",    "Asia/Kathmandu",      "Antarctica/Troll",
    "America/St_Johns",    "Pacific/Kiritimati", "Europe/London",       "Asia/Tokyo",
    "Asia/Kolkata",        "America/Sao_Paulo",  "America/Santiago",    "Australia/Sydney",
    "Asia/Tehran",         "Africa/Cairo",       "America/Nuuk",        "Asia/Jerusalem",
    "America/Havana",      "Asia/Gaza",          "Pacific/Apia",        "Europe/Moscow",
    "America/Los_Angeles", "Pacific/Kwajalein",  "America/Sitka",       "Asia/Manila",
    "Europe/Lisbon",       "Pacific/Tongatapu"};

// 1 January 1900 and 1 January 2100, 00:00 UTC.
constexpr std::int64_t k1900 = -2208988800;
constexpr std::int64_t k2100 = 4102444800;

// For every instant, its local time maps back to it (one of the two
// instants of a fold), and the changes around it bracket it.
TEST(ZoneLocal, RoundTripsEveryInstant) {
  // A fixed seed, so a failing instant comes up again on the next run.
  std::mt19937_64 random(31);
  // Years 1 to 9999 less a day at each end: an offset is shorter than a day, so the local time
  // stays within those years too and out_of_range would be an error below.
  std::uniform_int_distribution<std::int64_t> any(-62135596800 + 86400, 253402300799 - 86400);
  std::uniform_int_distribution<std::int64_t> modern(k1900, k2100);
  for (const char* name : kZones) {
    QXFMT_REQUIRE_ZONE_FILE(name);
    const zone z = zone::locate(name);
    for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
      // Even rounds draw from all years, odd ones from 1900 to 2100, where the zones' listed
      // changes lie.
      const std::int64_t t = i % 2 == 0 ? any(random) : modern(random);
      // Local times are counted in seconds as if the wall clock showed UTC. This one comes from a
      // real instant, so it can't fall in a gap.
      const std::int64_t local = t + z.at(t).utc_offset;
      const zone_local_info info = z.local_info(local);
      ASSERT_NE(info.kind, zone_local_info::nonexistent) << name << " " << t;
      ASSERT_NE(info.kind, zone_local_info::out_of_range) << name << " " << t;
      // Both instants of a fold show the same local time, so the choice has to follow the one t
      // is. In Berlin 02:30 on 2021-10-31 is 00:30 or 01:30 UTC; only for the second is latest
      // right.
      const choose how = info.kind == zone_local_info::ambiguous && info.latest == t
                             ? choose::latest
                             : choose::earliest;
      ASSERT_EQ(z.to_sys(local, how), t) << name << " " << t;
      if (info.kind == zone_local_info::unique) {
        ASSERT_EQ(z.to_sys(local, choose::refuse), t);
      }
      // previous_transition counts a change at t itself, next_transition only later ones. So the
      // state after the first and the state before the second are both the one in force at t.
      // Either may be empty.
      const auto before = z.previous_transition(t);
      const auto after = z.next_transition(t);
      if (before) {
        ASSERT_LE(before->at, t) << name;
        ASSERT_EQ(before->after.utc_offset, z.at(t).utc_offset) << name << " " << t;
      }
      if (after) {
        ASSERT_GT(after->at, t) << name;
        ASSERT_EQ(after->before.abbreviation, z.at(t).abbreviation) << name << " " << t;
      }
    }
  }
}

// Walking the changes from 1900 to 2100 meets every change of the offset
// and no instant where nothing changes; previous_transition walks back
// over the same list.
TEST(ZoneLocal, TransitionsAreTheChanges) {
  for (const char* name : {"Europe/Berlin", "America/Santiago", "Europe/Dublin", "Asia/Gaza"}) {
    QXFMT_REQUIRE_ZONE_FILE(name);
    const zone z = zone::locate(name);
    std::vector<std::int64_t> forward;
    // The search is strictly after its argument, so passing the change just found moves on to the
    // next.
    for (auto c = z.next_transition(k1900); c && c->at < k2100; c = z.next_transition(c->at)) {
      const qxfmt::zone_offset a = z.at(c->at - 1);
      const qxfmt::zone_offset b = z.at(c->at);
      // A new abbreviation or flag alone counts as a change, even when the offset stays.
      EXPECT_TRUE(a.utc_offset != b.utc_offset || a.is_dst != b.is_dst ||
                  a.abbreviation != b.abbreviation)
          << name << " " << c->at;
      EXPECT_EQ(c->before.utc_offset, a.utc_offset);
      EXPECT_EQ(c->after.utc_offset, b.utc_offset);
      forward.push_back(c->at);
    }
    // Keeps the comparison of the two lists from passing on empty or nearly empty ones.
    EXPECT_GT(forward.size(), 100u) << name;
    std::vector<std::int64_t> backward;
    // This search includes its argument, hence the step back by one second: without it the same
    // change would be found forever. The bound is strict because the forward walk starts after
    // k1900.
    for (auto c = z.previous_transition(k2100); c && c->at > k1900;
         c = z.previous_transition(c->at - 1)) {
      backward.insert(backward.begin(), c->at);
    }
    EXPECT_EQ(forward, backward) << name;
    // No change is missed: an hourly walk sees none between two of them.
    std::size_t next = 0;
    for (std::int64_t t = 946684800; t < 1262304000; t += 3600) {  // 2000-2009
      while (next < forward.size() && forward[next] <= t) ++next;
      // The latest change at or before t. When it is no later than t - 3600, no change lies in the
      // hour just walked, so the offset must be the same at both ends.
      const std::int64_t last = next == 0 ? k1900 : forward[next - 1];
      if (last <= t - 3600) {
        EXPECT_EQ(z.at(t).utc_offset, z.at(t - 3600).utc_offset) << name << " " << t;
      }
    }
  }
  EXPECT_FALSE(zone::utc().next_transition(0));
  EXPECT_FALSE(zone::utc().previous_transition(0));
}

// Python's answers for each local time near each change: the instants of
// fold=0 and fold=1. Equal: one instant; fold=0 first: a fold; fold=0
// after: a gap, skipped at a change between the two.
TEST(ZoneLocal, GapsAndFoldsAgreeWithZoneinfo) {
  QXFMT_NEEDS(qxfmt::testing::HasPython(), "/usr/bin/python3");
  std::ostringstream input;
  struct Probe {
    // Points into zones, so probes are made only after that vector is filled: growing it could
    // move its elements.
    const zone* z;
    std::int64_t local;
    std::int64_t change;
  };
  std::vector<zone> zones;
  zones.reserve(std::size(kZones));
  std::vector<Probe> probes;
  for (const char* name : kZones) {
    QXFMT_REQUIRE_ZONE_FILE(name);
    zones.push_back(zone::locate(name));
  }
  // The full run probes each change, a reduced one every 25th, counted per zone from its first.
  const int stride = qxfmt::testing::Rounds(50) == 50 ? 1 : 25;
  for (std::size_t k = 0; k < zones.size(); ++k) {
    const zone& z = zones[k];
    int n = 0;
    for (auto c = z.next_transition(k1900); c && c->at < k2100; c = z.next_transition(c->at)) {
      if (n++ % stride != 0) continue;
      // The change read on the clock before and after it; the local times from low up to, but not
      // including, high are skipped or repeated. For Berlin on 2021-03-28 low is 02:00 and high
      // 03:00, so the probes are 01:59:59, 02:00, 02:30, 02:59:59 and 03:00.
      const std::int64_t low = c->at + std::min(c->before.utc_offset, c->after.utc_offset);
      const std::int64_t high = c->at + std::max(c->before.utc_offset, c->after.utc_offset);
      for (std::int64_t local : {low - 1, low, (low + high) / 2, high - 1, high}) {
        probes.push_back({&z, local, c->at});
        input << kZones[k] << ' ' << local << '\n';
      }
    }
  }
  // One process answers all probes, a line for each in the order of the input. fold=0 reads a
  // skipped or repeated time with the offset before the change, fold=1 with the one after.
  const std::vector<std::string> python = qxfmt::testing::RunPython(
      "import sys, datetime, zoneinfo\n"
      "epoch = datetime.datetime(1970, 1, 1)\n"
      "for line in open(sys.argv[1]):\n"
      "    key, local = line.split()\n"
      "    z = zoneinfo.ZoneInfo(key)\n"
      "    d = epoch + datetime.timedelta(seconds=int(local))\n"
      "    t0 = d.replace(tzinfo=z, fold=0).timestamp()\n"
      "    t1 = d.replace(tzinfo=z, fold=1).timestamp()\n"
      "    print(int(t0), int(t1))\n",
      input.str());
  // Answers are matched to probes by position alone, so a different count would make the indexing
  // below meaningless.
  QXFMT_NEEDS(python.size() == probes.size(), "Python's zoneinfo at /usr/bin/python3");
  int failures = 0;
  for (std::size_t i = 0; i < probes.size() && failures < 10; ++i) {
    std::istringstream line(python[i]);
    std::int64_t t0 = 0;
    std::int64_t t1 = 0;
    line >> t0 >> t1;
    const Probe& p = probes[i];
    const zone_local_info info = p.z->local_info(p.local);
    bool same = false;
    if (t0 == t1) {
      same = info.kind == zone_local_info::unique && info.earliest == t0;
    } else if (t0 < t1) {
      same = info.kind == zone_local_info::ambiguous && info.earliest == t0 && info.latest == t1 &&
             p.z->to_sys(p.local, choose::latest) == t1 && !p.z->to_sys(p.local, choose::refuse);
    } else {
      // In a gap the offset before the change gives the later instant. Berlin's skipped 02:30 is
      // 01:30 UTC by fold=0 and 00:30 by fold=1, with the change at 01:00 between. At 02:00, the
      // first skipped second, t0 is the change itself, so that bound is inclusive.
      same = info.kind == zone_local_info::nonexistent && info.earliest > t1 &&
             info.earliest <= t0 && p.z->to_sys(p.local, choose::latest) == info.earliest &&
             !p.z->to_sys(p.local, choose::refuse);
    }
    if (!same) {
      ++failures;
      ADD_FAILURE() << p.z->name() << " local " << p.local << " near " << p.change << ": zoneinfo "
                    << t0 << " " << t1 << ", ours kind " << int(info.kind) << " " << info.earliest
                    << " " << info.latest;
    }
  }
}

TEST(ZoneLocal, ChronoLocalTimes) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  using namespace std::chrono;
  const zone berlin = zone::locate("Europe/Berlin");
  // 2021-03-28 02:30 was skipped, 2021-10-31 02:30 happened twice.
  const local_time<milliseconds> skipped = local_days(year(2021) / 3 / 28) + 150min + 250ms;
  const local_time<milliseconds> twice = local_days(year(2021) / 10 / 31) + 150min + 250ms;
  const sys_seconds change = sys_days(year(2021) / 3 / 28) + 1h;
  // A skipped time gives the change itself under either choice, and the 250 ms are dropped with
  // it; a repeated time keeps its fraction.
  EXPECT_EQ(berlin.to_sys(skipped, choose::earliest), change);
  EXPECT_EQ(berlin.to_sys(skipped, choose::latest), change);
  EXPECT_FALSE(berlin.to_sys(skipped, choose::refuse));
  // The first 02:30 is still summer time, two hours ahead of UTC, hence 00:30 UTC; the second
  // comes an hour later.
  const sys_time<milliseconds> first = sys_days(year(2021) / 10 / 31) + 30min + 250ms;
  EXPECT_EQ(berlin.to_sys(twice, choose::earliest), first);
  EXPECT_EQ(berlin.to_sys(twice, choose::latest), first + 1h);
  EXPECT_FALSE(berlin.to_sys(twice, choose::refuse));
  // Midnight of 1 January 1970 in Berlin, an hour ahead of UTC, is 23:00 UTC the day before.
  EXPECT_EQ(berlin.to_sys(local_seconds(seconds(0))), sys_seconds(seconds(-3600)));
  // The far ends of int64 give no instant rather than a wrapped one.
  EXPECT_FALSE(berlin.to_sys(INT64_MIN));
  EXPECT_EQ(berlin.local_info(INT64_MIN).kind, zone_local_info::out_of_range);
  // This local time, in 1677, fits in whole seconds, but Berlin was ahead of UTC, so the instant
  // would lie below the smallest count of nanoseconds.
  EXPECT_FALSE(berlin.to_sys(local_time<nanoseconds>(nanoseconds(INT64_MIN))));
}

TEST(ZoneValues, FixedAndRule) {
  const zone india = zone::fixed(5 * 3600 + 1800);
  EXPECT_EQ(india.name(), "+05:30");
  EXPECT_EQ(india.at(0).utc_offset, 19800);
  EXPECT_EQ(india.at(0).abbreviation, "+05:30");
  EXPECT_EQ(zone::fixed(-3 * 3600).name(), "-03:00");
  // The sign stays though the hours are zero, and seconds appear only when there are some.
  EXPECT_EQ(zone::fixed(-(53 * 60 + 28)).name(), "-00:53:28");
  EXPECT_EQ(zone::fixed(0).name(), "UTC");
  EXPECT_EQ(india.to_sys(19800), 0);
  EXPECT_FALSE(india.next_transition(0));
  // Offsets must be shorter than a day in both directions; exactly 24 hours is already refused.
  EXPECT_THROW(zone::fixed(86400), qxfmt::zone_error);
  EXPECT_THROW(zone::fixed(-86400), qxfmt::zone_error);

  const zone eastern = zone::rule("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(eastern.name(), "EST5EDT,M3.2.0,M11.1.0");
  {
    // The same as TZ holding the rule, from 1970 on (before it glibc
    // counts a TZ rule's days from 1970; rule() reads every year as a
    // zone file's footer).
    qxfmt::testing::ScopedZone tz("EST5EDT,M3.2.0,M11.1.0");
    // Three days and nearly an hour per step, so the samples drift through the hours of the day
    // instead of hitting the same one.
    for (std::int64_t t = 0; t < 4102444800; t += 86400 * 3 + 3599) {
      ASSERT_TRUE(qxfmt::testing::SameAsLocaltime(eastern, t));
    }
  }
  EXPECT_EQ(eastern.at(-299980800).abbreviation, "EDT");  // 1960-06-30
  EXPECT_EQ(eastern.dst_amount(1593000000), 3600);
  EXPECT_EQ(eastern.dst_amount(1577836800), 0);
  const auto change = eastern.next_transition(1577836800);  // 2020-03-08 07:00 UTC
  ASSERT_TRUE(change);
  EXPECT_EQ(change->at, 1583650800);
  EXPECT_EQ(change->before.abbreviation, "EST");
  EXPECT_EQ(change->after.abbreviation, "EDT");
  // Asked at the very second of a change, previous_transition gives that change.
  EXPECT_EQ(eastern.previous_transition(1583650800)->at, 1583650800);
  // Daylight saving time all year: no change to find, found at once at
  // either end of time.
  const zone always = zone::rule("EET-2EEST,0,J365/50");
  // The end, 50 hours into 31 December, falls on 2 January, after the next year's start on 1
  // January, so standard time never begins. Starting from the ends of int64 shows that the search
  // neither overflows nor tries year after year.
  EXPECT_FALSE(always.previous_transition(INT64_MAX));
  EXPECT_FALSE(always.next_transition(INT64_MIN));
  EXPECT_EQ(always.at(1593000000).abbreviation, "EEST");
  // No text, no offset, no end date, an hour past 167, a zone name, a trailing space. TZ accepts
  // some of these; rule() doesn't.
  for (const char* bad : {"", "EST", "EST5EDT,M3.2.0", "EST5EDT,M3.2.0/200,M11.1.0",
                          "Europe/Berlin", "EST5EDT,M3.2.0,M11.1.0 "}) {
    EXPECT_THROW(zone::rule(bad), qxfmt::zone_error) << bad;
  }
  try {
    // The explicit length keeps the NUL in the view; the message spells it as \x00, so what()
    // isn't cut short there.
    zone::rule(std::string_view("UTC0\0", 5));
  } catch (const qxfmt::zone_error& e) {
    EXPECT_STREQ(e.what(), "invalid time zone rule \"UTC0\\x00\"");
  }
}

TEST(ZoneValues, DstAmount) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  QXFMT_REQUIRE_ZONE_FILE("Europe/Dublin");
  QXFMT_REQUIRE_ZONE_FILE("Australia/Lord_Howe");
  const zone berlin = zone::locate("Europe/Berlin");
  EXPECT_EQ(berlin.dst_amount(1593000000), 3600);
  EXPECT_EQ(berlin.dst_amount(1577836800), 0);
  EXPECT_EQ(berlin.dst_amount(30000000000), 3600);  // 2920, from the footer
  // Dublin's winter time is the one marked daylight saving: an hour behind.
  EXPECT_EQ(zone::locate("Europe/Dublin").dst_amount(1577836800), -3600);
  // January is summer there, and the shift is half an hour.
  EXPECT_EQ(zone::locate("Australia/Lord_Howe").dst_amount(1577836800), 1800);
  EXPECT_EQ(zone::utc().dst_amount(0), 0);
}

// The names zoneinfo.available_timezones() gives, in order.
TEST(ZoneValues, AvailableAsZoneinfo) {
  QXFMT_REQUIRE_ZONE_FILE("Europe/Berlin");
  QXFMT_NEEDS(qxfmt::testing::HasPython(), "/usr/bin/python3");
  const std::vector<std::string> python = qxfmt::testing::RunPython(
      "import zoneinfo\n"
      "for name in sorted(zoneinfo.available_timezones()): print(name)\n",
      "");
  QXFMT_NEEDS(!python.empty(), "Python's zoneinfo at /usr/bin/python3");
  const std::vector<std::string> ours = zone::available();
  // Order counts as well as content: sorted() compares code points, which for these ASCII names is
  // byte order, and the binary search below needs it.
  EXPECT_EQ(ours, python);
  EXPECT_TRUE(std::binary_search(ours.begin(), ours.end(), "Europe/Berlin"));
  // Each name listed must also load, so the list can't offer a file that locate() refuses.
  for (const std::string& name : ours) {
    EXPECT_NO_THROW(zone::locate(name)) << name;
  }
}

}  // namespace
