// Address texts beside glibc: inet_ntop for IPv4 and IPv6, snprintf for
// MAC texts, the full IPv6 style and the texts with a port. Every peer
// widens its text to UTF-16, as a caller holding UTF-16 texts would, and is
// checked against qxfmt on every input before it is timed. Beside them:
// "floor" and "floor_u8", the table-driven hand writer of the same text
// (address_floors.h) in UTF-16 and UTF-8 into a buffer known to hold it,
// and "write" and "write_u16", qxfmt::write of the face's value of the
// same input in UTF-8 and UTF-16.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "address_floors.h"
#include "bench_support.h"
#include "qxfmt/qxfmt.h"
#include "qxfmt/text/addresses.h"

#ifdef QXFMT_BENCH_HAVE_FMT
#include <fmt/format.h>

#include <iterator>

#include "qxfmt/fmt.h"
#endif

namespace {

using qxfmt::bench::VerifySameText;
using qxfmt::bench::WidenAscii;
using Bytes16 = std::array<unsigned char, 16>;

constexpr std::size_t kInputs = 1024;  // a power of two: the loop masks the index
// Works as a mask only while kInputs is a power of two: 1023 is ten one bits, so index 1024 wraps
// to 0. The input lists must hold at least kInputs entries, as the loops index them with no other
// bound.
constexpr std::size_t kMask = kInputs - 1;

// A fixed seed gives the same 1024 addresses in every run, so the rows of different
// implementations format the same values.
std::vector<unsigned int> Ipv4Inputs() {
  std::mt19937 rng(4);
  std::vector<unsigned int> out(kInputs);
  for (auto& a : out) a = static_cast<unsigned int>(rng());
  return out;
}

// All 64 bits are random, although a MAC text holds 48. The peers and the face read just the low
// six bytes, so the text check requires the member to ignore the top 16 bits as well.
std::vector<std::uint64_t> MacInputs() {
  std::mt19937_64 rng(48);
  std::vector<std::uint64_t> out(kInputs);
  for (auto& m : out) m = rng();
  return out;
}

// Addresses on which both compression rules give the same text: zero bytes
// only as whole zero groups, the longest zero run at least two groups, and
// no IPv4 tail (glibc shows one when the first five groups are zero).
std::vector<Bytes16> Ipv6Inputs() {
  std::mt19937 rng(6);
  std::vector<Bytes16> out;
  out.push_back({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});  // 2001:db8::1
  out.push_back({0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4});        // fe80::1:2:3:4
  while (out.size() < kInputs) {
    Bytes16 a{};
    int longest = 0, current = 0;
    for (int g = 0; g < 8; ++g) {
      // About one group in three stays zero. The others get both bytes from 1 to 255, so no zero
      // byte stands beside a zero run and stretches it by half a group.
      if (rng() % 3 != 0) {
        a[2 * g] = static_cast<unsigned char>(1 + rng() % 255);
        a[2 * g + 1] = static_cast<unsigned char>(1 + rng() % 255);
        current = 0;
      } else if (++current > longest) {
        longest = current;
      }
    }
    bool head_zero = true;
    for (int i = 0; i < 10; ++i) head_zero = head_zero && a[i] == 0;
    if (longest >= 2 && !head_zero) out.push_back(a);
  }
  return out;
}

// Addresses as hosts number them: groups below 0x100 (one zero byte ahead
// of the digits), zero groups and full groups in equal parts, so that the
// zero-byte mask holds lone zero bytes beside the runs. Only the members'
// zero-byte rule is measured on them (the floor follows it; inet_ntop's
// group rule gives other texts).
std::vector<Bytes16> SmallGroupInputs() {
  std::mt19937 rng(16);
  std::vector<Bytes16> out(kInputs);
  for (auto& a : out) {
    for (int g = 0; g < 8; ++g) {
      const unsigned kind = rng() % 3;
      a[2 * g] = kind == 2 ? static_cast<unsigned char>(1 + rng() % 255) : 0;
      a[2 * g + 1] = kind != 0 ? static_cast<unsigned char>(1 + rng() % 255) : 0;
    }
  }
  return out;
}

// Runs `ours` on every input, resetting the formatter as a caller would
// between batches of rows.
template <class Input, class Ours>
void RunOurs(benchmark::State& state, const std::vector<Input>& inputs, Ours ours) {
  CQXDataFormat format;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ours(format, inputs[i & kMask]));
    // True after every 1024th call, when the inputs have been used once more. Reset sits inside
    // the timed loop, so its cost is shared among those calls.
    if ((++i & kMask) == 0) format.Reset();
  }
}

