// The text face beside what a {fmt} user writes today. For each text:
// "write" is qxfmt::write into a local buffer, "fmt_qxfmt" is
// fmt::format_to into a memory buffer (through fmt::appender, as spdlog
// does) with the qxfmt formatter, and the peers are the same text through
// {fmt} alone, into the same buffer: a formatter of the user's own around
// std::to_chars or inet_ntop, or {fmt}'s own format fields. "fmt_floor"
// is {fmt}'s cost for one "{}" of a single character. Every side
// starts from the same raw input (a count, an in6_addr, ...), and each
// peer's text is checked against qxfmt's on every input before it is timed.
#ifdef QXFMT_BENCH_HAVE_FMT
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/chrono.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "address_floors.h"
#include "number_floors.h"
#include "qxfmt/fmt.h"
#include "qxfmt/text.h"
#include "time_floor.h"

namespace {

constexpr std::size_t kInputs = 1024;  // a power of two: the loops mask the index
constexpr std::size_t kMask = kInputs - 1;

// --- What a {fmt} user writes today -----------------------------------------

// An address through inet_ntop into a local buffer, then "{}".
struct UserIn4 {
  in_addr address;
};
struct UserIn6 {
  in6_addr address;
};
struct UserEndpoint6 {
  in6_addr address;
  std::uint16_t port;  // host order
};

// A byte count with the unit chosen in steps of 1024 and 2 decimals, the
// number through std::to_chars: "1.15 GB".
struct UserBytes {
  std::uint64_t count;
};

constexpr const char* kByteUnits[] = {"B", "KB", "MB", "GB", "TB"};

// The unit a user's loop picks, and the count scaled to it.
std::pair<double, const char*> ScaleBytes(std::uint64_t count) {
  double value = static_cast<double>(count);
  int unit = 0;
  while (unit < 4 && value >= 1024) value /= 1024, ++unit;
  return {value, kByteUnits[unit]};
}

// "," every three digits, as {fmt}'s "{:L}" shows them under this locale.
struct CommaGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

// One character through the same "{}" call: {fmt}'s own cost per call,
// which every formatter pays before its text.
struct OneChar {};

}  // namespace

template <>
struct fmt::formatter<UserBytes> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const UserBytes& v, Context& ctx) const {
    const auto [value, unit] = ScaleBytes(v.count);
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    *end++ = ' ';
    for (const char* u = unit; *u != 0; ++u) *end++ = *u;
    return std::copy(text, end, ctx.out());
  }
};

template <>
struct fmt::formatter<OneChar> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(OneChar, Context& ctx) const {
    auto out = ctx.out();
    *out++ = '.';
    return out;
  }
};

template <>
struct fmt::formatter<UserIn4> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const UserIn4& v, Context& ctx) const {
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &v.address, text, sizeof text);
    return fmt::format_to(ctx.out(), "{}", text);
  }
};

template <>
struct fmt::formatter<UserIn6> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const UserIn6& v, Context& ctx) const {
    char text[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &v.address, text, sizeof text);
    return fmt::format_to(ctx.out(), "{}", text);
  }
};

template <>
struct fmt::formatter<UserEndpoint6> {
  constexpr auto parse(fmt::format_parse_context& ctx) { return ctx.begin(); }
  template <class Context>
  auto format(const UserEndpoint6& v, Context& ctx) const {
    char text[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, &v.address, text, sizeof text);
    return fmt::format_to(ctx.out(), "[{}]:{}", text, v.port);
  }
};

