// Timestamps and durations beside localtime_r alone (the floor every
// implementation pays), localtime_r + snprintf and localtime_r + strftime.
// Timestamps advance by a few microseconds per call, as packet times do, so
// most calls fall in the same second. The zone is America/New_York when the
// machine has it (a zone file with daylight saving), else the same rule as
// a TZ string.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "qxfmt/qxfmt.h"
#include "qxfmt/text.h"
#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/compile.h>
#include <fmt/format.h>

#include "qxfmt/fmt.h"
#endif

namespace {

using qxfmt::bench::VerifySameText;
using qxfmt::bench::WidenAscii;

// The static initializer runs once per process, so later calls cost one check and leave TZ as it
// stands, including a value that UseZone has set since. TZ is process-wide, and LocalFields
// depends on it.
void UseBenchZone() {
  static const bool done = [] {
    std::FILE* f = std::fopen("/usr/share/zoneinfo/America/New_York", "rb");
    if (f != nullptr) std::fclose(f);
    // The fallback string carries the rule itself, so no zone file is needed: five hours behind
    // UTC in winter, daylight saving from the second Sunday of March (M3.2.0) to the first Sunday
    // of November (M11.1.0).
    setenv("TZ", f != nullptr ? "America/New_York" : "EST5EDT,M3.2.0,M11.1.0", 1);
    // localtime_r need not look at TZ by itself, so tzset has to follow each setenv before any
    // conversion.
    tzset();
    return true;
  }();
  (void)done;
}

// A timestamp at `per_second` units per second and the step between calls.
struct Stream {
  // The first two fields must agree: per_second is ten to the power of digits, because digits is
  // the printed width of the remainder after dividing by per_second.
  std::int64_t per_second;
  int digits;
  std::int64_t first;
  std::int64_t step;
};
// 1591013045 is 2020-06-01 12:04:05 UTC, 08:04:05 in New York. At 13 microseconds a step, about
// 76,900 calls in a row share one second, and the 13001 ns step below keeps nearly the same ratio.
constexpr Stream kMicroStream{1000000, 6, 1591013045000000, 13};
constexpr Stream kNanoStream{1000000000, 9, 1591013045000000000, 13001};

// Shared by the floor and the peers, so each of them pays the same calendar conversion and differs
// only in the text step.
std::tm LocalFields(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm fields;
  localtime_r(&t, &fields);
  return fields;
}

// Writes `digits` decimal digits of `value`, zero-filled, ending before `end`.
void WriteFraction(char* end, std::int64_t value, int digits) {
  // Fills from the last digit backwards, so leading zeros come for free: 42 with 6 digits gives
  // 000042. The value must not be negative, since its remainders would then fall below '0'.
  for (int i = 0; i < digits; ++i, value /= 10) *--end = static_cast<char>('0' + value % 10);
}

// "2020/06/01 08:04:05.000042" by snprintf, widened to UTF-16.
std::size_t PeerSnprintf(std::int64_t stamp, const Stream& stream, char16_t* out) {
  // Division truncates toward zero, so this split holds for stamps from 1970 on. 1591013045000042
  // at a million per second gives 1591013045 seconds and a remainder of 42.
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  char text[64];
  // The star in the format takes the fraction's width from stream.digits, so one format serves
  // both six and nine digits.
  const int n =
      std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d.%0*lld", t.tm_year + 1900,
                    t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, stream.digits,
                    static_cast<long long>(stamp - s * stream.per_second));
  // The terminator goes in at the widened length because VerifySameText is handed the text without
  // a length.
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(n), out);
  out[length] = 0;
  return length;
}

// The same text by strftime, then the fraction by hand.
std::size_t PeerStrftime(std::int64_t stamp, const Stream& stream, char16_t* out) {
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  char text[64];
  // strftime has no field for parts of a second, so it writes the 19 characters up to the seconds
  // and returns 19. The point goes to index 19, over strftime's terminator.
  std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &t);
  text[n++] = '.';
  // The length is advanced past the fraction first because WriteFraction works back from the end:
  // with 6 digits n becomes 26 and indexes 25 down to 20 are filled. The text is left
  // unterminated, which is fine as WidenAscii gets the length.
  n += static_cast<std::size_t>(stream.digits);
  WriteFraction(text + n, stamp - s * stream.per_second, stream.digits);
  const std::size_t length = WidenAscii(text, n, out);
  out[length] = 0;
  return length;
}

