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
#include "time_floor.h"
#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/compile.h>
#include <fmt/format.h>

#include "qxfmt/fmt.h"
#endif

namespace {

using qxfmt::bench::VerifySameText;
using qxfmt::bench::WidenAscii;
namespace time_floor = qxfmt::bench::time_floor;

// The initializer of the local static runs on the first call only, so a later call does not bring
// this zone back once UseZone has changed TZ. The rows that call it are registered ahead of the
// zoned rows, which set TZ themselves.
void UseBenchZone() {
  static const bool done = [] {
    std::FILE* f = std::fopen("/usr/share/zoneinfo/America/New_York", "rb");
    if (f != nullptr) std::fclose(f);
    // The last argument overwrites a TZ already in the environment. The fallback string spells out
    // the rule: five hours behind UTC, with daylight time from the second Sunday of March to the
    // first Sunday of November.
    setenv("TZ", f != nullptr ? "America/New_York" : "EST5EDT,M3.2.0,M11.1.0", 1);
    // localtime_r is not required to reread TZ by itself, so tzset has to follow the setenv.
    tzset();
    return true;
  }();
  (void)done;
}

// A timestamp at `per_second` units per second and the step between calls.
struct Stream {
  // Has to equal ten to the power of `digits`: the remainder below one second is printed in
  // exactly that many places.
  std::int64_t per_second;
  int digits;
  std::int64_t first;
  std::int64_t step;
};
// The first stamp is a whole second, 12:04:05 UTC or 08:04:05 in New York, so its fraction is all
// zeros. At 13 microseconds a step, about 76,900 calls pass before the second changes.
constexpr Stream kMicroStream{1000000, 6, 1591013045000000, 13};
constexpr Stream kNanoStream{1000000000, 9, 1591013045000000000, 13001};

// The zone is whatever TZ held at the last tzset, so UseBenchZone must have run first. The fields
// live in the caller's own std::tm, not in the static one that plain localtime shares.
std::tm LocalFields(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm fields;
  localtime_r(&t, &fields);
  return fields;
}

// Writes `digits` decimal digits of `value`, zero-filled, ending before `end`.
void WriteFraction(char* end, std::int64_t value, int digits) {
  // Works from the last digit to the left: 42 with 6 digits stores 2, 4 and then four zeros,
  // giving "000042". The value must not be negative, and digits above the given count are dropped.
  for (int i = 0; i < digits; ++i, value /= 10) *--end = static_cast<char>('0' + value % 10);
}

// "2020/06/01 08:04:05.000042" by snprintf, widened to UTF-16.
std::size_t PeerSnprintf(std::int64_t stamp, const Stream& stream, char16_t* out) {
  // Division truncates toward zero, so the remainder is a valid fraction only for stamps from 1970
  // on. Both streams start in 2020 and step forward.
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  char text[64];
  // The `*` takes the width of the fraction from stream.digits, so one format string serves both
  // resolutions: 42 prints as "000042" or as "000000042".
  const int n =
      std::snprintf(text, sizeof text, "%d/%02d/%02d %02d:%02d:%02d.%0*lld", t.tm_year + 1900,
                    t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, stream.digits,
                    static_cast<long long>(stamp - s * stream.per_second));
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(n), out);
  // The checks read the text up to a zero, so each peer ends its own output, and `out` needs one
  // unit more than the text.
  out[length] = 0;
  return length;
}

// The same text by strftime, then the fraction by hand.
std::size_t PeerStrftime(std::int64_t stamp, const Stream& stream, char16_t* out) {
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  char text[64];
  // strftime returns the length without the terminator, 19 for a four-digit year. The point then
  // overwrites that terminator at index 19, n grows to 20 and then 26 for microseconds, and
  // WriteFraction fills indexes 25 down to 20. The buffer is no longer zero-terminated, so it is
  // widened by count.
  std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &t);
  text[n++] = '.';
  n += static_cast<std::size_t>(stream.digits);
  WriteFraction(text + n, stamp - s * stream.per_second, stream.digits);
  const std::size_t length = WidenAscii(text, n, out);
  out[length] = 0;
  return length;
}