// Checks `peer` against `ours` on every input, then times the peer.
template <class Input, class Ours, class Peer>
void RunPeer(benchmark::State& state, const std::vector<Input>& inputs, Ours ours, Peer peer) {
  CQXDataFormat format;
  // Room for the longest text here, a bracketed IPv6 address with its port: 39 + 2 + 1 + 5 units
  // and a terminator make 48.
  char16_t text[64];
  for (const auto& input : inputs) {
    // The peer must end its text with a zero, since the comparison reads up to it. A mismatch
    // returns before the timed loop, with the case already marked as failed.
    peer(input, text);
    if (!VerifySameText(state, ours(format, input), text)) return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    peer(inputs[i++ & kMask], text);
    // The buffer is shown to the optimiser and memory is then treated as changed, so the writes of
    // each iteration have to happen even though nothing reads them.
    benchmark::DoNotOptimize(text);
    benchmark::ClobberMemory();
  }
}

// Widens a NUL-terminated ASCII text of `n` bytes, terminator included.
void WidenWithTerminator(const char* ascii, std::size_t n, char16_t* out) {
  WidenAscii(ascii, n, out);
  out[n] = 0;
}

// Checks the face's text of each input, in UTF-8 (Char char, the "write"
// rows) or UTF-16 (char16_t, "write_u16"), against the member's, then times
// qxfmt::write into a local buffer. The values are made before the loop, as
// the members' inputs are.
template <class Char, class Input, class Ours, class Face>
void RunFace(benchmark::State& state, const std::vector<Input>& inputs, Ours ours, Face face) {
  CQXDataFormat format;
  std::vector<decltype(face(inputs[0]))> values;
  for (const auto& input : inputs) {
    values.push_back(face(input));
    Char text[64];
    char16_t wide[64];
    const auto written = qxfmt::write(text, text + 63, values.back());
    const auto length = static_cast<std::size_t>(written.ptr - text);
    if constexpr (std::is_same_v<Char, char>) {
      WidenWithTerminator(text, length, wide);
    } else {
      std::copy_n(text, length, wide);
      wide[length] = 0;
    }
    if (!VerifySameText(state, ours(format, input), wide)) return;
  }
  // Room for the longest text, as a caller sizes it: the face writes
  // straight into it.
  std::size_t i = 0;
  Char out[qxfmt::max_length<typename decltype(values)::value_type>];
  for (auto _ : state) {
    const auto written = qxfmt::write(out, out + sizeof out / sizeof out[0], values[i++ & kMask]);
    benchmark::DoNotOptimize(written.ptr);
    benchmark::DoNotOptimize(out);
  }
}

// Checks the UTF-8 floor's text against the member's on every input, then
// times it: the hand-written mark for qxfmt::write, which writes UTF-8.
template <class Input, class Ours, class Floor>
void RunFloorU8(benchmark::State& state, const std::vector<Input>& inputs, Ours ours, Floor floor) {
  CQXDataFormat format;
  char text[64];
  for (const auto& input : inputs) {
    floor(input, text);
    char16_t wide[64];
    WidenWithTerminator(text, std::strlen(text), wide);
    if (!VerifySameText(state, ours(format, input), wide)) return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    floor(inputs[i++ & kMask], text);
    benchmark::DoNotOptimize(text);
    benchmark::ClobberMemory();
  }
}

