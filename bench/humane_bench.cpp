// Compact counts and ages beside what a C++ user would reach for: ICU's
// CompactDecimalFormat for English (when ICU is there), and an age written
// by hand from localtime_r's calendar and snprintf. Each peer's text is
// checked against qxfmt's before it is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/text.h"

#ifdef QXFMT_BENCH_HAVE_ICU
#include <unicode/unum.h>
#include <unicode/ustring.h>
#endif

namespace {

using namespace std::chrono;

constexpr std::size_t kInputs = 1024;  // a power of two: the loop masks the index
constexpr std::size_t kMask = kInputs - 1;

// A fixed seed gives the qxfmt and ICU cases the same counts on every run. The digit limit is
// drawn before the value, so small counts turn up as often as large ones; a plain 64-bit draw
// would almost always be huge.
std::vector<std::int64_t> Counts() {
  std::mt19937_64 rng(12);
  std::vector<std::int64_t> out(kInputs);
  for (auto& v : out) {
    std::int64_t limit = 1;
    // One to 13 rounds, so the limit runs from 10 to 10^13, well inside int64: a draw of 2 gives d
    // = 3 and counts from 0 to 999.
    for (int d = static_cast<int>(rng() % 13) + 1; d > 0; --d) limit *= 10;
    // The remainder is taken unsigned: casting the raw draw to int64 first could make the count
    // negative.
    v = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(limit));
  }
  return out;
}

void Humane_Compact_qxfmt(benchmark::State& state) {
  const auto counts = Counts();
  char buffer[qxfmt::max_length<qxfmt::compact>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto r =
        qxfmt::write(buffer, buffer + sizeof buffer, qxfmt::compact(counts[i++ & kMask]));
    benchmark::DoNotOptimize(r.ptr);
  }
}
BENCHMARK(Humane_Compact_qxfmt)->Name("Humane.Compact/qxfmt");

#ifdef QXFMT_BENCH_HAVE_ICU
void Humane_Compact_icu(benchmark::State& state) {
  const auto counts = Counts();
  UErrorCode status = U_ZERO_ERROR;
  UNumberFormat* format = unum_open(UNUM_DECIMAL_COMPACT_SHORT, nullptr, 0, "en", nullptr, &status);
  UChar wide[64];
  char narrow[64];
  for (const std::int64_t v : counts) {
    // ICU calls return at once when handed a status that already holds a failure, so it is cleared
    // before each use, here and in the timed loop.
    status = U_ZERO_ERROR;
    const int32_t n = unum_formatInt64(format, v, wide, 64, nullptr, &status);
    int32_t length = 0;
    // ICU writes UTF-16, while the text compared is UTF-8; the conversion is timed too, so both
    // rows end with the same kind of text.
    u_strToUTF8(narrow, sizeof narrow, &length, wide, n, &status);
    if (std::string(narrow, static_cast<std::size_t>(length)) !=
        qxfmt::to_string(qxfmt::compact(v))) {
      state.SkipWithError("peer text differs");
      unum_close(format);
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    const int32_t n = unum_formatInt64(format, counts[i++ & kMask], wide, 64, nullptr, &status);
    int32_t length = 0;
    u_strToUTF8(narrow, sizeof narrow, &length, wide, n, &status);
    benchmark::DoNotOptimize(length);
  }
  unum_close(format);
}
BENCHMARK(Humane_Compact_icu)->Name("Humane.Compact/icu");
#endif

// Ages from a second to three years before a fixed now, in UTC.
constexpr sys_seconds kNow{seconds{1710504000}};

std::vector<sys_seconds> Instants() {
  std::mt19937_64 rng(5);
  std::vector<sys_seconds> out(kInputs);
  for (auto& t : out) {
    const std::int64_t scale[] = {60, 3600, 86400, 7 * 86400, 365 * 86400, 3 * 365 * 86400};
    // The added 1 keeps each age at one second or more, so "now" never comes up: the first scale
    // gives 1 to 60 seconds.
    t = kNow -
        seconds{static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(scale[rng() % 6])) +
                1};
  }
  return out;
}

void Humane_Age_qxfmt(benchmark::State& state) {
  const auto instants = Instants();
  char buffer[qxfmt::max_length<qxfmt::age>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto r =
        qxfmt::write(buffer, buffer + sizeof buffer, qxfmt::age(instants[i++ & kMask], kNow));
    benchmark::DoNotOptimize(r.ptr);
  }
}
BENCHMARK(Humane_Age_qxfmt)->Name("Humane.Age/qxfmt");

// The same rule by hand: gmtime_r for the calendar, snprintf for the text.
int HandAge(char* out, std::size_t size, std::time_t then, std::time_t now) {
  const std::time_t d = now - then;
  const auto text = [&](long n, const char* unit) {
    return std::snprintf(out, size, "%ld %s%s ago", n, unit, n == 1 ? "" : "s");
  };
  // Also catches instants after `now`, where d is negative.
  if (d < 1) return std::snprintf(out, size, "now");
  if (d < 60) return text(static_cast<long>(d), "second");
  if (d < 3600) return text(static_cast<long>(d / 60), "minute");
  if (d < 86400) return text(static_cast<long>(d / 3600), "hour");
  std::tm a, b;
  gmtime_r(&then, &a);
  gmtime_r(&now, &b);
  // Counts UTC midnights crossed, not spans of 24 hours. With now at noon, 36 hours back is still
  // "yesterday", and one second more is "2 days ago".
  const long days = static_cast<long>(now / 86400 - then / 86400);
  if (days == 1) return std::snprintf(out, size, "yesterday");
  if (days < 7) return text(days, "day");
  long months = (b.tm_year - a.tm_year) * 12L + (b.tm_mon - a.tm_mon);
  const long a_time = a.tm_hour * 3600L + a.tm_min * 60L + a.tm_sec;
  const long b_time = b.tm_hour * 3600L + b.tm_min * 60L + b.tm_sec;
  // Drops a month that is not yet complete. From 20 December 2023 to 15 March 2024 the difference
  // is 12 + (2 - 11) = 3, and 15 < 20 makes it 2.
  if (b.tm_mday < a.tm_mday || (b.tm_mday == a.tm_mday && b_time < a_time)) --months;
  if (months >= 12) return text(months / 12, "year");
  if (months >= 1) return text(months, "month");
  // Reached only with at least 7 days and less than a full month, so 20 days give "2 weeks ago".
  return text(days / 7, "week");
}

void Humane_Age_snprintf(benchmark::State& state) {
  const auto instants = Instants();
  char buffer[64];
  const std::time_t now = system_clock::to_time_t(kNow);
  for (const sys_seconds t : instants) {
    HandAge(buffer, sizeof buffer, system_clock::to_time_t(t), now);
    if (std::string(buffer) != qxfmt::to_string(qxfmt::age(t, kNow))) {
      state.SkipWithError("peer text differs");
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        HandAge(buffer, sizeof buffer, system_clock::to_time_t(instants[i++ & kMask]), now));
  }
}
BENCHMARK(Humane_Age_snprintf)->Name("Humane.Age/gmtime_snprintf");

}  // namespace
