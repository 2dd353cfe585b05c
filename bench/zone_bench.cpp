// Local time of an instant: zone::at plus the civil fields, beside
// localtime_r in the same zone (after one tzset) and, when installed,
// Abseil's time zones and date/tz (zone loaded once, the same fields), for
// instants of this year and for random instants of 1971-2999, in
// Europe/Berlin and America/New_York. Instants come from a fixed table, so
// every side sees the same ones in the same order; each peer's fields are
// checked against qxfmt's on the whole table before timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifdef QXFMT_BENCH_HAVE_ABSL
#include <absl/time/time.h>
#endif
#ifdef QXFMT_BENCH_HAVE_DATE_TZ
#include <date/tz.h>
#endif

#include "qxfmt/text/zone.h"
#include "time/civil_time.h"
#include "zone/zone_access.h"

namespace {

constexpr std::size_t kInstants = 4096;  // a power of two
// Starts of years in UTC, in seconds since 1970, used in pairs as a first instant and an excluded
// end. 2026 to 2027 is 31536000 seconds, or 365 days. ThisYear therefore stays on 2026 whatever
// the clock says.
constexpr std::int64_t kYear2026 = 1767225600;
constexpr std::int64_t kYear2027 = 1798761600;
constexpr std::int64_t kYear1971 = 31536000;
constexpr std::int64_t kYear3000 = 32503680000;

// Draws from first up to but not including end: the distribution includes its upper bound, so it
// gets end - 1. The engine is seeded afresh on each call, so equal arguments give an equal table.
std::vector<std::int64_t> Instants(std::int64_t first, std::int64_t end) {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<std::int64_t> pick(first, end - 1);
  std::vector<std::int64_t> out(kInstants);
  for (auto& t : out) t = pick(random);
  return out;
}

// Built on the first call and kept for the whole run. The case functions call it while passing
// arguments, before any timed loop starts, so filling the table is never timed.
const std::vector<std::int64_t>& ThisYear() {
  static const auto instants = Instants(kYear2026, kYear2027);
  return instants;
}
const std::vector<std::int64_t>& Random() {
  static const auto instants = Instants(kYear1971, kYear3000);
  return instants;
}

// The fields localtime_r fills, from the zone's offset.
struct Fields {
  std::int64_t year;
  int month, day, hour, minute, second;
  std::int32_t offset;
  bool dst;

