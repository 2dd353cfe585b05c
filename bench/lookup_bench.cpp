// Name lookups beside glibc: a port's service name against
// getservbyport_r (which reads /etc/services on every call), a MAC
// address's vendor (no C library peer: a lookup alone), and the cost of
// reading the IEEE registries once. Each peer's name is checked against
// qxfmt's before it is timed.
#include <benchmark/benchmark.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "qxfmt/text.h"

namespace {

constexpr std::size_t kInputs = 1024;  // a power of two: the loop masks the index
constexpr std::size_t kMask = kInputs - 1;

// Ports that the system's file names, so that both sides find a name.
std::vector<std::uint16_t> NamedPorts(const qxfmt::services& table) {
  std::vector<std::uint16_t> named;
  for (unsigned port = 1; port < 65536; ++port) {
    if (!table.name(static_cast<std::uint16_t>(port)).empty()) {
      named.push_back(static_cast<std::uint16_t>(port));
    }
  }
  std::mt19937 rng(443);
  std::vector<std::uint16_t> out(kInputs);
  for (auto& p : out) p = named.empty() ? 80 : named[rng() % named.size()];
  return out;
}

void Lookup_ServiceName_qxfmt(benchmark::State& state) {
  const auto table = qxfmt::services::load();
  const auto ports = NamedPorts(table);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.name(ports[i++ & kMask]));
  }
}
BENCHMARK(Lookup_ServiceName_qxfmt)->Name("Lookup.ServiceName/qxfmt");

void Lookup_ServiceName_getservbyport(benchmark::State& state) {
  const auto table = qxfmt::services::load();
  const auto ports = NamedPorts(table);
  for (std::uint16_t port : ports) {
    servent entry, *found = nullptr;
    char buffer[1024];
    getservbyport_r(htons(port), "tcp", &entry, buffer, sizeof buffer, &found);
    if (found == nullptr || table.name(port) != found->s_name) {
      state.SkipWithError("peer name differs");
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    servent entry, *found = nullptr;
    char buffer[1024];
    getservbyport_r(htons(ports[i++ & kMask]), "tcp", &entry, buffer, sizeof buffer, &found);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(Lookup_ServiceName_getservbyport)->Name("Lookup.ServiceName/getservbyport_r");

void Lookup_MacVendor_qxfmt(benchmark::State& state) {
  const auto vendors = qxfmt::mac_vendors::load();
  // Universal unicast addresses (the two low bits of the first byte clear),
  // most of them in a registered block.
  std::mt19937_64 rng(48);
  std::vector<qxfmt::mac> macs;
  while (macs.size() < kInputs) {
    const std::uint64_t v = rng();
    const qxfmt::mac m({static_cast<std::uint8_t>(v >> 40 & 0xFC),
                        static_cast<std::uint8_t>(v >> 32), static_cast<std::uint8_t>(v >> 24),
                        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v)});
    macs.push_back(m);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vendors.find(macs[i++ & kMask]));
  }
}
BENCHMARK(Lookup_MacVendor_qxfmt)->Name("Lookup.MacVendor/qxfmt");

void Lookup_LoadRegistries_qxfmt(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::mac_vendors::load());
  }
}
BENCHMARK(Lookup_LoadRegistries_qxfmt)
    ->Name("Lookup.LoadRegistries/qxfmt")
    ->Unit(benchmark::kMillisecond);

void Lookup_LoadServices_qxfmt(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::services::load());
  }
}
BENCHMARK(Lookup_LoadServices_qxfmt)->Name("Lookup.LoadServices/qxfmt");

}  // namespace
