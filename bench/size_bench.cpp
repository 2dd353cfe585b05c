// Sizes and rates beside what a user would write instead: pick the unit
// with a loop, then one snprintf or {fmt} call, widened to UTF-16 (and, for
// a named unit, a hand grouping pass); beside a hand-written floor of the
// same text; and the text face's UTF-8 texts (qxfmt::write, a qxfmt value
// through {fmt}) beside a {fmt} user's own to_chars-based formatter. Every
// text is checked once against the member's before it is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "bench_support.h"
#include "number_floors.h"
#include "qxfmt/qxfmt.h"
#include "qxfmt/text.h"
#ifdef QXFMT_BENCH_HAVE_FMT
#include "qxfmt/fmt.h"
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

template <class T>
T Opaque(T value) {
  asm volatile("" : "+m"(value));
  return value;
}

// --- Floors: what a specialist writes by hand for exactly that text
// (bench/number_floors.h), in either code unit, into one hot buffer, with no
// bounds checks beyond its fixed length.
namespace floors = qxfmt::bench::numbers;

template <class Char>
std::size_t FloorByte(Char* out) {
  const std::uint64_t count = Opaque(kCount);
  return floors::Bytes2(out, count, floors::ByteStep(count), false);
}

template <class Char>
std::size_t FloorByteKB(Char* out) {
  return floors::Bytes2(out, Opaque(kCount), 1, true);
}

template <class Char>
std::size_t FloorBitRate(Char* out) {
  return floors::BitRate2(out, Opaque(kRate));
}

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

// A floor in either code unit, checked once against the member's text.
template <class Char>
void RunFloor(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
              std::size_t (*floor)(Char*)) {
  CQXDataFormat format;
  Char out[64];
  const std::u16string text(out, out + floor(out));
  if (!VerifySameText(state, ours(format), text.c_str())) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(floor(out));
    benchmark::ClobberMemory();
  }
}
void RunFloorU16(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
                 std::size_t (*floor)(char16_t*)) {
  RunFloor(state, ours, floor);
}
void RunFloorU8(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
                std::size_t (*floor)(char*)) {
  RunFloor(state, ours, floor);
}

// --- The text face: UTF-8 texts of the same values -----------------------
qxfmt::bytes FaceByte() { return qxfmt::bytes(Opaque(kCount)); }
qxfmt::bytes FaceByteKB() { return qxfmt::bytes(Opaque(kCount)).unit(qxfmt::unit::kb); }
qxfmt::bit_rate FaceBitRate() { return qxfmt::bit_rate(Opaque(kRate)); }

// qxfmt::write into a hot buffer of either code unit, its text checked
// against the member's.
template <class Char, class Value>
void RunWriteIn(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
                Value (*value)()) {
  CQXDataFormat format;
  Char out[qxfmt::max_length<Value>];
  Char* const last = out + qxfmt::max_length<Value>;
  const std::u16string text(out, qxfmt::write(out, last, value()).ptr);
  if (!VerifySameText(state, ours(format), text.c_str())) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::write(out, last, value()));
    benchmark::ClobberMemory();
  }
}
template <class Value>
void RunWrite(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&), Value (*value)()) {
  RunWriteIn<char>(state, ours, value);
}
template <class Value>
void RunWriteU16(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
                 Value (*value)()) {
  RunWriteIn<char16_t>(state, ours, value);
}