#ifdef QXFMT_BENCH_HAVE_FMT
// Checks `route`'s UTF-8 text against the member's on every input, then
// times it appending to a reused fmt::memory_buffer, as a {fmt} log line
// would: "fmt_qxfmt" is fmt::format_to with the face's formatter, the
// other routes what a {fmt} user writes for the text today.
template <class Input, class Ours, class Route>
void RunFmt(benchmark::State& state, const std::vector<Input>& inputs, Ours ours, Route route) {
  CQXDataFormat format;
  fmt::memory_buffer buffer;
  for (const auto& input : inputs) {
    buffer.clear();
    route(buffer, input);
    char16_t wide[64];
    WidenWithTerminator(buffer.data(), buffer.size(), wide);
    if (!VerifySameText(state, ours(format, input), wide)) return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    buffer.clear();
    route(buffer, inputs[i++ & kMask]);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
}
#endif

// --- Floors: table-driven hand writers of exactly these texts (see
// address_floors.h), with the inputs of these cases ---------------------------

template <class Char>
void FloorIpv4(unsigned int a, Char* out) {
  qxfmt::bench::FloorIpv4(out, a);
}

unsigned PortOf(unsigned int a) { return (a * 2654435761u >> 16) & 0xFFFF; }

template <class Char>
void FloorIpPort(unsigned int a, Char* out) {
  qxfmt::bench::FloorIpv4Port(out, a, PortOf(a));
}

// A MAC value's bytes in memory, lowest first, are the MAC's.
template <class Char>
void FloorMac(const std::uint64_t& m, Char* out) {
  qxfmt::bench::FloorMac(out, reinterpret_cast<const unsigned char*>(&m));
}

template <class Char>
void FloorIpv6(const Bytes16& a, Char* out) {
  qxfmt::bench::FloorIpv6(out, a.data());
}

template <class Char>
void FloorIpv6Full(const Bytes16& a, Char* out) {
  qxfmt::bench::FloorIpv6Full(out, a.data());
}

unsigned PortOf(const Bytes16& a) { return a[15] * 257u; }

template <class Char>
void FloorIpv6Port(const Bytes16& a, Char* out) {
  qxfmt::bench::FloorIpv6Port(out, a.data(), PortOf(a));
}

// The face's values of the members' inputs. An IPv4 value's bytes in
// memory are the octets in text order, a MAC value's six low bytes the
// MAC's, lowest first. The IPv6 rows use the members' compressed style, so
// that the member and the face run the same routine (RFC 5952, the face's
// default, gives the same texts on these inputs; Text.Ipv6 times it).
static_assert(std::endian::native == std::endian::little);
qxfmt::ipv4 FaceIpv4(unsigned int a) {
  return qxfmt::ipv4(std::bit_cast<std::array<std::uint8_t, 4>>(a));
}
qxfmt::endpoint FaceIpPort(unsigned int a) {
  return qxfmt::endpoint(FaceIpv4(a), static_cast<std::uint16_t>(PortOf(a)));
}
qxfmt::mac FaceMac(std::uint64_t m) {
  std::array<std::uint8_t, 6> bytes;
  std::memcpy(bytes.data(), &m, bytes.size());
  return qxfmt::mac(bytes);
}
qxfmt::ipv6 FaceIpv6(const Bytes16& a) {
  return qxfmt::ipv6(a).style(qxfmt::ipv6_style::compressed);
}
qxfmt::ipv6 FaceIpv6Full(const Bytes16& a) { return qxfmt::ipv6(a).style(qxfmt::ipv6_style::full); }
qxfmt::endpoint FaceIpv6Port(const Bytes16& a) {
  return qxfmt::endpoint(FaceIpv6(a), static_cast<std::uint16_t>(PortOf(a)));
}

// --- IPv4 --------------------------------------------------------------------

const std::vector<unsigned int> kIpv4 = Ipv4Inputs();

const char16_t* OursIpv4(CQXDataFormat& f, unsigned int a) { return f.FormatIpAddress(a); }

void PeerInetNtop4(unsigned int a, char16_t* out) {
  // Built by shifts, lowest byte first, so this peer does not depend on the machine's byte order,
  // unlike the fmt_inet_ntop route below, which passes the value's own bytes.
  const unsigned char octets[4] = {
      static_cast<unsigned char>(a), static_cast<unsigned char>(a >> 8),
      static_cast<unsigned char>(a >> 16), static_cast<unsigned char>(a >> 24)};
  char text[INET_ADDRSTRLEN];
  inet_ntop(AF_INET, octets, text, sizeof text);
  WidenWithTerminator(text, std::strlen(text), out);
}

void BM_Ipv4_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv4, OursIpv4); }
BENCHMARK(BM_Ipv4_Qxfmt)->Name("Net.FormatIpAddress/qxfmt");
void BM_Ipv4_InetNtop(benchmark::State& state) { RunPeer(state, kIpv4, OursIpv4, PeerInetNtop4); }
BENCHMARK(BM_Ipv4_InetNtop)->Name("Net.FormatIpAddress/inet_ntop");
void BM_Ipv4_Floor(benchmark::State& state) {
  RunPeer(state, kIpv4, OursIpv4, FloorIpv4<char16_t>);
}
BENCHMARK(BM_Ipv4_Floor)->Name("Net.FormatIpAddress/floor");
void BM_Ipv4_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv4, OursIpv4, FloorIpv4<char>);
}
BENCHMARK(BM_Ipv4_FloorU8)->Name("Net.FormatIpAddress/floor_u8");
void BM_Ipv4_Write(benchmark::State& state) { RunFace<char>(state, kIpv4, OursIpv4, FaceIpv4); }
BENCHMARK(BM_Ipv4_Write)->Name("Net.FormatIpAddress/write");
void BM_Ipv4_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv4, OursIpv4, FaceIpv4);
}
BENCHMARK(BM_Ipv4_WriteU16)->Name("Net.FormatIpAddress/write_u16");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_Ipv4_FmtQxfmt(benchmark::State& state) {
  RunFmt(state, kIpv4, OursIpv4, [](fmt::memory_buffer& out, unsigned int a) {
    const qxfmt::ipv4 address = FaceIpv4(a);
    fmt::format_to(std::back_inserter(out), "{}", address);
  });
}
BENCHMARK(BM_Ipv4_FmtQxfmt)->Name("Net.FormatIpAddress/fmt_qxfmt");
void BM_Ipv4_FmtInetNtop(benchmark::State& state) {
  RunFmt(state, kIpv4, OursIpv4, [](fmt::memory_buffer& out, unsigned int a) {
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &a, text, sizeof text);  // the value's bytes are the octets in order
    fmt::format_to(std::back_inserter(out), "{}", text);
  });
}
BENCHMARK(BM_Ipv4_FmtInetNtop)->Name("Net.FormatIpAddress/fmt_inet_ntop");
#endif

