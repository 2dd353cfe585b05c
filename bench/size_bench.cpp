// Sizes and rates beside what a user would write instead: pick the unit
// with a loop, then one snprintf or {fmt} call, widened to UTF-16 (and, for
// a named unit, a hand grouping pass). Every peer's text is checked once
// against ours before it is timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "bench_support.h"
#include "qxfmt/qxfmt.h"
#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/format.h>
#endif

namespace {

using qxfmt::bench::VerifySameText;
using qxfmt::bench::WidenAscii;

constexpr const char* kByteUnits[] = {"B", "KB", "MB", "GB", "TB"};
constexpr const char* kBitRateUnits[] = {"bps", "Kbps", "Mbps", "Gbps", "Tbps"};

// The unit a user's loop picks and the value scaled to it.
struct Scaled {
  double value;
  int unit;  // index into the unit names
};

Scaled ScaleBytes(std::uint64_t count) {
  Scaled s{static_cast<double>(count), 0};
  while (s.unit < 4 && s.value >= 1024) s.value /= 1024, ++s.unit;
  return s;
}

Scaled ScaleBits(double rate) {
  Scaled s{rate, 0};
  while (s.unit < 4 && s.value >= 1000) s.value /= 1000, ++s.unit;
  return s;
}

// Copies text[0, n) into out with "," in its integer part (a positive
// number's); returns the new length.
std::size_t CopyGrouped(const char* text, std::size_t n, char* out) {
  std::size_t digits = 0;
  while (digits < n && text[digits] >= '0' && text[digits] <= '9') ++digits;
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    out[length++] = text[i];
    if (i + 1 < digits && (digits - 1 - i) % 3 == 0) out[length++] = ',';
  }
  return length;
}

std::size_t Finish(const char* text, std::size_t n, char16_t* out) {
  const std::size_t length = WidenAscii(text, n, out);
  out[length] = 0;
  return length;
}

// 1234567890 bytes, unit chosen: "1.15 GB".
constexpr std::uint64_t kCount = 1234567890;
const char16_t* OursByte(CQXDataFormat& f) { return f.FormatByte(kCount, 2); }
std::size_t SnprintfByte(char16_t* out) {
  const Scaled s = ScaleBytes(kCount);
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.2f %s", s.value, kByteUnits[s.unit]);
  return Finish(text, static_cast<std::size_t>(n), out);
}

// 1234567890 bytes in a named KB unit, grouped: "1,205,632.71 KB".
const char16_t* OursByteKB(CQXDataFormat& f) { return f.FormatByte(kCount, QXFMT_BYTES_KB, 2); }
std::size_t SnprintfByteKB(char16_t* out) {
  char text[64], grouped[96];
  const int n = std::snprintf(text, sizeof text, "%.2f KB", static_cast<double>(kCount) / 1024);
  return Finish(grouped, CopyGrouped(text, static_cast<std::size_t>(n), grouped), out);
}

// A double bit rate, unit chosen: 2.5e9 bits per second is "2.50 Gbps".
constexpr double kRate = 2.5e9;
const char16_t* OursBitRate(CQXDataFormat& f) { return f.FormatBitPerSecond(kRate); }
std::size_t SnprintfBitRate(char16_t* out) {
  const Scaled s = ScaleBits(kRate);
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.2f %s", s.value, kBitRateUnits[s.unit]);
  return Finish(text, static_cast<std::size_t>(n), out);
}

#ifdef QXFMT_BENCH_HAVE_FMT
std::size_t FmtByte(char16_t* out) {
  const Scaled s = ScaleBytes(kCount);
  char text[64];
  const auto r = fmt::format_to_n(text, sizeof text, "{:.2f} {}", s.value, kByteUnits[s.unit]);
  return Finish(text, r.size, out);
}
std::size_t FmtByteKB(char16_t* out) {
  char text[64], grouped[96];
  const auto r =
      fmt::format_to_n(text, sizeof text, "{:.2f} KB", static_cast<double>(kCount) / 1024);
  return Finish(grouped, CopyGrouped(text, r.size, grouped), out);
}
std::size_t FmtBitRate(char16_t* out) {
  const Scaled s = ScaleBits(kRate);
  char text[64];
  const auto r = fmt::format_to_n(text, sizeof text, "{:.2f} {}", s.value, kBitRateUnits[s.unit]);
  return Finish(text, r.size, out);
}
#endif

// Texts are given back every 1000 calls, as a caller showing rows would.
void RunOurs(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
             std::size_t (*reference)(char16_t*)) {
  CQXDataFormat format;
  char16_t expected[64];
  reference(expected);
  if (!VerifySameText(state, ours(format), expected)) return;
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ours(format));
    if (++n == 1000) {
      format.Reset();
      n = 0;
    }
  }
}

void RunPeer(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
             std::size_t (*peer)(char16_t*)) {
  CQXDataFormat format;
  char16_t out[64];
  peer(out);
  if (!VerifySameText(state, ours(format), out)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(peer(out));
    benchmark::DoNotOptimize(out);
  }
}

#define QXFMT_SIZE_CASE(name, ours, snprintf_peer)                                             \
  BENCHMARK_CAPTURE(RunOurs, name##_qxfmt, ours, snprintf_peer)->Name("Size." #name "/qxfmt"); \
  BENCHMARK_CAPTURE(RunPeer, name##_snprintf, ours, snprintf_peer)->Name("Size." #name "/snprintf")

QXFMT_SIZE_CASE(Byte1234567890, OursByte, SnprintfByte);
QXFMT_SIZE_CASE(Byte1234567890NamedKB, OursByteKB, SnprintfByteKB);
QXFMT_SIZE_CASE(BitRate2500000000, OursBitRate, SnprintfBitRate);

#ifdef QXFMT_BENCH_HAVE_FMT
BENCHMARK_CAPTURE(RunPeer, Byte_fmt, OursByte, FmtByte)->Name("Size.Byte1234567890/fmt");
BENCHMARK_CAPTURE(RunPeer, ByteKB_fmt, OursByteKB, FmtByteKB)
    ->Name("Size.Byte1234567890NamedKB/fmt");
BENCHMARK_CAPTURE(RunPeer, BitRate_fmt, OursBitRate, FmtBitRate)
    ->Name("Size.BitRate2500000000/fmt");
#endif

}  // namespace
