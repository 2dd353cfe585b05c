// The text face beside what a {fmt} user writes today. For each text:
// "write" is qxfmt::write into a local buffer, "fmt_qxfmt" is
// fmt::format_to into a memory buffer (through fmt::appender, as spdlog
// does) with the qxfmt formatter, and the peers are the same text through
// {fmt} alone, into the same buffer. Each peer's text is checked
// against qxfmt's before it is timed.
#ifdef QXFMT_BENCH_HAVE_FMT
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "qxfmt/fmt.h"
#include "qxfmt/text.h"

namespace {

constexpr std::size_t kInputs = 1024;  // a power of two: the loops mask the index
constexpr std::size_t kMask = kInputs - 1;

template <class V>
void RunWrite(benchmark::State& state, const std::vector<V>& values) {
  char out[qxfmt::max_length<V>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto result = qxfmt::write(out, out + sizeof out, values[i++ & kMask]);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

template <class V>
void RunFmtQxfmt(benchmark::State& state, const std::vector<V>& values) {
  fmt::memory_buffer out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    fmt::format_to(fmt::appender(out), "{}", values[i++ & kMask]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// `peer(out, i)` appends the text of values[i] to `out`.
template <class V, class Peer>
void RunPeer(benchmark::State& state, const std::vector<V>& values, Peer peer) {
  fmt::memory_buffer out;
  for (std::size_t i = 0; i < kInputs; ++i) {
    out.clear();
    peer(out, values[i]);
    if (fmt::to_string(out) != qxfmt::to_string(values[i])) {
      state.SkipWithError(("peer text differs: qxfmt \"" + qxfmt::to_string(values[i]) +
                           "\" peer \"" + fmt::to_string(out) + "\"")
                              .c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    peer(out, values[i++ & kMask]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// Registers "Text.<name>/write" and "Text.<name>/fmt_qxfmt".
template <class V>
void RegisterFace(const char* name, const std::vector<V>& values) {
  const std::string base = std::string("Text.") + name;
  benchmark::RegisterBenchmark((base + "/write").c_str(),
                               [values](benchmark::State& s) { RunWrite(s, values); });
  benchmark::RegisterBenchmark((base + "/fmt_qxfmt").c_str(),
                               [values](benchmark::State& s) { RunFmtQxfmt(s, values); });
}

template <class V, class Peer>
void RegisterPeer(const char* name, const char* peer_name, const std::vector<V>& values,
                  Peer peer) {
  const std::string full = std::string("Text.") + name + "/" + peer_name;
  benchmark::RegisterBenchmark(full.c_str(),
                               [values, peer](benchmark::State& s) { RunPeer(s, values, peer); });
}

// Hex of random 32-bit values; the peer is {fmt}'s own "{:x}".
std::vector<qxfmt::hex> HexInputs() {
  std::mt19937 rng(16);
  std::vector<qxfmt::hex> out;
  for (std::size_t i = 0; i < kInputs; ++i) out.push_back(qxfmt::hex(rng()));
  return out;
}

const bool kRegistered = [] {
  const auto hex = HexInputs();
  RegisterFace("Hex", hex);
  RegisterPeer("Hex", "fmt", hex, [](fmt::memory_buffer& out, const qxfmt::hex& v) {
    fmt::format_to(fmt::appender(out), "{:x}", v.value());
  });
  return true;
}();

}  // namespace
#endif  // QXFMT_BENCH_HAVE_FMT