const char16_t* OursIpv4Buffer(CQXDataFormat& f, unsigned int a) {
  static thread_local char16_t buffer[16];
  return f.FormatIpAddress(a, buffer, 16);
}
void BM_Ipv4Buffer_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv4, OursIpv4Buffer); }
BENCHMARK(BM_Ipv4Buffer_Qxfmt)->Name("Net.FormatIpAddressIntoBuffer/qxfmt");
void BM_Ipv4Buffer_InetNtop(benchmark::State& state) {
  RunPeer(state, kIpv4, OursIpv4Buffer, PeerInetNtop4);
}
BENCHMARK(BM_Ipv4Buffer_InetNtop)->Name("Net.FormatIpAddressIntoBuffer/inet_ntop");
void BM_Ipv4Buffer_Floor(benchmark::State& state) {
  RunPeer(state, kIpv4, OursIpv4Buffer, FloorIpv4<char16_t>);
}
BENCHMARK(BM_Ipv4Buffer_Floor)->Name("Net.FormatIpAddressIntoBuffer/floor");
void BM_Ipv4Buffer_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv4, OursIpv4Buffer, FloorIpv4<char>);
}
BENCHMARK(BM_Ipv4Buffer_FloorU8)->Name("Net.FormatIpAddressIntoBuffer/floor_u8");
void BM_Ipv4Buffer_Write(benchmark::State& state) {
  RunFace<char>(state, kIpv4, OursIpv4Buffer, FaceIpv4);
}
BENCHMARK(BM_Ipv4Buffer_Write)->Name("Net.FormatIpAddressIntoBuffer/write");
void BM_Ipv4Buffer_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv4, OursIpv4Buffer, FaceIpv4);
}
BENCHMARK(BM_Ipv4Buffer_WriteU16)->Name("Net.FormatIpAddressIntoBuffer/write_u16");

