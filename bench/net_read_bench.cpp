// Reading address texts beside inet_pton. The texts arrive as UTF-16, as a
// user of this library holds them, so the peer pays for the narrowing copy
// that inet_pton needs.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "qxfmt/qxfmt.h"
#include "qxfmt/text/addresses.h"

namespace {

// A mix of the forms seen in traffic: compressed, full, link-local, mapped.
const char* const kIPv6Texts[] = {
    "2001:db8::1",
    "fe80::1ff:fe23:4567:890a",
    "::ffff:192.168.1.10",
    "2001:0db8:85a3:0000:0000:8a2e:0370:7334",
    "::1",
    "2a00:1450:4001:82a::200e",
    "ff02::1:ff00:1",
    "2001:db8:0:1:1:1:1:1",
};

// Both lists hold a power of two of texts, so that the loops step through
// them with a mask rather than a division that would cost as much as a read.
const char* const kIpv4Texts[] = {
    "192.168.0.1",   "10.0.0.254", "8.8.8.8",       "172.16.254.1",
    "255.255.255.0", "127.0.0.1",  "100.64.12.200", "1.2.3.4",
};

static_assert(std::size(kIPv6Texts) == 8 && std::size(kIpv4Texts) == 8);

template <std::size_t N>
std::vector<std::u16string> Widen(const char* const (&texts)[N]) {
  std::vector<std::u16string> out;
  for (const char* t : texts) out.emplace_back(t, t + std::strlen(t));
  return out;
}

// The copy a caller of inet_pton makes: UTF-16 to ASCII, refusing what does
// not fit in the peer's longest text.
bool Narrow(const char16_t* text, char (&out)[INET6_ADDRSTRLEN]) {
  for (std::size_t i = 0; i < sizeof out; ++i) {
    if (text[i] > 0x7F) return false;
    out[i] = static_cast<char>(text[i]);
    if (text[i] == 0) return true;
  }
  return false;
}

int PeerIPv6(const char16_t* text, unsigned char* address) {
  char narrow[INET6_ADDRSTRLEN];
  return Narrow(text, narrow) ? inet_pton(AF_INET6, narrow, address) : 0;
}

unsigned PeerIpv4(const char16_t* text) {
  char narrow[INET6_ADDRSTRLEN];
  in_addr address{};
  if (!Narrow(text, narrow) || inet_pton(AF_INET, narrow, &address) != 1) return 0;
  unsigned char b[4];
  std::memcpy(b, &address, 4);
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24;
}

// Both readers give the same bytes for every text before either is timed.
bool SameIPv6Bytes(benchmark::State& state, const std::vector<std::u16string>& texts) {
  for (const auto& t : texts) {
    unsigned char ours[16] = {}, peer[16] = {};
    if (QXFMT_GetIPv6Address(t.c_str(), ours) != 1 || PeerIPv6(t.c_str(), peer) != 1 ||
        std::memcmp(ours, peer, 16) != 0) {
      state.SkipWithError(("readers differ on " + qxfmt::bench::Narrow(t.c_str())).c_str());
      return false;
    }
  }
  return true;
}

bool SameIpv4Value(benchmark::State& state, const std::vector<std::u16string>& texts) {
  for (const auto& t : texts) {
    int valid = 0;
    if (QXFMT_GetIpAddress(t.c_str(), &valid) != PeerIpv4(t.c_str()) || valid != 1) {
      state.SkipWithError(("readers differ on " + qxfmt::bench::Narrow(t.c_str())).c_str());
      return false;
    }
  }
  return true;
}

void BM_GetIPv6Address(benchmark::State& state) {
  const auto texts = Widen(kIPv6Texts);
  if (!SameIPv6Bytes(state, texts)) return;
  std::size_t i = 0;
  unsigned char address[16];
  for (auto _ : state) {
    benchmark::DoNotOptimize(QXFMT_GetIPv6Address(texts[i].c_str(), address));
    benchmark::DoNotOptimize(address);
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_GetIPv6Address)->Name("Net.GetIPv6Address/qxfmt");

void BM_GetIPv6Address_InetPton(benchmark::State& state) {
  const auto texts = Widen(kIPv6Texts);
  if (!SameIPv6Bytes(state, texts)) return;
  std::size_t i = 0;
  unsigned char address[16];
  for (auto _ : state) {
    benchmark::DoNotOptimize(PeerIPv6(texts[i].c_str(), address));
    benchmark::DoNotOptimize(address);
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_GetIPv6Address_InetPton)->Name("Net.GetIPv6Address/inet_pton");

void BM_GetIpAddress(benchmark::State& state) {
  const auto texts = Widen(kIpv4Texts);
  if (!SameIpv4Value(state, texts)) return;
  std::size_t i = 0;
  int valid = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QXFMT_GetIpAddress(texts[i].c_str(), &valid));
    benchmark::DoNotOptimize(valid);
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_GetIpAddress)->Name("Net.GetIpAddress/qxfmt");

void BM_GetIpAddress_InetPton(benchmark::State& state) {
  const auto texts = Widen(kIpv4Texts);
  if (!SameIpv4Value(state, texts)) return;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PeerIpv4(texts[i].c_str()));
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_GetIpAddress_InetPton)->Name("Net.GetIpAddress/inet_pton");

// The text face's strict readers on UTF-8 views, beside inet_pton on the
// same texts (no narrowing copy on either side).
std::vector<std::string> Texts(const std::vector<std::u16string>& wide) {
  std::vector<std::string> out;
  for (const auto& t : wide) out.push_back(qxfmt::bench::Narrow(t.c_str()));
  return out;
}

void BM_ParseIpv6(benchmark::State& state) {
  const auto texts = Texts(Widen(kIPv6Texts));
  for (const auto& t : texts) {
    unsigned char peer[16];
    const auto ours = qxfmt::parse_ipv6(t);
    if (!ours || inet_pton(AF_INET6, t.c_str(), peer) != 1 ||
        std::memcmp(ours->bytes().data(), peer, 16) != 0) {
      state.SkipWithError(("readers differ on " + t).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::parse_ipv6(texts[i]));
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_ParseIpv6)->Name("Net.ParseIpv6/qxfmt");

void BM_ParseIpv6_InetPton(benchmark::State& state) {
  const auto texts = Texts(Widen(kIPv6Texts));
  std::size_t i = 0;
  unsigned char address[16];
  for (auto _ : state) {
    benchmark::DoNotOptimize(inet_pton(AF_INET6, texts[i].c_str(), address));
    benchmark::DoNotOptimize(address);
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_ParseIpv6_InetPton)->Name("Net.ParseIpv6/inet_pton");

void BM_ParseIpv4(benchmark::State& state) {
  const auto texts = Texts(Widen(kIpv4Texts));
  for (const auto& t : texts) {
    in_addr peer{};
    const auto ours = qxfmt::parse_ipv4(t);
    if (!ours || inet_pton(AF_INET, t.c_str(), &peer) != 1 || *ours != qxfmt::ipv4(peer)) {
      state.SkipWithError(("readers differ on " + t).c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qxfmt::parse_ipv4(texts[i]));
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_ParseIpv4)->Name("Net.ParseIpv4/qxfmt");

void BM_ParseIpv4_InetPton(benchmark::State& state) {
  const auto texts = Texts(Widen(kIpv4Texts));
  std::size_t i = 0;
  in_addr address{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(inet_pton(AF_INET, texts[i].c_str(), &address));
    benchmark::DoNotOptimize(address);
    i = (i + 1) & (texts.size() - 1);
  }
}
BENCHMARK(BM_ParseIpv4_InetPton)->Name("Net.ParseIpv4/inet_pton");

}  // namespace
