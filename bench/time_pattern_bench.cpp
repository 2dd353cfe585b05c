// Time pattern texts beside the fixed style that writes the same fields
// (zoned's year/month/day style and its RFC 3339 text), and beside
// localtime_r + strftime of the same pattern. Random instants of this year
// in Berlin, at microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/text.h"
#include "time_floor.h"

namespace {

using Micros = std::chrono::sys_time<std::chrono::microseconds>;

// The static table is filled once, on the first call, so every case in this file steps through the
// same instants. The seed is fixed but the year comes from the system clock, so runs in different
// years time different instants.
const std::vector<std::int64_t>& ThisYearMicros() {
  static const std::vector<std::int64_t> instants = [] {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    // Midnight UTC on 1 January, in seconds. Both ends of a uniform_int_distribution are included,
    // hence the - 1 on the upper bound. The span is 365 days, so 31 December of a leap year is not
    // drawn.
    const std::int64_t start =
        sys_seconds(sys_days(today.year() / 1 / 1)).time_since_epoch().count();
    std::mt19937_64 random(1591013045);
    std::uniform_int_distribution<std::int64_t> seconds(start, start + 365 * 86400 - 1);
    std::uniform_int_distribution<std::int64_t> micros(0, 999999);
    // The size is tied to the & 4095 in the timed loops; change them together.
    std::vector<std::int64_t> out(4096);
    for (std::int64_t& t : out) t = seconds(random) * 1000000 + micros(random);
    return out;
  }();
  return instants;
}

// HaveZone spells the same zone out in its path, and the Name strings carry Berlin too, so another
// zone means editing all three.
constexpr const char* kZone = "Europe/Berlin";

// Call this before zone::locate, which the cases below use without a try. On false the state is
// already marked as skipped, and the caller returns without entering its timed loop.
bool HaveZone(benchmark::State& state) {
  if (std::FILE* f = std::fopen("/usr/share/zoneinfo/Europe/Berlin", "rb")) {
    std::fclose(f);
    return true;
  }
  state.SkipWithError("no zone file Europe/Berlin");
  return false;
}

// The pattern and the fixed style give the same text before either is timed.
struct Form {
  const char* pattern;
  qxfmt::date_style style;
};
// %f follows %S with no '.' between them: the separator has to come from %f itself for the text to
// match the style's.
constexpr Form kYmd{"%Y/%m/%d %H:%M:%S%f", qxfmt::date_style::ymd};
constexpr Form kRfc3339{"%FT%T%f%:z", qxfmt::date_style::rfc3339};

// Char selects only the unit written in the timed loop. The check before it compares char texts
// for both widths.
template <class Char>
void Pattern(benchmark::State& state, Form form) {
  if (!HaveZone(state)) return;
  // The zone and the pattern are built once, out here, so the loop pays for making the zoned
  // value, attaching the pattern and writing, but not for reading the pattern string.
  const qxfmt::zone zone = qxfmt::zone::locate(kZone);
  const qxfmt::time_pattern pattern(form.pattern);
  const std::vector<std::int64_t>& stamps = ThisYearMicros();
  for (std::int64_t s : stamps) {
    const qxfmt::zoned value(Micros(std::chrono::microseconds(s)), zone);
    // Each side starts from its own copy of value, so the pattern and the style are never set on
    // the same object.
    if (qxfmt::to_string(qxfmt::zoned(value).pattern(pattern)) !=
        qxfmt::to_string(qxfmt::zoned(value).style(form.style))) {
      state.SkipWithError("the pattern's text differs from the style's");
      return;
    }
  }
  constexpr std::size_t kRoom = qxfmt::max_length<qxfmt::patterned_time>;
  Char out[kRoom];
  std::size_t i = 0;
  for (auto _ : state) {
    const qxfmt::patterned_time value =
        qxfmt::zoned(Micros(std::chrono::microseconds(stamps[i])), zone).pattern(pattern);
    benchmark::DoNotOptimize(qxfmt::write(out, out + kRoom, value).ptr);
    benchmark::DoNotOptimize(out);
    // Wraps without a branch: 4095 + 1 = 4096, and 4096 & 4095 = 0.
    i = (i + 1) & 4095;
  }
}

// This is the text that Pattern and Floor are checked against, so it has no check of its own.
void BM_Style(benchmark::State& state, Form form) {
  if (!HaveZone(state)) return;
  const qxfmt::zone zone = qxfmt::zone::locate(kZone);
  const std::vector<std::int64_t>& stamps = ThisYearMicros();
  char out[qxfmt::max_length<qxfmt::zoned>];
  std::size_t i = 0;
  for (auto _ : state) {
    const qxfmt::zoned value =
        qxfmt::zoned(Micros(std::chrono::microseconds(stamps[i])), zone).style(form.style);
    // sizeof counts bytes, which equals units only because out is char; a wider buffer would need
    // its element count, as in Pattern.
    benchmark::DoNotOptimize(qxfmt::write(out, out + sizeof out, value).ptr);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
}

// The same text by hand (bench/time_floor.h): zone::at, the civil date and
// the text, checked against the style's on every instant.
template <class Char>
void Floor(benchmark::State& state, Form form) {
  if (!HaveZone(state)) return;
  const qxfmt::zone zone = qxfmt::zone::locate(kZone);
  const std::vector<std::int64_t>& stamps = ThisYearMicros();
  const bool rfc3339 = form.style == qxfmt::date_style::rfc3339;
  // The two extra units take the overrun of the last piece: the final "00" of "+02:00" is stored
  // as four units, two of them past the text.
  Char out[qxfmt::max_length<qxfmt::zoned> + 2];
  for (std::int64_t s : stamps) {
    const Char* end = qxfmt::bench::time_floor::ZonedText<6>(out, zone, s, rfc3339);
    const qxfmt::zoned value =
        qxfmt::zoned(Micros(std::chrono::microseconds(s)), zone).style(form.style);
    // The texts are plain ASCII, so widening a char text unit by unit gives the same UTF-16 string
    // and one comparison serves both widths. The cast gives both iterators the same type.
    if (std::u16string(static_cast<const Char*>(out), end) != qxfmt::to_u16string(value)) {
      state.SkipWithError(("floor text differs: " + qxfmt::to_string(value)).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::bench::time_floor::ZonedText<6>(out, zone, stamps[i], rfc3339));
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
}

// localtime_r and strftime of the whole-second part, then the fraction.
void BM_Strftime(benchmark::State& state) {
  if (!HaveZone(state)) return;
  setenv("TZ", kZone, 1);
  // localtime_r is not required to look at TZ itself, so the new value is loaded here, once and
  // outside the timing.
  tzset();
  const std::vector<std::int64_t>& stamps = ThisYearMicros();
  char out[64];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::int64_t us = stamps[i];
    const std::time_t t = static_cast<std::time_t>(us / 1000000);
    std::tm fields;
    localtime_r(&t, &fields);
    // strftime returns the length without the terminator, 19 for this format, so the fraction is
    // printed over that terminator.
    std::size_t n = std::strftime(out, sizeof out, "%Y/%m/%d %H:%M:%S", &fields);
    // The instants lie after 1970, so the remainder is never negative; 42 microseconds become
    // ".000042".
    std::snprintf(out + n, sizeof out - n, ".%06d", static_cast<int>(us % 1000000));
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
}

void BM_Pattern(benchmark::State& s, Form form) { Pattern<char>(s, form); }
void BM_PatternU16(benchmark::State& s, Form form) { Pattern<char16_t>(s, form); }
// The plain name is the char16_t case here, the reverse of BM_Pattern, where the plain name is
// char.
void BM_Floor(benchmark::State& s, Form form) { Floor<char16_t>(s, form); }
void BM_FloorU8(benchmark::State& s, Form form) { Floor<char>(s, form); }

BENCHMARK_CAPTURE(BM_Pattern, ymd, kYmd)->Name("Time.PatternYmdBerlin/write");
BENCHMARK_CAPTURE(BM_PatternU16, ymd, kYmd)->Name("Time.PatternYmdBerlin/write_u16");
BENCHMARK_CAPTURE(BM_Floor, ymd, kYmd)->Name("Time.PatternYmdBerlin/floor");
BENCHMARK_CAPTURE(BM_FloorU8, ymd, kYmd)->Name("Time.PatternYmdBerlin/floor_u8");
BENCHMARK_CAPTURE(BM_Style, ymd, kYmd)->Name("Time.PatternYmdBerlin/zoned_style");
BENCHMARK(BM_Strftime)->Name("Time.PatternYmdBerlin/localtime_r_strftime");
BENCHMARK_CAPTURE(BM_Pattern, rfc3339, kRfc3339)->Name("Time.PatternRfc3339Berlin/write");
BENCHMARK_CAPTURE(BM_PatternU16, rfc3339, kRfc3339)->Name("Time.PatternRfc3339Berlin/write_u16");
BENCHMARK_CAPTURE(BM_Floor, rfc3339, kRfc3339)->Name("Time.PatternRfc3339Berlin/floor");
BENCHMARK_CAPTURE(BM_FloorU8, rfc3339, kRfc3339)->Name("Time.PatternRfc3339Berlin/floor_u8");
BENCHMARK_CAPTURE(BM_Style, rfc3339, kRfc3339)->Name("Time.PatternRfc3339Berlin/zoned_style");

}  // namespace