const char16_t* OursIpPort(CQXDataFormat& f, unsigned int a) {
  return f.FormatIpPort(a, static_cast<unsigned short>(PortOf(a)));
}
void PeerSnprintfIpPort(unsigned int a, char16_t* out) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%u.%u.%u.%u:%u", a & 0xFF, (a >> 8) & 0xFF,
                              (a >> 16) & 0xFF, a >> 24, PortOf(a));
  WidenWithTerminator(text, static_cast<std::size_t>(n), out);
}
void BM_IpPort_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv4, OursIpPort); }
BENCHMARK(BM_IpPort_Qxfmt)->Name("Net.FormatIpPort/qxfmt");
void BM_IpPort_Snprintf(benchmark::State& state) {
  RunPeer(state, kIpv4, OursIpPort, PeerSnprintfIpPort);
}
BENCHMARK(BM_IpPort_Snprintf)->Name("Net.FormatIpPort/snprintf");
void BM_IpPort_Floor(benchmark::State& state) {
  RunPeer(state, kIpv4, OursIpPort, FloorIpPort<char16_t>);
}
BENCHMARK(BM_IpPort_Floor)->Name("Net.FormatIpPort/floor");
void BM_IpPort_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv4, OursIpPort, FloorIpPort<char>);
}
BENCHMARK(BM_IpPort_FloorU8)->Name("Net.FormatIpPort/floor_u8");
void BM_IpPort_Write(benchmark::State& state) {
  RunFace<char>(state, kIpv4, OursIpPort, FaceIpPort);
}
BENCHMARK(BM_IpPort_Write)->Name("Net.FormatIpPort/write");
void BM_IpPort_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv4, OursIpPort, FaceIpPort);
}
BENCHMARK(BM_IpPort_WriteU16)->Name("Net.FormatIpPort/write_u16");

// --- MAC ---------------------------------------------------------------------

const std::vector<std::uint64_t> kMac = MacInputs();

