// Local time of an instant: zone::at plus the civil fields, beside
// localtime_r in the same zone (after one tzset), for instants of this year
// and for random instants of 1971-2999, in Europe/Berlin and
// America/New_York. Instants come from a fixed table, so both sides see the
// same ones in the same order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/text/zone.h"
#include "zone/civil_days.h"
#include "zone/zone_access.h"

namespace {

constexpr std::size_t kInstants = 4096;  // a power of two
constexpr std::int64_t kYear2026 = 1767225600;
constexpr std::int64_t kYear2027 = 1798761600;
constexpr std::int64_t kYear1971 = 31536000;
constexpr std::int64_t kYear3000 = 32503680000;

std::vector<std::int64_t> Instants(std::int64_t first, std::int64_t end) {
  std::mt19937_64 random(42);
  std::uniform_int_distribution<std::int64_t> pick(first, end - 1);
  std::vector<std::int64_t> out(kInstants);
  for (auto& t : out) t = pick(random);
  return out;
}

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
};

inline Fields LocalFields(const qxfmt::zone& z, std::int64_t t) {
  const qxfmt::zone_offset at = qxfmt::detail::ZoneAccess::At(z, t);
  const std::int64_t local = t + at.utc_offset;
  const std::int64_t days = qxfmt::detail::FloorDiv(local, 86400);
  const auto second_of_day = static_cast<int>(local - days * 86400);
  const qxfmt::detail::CivilDate date = qxfmt::detail::CivilFromDays(days);
  return {
      date.year,          date.month,    date.day, second_of_day / 3600, second_of_day / 60 % 60,
      second_of_day % 60, at.utc_offset, at.is_dst};
}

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
    Fields f = LocalFields(*z, instants[i++ & (kInstants - 1)]);
    benchmark::DoNotOptimize(f);
  }
}

// Sets TZ for the case and puts the previous value back afterwards, so the
// other time benchmarks keep their zone.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = std::getenv("TZ")) m_saved = old;
    setenv("TZ", tz, 1);
    tzset();
  }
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
  if (!Locate(state, name)) return;  // the same zone file must be there
  ScopedTz tz(name);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::time_t t = static_cast<std::time_t>(instants[i++ & (kInstants - 1)]);
    std::tm fields;
    localtime_r(&t, &fields);
    benchmark::DoNotOptimize(fields);
  }
}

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

// Loading a zone: reading its file and building the table.
void BM_Locate(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<qxfmt::zone> z = Locate(state, "Europe/Berlin");
    if (!z) break;
    benchmark::DoNotOptimize(z->name().data());
  }
}
BENCHMARK(BM_Locate)->Name("Zone.Locate/qxfmt");

}  // namespace