#define QXFMT_SIZE_CASE(name, ours, snprintf_peer, floor, face)                                \
  BENCHMARK_CAPTURE(RunOurs, name##_qxfmt, ours, snprintf_peer)->Name("Size." #name "/qxfmt"); \
  BENCHMARK_CAPTURE(RunPeer, name##_snprintf, ours, snprintf_peer)                             \
      ->Name("Size." #name "/snprintf");                                                       \
  BENCHMARK_CAPTURE(RunFloorU16, name##_floor, ours, floor<char16_t>)                          \
      ->Name("Size." #name "/floor");                                                          \
  BENCHMARK_CAPTURE(RunFloorU8, name##_floor_u8, ours, floor<char>)                            \
      ->Name("Size." #name "/floor_u8");                                                       \
  BENCHMARK_CAPTURE(RunWrite, name##_write, ours, face)->Name("Size." #name "/write");         \
  BENCHMARK_CAPTURE(RunWriteU16, name##_write_u16, ours, face)->Name("Size." #name "/write_u16")

QXFMT_SIZE_CASE(Byte1234567890, OursByte, SnprintfByte, FloorByte, FaceByte);
QXFMT_SIZE_CASE(Byte1234567890NamedKB, OursByteKB, SnprintfByteKB, FloorByteKB, FaceByteKB);
QXFMT_SIZE_CASE(BitRate2500000000, OursBitRate, SnprintfBitRate, FloorBitRate, FaceBitRate);

#ifdef QXFMT_BENCH_HAVE_FMT
BENCHMARK_CAPTURE(RunPeer, Byte_fmt, OursByte, FmtByte)->Name("Size.Byte1234567890/fmt");
BENCHMARK_CAPTURE(RunPeer, ByteKB_fmt, OursByteKB, FmtByteKB)
    ->Name("Size.Byte1234567890NamedKB/fmt");
BENCHMARK_CAPTURE(RunPeer, BitRate_fmt, OursBitRate, FmtBitRate)
    ->Name("Size.BitRate2500000000/fmt");

// A qxfmt value through fmt::format_to into a memory buffer.
template <class Value>
void RunFmtQxfmt(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&),
                 Value (*value)()) {
  CQXDataFormat format;
  fmt::memory_buffer out;
  fmt::format_to(std::back_inserter(out), "{}", value());
  if (qxfmt::bench::Narrow(ours(format)) != fmt::to_string(out)) {
    state.SkipWithError("the {fmt} text differs from the member");
    return;
  }
  for (auto _ : state) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "{}", value());
    benchmark::DoNotOptimize(out.data());
  }
}
// What a {fmt} user writes today for a size: a formatter of their own that
// picks the unit with a loop and prints the scaled double with to_chars.
struct UserSize {
  double value;
  bool bits;
};
}  // namespace

template <>
struct fmt::formatter<UserSize> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const UserSize& size, Context& ctx) const {
    const Scaled s =
        size.bits ? ScaleBits(size.value) : ScaleBytes(static_cast<std::uint64_t>(size.value));
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, s.value, std::chars_format::fixed, 2).ptr;
    *end++ = ' ';
    for (const char* label = size.bits ? kBitRateUnits[s.unit] : kByteUnits[s.unit]; *label != 0;
         ++label) {
      *end++ = *label;
    }
    return std::copy(text, end, ctx.out());
  }
};

namespace {

void RunFmtUser(benchmark::State& state, const char16_t* (*ours)(CQXDataFormat&), UserSize size) {
  CQXDataFormat format;
  fmt::memory_buffer out;
  fmt::format_to(std::back_inserter(out), "{}", size);
  if (qxfmt::bench::Narrow(ours(format)) != fmt::to_string(out)) {
    state.SkipWithError("the user's formatter differs from the member");
    return;
  }
  for (auto _ : state) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "{}", UserSize{Opaque(size.value), size.bits});
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK_CAPTURE(RunFmtUser, Byte_fmt_to_chars, OursByte, UserSize{kCount, false})
    ->Name("Size.Byte1234567890/fmt_to_chars");
BENCHMARK_CAPTURE(RunFmtUser, BitRate_fmt_to_chars, OursBitRate, UserSize{kRate, true})
    ->Name("Size.BitRate2500000000/fmt_to_chars");

BENCHMARK_CAPTURE(RunFmtQxfmt, Byte_fmt_qxfmt, OursByte, FaceByte)
    ->Name("Size.Byte1234567890/fmt_qxfmt");
BENCHMARK_CAPTURE(RunFmtQxfmt, ByteKB_fmt_qxfmt, OursByteKB, FaceByteKB)
    ->Name("Size.Byte1234567890NamedKB/fmt_qxfmt");
BENCHMARK_CAPTURE(RunFmtQxfmt, BitRate_fmt_qxfmt, OursBitRate, FaceBitRate)
    ->Name("Size.BitRate2500000000/fmt_qxfmt");
#endif

}  // namespace