const char16_t* OursMac(CQXDataFormat& f, std::uint64_t m) { return f.FormatMacAddress(m); }
void PeerSnprintfMac(std::uint64_t m, char16_t* out) {
  char text[32];
  const int n = std::snprintf(
      text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", static_cast<unsigned>(m & 0xFF),
      static_cast<unsigned>((m >> 8) & 0xFF), static_cast<unsigned>((m >> 16) & 0xFF),
      static_cast<unsigned>((m >> 24) & 0xFF), static_cast<unsigned>((m >> 32) & 0xFF),
      static_cast<unsigned>((m >> 40) & 0xFF));
  WidenWithTerminator(text, static_cast<std::size_t>(n), out);
}
void BM_Mac_Qxfmt(benchmark::State& state) { RunOurs(state, kMac, OursMac); }
BENCHMARK(BM_Mac_Qxfmt)->Name("Net.FormatMacAddress/qxfmt");
void BM_Mac_Snprintf(benchmark::State& state) { RunPeer(state, kMac, OursMac, PeerSnprintfMac); }
BENCHMARK(BM_Mac_Snprintf)->Name("Net.FormatMacAddress/snprintf");
void BM_Mac_Floor(benchmark::State& state) { RunPeer(state, kMac, OursMac, FloorMac<char16_t>); }
BENCHMARK(BM_Mac_Floor)->Name("Net.FormatMacAddress/floor");
void BM_Mac_FloorU8(benchmark::State& state) { RunFloorU8(state, kMac, OursMac, FloorMac<char>); }
BENCHMARK(BM_Mac_FloorU8)->Name("Net.FormatMacAddress/floor_u8");
void BM_Mac_Write(benchmark::State& state) { RunFace<char>(state, kMac, OursMac, FaceMac); }
BENCHMARK(BM_Mac_Write)->Name("Net.FormatMacAddress/write");
void BM_Mac_WriteU16(benchmark::State& state) { RunFace<char16_t>(state, kMac, OursMac, FaceMac); }
BENCHMARK(BM_Mac_WriteU16)->Name("Net.FormatMacAddress/write_u16");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_Mac_FmtQxfmt(benchmark::State& state) {
  RunFmt(state, kMac, OursMac, [](fmt::memory_buffer& out, std::uint64_t m) {
    std::array<std::uint8_t, 6> bytes;
    for (std::size_t i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(m >> (8 * i));
    fmt::format_to(std::back_inserter(out), "{}", qxfmt::mac(bytes));
  });
}
BENCHMARK(BM_Mac_FmtQxfmt)->Name("Net.FormatMacAddress/fmt_qxfmt");
void BM_Mac_Fmt(benchmark::State& state) {
  RunFmt(state, kMac, OursMac, [](fmt::memory_buffer& out, std::uint64_t m) {
    fmt::format_to(std::back_inserter(out), "{:02X}:{:02X}:{:02X}:{:02X}:{:02X}:{:02X}", m & 0xFF,
                   (m >> 8) & 0xFF, (m >> 16) & 0xFF, (m >> 24) & 0xFF, (m >> 32) & 0xFF,
                   (m >> 40) & 0xFF);
  });
}
BENCHMARK(BM_Mac_Fmt)->Name("Net.FormatMacAddress/fmt");
#endif

// --- IPv6 --------------------------------------------------------------------

const std::vector<Bytes16> kIpv6 = Ipv6Inputs();

const char16_t* OursIpv6(CQXDataFormat& f, const Bytes16& a) {
  return f.FormatIPv6Address(a.data(), QXFMT_IPV6_COMPRESSED);
}
void PeerInetNtop6(const Bytes16& a, char16_t* out) {
  char text[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, a.data(), text, sizeof text);
  WidenWithTerminator(text, std::strlen(text), out);
}
void BM_Ipv6_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv6, OursIpv6); }
BENCHMARK(BM_Ipv6_Qxfmt)->Name("Net.FormatIPv6Address/qxfmt");
void BM_Ipv6_InetNtop(benchmark::State& state) { RunPeer(state, kIpv6, OursIpv6, PeerInetNtop6); }
BENCHMARK(BM_Ipv6_InetNtop)->Name("Net.FormatIPv6Address/inet_ntop");
void BM_Ipv6_Floor(benchmark::State& state) {
  RunPeer(state, kIpv6, OursIpv6, FloorIpv6<char16_t>);
}
BENCHMARK(BM_Ipv6_Floor)->Name("Net.FormatIPv6Address/floor");
void BM_Ipv6_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv6, OursIpv6, FloorIpv6<char>);
}
BENCHMARK(BM_Ipv6_FloorU8)->Name("Net.FormatIPv6Address/floor_u8");
void BM_Ipv6_Write(benchmark::State& state) { RunFace<char>(state, kIpv6, OursIpv6, FaceIpv6); }
BENCHMARK(BM_Ipv6_Write)->Name("Net.FormatIPv6Address/write");
void BM_Ipv6_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv6, OursIpv6, FaceIpv6);
}
BENCHMARK(BM_Ipv6_WriteU16)->Name("Net.FormatIPv6Address/write_u16");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_Ipv6_FmtQxfmt(benchmark::State& state) {
  RunFmt(state, kIpv6, OursIpv6, [](fmt::memory_buffer& out, const Bytes16& a) {
    fmt::format_to(std::back_inserter(out), "{}", qxfmt::ipv6(a));
  });
}
BENCHMARK(BM_Ipv6_FmtQxfmt)->Name("Net.FormatIPv6Address/fmt_qxfmt");
void BM_Ipv6_FmtInetNtop(benchmark::State& state) {
  RunFmt(state, kIpv6, OursIpv6, [](fmt::memory_buffer& out, const Bytes16& a) {
    char text[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, a.data(), text, sizeof text);
    fmt::format_to(std::back_inserter(out), "{}", text);
  });
}
BENCHMARK(BM_Ipv6_FmtInetNtop)->Name("Net.FormatIPv6Address/fmt_inet_ntop");
#endif