// The text step by hand (bench/time_floor.h) on localtime_r's fields, as
// the member has them: calendar plus text, so that the member's own part
// above localtime_r reads as qxfmt - localtime_r_floor against floor -
// localtime_r_floor.
template <int kDigits, class Char>
std::size_t FloorDateTime(std::int64_t stamp, const Stream& stream, Char* out) {
  // The width of the fraction comes from kDigits and stream.digits is not read, so the two must
  // agree: 6 goes with kMicroStream and 9 with kNanoStream.
  const std::int64_t s = stamp / stream.per_second;
  const std::tm t = LocalFields(s);
  // The fraction fits 32 bits at either resolution, as its largest value is 999,999,999.
  Char* end = time_floor::YmdDateTime<kDigits>(
      out, time_floor::FromTm(t), static_cast<std::uint32_t>(stamp - s * stream.per_second));
  *end = 0;
  return static_cast<std::size_t>(end - out);
}

// Compares the member's text for the first stamp with the snprintf peer, then times the member
// alone. The longer comparison, over kCheckedStamps stamps, is made by the peer rows in RunPeer
// and RunWrite.
template <class Format>
void RunQxfmt(benchmark::State& state, const Stream& stream, Format format_stamp) {
  UseBenchZone();
  CQXDataFormat format;
  char16_t peer[64];
  PeerSnprintf(stream.first, stream, peer);
  // Returning before the loop leaves the row untimed when the texts differ.
  if (!VerifySameText(state, format_stamp(format, stream.first), peer)) return;
  std::int64_t stamp = stream.first;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format_stamp(format, stamp));
    stamp += stream.step;
    // Reset runs inside the timed loop, so each reported time carries a thousandth of its cost.
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}

// Keeps the division to seconds that the peers also do, so that subtracting this row from theirs
// leaves only the text step. It makes no text, so there is nothing to compare.
void RunLocaltimeOnly(benchmark::State& state, const Stream& stream) {
  UseBenchZone();
  std::int64_t stamp = stream.first;
  for (auto _ : state) {
    std::tm fields = LocalFields(stamp / stream.per_second);
    benchmark::DoNotOptimize(fields);
    stamp += stream.step;
  }
}

// A text of either code unit as UTF-16, for the check against the member.
std::u16string Wide(const char16_t* text) { return text; }
// The step through unsigned char keeps a byte above 127 from being sign-extended where char is
// signed: 0xC3 becomes 0x00C3, not 0xFFC3. Each byte becomes one unit with no UTF-8 decoding,
// which is right for ASCII texts only.
std::u16string Wide(const char* text) {
  std::u16string out;
  for (; *text != 0; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

// The stamps each row is checked on before it is timed: the stream's
// first 4096, a few seconds at either resolution.
constexpr int kCheckedStamps = 4096;

// Peer is a template argument, so the timed loop calls a function known at compile time and the
// compiler can inline it. `ours` can be a plain pointer because it is called only in the check,
// outside the timing.
template <class Char, std::size_t (*Peer)(std::int64_t, const Stream&, Char*)>
void RunPeer(benchmark::State& state, const Stream& stream,
             const char16_t* (*ours)(CQXDataFormat&, std::int64_t)) {
  UseBenchZone();
  CQXDataFormat format;
  Char out[64];
  for (int i = 0; i < kCheckedStamps; ++i) {
    // The last stamp checked lies 4095 steps after the first, about 53 milliseconds, so the check
    // varies the fraction while the second stays the same.
    const std::int64_t stamp = stream.first + i * stream.step;
    format.Reset();
    // The returned length is not used here; Wide finds the end of the text by the zero that the
    // peer wrote.
    Peer(stamp, stream, out);
    if (!VerifySameText(state, ours(format, stamp), Wide(out).c_str())) return;
  }
  // Timing starts again from the first stamp, not from where the check stopped.
  std::int64_t stamp = stream.first;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Peer(stamp, stream, out));
    benchmark::DoNotOptimize(out);
    stamp += stream.step;
  }
}