// The plainest fast text step a specialist writes for that text: digit
// pairs from a table straight into a buffer known to be large enough.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536"
    "37383940414243444546474849505152535455565758596061626364656667686970717273"
    "7475767778798081828384858687888990919293949596979899";

// The value must be below 100, as nothing checks it before the table is read. 7 reads offsets 14
// and 15, which hold "07". Returns the position after the pair, so calls can be chained.
inline char16_t* Pair(char16_t* out, unsigned value) {
  out[0] = static_cast<char16_t>(kPairs[2 * value]);
  out[1] = static_cast<char16_t>(kPairs[2 * value + 1]);
  return out + 2;
}

// Exactly `digits` digits (even or odd), zero-filled.
inline char16_t* Fraction(char16_t* out, std::uint32_t value, int digits) {
  // The end is fixed up front and pairs are written back towards out, lowest first. The value must
  // be below ten to the power of digits. Nine digits reach 999999999, which still fits 32 bits.
  char16_t* end = out + digits;
  char16_t* p = end;
  for (; digits >= 2; digits -= 2, value /= 100) Pair(p -= 2, value % 100);
  // An odd width leaves one leading digit after the pairs. For 4 with 3 digits the loop writes
  // "04", the value drops to 0, and this adds "0" for "004".
  if (digits == 1) *--p = static_cast<char16_t>(u'0' + value);
  return end;
}

// "2020/06/01 08:04:05.000042" from localtime_r's fields.
std::size_t FloorDateTime(std::int64_t stamp, const Stream& stream, char16_t* out) {
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  char16_t* p = out;
  // tm_year counts from 1900. The year is written as two pairs, 2020 as 20 and 20, so it has to
  // stay within 0 to 9999.
  const unsigned year = static_cast<unsigned>(t.tm_year + 1900);
  p = Pair(p, year / 100);
  p = Pair(p, year % 100);
  *p++ = u'/';
  // tm_mon counts from 0, so June is 5 and needs the 1 added.
  p = Pair(p, static_cast<unsigned>(t.tm_mon + 1));
  *p++ = u'/';
  p = Pair(p, static_cast<unsigned>(t.tm_mday));
  *p++ = u' ';
  p = Pair(p, static_cast<unsigned>(t.tm_hour));
  *p++ = u':';
  p = Pair(p, static_cast<unsigned>(t.tm_min));
  *p++ = u':';
  p = Pair(p, static_cast<unsigned>(t.tm_sec));
  *p++ = u'.';
  p = Fraction(p, static_cast<std::uint32_t>(stamp - s * stream.per_second), stream.digits);
  *p = 0;
  // The length leaves out the terminator, as in the other peers.
  return static_cast<std::size_t>(p - out);
}

// Compares the library's text with PeerSnprintf's for the first stamp, then times the library
// alone. On a mismatch it returns before the loop, so no time is reported for a differing text.
// The set-up before the loop is not timed.
template <class Format>
void RunQxfmt(benchmark::State& state, const Stream& stream, Format format_stamp) {
  UseBenchZone();
  CQXDataFormat format;
  char16_t peer[64];
  PeerSnprintf(stream.first, stream, peer);
  if (!VerifySameText(state, format_stamp(format, stream.first), peer)) return;
  std::int64_t stamp = stream.first;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_stamp(format, stamp));
    stamp += stream.step;
    // Reset runs inside the timed loop, so each iteration carries about a thousandth of its cost.
    // No returned text is held from one iteration to the next, so nothing outlives the call.
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}

// Repeats the division and localtime_r call of the peers and writes no text. Subtracting this time
// from a peer's leaves roughly the cost of its text step.
void RunLocaltimeOnly(benchmark::State& state, const Stream& stream) {
  UseBenchZone();
  std::int64_t stamp = stream.first;
  for (auto _ : state) {
    std::tm fields = LocalFields(stamp / stream.per_second);
    benchmark::DoNotOptimize(fields);
    stamp += stream.step;
  }
}