const std::vector<Bytes16> kIpv6Small = SmallGroupInputs();

void BM_Ipv6Small_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv6Small, OursIpv6); }
BENCHMARK(BM_Ipv6Small_Qxfmt)->Name("Net.FormatIPv6AddressSmallGroups/qxfmt");
void BM_Ipv6Small_Floor(benchmark::State& state) {
  RunPeer(state, kIpv6Small, OursIpv6, FloorIpv6<char16_t>);
}
BENCHMARK(BM_Ipv6Small_Floor)->Name("Net.FormatIPv6AddressSmallGroups/floor");
void BM_Ipv6Small_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv6Small, OursIpv6, FloorIpv6<char>);
}
BENCHMARK(BM_Ipv6Small_FloorU8)->Name("Net.FormatIPv6AddressSmallGroups/floor_u8");
void BM_Ipv6Small_Write(benchmark::State& state) {
  RunFace<char>(state, kIpv6Small, OursIpv6, FaceIpv6);
}
BENCHMARK(BM_Ipv6Small_Write)->Name("Net.FormatIPv6AddressSmallGroups/write");
void BM_Ipv6Small_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv6Small, OursIpv6, FaceIpv6);
}
BENCHMARK(BM_Ipv6Small_WriteU16)->Name("Net.FormatIPv6AddressSmallGroups/write_u16");

const char16_t* OursIpv6Full(CQXDataFormat& f, const Bytes16& a) {
  return f.FormatIPv6Address(a.data(), QXFMT_IPV6_FULL);
}
void PeerSnprintfIpv6Full(const Bytes16& a, char16_t* out) {
  char text[48];
  const int n = std::snprintf(
      text, sizeof text, "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x",
      a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14],
      a[15]);
  WidenWithTerminator(text, static_cast<std::size_t>(n), out);
}
void BM_Ipv6Full_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv6, OursIpv6Full); }
BENCHMARK(BM_Ipv6Full_Qxfmt)->Name("Net.FormatIPv6AddressFull/qxfmt");
void BM_Ipv6Full_Snprintf(benchmark::State& state) {
  RunPeer(state, kIpv6, OursIpv6Full, PeerSnprintfIpv6Full);
}
BENCHMARK(BM_Ipv6Full_Snprintf)->Name("Net.FormatIPv6AddressFull/snprintf");
void BM_Ipv6Full_Floor(benchmark::State& state) {
  RunPeer(state, kIpv6, OursIpv6Full, FloorIpv6Full<char16_t>);
}
BENCHMARK(BM_Ipv6Full_Floor)->Name("Net.FormatIPv6AddressFull/floor");
void BM_Ipv6Full_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv6, OursIpv6Full, FloorIpv6Full<char>);
}
BENCHMARK(BM_Ipv6Full_FloorU8)->Name("Net.FormatIPv6AddressFull/floor_u8");
void BM_Ipv6Full_Write(benchmark::State& state) {
  RunFace<char>(state, kIpv6, OursIpv6Full, FaceIpv6Full);
}
BENCHMARK(BM_Ipv6Full_Write)->Name("Net.FormatIPv6AddressFull/write");
void BM_Ipv6Full_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv6, OursIpv6Full, FaceIpv6Full);
}
BENCHMARK(BM_Ipv6Full_WriteU16)->Name("Net.FormatIPv6AddressFull/write_u16");

