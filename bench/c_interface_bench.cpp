// The C interface beside the face it wraps and what a C programmer writes
// today. For each text: "qxfmt_c" is the C function into a local buffer,
// "write" is qxfmt::write of the same value, and the peers are the C
// library's own: snprintf with the unit chosen by hand, inet_ntop,
// gmtime_r with strftime. "column" formats the values through one column
// call. Each peer's text is checked against the C function's before it
// is timed.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text.h"

namespace {

// Each input generator below returns exactly this many values from its own fixed seed, so the
// cases of a family start from the same sequence on each run. The timed loops walk it round and
// round with `i++ & kMask`; with a size that is no power of two the mask would skip some inputs.
constexpr std::size_t kInputs = 1024;  // a power of two: the loops mask the index
constexpr std::size_t kMask = kInputs - 1;

std::vector<std::uint64_t> Counts() {
  std::mt19937_64 random(7);
  std::vector<std::uint64_t> counts(kInputs);
  // The shift of 0 to 59 bits spreads the counts over magnitudes: unshifted, a draw can fill all
  // 64 bits, and shifted by 59 it is at most 31. Plain draws would nearly all land in the largest
  // unit.
  for (auto& c : counts) c = random() >> (random() % 60);
  return counts;
}

// What a C programmer writes for "1.15 GB": the unit by hand, snprintf.
int UserBytes(char* buf, std::size_t size, std::uint64_t count) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  double value = static_cast<double>(count);
  int unit = 0;
  std::uint64_t bound = 1024;
  // The unit is chosen on the integer count, before any rounding: 1536 passes 1024 once and prints
  // "1.50 KB", while 1048575 stays below the second bound and prints "1024.00 KB". `unit < 4`
  // keeps the index inside kUnits, so larger counts stay in TB: 2^60 prints "1048576.00 TB".
  while (unit < 4 && count >= bound) {
    ++unit;
    value /= 1024;
    bound = bound > UINT64_MAX / 1024 ? UINT64_MAX : bound * 1024;
  }
  return std::snprintf(buf, size, "%.2f %s", value, kUnits[unit]);
}

// Runs the peer over every input, outside the timed loop, and compares its text with that of
// qxfmt_bytes; return values are not compared. The first difference marks the case as failed, and
// the caller must then return without timing anything.
template <class Peer>
bool SameTexts(benchmark::State& state, const std::vector<std::uint64_t>& counts, Peer peer) {
  for (const std::uint64_t c : counts) {
    char ours[64], theirs[64];
    qxfmt_bytes(ours, sizeof ours, c, nullptr);
    peer(theirs, sizeof theirs, c);
    if (std::strcmp(ours, theirs) != 0) {
      state.SkipWithError((std::string("peer text differs: ") + ours + " / " + theirs).c_str());
      return false;
    }
  }
  return true;
}