// The peer is a template argument, so the compiler knows the exact function in the timed loop and
// can inline it. The library call comes through a plain pointer because it is used only for the
// check before the loop.
template <std::size_t (*Peer)(std::int64_t, const Stream&, char16_t*)>
void RunPeer(benchmark::State& state, const Stream& stream,
             const char16_t* (*ours)(CQXDataFormat&, std::int64_t)) {
  UseBenchZone();
  CQXDataFormat format;
  char16_t out[64];
  Peer(stream.first, stream, out);
  if (!VerifySameText(state, ours(format, stream.first), out)) return;
  std::int64_t stamp = stream.first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Peer(stamp, stream, out));
    // The returned length alone would not need the characters, so the buffer is passed as well to
    // keep the compiler from dropping the writes.
    benchmark::DoNotOptimize(out);
    stamp += stream.step;
  }
}

// Gives the member function the (format, stamp) shape that both RunQxfmt and RunPeer take, and
// fixes the date order to the one the peers write.
const char16_t* HiResDateTime(CQXDataFormat& f, std::int64_t us) {
  return f.FormatHiResDateTime(us, QXFMT_DATE_YMD);
}
const char16_t* MaxHiResDateTime(CQXDataFormat& f, std::int64_t ns) {
  return f.FormatMaxHiResDateTime(ns, QXFMT_DATE_YMD);
}