// The text face's write of the same text: the instant in zone::current()
// (the zone TZ names, read once) in the members' year/month/day style.
template <class Duration>
qxfmt::zoned ZonedStamp(std::int64_t stamp, const qxfmt::zone& zone) {
  // Duration has to match the unit of the stream. The first microsecond stamp, 1591013045000000,
  // read as nanoseconds would be an instant in January 1970.
  return qxfmt::zoned(std::chrono::sys_time<Duration>(Duration(stamp)), zone)
      .style(qxfmt::date_style::ymd);
}

template <class Char, class Duration>
void RunWrite(benchmark::State& state, const Stream& stream,
              const char16_t* (*ours)(CQXDataFormat&, std::int64_t)) {
  UseBenchZone();
  // Must come after UseBenchZone, which sets the TZ that this reads. Fetching the zone once here
  // also keeps the lookup out of the timed loop.
  const qxfmt::zone zone = qxfmt::zone::current();
  CQXDataFormat format;
  // The extra unit is for the terminator: in the check, write may fill all but the last unit, and
  // the zero goes where its ptr ends. The timed loop writes no terminator.
  Char out[qxfmt::max_length<qxfmt::zoned> + 1];
  for (int i = 0; i < kCheckedStamps; ++i) {
    const std::int64_t stamp = stream.first + i * stream.step;
    format.Reset();
    *qxfmt::write(out, out + sizeof out / sizeof *out - 1, ZonedStamp<Duration>(stamp, zone)).ptr =
        0;
    if (!VerifySameText(state, ours(format, stamp), Wide(out).c_str())) return;
  }
  std::int64_t stamp = stream.first;
  for (auto _ : state) {
    // Built inside the loop, so the row includes the cost of making the value from a new stamp
    // each time.
    const qxfmt::zoned value = ZonedStamp<Duration>(stamp, zone);
    benchmark::DoNotOptimize(qxfmt::write(out, out + qxfmt::max_length<qxfmt::zoned>, value).ptr);
    benchmark::DoNotOptimize(out);
    stamp += stream.step;
  }
}

// Fixes the date style to year/month/day, the order the peers print, and gives the member the
// plain function signature that RunQxfmt, RunPeer and RunWrite accept.
const char16_t* HiResDateTime(CQXDataFormat& f, std::int64_t us) {
  return f.FormatHiResDateTime(us, QXFMT_DATE_YMD);
}
// Takes nanoseconds, so it belongs with kNanoStream; HiResDateTime takes microseconds and belongs
// with kMicroStream.
const char16_t* MaxHiResDateTime(CQXDataFormat& f, std::int64_t ns) {
  return f.FormatMaxHiResDateTime(ns, QXFMT_DATE_YMD);
}

using std::chrono::microseconds;
using std::chrono::nanoseconds;