void Bytes_qxfmt_c(benchmark::State& state) {
  const auto counts = Counts();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the result in use and ClobberMemory makes the compiler assume that
    // memory is read, so the formatting cannot be dropped as dead work. The other timed loops here
    // end with the same pair, which keeps their overhead alike.
    benchmark::DoNotOptimize(qxfmt_bytes(buf, sizeof buf, counts[i++ & kMask], nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Bytes_qxfmt_c)->Name("CInterface.Bytes/qxfmt_c");

void Bytes_write(benchmark::State& state) {
  const auto counts = Counts();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        qxfmt::write(buf, buf + sizeof buf, qxfmt::bytes(counts[i++ & kMask])));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Bytes_write)->Name("CInterface.Bytes/write");

// The members' unit rule differs from a naive loop at 2^63 and beyond:
// the peer gets counts below that.
void Bytes_snprintf(benchmark::State& state) {
  auto counts = Counts();
  // The shift clears the top bit, so 2^64 - 1 becomes 2^63 - 1. It halves every count, not only
  // the large ones, so this case formats other values than the qxfmt_c and write cases do.
  for (auto& c : counts) c >>= 1;
  if (!SameTexts(state, counts, UserBytes)) return;
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(UserBytes(buf, sizeof buf, counts[i++ & kMask]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Bytes_snprintf)->Name("CInterface.Bytes/snprintf");

// Through printf's own machinery: snprintf("%K") against
// snprintf("%.2f %s").
void Bytes_printf_hook(benchmark::State& state) {
  // Must come before the first "%K", which is no standard conversion; for the same reason the
  // format warnings are switched off around the loop. The framework may call this function several
  // times while it settles the iteration count, so the registration is repeated.
  qxfmt_register_printf();
  const auto counts = Counts();
  char buf[64];
  std::size_t i = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%K", counts[i++ & kMask]));
    benchmark::ClobberMemory();
  }
#pragma GCC diagnostic pop
}
BENCHMARK(Bytes_printf_hook)->Name("CInterface.Bytes/printf_hook");

void Bytes_column(benchmark::State& state) {
  const auto counts = Counts();
  // One buffer shared by all texts, with room for 16 units a text on average. Text i lies between
  // offsets[i] and offsets[i + 1], hence one offset more than there are texts.
  std::vector<char> buf(kInputs * 16);
  std::vector<std::uint32_t> offsets(kInputs + 1, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt_bytes_column(counts.data(), kInputs, nullptr, buf.data(),
                                                buf.size(), offsets.data()));
    benchmark::ClobberMemory();
  }
  // One iteration formats all 1024 values, so its time is not per text as in the Bytes cases. The
  // item count lets the report give a rate per text.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}
BENCHMARK(Bytes_column)->Name("CInterface.BytesColumn/column");

void Bytes_column_utf16(benchmark::State& state) {
  const auto counts = Counts();
  std::vector<std::uint16_t> buf(kInputs * 16);
  std::vector<std::uint32_t> offsets(kInputs + 1, 0);
  for (auto _ : state) {
    // The capacity passed is buf.size(), which counts 16-bit units here and not bytes.
    benchmark::DoNotOptimize(qxfmt_bytes_column_utf16(counts.data(), kInputs, nullptr, buf.data(),
                                                      buf.size(), offsets.data()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}
BENCHMARK(Bytes_column_utf16)->Name("CInterface.BytesColumn/column_utf16");

// The column and its UTF-32 cells, as the Python package makes a numpy
// array of str: the cells' share of the time is what a '<U' array costs.
void Bytes_column_cells(benchmark::State& state) {
  const auto counts = Counts();
  std::vector<char> buf(kInputs * 16);
  std::vector<std::uint32_t> offsets(kInputs + 1, 0);
  // An untimed first call, made only to learn the text lengths: the widest one sets the cell
  // width, and the cells can then be allocated before timing starts. The timed calls format the
  // same counts, so the width still holds for them.
  qxfmt_bytes_column(counts.data(), kInputs, nullptr, buf.data(), buf.size(), offsets.data());
  std::size_t width = 1;
  for (std::size_t i = 0; i < kInputs; ++i) {
    width = std::max<std::size_t>(width, offsets[i + 1] - offsets[i]);
  }
  std::vector<std::uint32_t> cells(kInputs * width);
  for (auto _ : state) {
    qxfmt_bytes_column(counts.data(), kInputs, nullptr, buf.data(), buf.size(), offsets.data());
    benchmark::DoNotOptimize(
        qxfmt_column_utf32_cells(buf.data(), offsets.data(), kInputs, cells.data(), width));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kInputs));
}
BENCHMARK(Bytes_column_cells)->Name("CInterface.BytesColumn/column_and_cells");

std::vector<in6_addr> Addresses() {
  std::mt19937_64 random(8);
  std::vector<in6_addr> addresses(kInputs);
  for (auto& a : addresses) {
    // About a third of the bytes are zero, which makes roughly one group in nine zero. Uniform
    // bytes would hardly ever give a zero group, and the "::" search would go unexercised.
    for (auto& byte : a.s6_addr) byte = random() % 3 == 0 ? 0 : static_cast<std::uint8_t>(random());
  }
  return addresses;
}

void Ipv6_qxfmt_c(benchmark::State& state) {
  const auto addresses = Addresses();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt_ipv6(buf, sizeof buf, &addresses[i++ & kMask], nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Ipv6_qxfmt_c)->Name("CInterface.Ipv6/qxfmt_c");

void Ipv6_write(benchmark::State& state) {
  const auto addresses = Addresses();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        qxfmt::write(buf, buf + sizeof buf, qxfmt::ipv6(addresses[i++ & kMask])));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Ipv6_write)->Name("CInterface.Ipv6/write");

void Ipv6_inet_ntop(benchmark::State& state) {
  const auto addresses = Addresses();
  // Every address is compared before timing, since the choice of the run written as "::" depends
  // on where the zero groups lie.
  for (const auto& a : addresses) {
    char ours[64], theirs[INET6_ADDRSTRLEN];
    qxfmt_ipv6(ours, sizeof ours, &a, nullptr);
    inet_ntop(AF_INET6, &a, theirs, sizeof theirs);
    if (std::strcmp(ours, theirs) != 0) {
      state.SkipWithError((std::string("peer text differs: ") + ours + " / " + theirs).c_str());
      return;
    }
  }
  char buf[INET6_ADDRSTRLEN];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(inet_ntop(AF_INET6, &addresses[i++ & kMask], buf, sizeof buf));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Ipv6_inet_ntop)->Name("CInterface.Ipv6/inet_ntop");

std::vector<std::int64_t> Instants() {
  std::mt19937_64 random(9);
  std::vector<std::int64_t> instants(kInputs);
  // Whole seconds from 1970 into 2096. The largest product is just under 4 * 10^18, which fits a
  // signed 64-bit count of nanoseconds.
  for (auto& t : instants) t = static_cast<std::int64_t>(random() % 4000000000) * 1000000000;
  return instants;
}

qxfmt_time_options Seconds() {
  qxfmt_time_options opt = QXFMT_TIME_OPTIONS_INIT;
  // The strftime peer prints no fraction of a second, so the resolution has to be seconds for the
  // texts to agree. The other options keep the values of the initializer.
  opt.resolution = QXFMT_RESOLUTION_SECONDS;
  return opt;
}

void UtcTime_qxfmt_c(benchmark::State& state) {
  const auto instants = Instants();
  const qxfmt_time_options opt = Seconds();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt_utc_time(buf, sizeof buf, instants[i++ & kMask], &opt));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(UtcTime_qxfmt_c)->Name("CInterface.UtcTime/qxfmt_c");

int UserUtcTime(char* buf, std::size_t size, std::int64_t ns) {
  // Division truncates toward zero, which is the second containing the instant only for
  // non-negative input, as Instants() gives.
  const std::time_t seconds = static_cast<std::time_t>(ns / 1000000000);
  std::tm tm;
  gmtime_r(&seconds, &tm);
  return static_cast<int>(std::strftime(buf, size, "%Y-%m-%dT%H:%M:%SZ", &tm));
}

void UtcTime_strftime(benchmark::State& state) {
  const auto instants = Instants();
  const qxfmt_time_options opt = Seconds();
  for (const std::int64_t t : instants) {
    char ours[64], theirs[64];
    qxfmt_utc_time(ours, sizeof ours, t, &opt);
    UserUtcTime(theirs, sizeof theirs, t);
    if (std::strcmp(ours, theirs) != 0) {
      state.SkipWithError((std::string("peer text differs: ") + ours + " / " + theirs).c_str());
      return;
    }
  }
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(UserUtcTime(buf, sizeof buf, instants[i++ & kMask]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(UtcTime_strftime)->Name("CInterface.UtcTime/strftime");

}  // namespace