const char16_t* OursIpv6Port(CQXDataFormat& f, const Bytes16& a) {
  return f.FormatIpv6Port(a.data(), static_cast<unsigned short>(PortOf(a)), QXFMT_IPV6_COMPRESSED);
}
void PeerInetNtop6Port(const Bytes16& a, char16_t* out) {
  char address[INET6_ADDRSTRLEN];
  inet_ntop(AF_INET6, a.data(), address, sizeof address);
  char text[64];
  const int n = std::snprintf(text, sizeof text, "[%s]:%u", address, PortOf(a));
  WidenWithTerminator(text, static_cast<std::size_t>(n), out);
}
void BM_Ipv6Port_Qxfmt(benchmark::State& state) { RunOurs(state, kIpv6, OursIpv6Port); }
BENCHMARK(BM_Ipv6Port_Qxfmt)->Name("Net.FormatIpv6Port/qxfmt");
void BM_Ipv6Port_InetNtop(benchmark::State& state) {
  RunPeer(state, kIpv6, OursIpv6Port, PeerInetNtop6Port);
}
BENCHMARK(BM_Ipv6Port_InetNtop)->Name("Net.FormatIpv6Port/inet_ntop");
void BM_Ipv6Port_Floor(benchmark::State& state) {
  RunPeer(state, kIpv6, OursIpv6Port, FloorIpv6Port<char16_t>);
}
BENCHMARK(BM_Ipv6Port_Floor)->Name("Net.FormatIpv6Port/floor");
void BM_Ipv6Port_FloorU8(benchmark::State& state) {
  RunFloorU8(state, kIpv6, OursIpv6Port, FloorIpv6Port<char>);
}
BENCHMARK(BM_Ipv6Port_FloorU8)->Name("Net.FormatIpv6Port/floor_u8");
void BM_Ipv6Port_Write(benchmark::State& state) {
  RunFace<char>(state, kIpv6, OursIpv6Port, FaceIpv6Port);
}
BENCHMARK(BM_Ipv6Port_Write)->Name("Net.FormatIpv6Port/write");
void BM_Ipv6Port_WriteU16(benchmark::State& state) {
  RunFace<char16_t>(state, kIpv6, OursIpv6Port, FaceIpv6Port);
}
BENCHMARK(BM_Ipv6Port_WriteU16)->Name("Net.FormatIpv6Port/write_u16");
#ifdef QXFMT_BENCH_HAVE_FMT
void BM_Ipv6Port_FmtQxfmt(benchmark::State& state) {
  RunFmt(state, kIpv6, OursIpv6Port, [](fmt::memory_buffer& out, const Bytes16& a) {
    fmt::format_to(std::back_inserter(out), "{}",
                   qxfmt::endpoint(qxfmt::ipv6(a), static_cast<std::uint16_t>(a[15] * 257u)));
  });
}
BENCHMARK(BM_Ipv6Port_FmtQxfmt)->Name("Net.FormatIpv6Port/fmt_qxfmt");
void BM_Ipv6Port_FmtInetNtop(benchmark::State& state) {
  RunFmt(state, kIpv6, OursIpv6Port, [](fmt::memory_buffer& out, const Bytes16& a) {
    char text[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, a.data(), text, sizeof text);
    fmt::format_to(std::back_inserter(out), "[{}]:{}", text, PortOf(a));
  });
}
BENCHMARK(BM_Ipv6Port_FmtInetNtop)->Name("Net.FormatIpv6Port/fmt_inet_ntop");
#endif

}  // namespace