namespace {

// --- The runs ----------------------------------------------------------------

template <class Raw, class Make>
void RunWrite(benchmark::State& state, const std::vector<Raw>& inputs, Make make) {
  using V = decltype(make(inputs[0]));
  char out[qxfmt::max_length<V>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto result = qxfmt::write(out, out + sizeof out, make(inputs[i++ & kMask]));
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

template <class Raw, class Make>
void RunFmtQxfmt(benchmark::State& state, const std::vector<Raw>& inputs, Make make) {
  fmt::memory_buffer out;
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    fmt::format_to(fmt::appender(out), "{}", make(inputs[i++ & kMask]));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// `peer(out, raw)` appends the text of make(raw) to `out`.
template <class Raw, class Make, class Peer>
void RunPeer(benchmark::State& state, const std::vector<Raw>& inputs, Make make, Peer peer) {
  fmt::memory_buffer out;
  for (const Raw& raw : inputs) {
    out.clear();
    peer(out, raw);
    const std::string ours = qxfmt::to_string(make(raw));
    if (fmt::to_string(out) != ours) {
      state.SkipWithError(
          ("peer text differs: qxfmt \"" + ours + "\" peer \"" + fmt::to_string(out) + "\"")
              .c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    peer(out, inputs[i++ & kMask]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void RunFmtFloor(benchmark::State& state) {
  fmt::memory_buffer out;
  for (auto _ : state) {
    out.clear();
    fmt::format_to(fmt::appender(out), "{}", OneChar{});
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// Registers "Text.<name>/write", "/fmt_qxfmt", "/fmt_floor" and
// "/<peer name>" for each peer.
template <class Raw, class Make, class... Peers>
void Register(const char* name, std::vector<Raw> inputs, Make make, Peers... peers) {
  const std::string base = std::string("Text.") + name + "/";
  benchmark::RegisterBenchmark((base + "write").c_str(),
                               [inputs, make](benchmark::State& s) { RunWrite(s, inputs, make); });
  benchmark::RegisterBenchmark((base + "fmt_qxfmt").c_str(), [inputs, make](benchmark::State& s) {
    RunFmtQxfmt(s, inputs, make);
  });
  benchmark::RegisterBenchmark((base + "fmt_floor").c_str(), RunFmtFloor);
  (benchmark::RegisterBenchmark((base + peers.first).c_str(),
                                [inputs, make, peer = peers.second](benchmark::State& s) {
                                  RunPeer(s, inputs, make, peer);
                                }),
   ...);
}

// qxfmt::write into a char16_t buffer: "Text.<name>/write_u16".
template <class Raw, class Make>
void RunWriteU16(benchmark::State& state, const std::vector<Raw>& inputs, Make make) {
  using V = decltype(make(inputs[0]));
  char16_t out[qxfmt::max_length<V>];
  std::size_t i = 0;
  for (auto _ : state) {
    const auto result = qxfmt::write(out, out + qxfmt::max_length<V>, make(inputs[i++ & kMask]));
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
}

// A hand-written writer of the text, `floor(out, raw)` returning the end,
// in the code unit Char, checked against the face's text on every input.
template <class Char, class Raw, class Make, class Floor>
void RunFloor(benchmark::State& state, const std::vector<Raw>& inputs, Make make, Floor floor) {
  using V = decltype(make(inputs[0]));
  Char out[qxfmt::max_length<V> + 2];  // the floors' word stores run two units past the text
  for (const Raw& raw : inputs) {
    const std::u16string ours = qxfmt::to_u16string(make(raw));
    if (std::u16string(out, floor(out, raw)) != ours) {
      state.SkipWithError(
          ("floor text differs: qxfmt \"" + qxfmt::to_string(make(raw)) + "\"").c_str());
      return;
    }
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(floor(out, inputs[i++ & kMask]));
    benchmark::ClobberMemory();
  }
}

// Registers "Text.<name>/write_u16", "/floor" (UTF-16) and "/floor_u8".
template <class Raw, class Make, class Floor>
void RegisterFloors(const char* name, std::vector<Raw> inputs, Make make, Floor floor) {
  const std::string base = std::string("Text.") + name + "/";
  benchmark::RegisterBenchmark((base + "write_u16").c_str(), [inputs, make](benchmark::State& s) {
    RunWriteU16(s, inputs, make);
  });
  benchmark::RegisterBenchmark(
      (base + "floor").c_str(),
      [inputs, make, floor](benchmark::State& s) { RunFloor<char16_t>(s, inputs, make, floor); });
  benchmark::RegisterBenchmark(
      (base + "floor_u8").c_str(),
      [inputs, make, floor](benchmark::State& s) { RunFloor<char>(s, inputs, make, floor); });
}

template <class Peer>
std::pair<const char*, Peer> Named(const char* name, Peer peer) {
  return {name, peer};
}

// TZ set for one case and put back (or unset again) afterwards.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = std::getenv("TZ")) m_saved = old;
    m_had = std::getenv("TZ") != nullptr;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    if (m_had) {
      setenv("TZ", m_saved.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::string m_saved;
  bool m_had = false;
};

// --- Inputs ------------------------------------------------------------------

std::vector<std::uint32_t> RandomWords(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> out(kInputs);
  for (auto& w : out) w = static_cast<std::uint32_t>(rng());
  return out;
}

// IPv6 addresses with zero runs of every length and place, some v4-mapped.
std::vector<in6_addr> Ipv6Inputs() {
  std::mt19937 rng(6);
  std::vector<in6_addr> out(kInputs);
  for (auto& a : out) {
    for (auto& b : a.s6_addr) b = static_cast<std::uint8_t>(rng());
    const auto start = static_cast<unsigned>(rng() % 8);
    const auto length = static_cast<unsigned>(rng() % (9 - start));
    std::fill_n(a.s6_addr + 2 * start, 2 * length, std::uint8_t{0});
    if (rng() % 8 == 0) {
      std::fill_n(a.s6_addr, 10, std::uint8_t{0});
      a.s6_addr[10] = a.s6_addr[11] = 0xff;
    }
  }
  return out;
}

// --- Cases -------------------------------------------------------------------

const bool kRegistered = [] {
  // Hex of 32-bit values; the peer is {fmt}'s own "{:x}".
  Register(
      "Hex", RandomWords(16), [](std::uint32_t v) { return qxfmt::hex(v); },
      Named("fmt", [](fmt::memory_buffer& out, std::uint32_t v) {
        fmt::format_to(fmt::appender(out), "{:x}", v);
      }));
  RegisterFloors(
      "Hex", RandomWords(16), [](std::uint32_t v) { return qxfmt::hex(v); },
      [](auto* out, std::uint32_t v) { return out + qxfmt::bench::numbers::Hex(out, v); });

  // Counts of every magnitude below 2^53 (exact as doubles), unit chosen.
  std::vector<std::uint64_t> counts(kInputs);
  std::mt19937_64 rng64(1024);
  for (auto& c : counts) c = (rng64() >> 11) >> (rng64() % 53);
  Register(
      "Bytes", counts, [](std::uint64_t n) { return qxfmt::bytes(n); },
      Named("to_chars",
            [](fmt::memory_buffer& out, std::uint64_t n) {
              fmt::format_to(fmt::appender(out), "{}", UserBytes{n});
            }),
      Named("fmt", [](fmt::memory_buffer& out, std::uint64_t n) {
        const auto [value, unit] = ScaleBytes(n);
        fmt::format_to(fmt::appender(out), "{:.2f} {}", value, unit);
      }));
  RegisterFloors(
      "Bytes", counts, [](std::uint64_t n) { return qxfmt::bytes(n); },
      [](auto* out, std::uint64_t n) {
        return out +
               qxfmt::bench::numbers::Bytes2(out, n, qxfmt::bench::numbers::ByteStep(n), false);
      });

  // Signed 64-bit integers of every length with "," grouping.
  std::vector<std::int64_t> integers(kInputs);
  for (auto& v : integers) v = static_cast<std::int64_t>(rng64()) >> (rng64() % 63);
  static const std::locale comma(std::locale::classic(), new CommaGrouping);
  Register(
      "Grouped", integers, [](std::int64_t v) { return qxfmt::grouped(v); },
      Named("fmt_L", [](fmt::memory_buffer& out, std::int64_t v) {
        fmt::format_to(fmt::appender(out), comma, "{:L}", v);
      }));
  RegisterFloors(
      "Grouped", integers, [](std::int64_t v) { return qxfmt::grouped(v); },
      [](auto* out, std::int64_t v) {
        return out + qxfmt::bench::numbers::Integer(
                         out,
                         v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v),
                         v < 0, true);
      });

  const auto make_ipv4 = [](std::uint32_t v) { return qxfmt::ipv4(in_addr{v}); };
  Register("Ipv4", RandomWords(4), make_ipv4,
           Named("inet_ntop", [](fmt::memory_buffer& out, std::uint32_t v) {
             fmt::format_to(fmt::appender(out), "{}", UserIn4{in_addr{v}});
           }));
  // The value's bytes in memory are the octets in order.
  RegisterFloors("Ipv4", RandomWords(4), make_ipv4,
                 [](auto* out, std::uint32_t v) { return qxfmt::bench::FloorIpv4(out, v); });

  const std::vector<in6_addr> v6 = Ipv6Inputs();
  const auto make_ipv6 = [](const in6_addr& a) { return qxfmt::ipv6(a); };
  Register("Ipv6", v6, make_ipv6,
           Named("inet_ntop", [](fmt::memory_buffer& out, const in6_addr& a) {
             fmt::format_to(fmt::appender(out), "{}", UserIn6{a});
           }));
  RegisterFloors("Ipv6", v6, make_ipv6, [](auto* out, const in6_addr& a) {
    return qxfmt::bench::FloorRfc5952(out, a.s6_addr);
  });

  // Zoned addresses and prefixes: the same addresses with what an interface
  // list or a routing table shows beside them.
  static constexpr const char* kZones[] = {"eth0", "lo", "wlp3s0", "enp0s31f6", "2", "br-4c1e9a7f"};
  std::vector<qxfmt::ipv6> zoned(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) zoned[i] = qxfmt::ipv6(v6[i]).zone(kZones[i % 6]);
  Register(
      "Ipv6Zoned", zoned, [](const qxfmt::ipv6& a) { return a; },
      Named("inet_ntop", [](fmt::memory_buffer& out, const qxfmt::ipv6& a) {
        fmt::format_to(fmt::appender(out), "{}%{}", UserIn6{a.to_in6_addr()}, a.zone());
      }));
  std::vector<std::pair<std::uint32_t, int>> routes4(kInputs);
  std::vector<std::pair<in6_addr, int>> routes6(kInputs);
  const std::vector<std::uint32_t> words4 = RandomWords(44);
  for (std::size_t i = 0; i < kInputs; ++i) {
    routes4[i] = {words4[i], static_cast<int>(i * 2654435761u % 33)};
    routes6[i] = {v6[i], static_cast<int>(i * 2654435761u % 129)};
  }
  Register(
      "Ipv4Prefix", routes4,
      [](const std::pair<std::uint32_t, int>& r) {
        return qxfmt::ipv4_prefix(in_addr{r.first}, r.second);
      },
      Named("inet_ntop", [](fmt::memory_buffer& out, const std::pair<std::uint32_t, int>& r) {
        fmt::format_to(fmt::appender(out), "{}/{}", UserIn4{in_addr{r.first}}, r.second);
      }));
  Register(
      "Ipv6Prefix", routes6,
      [](const std::pair<in6_addr, int>& r) { return qxfmt::ipv6_prefix(r.first, r.second); },
      Named("inet_ntop", [](fmt::memory_buffer& out, const std::pair<in6_addr, int>& r) {
        fmt::format_to(fmt::appender(out), "{}/{}", UserIn6{r.first}, r.second);
      }));

  // "[2001:db8::1]:443" from a sockaddr_in6.
  std::vector<sockaddr_in6> endpoints(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) {
    endpoints[i] = sockaddr_in6{};
    endpoints[i].sin6_family = AF_INET6;
    endpoints[i].sin6_port = htons(static_cast<std::uint16_t>(i * 2654435761u >> 16));
    endpoints[i].sin6_addr = v6[i];
  }
  const auto make_endpoint6 = [](const sockaddr_in6& a) { return qxfmt::endpoint(a); };
  Register(
      "Endpoint6", endpoints, make_endpoint6,
      Named("inet_ntop", [](fmt::memory_buffer& out, const sockaddr_in6& a) {
        fmt::format_to(fmt::appender(out), "{}", UserEndpoint6{a.sin6_addr, ntohs(a.sin6_port)});
      }));
  RegisterFloors("Endpoint6", endpoints, make_endpoint6, [](auto* out, const sockaddr_in6& a) {
    return qxfmt::bench::FloorRfc5952Port(out, a.sin6_addr.s6_addr, ntohs(a.sin6_port));
  });

  std::vector<qxfmt::endpoint> zoned_endpoints(kInputs);
  for (std::size_t i = 0; i < kInputs; ++i) {
    zoned_endpoints[i] = qxfmt::endpoint(zoned[i], ntohs(endpoints[i].sin6_port));
  }
  Register(
      "Endpoint6Zoned", zoned_endpoints, [](const qxfmt::endpoint& e) { return e; },
      Named("inet_ntop", [](fmt::memory_buffer& out, const qxfmt::endpoint& e) {
        fmt::format_to(fmt::appender(out), "[{}%{}]:{}", UserIn6{e.ipv6().to_in6_addr()},
                       e.ipv6().zone(), e.port());
      }));

  std::vector<std::array<std::uint8_t, 6>> macs(kInputs);
  std::mt19937 rng(48);
  for (auto& m : macs) {
    for (auto& b : m) b = static_cast<std::uint8_t>(rng());
  }
  const auto make_mac = [](const std::array<std::uint8_t, 6>& m) { return qxfmt::mac(m); };
  Register("Mac", macs, make_mac,
           Named("fmt", [](fmt::memory_buffer& out, const std::array<std::uint8_t, 6>& m) {
             fmt::format_to(fmt::appender(out), "{:02X}:{:02X}:{:02X}:{:02X}:{:02X}:{:02X}", m[0],
                            m[1], m[2], m[3], m[4], m[5]);
           }));
  RegisterFloors("Mac", macs, make_mac, [](auto* out, const std::array<std::uint8_t, 6>& m) {
    return qxfmt::bench::FloorMac(out, m.data());
  });
  // Durations under a day at millisecond resolution: "01:02:03.004"; the
  // peer is {fmt}'s chrono "%H:%M:%S" (its hours wrap at 24).
  std::vector<std::int64_t> millis(kInputs);
  for (auto& m : millis) m = static_cast<std::int64_t>(rng64() % 86400000);
  Register(
      "Clock", millis, [](std::int64_t ms) { return qxfmt::clock(std::chrono::milliseconds(ms)); },
      Named("fmt_chrono", [](fmt::memory_buffer& out, std::int64_t ms) {
        fmt::format_to(fmt::appender(out), "{:%H:%M:%S}", std::chrono::milliseconds(ms));
      }));
  // The text step by hand (bench/time_floor.h): a duration has no calendar.
  RegisterFloors(
      "Clock", millis, [](std::int64_t ms) { return qxfmt::clock(std::chrono::milliseconds(ms)); },
      [](auto* out, std::int64_t ms) {
        return qxfmt::bench::time_floor::ClockMilliseconds(out, ms);
      });

  // Whole-second UTC instants 1971 to 2999: "2020-06-01T12:04:05Z". The
  // peer that is right under any TZ is fmt::gmtime and {fmt}'s "%Y-%m-%d"
  // of its std::tm. {fmt} 9's chrono route on a sys_seconds goes through
  // localtime, so it writes UTC only under TZ=UTC0: that row sets TZ for
  // itself (and puts it back), whatever an earlier case left.
  std::vector<std::int64_t> seconds(kInputs);
  for (auto& t : seconds) t = 31536000 + static_cast<std::int64_t>(rng64() % 32000000000u);
  const auto utc_time = [](std::int64_t t) {
    return qxfmt::utc_time(std::chrono::sys_seconds(std::chrono::seconds(t)));
  };
  Register("UtcTime", seconds, utc_time,
           Named("fmt_gmtime", [](fmt::memory_buffer& out, std::int64_t t) {
             fmt::format_to(fmt::appender(out), "{:%Y-%m-%dT%H:%M:%S}Z",
                            fmt::gmtime(static_cast<std::time_t>(t)));
           }));
  // Calendar plus text by hand (bench/time_floor.h): the civil date, then the text.
  RegisterFloors("UtcTime", seconds, utc_time, [](auto* out, std::int64_t t) {
    namespace floor = qxfmt::bench::time_floor;
    return floor::Rfc3339<0>(out, floor::CivilFields(t), 0, 0, true);
  });
  benchmark::RegisterBenchmark(
      "Text.UtcTime/fmt_chrono_tz_utc0", [seconds, utc_time](benchmark::State& s) {
        const ScopedTz utc("UTC0");
        RunPeer(s, seconds, utc_time, [](fmt::memory_buffer& out, std::int64_t t) {
          fmt::format_to(fmt::appender(out), "{:%Y-%m-%dT%H:%M:%S}Z",
                         std::chrono::sys_seconds(std::chrono::seconds(t)));
        });
      });
  return true;
}();

}  // namespace
#endif  // QXFMT_BENCH_HAVE_FMT