void BM_HiResDateTime(benchmark::State& state) { RunQxfmt(state, kMicroStream, HiResDateTime); }
void BM_HiResDateTime_Localtime(benchmark::State& state) { RunLocaltimeOnly(state, kMicroStream); }
// The snprintf and strftime rows include the cost of WidenAscii, because these functions print
// char while the member's text is UTF-16. The floor rows write their code unit directly.
void BM_HiResDateTime_Snprintf(benchmark::State& state) {
  RunPeer<char16_t, PeerSnprintf>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_Strftime(benchmark::State& state) {
  RunPeer<char16_t, PeerStrftime>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_Floor(benchmark::State& state) {
  RunPeer<char16_t, FloorDateTime<6, char16_t>>(state, kMicroStream, HiResDateTime);
}
// Writes char, so no widening is timed; the text is widened by Wide only for the check.
void BM_HiResDateTime_FloorU8(benchmark::State& state) {
  RunPeer<char, FloorDateTime<6, char>>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_Write(benchmark::State& state) {
  RunWrite<char, microseconds>(state, kMicroStream, HiResDateTime);
}
void BM_HiResDateTime_WriteU16(benchmark::State& state) {
  RunWrite<char16_t, microseconds>(state, kMicroStream, HiResDateTime);
}
// The part of the name before the slash is the text being made and the part after it is the way it
// is made, so a filter on "Time.HiResDateTime/" selects this whole group for comparison.
BENCHMARK(BM_HiResDateTime)->Name("Time.HiResDateTime/qxfmt");
BENCHMARK(BM_HiResDateTime_Floor)->Name("Time.HiResDateTime/floor");
BENCHMARK(BM_HiResDateTime_FloorU8)->Name("Time.HiResDateTime/floor_u8");
BENCHMARK(BM_HiResDateTime_Write)->Name("Time.HiResDateTime/write");
BENCHMARK(BM_HiResDateTime_WriteU16)->Name("Time.HiResDateTime/write_u16");
BENCHMARK(BM_HiResDateTime_Localtime)->Name("Time.HiResDateTime/localtime_r_floor");
BENCHMARK(BM_HiResDateTime_Snprintf)->Name("Time.HiResDateTime/localtime_r+snprintf");
BENCHMARK(BM_HiResDateTime_Strftime)->Name("Time.HiResDateTime/localtime_r+strftime");

// The nanosecond group repeats the microsecond one row for row, with nine fraction digits in place
// of six.
void BM_MaxHiResDateTime(benchmark::State& state) {
  RunQxfmt(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Localtime(benchmark::State& state) {
  RunLocaltimeOnly(state, kNanoStream);
}
void BM_MaxHiResDateTime_Snprintf(benchmark::State& state) {
  RunPeer<char16_t, PeerSnprintf>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Strftime(benchmark::State& state) {
  RunPeer<char16_t, PeerStrftime>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Floor(benchmark::State& state) {
  RunPeer<char16_t, FloorDateTime<9, char16_t>>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_FloorU8(benchmark::State& state) {
  RunPeer<char, FloorDateTime<9, char>>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_Write(benchmark::State& state) {
  RunWrite<char, nanoseconds>(state, kNanoStream, MaxHiResDateTime);
}
void BM_MaxHiResDateTime_WriteU16(benchmark::State& state) {
  RunWrite<char16_t, nanoseconds>(state, kNanoStream, MaxHiResDateTime);
}
BENCHMARK(BM_MaxHiResDateTime)->Name("Time.MaxHiResDateTime/qxfmt");
BENCHMARK(BM_MaxHiResDateTime_Floor)->Name("Time.MaxHiResDateTime/floor");
BENCHMARK(BM_MaxHiResDateTime_FloorU8)->Name("Time.MaxHiResDateTime/floor_u8");
BENCHMARK(BM_MaxHiResDateTime_Write)->Name("Time.MaxHiResDateTime/write");
BENCHMARK(BM_MaxHiResDateTime_WriteU16)->Name("Time.MaxHiResDateTime/write_u16");
BENCHMARK(BM_MaxHiResDateTime_Localtime)->Name("Time.MaxHiResDateTime/localtime_r_floor");
BENCHMARK(BM_MaxHiResDateTime_Snprintf)->Name("Time.MaxHiResDateTime/localtime_r+snprintf");
BENCHMARK(BM_MaxHiResDateTime_Strftime)->Name("Time.MaxHiResDateTime/localtime_r+strftime");

// --- Durations: no calendar, so the peers are the plain prints. ---

// A spread of packet gaps and session lengths in milliseconds.
constexpr std::int64_t kDurations[] = {1500, -3723004, 59999, 360000000, 42, 7200001, 61000, -1};
// The timed loops wrap their index at this count, so successive calls differ in sign, size and
// number of hour digits.
constexpr int kDurationCount = sizeof kDurations / sizeof kDurations[0];

// The full form: "%02d:%02d:%02d.%03d" with its sign.
std::size_t DurationSnprintf(std::int64_t ms, char16_t* out) {
  // The magnitude is taken in unsigned arithmetic, where negating the smallest int64 is defined;
  // `-ms` on the signed value would overflow.
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  // For -3723004, m is 3723004 and s is 3723: 3723 / 3600 gives 1 hour, 62 % 60 gives 2 minutes,
  // 3723 % 60 gives 3 seconds and m % 1000 gives 4, so the text is "-01:02:03.004".
  const std::uint64_t s = m / 1000;
  char text[64];
  // The sign is printed on its own, since -1 has no nonzero field above the milliseconds to carry
  // it: "-00:00:00.001". Hours are not reduced to days, and two digits is only a minimum width, so
  // 360000000 prints as "100:00:00.000".
  const int n = std::snprintf(
      text, sizeof text, "%s%02llu:%02llu:%02llu.%03llu", ms < 0 ? "-" : "",
      static_cast<unsigned long long>(s / 3600), static_cast<unsigned long long>(s / 60 % 60),
      static_cast<unsigned long long>(s % 60), static_cast<unsigned long long>(m % 1000));
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(n), out);
  out[length] = 0;
  return length;
}

// "-01:02:03.004" by hand (bench/time_floor.h): the floor of the full
// millisecond form, the text step alone (a duration has no calendar).
template <class Char>
std::size_t DurationFloor(std::int64_t ms, Char* out) {
  // Takes the signed value as it is; there is no step here that splits off the sign as
  // DurationSnprintf does.
  Char* end = time_floor::ClockMilliseconds(out, ms);
  *end = 0;
  return static_cast<std::size_t>(end - out);
}

#ifdef QXFMT_BENCH_HAVE_FMT
// With the format compiled, as a user minding speed would write it.
std::size_t DurationFmt(std::int64_t ms, char16_t* out) {
  const std::uint64_t m =
      ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
  const std::uint64_t s = m / 1000;
  char text[64];
  // format_to returns the end of what it wrote and adds no terminator, so the length is the
  // distance from the start of the buffer.
  const auto end = fmt::format_to(text, FMT_COMPILE("{}{:02}:{:02}:{:02}.{:03}"), ms < 0 ? "-" : "",
                                  s / 3600, s / 60 % 60, s % 60, m % 1000);
  const std::size_t length = WidenAscii(text, static_cast<std::size_t>(end - text), out);
  out[length] = 0;
  return length;
}
#endif

// Runs the peer over every entry of kDurations, which are also the only values the timed loops
// use, so each timed text has been compared beforehand.
template <class Char>
bool VerifyDurations(benchmark::State& state, std::size_t (*peer)(std::int64_t, Char*)) {
  CQXDataFormat format;
  Char out[64];
  for (std::int64_t ms : kDurations) {
    peer(ms, out);
    if (!VerifySameText(state, format.FormatDurationMSecond(ms, 1), Wide(out).c_str()))
      return false;
  }
  return true;
}

// Does no check of its own; the same member call is compared with each peer in that peer's row.
void BM_DurationMSecond(benchmark::State& state) {
  CQXDataFormat format;
  int i = 0, n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format.FormatDurationMSecond(kDurations[i], 1));
    if (++i == kDurationCount) i = 0;
    // The two counters are independent, but 1000 is a multiple of the 8 entries, so Reset falls
    // where the list starts over.
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}
BENCHMARK(BM_DurationMSecond)->Name("Time.DurationMSecond/qxfmt");

// Char is deduced from the signature of the peer, so passing DurationFloor<char> also selects the
// char buffer and the matching Wide in the check.
template <class Char>
void RunDurationPeer(benchmark::State& state, std::size_t (*peer)(std::int64_t, Char*)) {
  if (!VerifyDurations(state, peer)) return;
  Char out[64];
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
void BM_DurationMSecond_Floor(benchmark::State& state) {
  RunDurationPeer(state, DurationFloor<char16_t>);
}
BENCHMARK(BM_DurationMSecond_Floor)->Name("Time.DurationMSecond/floor");
void BM_DurationMSecond_FloorU8(benchmark::State& state) {
  RunDurationPeer(state, DurationFloor<char>);
}
BENCHMARK(BM_DurationMSecond_FloorU8)->Name("Time.DurationMSecond/floor_u8");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_DurationMSecond_Fmt(benchmark::State& state) { RunDurationPeer(state, DurationFmt); }
BENCHMARK(BM_DurationMSecond_Fmt)->Name("Time.DurationMSecond/fmt");
#endif

// --- The text face: the same duration texts in UTF-8 ---

// Marks the case as failed when a UTF-8 text differs from the member's.
bool VerifyNarrow(benchmark::State& state, const char16_t* member, const std::string& face) {
  // Has to hold the widened text and its zero. The text must be ASCII, one unit for each byte.
  char16_t wide[64];
  const std::size_t n = WidenAscii(face.data(), face.size(), wide);
  wide[n] = 0;
  return VerifySameText(state, member, wide);
}

// Shared by the write row and the fmt_qxfmt row. It compares the to_string text of the clock value
// that both of them print.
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
  // Exactly the longest clock text, with no room for a terminator: write is bounded by the end
  // pointer, and the loop does not read the text back as a C string.
  char out[qxfmt::max_length<qxfmt::clock>];
  int i = 0;
  for (auto _ : state) {
    const qxfmt::clock value(std::chrono::milliseconds(kDurations[i]));
    benchmark::DoNotOptimize(qxfmt::write(out, out + sizeof out, value).ptr);
    benchmark::DoNotOptimize(out);
    if (++i == kDurationCount) i = 0;
  }
}
BENCHMARK(BM_DurationMSecond_Write)->Name("Time.DurationMSecond/write");

// Makes its own check because to_u16string already yields the member's code unit, so nothing has
// to be widened as in VerifyClockTexts.
void BM_DurationMSecond_WriteU16(benchmark::State& state) {
  CQXDataFormat format;
  for (std::int64_t ms : kDurations) {
    const std::u16string face = qxfmt::to_u16string(qxfmt::clock(std::chrono::milliseconds(ms)));
    if (!VerifySameText(state, format.FormatDurationMSecond(ms, 1), face.c_str())) return;
  }
  char16_t out[qxfmt::max_length<qxfmt::clock>];
  int i = 0;
  for (auto _ : state) {
    const qxfmt::clock value(std::chrono::milliseconds(kDurations[i]));
    // The end is counted in units. sizeof, which the char row uses, would give bytes here, twice
    // the number of elements.
    benchmark::DoNotOptimize(qxfmt::write(out, out + qxfmt::max_length<qxfmt::clock>, value).ptr);
    benchmark::DoNotOptimize(out);
    if (++i == kDurationCount) i = 0;
  }
}
BENCHMARK(BM_DurationMSecond_WriteU16)->Name("Time.DurationMSecond/write_u16");

#ifdef QXFMT_BENCH_HAVE_FMT
// Prints the clock through fmt's own formatting call with a plain "{}", so compared with the write
// row it shows what going through fmt adds.
void BM_DurationMSecond_FmtQxfmt(benchmark::State& state) {
  if (!VerifyClockTexts(state)) return;
  fmt::memory_buffer out;
  int i = 0;
  for (auto _ : state) {
    // Without this each pass would append to the text before it and the buffer would keep growing.
    // clear keeps the storage, so it is not allocated anew on each pass.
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
  // The fixed seed makes the instants repeat from run to run as long as the bounds are the same.
  std::mt19937_64 random(1591013045);
  std::uniform_int_distribution<std::int64_t> seconds(first_second, last_second);
  std::uniform_int_distribution<std::int64_t> micros(0, 999999);
  // The size must stay a power of two equal to the mask in the loops plus one: they step with (i +
  // 1) & 4095, which takes 4095 back to 0.
  std::vector<std::int64_t> instants(4096);
  // Even the last second of 2999 gives about 3.25e16 microseconds, far inside the range of int64.
  for (std::int64_t& t : instants) t = seconds(random) * 1000000 + micros(random);
  return instants;
}

// Built on the first call and kept for the rest of the process, so the rows for both zones use the
// same instants and may hold the reference.
const std::vector<std::int64_t>& ThisYear() {
  static const std::vector<std::int64_t> instants = [] {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    const sys_seconds start = sys_days(today.year() / 1 / 1);
    const sys_seconds end = sys_days((today.year() + years(1)) / 1 / 1);
    // The distribution includes its upper bound, so one second is taken off to end at 23:59:59 UTC
    // on 31 December. The year is counted in UTC; in Berlin the last hour already prints as 1
    // January.
    return RandomInstants(start.time_since_epoch().count(), end.time_since_epoch().count() - 1);
  }();
  return instants;
}

const std::vector<std::int64_t>& Random1971To2999() {
  // From 1971-01-01 00:00:00 to 2999-12-31 23:59:59 UTC. Starting a year after the epoch keeps the
  // local time positive in New York too, and neighbouring instants are usually in different years,
  // unlike the steady streams above.
  static const std::vector<std::int64_t> instants = RandomInstants(31536000, 32503679999);
  return instants;
}

// Each name serves three uses: the path of the zone file, the value of TZ and the argument of
// zone::locate.
const char* const kBerlin = "Europe/Berlin";
const char* const kNewYork = "America/New_York";

// Sets TZ for localtime_r; false (and the case skipped) without the zone file.
bool UseZone(benchmark::State& state, const char* name) {
  const std::string path = std::string("/usr/share/zoneinfo/") + name;
  // The file is looked for first because the C library may take an unknown TZ name as UTC without
  // an error, and the row would then time the wrong zone.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    // Set on every call, unlike in UseBenchZone, because the rows switch between zones.
    setenv("TZ", name, 1);
    tzset();
    return true;
  }
  state.SkipWithError(("no zone file " + path).c_str());
  return false;
}

using Micros = std::chrono::sys_time<std::chrono::microseconds>;

// Times the write alone; its texts are compared with the hand-written ones in ZonedFloor.
template <class Char>
void ZonedWrite(benchmark::State& state, const char* name,
                const std::vector<std::int64_t>& (*instants)()) {
  if (!UseZone(state, name)) return;
  // The writer gets its zone by name and not through TZ, and the lookup stays outside the timing.
  const qxfmt::zone zone = qxfmt::zone::locate(name);
  // The first call generates the instants, so this too has to stay ahead of the loop.
  const std::vector<std::int64_t>& stamps = instants();
  Char out[qxfmt::max_length<qxfmt::zoned>];
  std::size_t i = 0;
  for (auto _ : state) {
    const qxfmt::zoned value(Micros(std::chrono::microseconds(stamps[i])), zone);
    benchmark::DoNotOptimize(qxfmt::write(out, out + qxfmt::max_length<qxfmt::zoned>, value).ptr);
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
}

// The same texts by hand (bench/time_floor.h): zone::at, the civil date and
// the text, checked against the face's on every instant.
template <class Char>
void ZonedFloor(benchmark::State& state, const char* name,
                const std::vector<std::int64_t>& (*instants)()) {
  if (!UseZone(state, name)) return;
  const qxfmt::zone zone = qxfmt::zone::locate(name);
  const std::vector<std::int64_t>& stamps = instants();
  Char out[qxfmt::max_length<qxfmt::zoned> + 2];
  for (std::int64_t us : stamps) {
    *time_floor::ZonedText<6>(out, zone, us, true) = 0;
    const qxfmt::zoned value(Micros(std::chrono::microseconds(us)), zone);
    // Both sides are compared as UTF-16 whatever Char is, so one check covers the char and the
    // char16_t row. The value keeps its default date style here, while ZonedStamp asks for
    // year/month/day.
    if (Wide(out) != qxfmt::to_u16string(value)) {
      state.SkipWithError(("floor text differs: " + qxfmt::to_string(value)).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(time_floor::ZonedText<6>(out, zone, stamps[i], true));
    benchmark::DoNotOptimize(out);
    i = (i + 1) & 4095;
  }
}

using Instants = const std::vector<std::int64_t>& (*)();
// These plain functions fix Char for BENCHMARK_CAPTURE. The instants are passed as a function, so
// they are generated when a row runs and not when it is registered.
void BM_ZonedWrite(benchmark::State& s, const char* name, Instants i) {
  ZonedWrite<char>(s, name, i);
}
void BM_ZonedWriteU16(benchmark::State& s, const char* name, Instants i) {
  ZonedWrite<char16_t>(s, name, i);
}
void BM_ZonedFloor(benchmark::State& s, const char* name, Instants i) {
  ZonedFloor<char16_t>(s, name, i);
}
void BM_ZonedFloorU8(benchmark::State& s, const char* name, Instants i) {
  ZonedFloor<char>(s, name, i);
}

void BM_ZonedLocaltime(benchmark::State& state, const char* name,
                       const std::vector<std::int64_t>& (*instants)()) {
  if (!UseZone(state, name)) return;
  const std::vector<std::int64_t>& stamps = instants();
  std::size_t i = 0;
  for (auto _ : state) {
    // Dropping the microseconds by division is exact rounding down here, as no instant lies before
    // 1970.
    const std::time_t t = static_cast<std::time_t>(stamps[i] / 1000000);
    std::tm fields;
    // This is the call that depends on the TZ set by UseZone, since localtime_r takes no zone
    // argument.
    benchmark::DoNotOptimize(localtime_r(&t, &fields));
    benchmark::DoNotOptimize(fields);
    i = (i + 1) & 4095;
  }
}

// Name replaces the name built from the function and the case label. Each group of five rows
// shares one zone and one set of instants, so times are comparable within a group.
BENCHMARK_CAPTURE(BM_ZonedWrite, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/write");
BENCHMARK_CAPTURE(BM_ZonedWriteU16, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/write_u16");
BENCHMARK_CAPTURE(BM_ZonedFloor, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/floor");
BENCHMARK_CAPTURE(BM_ZonedFloorU8, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/floor_u8");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, berlin_year, kBerlin, ThisYear)
    ->Name("Time.ZonedBerlinThisYear/localtime_r_floor");
// The same five rows over the wide range of years, where the instants need offsets from many
// different years.
BENCHMARK_CAPTURE(BM_ZonedWrite, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/write");
BENCHMARK_CAPTURE(BM_ZonedWriteU16, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/write_u16");
BENCHMARK_CAPTURE(BM_ZonedFloor, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/floor");
BENCHMARK_CAPTURE(BM_ZonedFloorU8, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/floor_u8");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, berlin_random, kBerlin, Random1971To2999)
    ->Name("Time.ZonedBerlinRandom/localtime_r_floor");
BENCHMARK_CAPTURE(BM_ZonedWrite, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/write");
BENCHMARK_CAPTURE(BM_ZonedWriteU16, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/write_u16");
BENCHMARK_CAPTURE(BM_ZonedFloor, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/floor");
BENCHMARK_CAPTURE(BM_ZonedFloorU8, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/floor_u8");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, new_york_year, kNewYork, ThisYear)
    ->Name("Time.ZonedNewYorkThisYear/localtime_r_floor");
BENCHMARK_CAPTURE(BM_ZonedWrite, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/write");
BENCHMARK_CAPTURE(BM_ZonedWriteU16, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/write_u16");
BENCHMARK_CAPTURE(BM_ZonedFloor, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/floor");
BENCHMARK_CAPTURE(BM_ZonedFloorU8, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/floor_u8");
BENCHMARK_CAPTURE(BM_ZonedLocaltime, new_york_random, kNewYork, Random1971To2999)
    ->Name("Time.ZonedNewYorkRandom/localtime_r_floor");

}  // namespace