  // Compares all eight members, so a peer that agrees on date and time but not on the offset or
  // the dst flag still fails its check.
  friend bool operator==(const Fields&, const Fields&) = default;
};

// Shifts the instant by the zone's offset and then splits the result as if it were UTC. With t =
// 1767225600 and an offset of 3600, local is 1767229200, which is day 20454 and second 3600 of it:
// 2026-01-01 01:00:00.
inline Fields LocalFields(const qxfmt::zone& z, std::int64_t t) {
  const qxfmt::zone_offset at = qxfmt::detail::ZoneAccess::At(z, t);
  const std::int64_t local = t + at.utc_offset;
  // The day must be rounded down, not towards zero, for second_of_day to stay within 0 to 86399. A
  // local value of -1 belongs to day -1, second 86399; plain division would give day 0, second -1.
  const std::int64_t days = qxfmt::detail::FloorDiv(local, 86400);
  const auto second_of_day = static_cast<int>(local - days * 86400);
  const qxfmt::detail::CivilDate date = qxfmt::detail::CivilFromDays(days);
  return {
      date.year,          date.month,    date.day, second_of_day / 3600, second_of_day / 60 % 60,
      second_of_day % 60, at.utc_offset, at.is_dst};
}

// Turns a zone_error into a skipped case. An empty result means the state already carries the
// message, so callers only have to leave before, or break out of, their timed loop. Other
// exceptions pass through.
std::optional<qxfmt::zone> Locate(benchmark::State& state, const char* name) {
  try {
    return qxfmt::zone::locate(name);
  } catch (const qxfmt::zone_error& e) {
    state.SkipWithError(e.what());
    return std::nullopt;
  }
}

void Qxfmt(benchmark::State& state, const char* name, const std::vector<std::int64_t>& instants) {
  const std::optional<qxfmt::zone> z = Locate(state, name);
  if (!z) return;
  std::size_t i = 0;
  for (auto _ : state) {
    // i only grows and the mask picks the entry, so the table repeats after 4096 steps. This works
    // only while kInstants is a power of two.
    Fields f = LocalFields(*z, instants[i++ & (kInstants - 1)]);
    benchmark::DoNotOptimize(f);
  }
}

// Sets TZ for the case and puts the previous value back afterwards, so the
// other time benchmarks keep their zone.
class ScopedTz {
 public:
  // tzset has to follow setenv, so that the C library's conversions pick up the new zone before
  // the first timed call.
  explicit ScopedTz(const char* tz) {
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. m_saved stays empty only if TZ was not set at all; a TZ set to "" is saved and
    // restored as "".
    if (const char* old = std::getenv("TZ")) m_saved = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Unsetting TZ is kept apart from setting it to "", since the C library treats the two
  // differently. The closing tzset makes the restored state take effect.
  ~ScopedTz() {
    if (m_saved) {
      setenv("TZ", m_saved->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> m_saved;
};

void Localtime(benchmark::State& state, const char* name,
               const std::vector<std::int64_t>& instants) {
  // localtime_r reports no error for a zone name it cannot find, so without this check the case
  // could time some other zone's rules. The zone itself is not used.
  if (!Locate(state, name)) return;  // the same zone file must be there
  // Created after the early return, so a skipped case leaves TZ alone, and destroyed when the
  // function returns, after the last timed call.
  ScopedTz tz(name);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::time_t t = static_cast<std::time_t>(instants[i++ & (kInstants - 1)]);
    std::tm fields;
    localtime_r(&t, &fields);
    benchmark::DoNotOptimize(fields);
  }
}

#ifdef QXFMT_BENCH_HAVE_ABSL
// info.cs already holds the local civil time, so nothing is shifted or divided here; the fields
// are only copied over.
inline Fields AbslFields(const absl::TimeZone& tz, std::int64_t t) {
  const absl::TimeZone::CivilInfo info = tz.At(absl::FromUnixSeconds(t));
  return {info.cs.year(),   info.cs.month(),  info.cs.day(), info.cs.hour(),
          info.cs.minute(), info.cs.second(), info.offset,   info.is_dst};
}

void Absl(benchmark::State& state, const char* name, const std::vector<std::int64_t>& instants) {
  const std::optional<qxfmt::zone> z = Locate(state, name);
  absl::TimeZone tz;
  if (!z || !absl::LoadTimeZone(name, &tz)) return;
  for (std::int64_t t : instants) {
    if (!(AbslFields(tz, t) == LocalFields(*z, t))) return state.SkipWithError("fields differ");
  }
  std::size_t i = 0;
  for (auto _ : state) {
    Fields f = AbslFields(tz, instants[i++ & (kInstants - 1)]);
    benchmark::DoNotOptimize(f);
  }
}
#endif

#ifdef QXFMT_BENCH_HAVE_DATE_TZ
// Adds the offset to the instant, floors the sum to a day for the date, and splits what is left
// since that local midnight into hours, minutes and seconds.
inline Fields DateTzFields(const date::time_zone* tz, std::int64_t t) {
  using namespace std::chrono;
  const date::sys_seconds when{seconds{t}};
  const date::sys_info info = tz->get_info(when);
  const auto local = when + info.offset;
  const auto day = date::floor<date::days>(local);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<seconds> hms{local - day};
  // date/tz gives the daylight saving as an amount of time rather than a flag, so the last field
  // counts any nonzero save as dst.
  return {int{ymd.year()},
          static_cast<int>(unsigned{ymd.month()}),
          static_cast<int>(unsigned{ymd.day()}),
          static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()),
          static_cast<int>(hms.seconds().count()),
          static_cast<std::int32_t>(info.offset.count()),
          info.save != minutes{0}};
}

void DateTz(benchmark::State& state, const char* name, const std::vector<std::int64_t>& instants) {
  const std::optional<qxfmt::zone> z = Locate(state, name);
  if (!z) return;
  // The pointer refers to an entry in the library's own zone database, so it is not freed here.
  const date::time_zone* tz = date::locate_zone(name);
  for (std::int64_t t : instants) {
    if (!(DateTzFields(tz, t) == LocalFields(*z, t))) {
      // Worked out again only for the message, which names the first instant that differs with the
      // peer's offset and dst flag.
      const Fields f = DateTzFields(tz, t);
      return state.SkipWithError(("fields differ at " + std::to_string(t) + ": offset " +
                                  std::to_string(f.offset) + " dst " + std::to_string(f.dst))
                                     .c_str());
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    Fields f = DateTzFields(tz, instants[i++ & (kInstants - 1)]);
    benchmark::DoNotOptimize(f);
  }
}
#endif

void BM_BerlinThisYear_qxfmt(benchmark::State& s) { Qxfmt(s, "Europe/Berlin", ThisYear()); }
void BM_BerlinThisYear_localtime(benchmark::State& s) { Localtime(s, "Europe/Berlin", ThisYear()); }
void BM_BerlinRandom_qxfmt(benchmark::State& s) { Qxfmt(s, "Europe/Berlin", Random()); }
void BM_BerlinRandom_localtime(benchmark::State& s) { Localtime(s, "Europe/Berlin", Random()); }
void BM_NewYorkThisYear_qxfmt(benchmark::State& s) { Qxfmt(s, "America/New_York", ThisYear()); }
void BM_NewYorkThisYear_localtime(benchmark::State& s) {
  Localtime(s, "America/New_York", ThisYear());
}
void BM_NewYorkRandom_qxfmt(benchmark::State& s) { Qxfmt(s, "America/New_York", Random()); }
void BM_NewYorkRandom_localtime(benchmark::State& s) { Localtime(s, "America/New_York", Random()); }

BENCHMARK(BM_BerlinThisYear_qxfmt)->Name("Zone.BerlinThisYear/qxfmt");
BENCHMARK(BM_BerlinThisYear_localtime)->Name("Zone.BerlinThisYear/localtime_r");
BENCHMARK(BM_BerlinRandom_qxfmt)->Name("Zone.BerlinRandom/qxfmt");
BENCHMARK(BM_BerlinRandom_localtime)->Name("Zone.BerlinRandom/localtime_r");
BENCHMARK(BM_NewYorkThisYear_qxfmt)->Name("Zone.NewYorkThisYear/qxfmt");
BENCHMARK(BM_NewYorkThisYear_localtime)->Name("Zone.NewYorkThisYear/localtime_r");
BENCHMARK(BM_NewYorkRandom_qxfmt)->Name("Zone.NewYorkRandom/qxfmt");
BENCHMARK(BM_NewYorkRandom_localtime)->Name("Zone.NewYorkRandom/localtime_r");

#ifdef QXFMT_BENCH_HAVE_ABSL
void BM_BerlinThisYear_absl(benchmark::State& s) { Absl(s, "Europe/Berlin", ThisYear()); }
void BM_BerlinRandom_absl(benchmark::State& s) { Absl(s, "Europe/Berlin", Random()); }
void BM_NewYorkThisYear_absl(benchmark::State& s) { Absl(s, "America/New_York", ThisYear()); }
void BM_NewYorkRandom_absl(benchmark::State& s) { Absl(s, "America/New_York", Random()); }
BENCHMARK(BM_BerlinThisYear_absl)->Name("Zone.BerlinThisYear/absl");
BENCHMARK(BM_BerlinRandom_absl)->Name("Zone.BerlinRandom/absl");
BENCHMARK(BM_NewYorkThisYear_absl)->Name("Zone.NewYorkThisYear/absl");
BENCHMARK(BM_NewYorkRandom_absl)->Name("Zone.NewYorkRandom/absl");
#endif
#ifdef QXFMT_BENCH_HAVE_DATE_TZ
// This year only: date/tz 3.0.1 on the system's zone files shows standard
// time all year after 2037 (it reads no footer rule), so its fields differ
// on random instants, e.g. 20782255441 in summer 2628.
void BM_BerlinThisYear_date(benchmark::State& s) { DateTz(s, "Europe/Berlin", ThisYear()); }
void BM_NewYorkThisYear_date(benchmark::State& s) { DateTz(s, "America/New_York", ThisYear()); }
BENCHMARK(BM_BerlinThisYear_date)->Name("Zone.BerlinThisYear/date_tz");
BENCHMARK(BM_NewYorkThisYear_date)->Name("Zone.NewYorkThisYear/date_tz");
#endif

// Local times back to instants, beside the lookup they invert: instants of
// this year in Berlin, as their local times.
void BM_BerlinToSys_qxfmt(benchmark::State& state) {
  const std::optional<qxfmt::zone> z = Locate(state, "Europe/Berlin");
  if (!z) return;
  std::vector<std::int64_t> locals;
  // The step is a week plus 3607 seconds, so each instant falls an hour and seven seconds later in
  // the day than the one before. That gives 52 instants spread over the year and the clock.
  for (std::int64_t t = 1767225600; t < 1767225600 + 365 * 86400; t += 86400 * 7 + 3607) {
    // Each local time comes from a real instant, so none falls in the hour skipped in spring.
    locals.push_back(t + z->at(t).utc_offset);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z->to_sys(locals[i]));
    // 52 is not a power of two, so the index is reset by comparison instead of masked.
    if (++i == locals.size()) i = 0;
  }
}
BENCHMARK(BM_BerlinToSys_qxfmt)->Name("Zone.BerlinToSys/qxfmt");

// Times the bare lookup, without civil fields, as the yardstick for BM_BerlinToSys_qxfmt. Its
// instants are the ones whose local times that case converts, so the start, span and step of the
// two loops must stay equal, as must the way the index wraps.
void BM_BerlinAtSameInstants_qxfmt(benchmark::State& state) {
  const std::optional<qxfmt::zone> z = Locate(state, "Europe/Berlin");
  if (!z) return;
  std::vector<std::int64_t> instants;
  for (std::int64_t t = 1767225600; t < 1767225600 + 365 * 86400; t += 86400 * 7 + 3607) {
    instants.push_back(t);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z->at(instants[i]).utc_offset);
    if (++i == instants.size()) i = 0;
  }
}
BENCHMARK(BM_BerlinAtSameInstants_qxfmt)->Name("Zone.BerlinAtOnly/qxfmt");

// Loading a zone: reading its file and building the table.
void BM_Locate(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<qxfmt::zone> z = Locate(state, "Europe/Berlin");
    // Locate runs inside the timed loop here, so a failure shows up mid-loop; a skipped state does
    // not end the loop by itself, hence the break.
    if (!z) break;
    benchmark::DoNotOptimize(z->name().data());
  }
}
BENCHMARK(BM_Locate)->Name("Zone.Locate/qxfmt");

// zone::current() called again with TZ unchanged: the kept zone, after two
// stat calls.
void BM_Current(benchmark::State& state) {
  // Held for its lifetime only: TZ is fixed before the first current() call and stays the same
  // through the loop, which is what lets the repeated calls find it unchanged.
  const ScopedTz tz("Europe/Berlin");
  for (auto _ : state) {
    const qxfmt::zone z = qxfmt::zone::current();
    benchmark::DoNotOptimize(z.name().data());
  }
}
BENCHMARK(BM_Current)->Name("Zone.CurrentAgain/qxfmt");

}  // namespace