void BM_HiResDateTime(benchmark::State& state) { RunQxfmt(state, kMicroStream, HiResDateTime); }
void BM_HiResDateTime_Localtime(benchmark::State& state) { RunLocaltimeOnly(state, kMicroStream); }
void BM_HiResDateTime_Snprintf(benchmark::State& state) {
  RunPeer<PeerSnprintf>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_Strftime(benchmark::State& state) {
  RunPeer<PeerStrftime>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_Floor(benchmark::State& state) {
  RunPeer<FloorDateTime>(state, kMicroStream, HiResDateTime);
}
// The part before the slash is shared by the library, the peers and the floor, so a name filter on
// it selects the whole comparison.
BENCHMARK(BM_HiResDateTime)->Name("Time.HiResDateTime/qxfmt");
BENCHMARK(BM_HiResDateTime_Floor)->Name("Time.HiResDateTime/floor");
BENCHMARK(BM_HiResDateTime_Localtime)->Name("Time.HiResDateTime/localtime_r_floor");
BENCHMARK(BM_HiResDateTime_Snprintf)->Name("Time.HiResDateTime/localtime_r+snprintf");
BENCHMARK(BM_HiResDateTime_Strftime)->Name("Time.HiResDateTime/localtime_r+strftime");

// The nanosecond cases reuse the same runs and peers. Only the stream changes, and its digits
// field widens the fraction to nine.
void BM_MaxHiResDateTime(benchmark::State& state) {
  RunQxfmt(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Localtime(benchmark::State& state) {
  RunLocaltimeOnly(state, kNanoStream);
}
void BM_MaxHiResDateTime_Snprintf(benchmark::State& state) {
  RunPeer<PeerSnprintf>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Strftime(benchmark::State& state) {
  RunPeer<PeerStrftime>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Floor(benchmark::State& state) {
  RunPeer<FloorDateTime>(state, kNanoStream, MaxHiResDateTime);
}
BENCHMARK(BM_MaxHiResDateTime)->Name("Time.MaxHiResDateTime/qxfmt");
BENCHMARK(BM_MaxHiResDateTime_Floor)->Name("Time.MaxHiResDateTime/floor");
BENCHMARK(BM_MaxHiResDateTime_Localtime)->Name("Time.MaxHiResDateTime/localtime_r_floor");
BENCHMARK(BM_MaxHiResDateTime_Snprintf)->Name("Time.MaxHiResDateTime/localtime_r+snprintf");
BENCHMARK(BM_MaxHiResDateTime_Strftime)->Name("Time.MaxHiResDateTime/localtime_r+strftime");

// --- Durations: no calendar, so the peers are the plain prints. ---

// A spread of packet gaps and session lengths in milliseconds.
constexpr std::int64_t kDurations[] = {1500, -3723004, 59999, 360000000, 42, 7200001, 61000, -1};
// Follows the array when values are added. The present values cover both signs, a carry edge
// (59999 gives 00:00:59.999) and three-digit hours (360000000 gives 100:00:00.000).
constexpr int kDurationCount = sizeof kDurations / sizeof kDurations[0];

// The full form: "%02d:%02d:%02d.%03d" with its sign.
std::size_t DurationSnprintf(std::int64_t ms, char16_t* out) {
  // Negating after the cast to unsigned gives the right magnitude even for the lowest 64-bit
  // value, where signed negation would overflow. -1 becomes 1, and the sign is printed apart,
  // giving -00:00:00.001.
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  const std::uint64_t s = m / 1000;
  char text[64];
  // Hours are not wrapped at 24. The width of 2 is a minimum, so 100 hours print in full.
  const int n = std::snprintf(
      text, sizeof text, "%s%02llu:%02llu:%02llu.%03llu", ms < 0 ? "-" : "",
      static_cast<unsigned long long>(s / 3600), static_cast<unsigned long long>(s / 60 % 60),
      static_cast<unsigned long long>(s % 60), static_cast<unsigned long long>(m % 1000));
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(n), out);
  out[length] = 0;
  return length;
}

// "-01:02:03.004" by hand: the floor of the full millisecond form.
std::size_t DurationFloor(std::int64_t ms, char16_t* out) {
  char16_t* p = out;
  if (ms < 0) *p++ = u'-';
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  const std::uint64_t s = m / 1000;
  const std::uint64_t hours = s / 3600;
  // Pair takes values below 100 only, so longer hours need the digit loop in the other branch.
  if (hours < 100) {
    p = Pair(p, static_cast<unsigned>(hours));
  } else {
    // 20 digits hold any unsigned 64-bit value.
    char digits[20];
    int n = 0;
    // Digits come out lowest first, so they are stored and then copied from the back: 100 is
    // stored as 0, 0, 1 and written as 1, 0, 0. Hours are at least 100 here, so the loop never
    // ends up empty.
    for (std::uint64_t h = hours; h != 0; h /= 10) digits[n++] = static_cast<char>('0' + h % 10);
    while (n > 0) *p++ = static_cast<char16_t>(digits[--n]);
  }
  *p++ = u':';
  p = Pair(p, static_cast<unsigned>(s / 60 % 60));
  *p++ = u':';
  p = Pair(p, static_cast<unsigned>(s % 60));
  *p++ = u'.';
  // Milliseconds need their zeros: -3723004 leaves 4 here and ends in .004.
  p = Fraction(p, static_cast<std::uint32_t>(m % 1000), 3);
  *p = 0;
  return static_cast<std::size_t>(p - out);
}

#ifdef QXFMT_BENCH_HAVE_FMT
// With the format compiled, as a user minding speed would write it.
std::size_t DurationFmt(std::int64_t ms, char16_t* out) {
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  const std::uint64_t s = m / 1000;
  char text[64];
  // format_to writes no terminator and returns the position after the last character, so the
  // length is taken from that pointer. The longest text, for the lowest 64-bit value, has 24
  // characters and fits the buffer.
  const auto end = fmt::format_to(text, FMT_COMPILE("{}{:02}:{:02}:{:02}.{:03}"), ms < 0 ? "-" : "",
                                  s / 3600, s / 60 % 60, s % 60, m % 1000);
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(end - text), out);
  out[length] = 0;
  return length;
}
#endif

// Checks the peer on every duration, not just the first as the timestamp runs do, since sign and
// hour width take different paths. Stops at the first difference.
bool VerifyDurations(benchmark::State& state, std::size_t (*peer)(std::int64_t, char16_t*)) {
  CQXDataFormat format;
  char16_t out[64];
  for (std::int64_t ms : kDurations) {
    peer(ms, out);
    // The second argument must stay the same as in BM_DurationMSecond, so that the form checked is
    // the form timed.
    if (!VerifySameText(state, format.FormatDurationMSecond(ms, 1), out)) return false;
  }
  return true;
}

// Makes no check of its own; the peer cases compare this member's texts with theirs. One counter
// walks the durations, the other counts calls since the last Reset.
void BM_DurationMSecond(benchmark::State& state) {
  CQXDataFormat format;
  int i = 0, n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.FormatDurationMSecond(kDurations[i], 1));
    // Wraps by comparison, which works for any count. A mask would need a power of two.
    if (++i == kDurationCount) i = 0;
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}
BENCHMARK(BM_DurationMSecond)->Name("Time.DurationMSecond/qxfmt");

void RunDurationPeer(benchmark::State& state, std::size_t (*peer)(std::int64_t, char16_t*)) {
  if (!VerifyDurations(state, peer)) return;
  char16_t out[64];
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(peer(kDurations[i], out));
    benchmark::DoNotOptimize(out);
    if (++i == kDurationCount) i = 0;
  }
}
void BM_DurationMSecond_Snprintf(benchmark::State& state) {
  RunDurationPeer(state, DurationSnprintf);
}
BENCHMARK(BM_DurationMSecond_Snprintf)->Name("Time.DurationMSecond/snprintf");
void BM_DurationMSecond_Floor(benchmark::State& state) { RunDurationPeer(state, DurationFloor); }
BENCHMARK(BM_DurationMSecond_Floor)->Name("Time.DurationMSecond/floor");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_DurationMSecond_Fmt(benchmark::State& state) { RunDurationPeer(state, DurationFmt); }
BENCHMARK(BM_DurationMSecond_Fmt)->Name("Time.DurationMSecond/fmt");
#endif

// --- The text face: the same duration texts in UTF-8 ---

// Marks the case as failed when a UTF-8 text differs from the member's.
bool VerifyNarrow(benchmark::State& state, const char16_t* member, const std::string& face) {
  // The text must leave room for the terminator, so it may have at most 63 characters.
  char16_t wide[64];
  const std::size_t n = WidenAscii(face.data(), face.size(), wide);
  wide[n] = 0;
  return VerifySameText(state, member, wide);
}

// Ties qxfmt::clock to the member function on every duration, so the narrow cases below are timed
// on the same texts as the UTF-16 ones.
bool VerifyClockTexts(benchmark::State& state) {
  CQXDataFormat format;
  for (std::int64_t ms : kDurations) {
    const std::string face = qxfmt::to_string(qxfmt::clock(std::chrono::milliseconds(ms)));
    if (!VerifyNarrow(state, format.FormatDurationMSecond(ms, 1), face)) return false;
  }
  return true;
}

void BM_DurationMSecond_Write(benchmark::State& state) {
  if (!VerifyClockTexts(state)) return;
  // Sized by the library's own bound for this type, so the buffer follows if that bound changes.
  char out[qxfmt::max_length<qxfmt::clock>];
  int i = 0;
  for (auto _ : state) {
    // The value is built inside the loop, so turning a raw count into a clock is part of the
    // measured time.
    const qxfmt::clock value(std::chrono::milliseconds(kDurations[i]));
    benchmark::DoNotOptimize(qxfmt::write(out, out + sizeof out, value).ptr);
    benchmark::DoNotOptimize(out);
    if (++i == kDurationCount) i = 0;
  }
}
BENCHMARK(BM_DurationMSecond_Write)->Name("Time.DurationMSecond/write");

#ifdef QXFMT_BENCH_HAVE_FMT
void BM_DurationMSecond_FmtQxfmt(benchmark::State& state) {
  if (!VerifyClockTexts(state)) return;
  fmt::memory_buffer out;
  int i = 0;
  for (auto _ : state) {
    // Clearing sets the size to 0 and keeps the capacity, so each iteration writes one text from
    // the start of the same storage.
    out.clear();
    fmt::format_to(std::back_inserter(out), "{}",
                   qxfmt::clock(std::chrono::milliseconds(kDurations[i])));
    benchmark::DoNotOptimize(out.data());
    if (++i == kDurationCount) i = 0;
  }
}
BENCHMARK(BM_DurationMSecond_FmtQxfmt)->Name("Time.DurationMSecond/fmt_qxfmt");
#endif

// --- The text face's zoned date-time texts beside localtime_r alone ---

// Random instants, in microseconds: of this year, or of 1971 to 2999.
std::vector<std::int64_t> RandomInstants(std::int64_t first_second, std::int64_t last_second) {
  // The fixed seed gives the same instants on every run for the same range, so runs can be
  // compared.
  std::mt19937_64 random(1591013045);
  std::uniform_int_distribution<std::int64_t> seconds(first_second, last_second);
  std::uniform_int_distribution<std::int64_t> micros(0, 999999);
  // The size is tied to the mask 4095 in the zoned loops, which relies on exactly 4096 entries.
  // Change them together.
  std::vector<std::int64_t> instants(4096);
  // Both ranges include their ends. The latest stamp, near the end of 2999, is about 3.25e16 and
  // well within 64 bits.
  for (std::int64_t& t : instants) t = seconds(random) * 1000000 + micros(random);
  return instants;
}

const std::vector<std::int64_t>& ThisYear() {
  // Built on first use and then kept, so the write case and its floor run over the same instants
  // even if the year turns in between.
  static const std::vector<std::int64_t> instants = [] {
    using namespace std::chrono;
    // The date is the UTC one, so the first hours of the range still show as 31 December in New
    // York.
    const year_month_day today{floor<days>(system_clock::now())};
    const sys_seconds start = sys_days(today.year() / 1 / 1);
    const sys_seconds end = sys_days((today.year() + years(1)) / 1 / 1);
    // RandomInstants includes its upper bound, so 1 is taken off to end at 23:59:59 UTC on 31
    // December.
    return RandomInstants(start.time_since_epoch().count(), end.time_since_epoch().count() - 1);
  }();
  return instants;
}

const std::vector<std::int64_t>& Random1971To2999() {
  // The bounds are the first second of 1971 and the last of 2999. All stamps are therefore
  // positive, which the plain division in BM_ZonedLocaltime needs.
  static const std::vector<std::int64_t> instants = RandomInstants(31536000, 32503679999);
  return instants;
}

const char* const kBerlin = "Europe/Berlin";
const char* const kNewYork = "America/New_York";

// Sets TZ for localtime_r; false (and the case skipped) without the zone file.
bool UseZone(benchmark::State& state, const char* name) {
  const std::string path = std::string("/usr/share/zoneinfo/") + name;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    setenv("TZ", name, 1);
    tzset();
    return true;
  }
  state.SkipWithError(("no zone file " + path).c_str());
  return false;
}

using Micros = std::chrono::sys_time<std::chrono::microseconds>;

// Takes a function rather than a vector, so the instants are built when a case runs and not when
// it is registered.
void BM_ZonedWrite(benchmark::State& state, const char* name,
                   const std::vector<std::int64_t>& (*instants)()) {
  if (!UseZone(state, name)) return;
  // The zone is located once before the loop, so the lookup by name is not timed.
  const qxfmt::zone zone = qxfmt::zone::locate(name);
  const std::vector<std::int64_t>& stamps = instants();
  char out[qxfmt::max_length<qxfmt::zoned>];
  std::size_t i = 0;
  for (auto _ : state) {
    const qxfmt::zoned value(Micros(std::chrono::microseconds(stamps[i])), zone);
    benchmark::DoNotOptimize(qxfmt::write(out, out + sizeof out, value).ptr);
    benchmark::DoNotOptimize(out);
    // Adding 1 and masking wraps without a branch: 4095 + 1 is 4096, and 4096 & 4095 is 0.
    i = (i + 1) & 4095;
  }
}

// The floor for the zoned texts: it cuts the stamp to whole seconds inside the loop, as a caller
// holding microseconds must, and converts it without writing text.
void BM_ZonedLocaltime(benchmark::State& state, const char* name,
                       const std::vector<std::int64_t>& (*instants)()) {
  if (!UseZone(state, name)) return;
  const std::vector<std::int64_t>& stamps = instants();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::time_t t = static_cast<std::time_t>(stamps[i] / 1000000);
    std::tm fields;
    benchmark::DoNotOptimize(localtime_r(&t, &fields));
    benchmark::DoNotOptimize(fields);
    i = (i + 1) & 4095;
  }
}

// Each write case is registered beside a floor with the same zone and instants. Keep both
// arguments equal within a pair, or the two times no longer compare.
BENCHMARK_CAPTURE(BM_ZonedWrite, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/write");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/localtime_r_floor");
// The random set jumps across centuries from call to call, so neighbouring stamps seldom share a
// day or a year, unlike the slowly advancing streams above.
BENCHMARK_CAPTURE(BM_ZonedWrite, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/write");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/localtime_r_floor");
BENCHMARK_CAPTURE(BM_ZonedWrite, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/write");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/localtime_r_floor");
BENCHMARK_CAPTURE(BM_ZonedWrite, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/write");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/localtime_r_floor");

}  // namespace
