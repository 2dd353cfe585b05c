// Random addresses and ports for the property tests, shaped like traffic
// rather than uniform bits: zero runs of every length and place (whole
// groups and odd bytes), ties between runs, small groups, the IPv4-mapped
// and -compatible forms, zero and small octets. Every generator takes the
// test's own seeded engine, so a failure repeats.
#ifndef QXFMT_TESTS_RANDOM_ADDRESSES_H_
#define QXFMT_TESTS_RANDOM_ADDRESSES_H_

#include <algorithm>
#include <array>
#include <cstdint>

namespace qxfmt::testing {

using Ipv6Bytes = std::array<std::uint8_t, 16>;
using MacBytes = std::array<std::uint8_t, 6>;

// A value below `n` (n > 0) from any engine of at least 32 bits.
template <class Engine>
unsigned Pick(Engine& rng, unsigned n) {
  return static_cast<unsigned>(rng() % n);
}

// A 16-bit group of one to four hex digits, each length alike.
template <class Engine>
unsigned RandomGroup(Engine& rng) {
  static constexpr unsigned kBounds[] = {0x10, 0x100, 0x1000, 0x10000};
  return Pick(rng, kBounds[Pick(rng, 4)]);
}

// 16 bytes of one of the shapes below, each as likely.
template <class Engine>
Ipv6Bytes RandomIpv6Bytes(Engine& rng) {
  unsigned groups[8];
  for (auto& g : groups) g = RandomGroup(rng) | 1;  // nonzero unless a shape says so
  Ipv6Bytes bytes{};
  bool by_bytes = false;  // the shape set `bytes` itself
  switch (Pick(rng, 11)) {
    case 0:  // any bits
      for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
      by_bytes = true;
      break;
    case 1:  // bytes zero at random: runs start and end inside groups
      for (auto& b : bytes) b = Pick(rng, 2) ? 0 : static_cast<std::uint8_t>(rng());
      by_bytes = true;
      break;
    case 2: {  // one zero-byte run at any byte
      for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() | 1);
      const unsigned start = Pick(rng, 16), length = 1 + Pick(rng, 16 - start);
      std::fill_n(bytes.begin() + start, length, std::uint8_t{0});
      by_bytes = true;
      break;
    }
    case 3:  // mostly zero bytes, the others 1 or 2
      for (auto& b : bytes) b = Pick(rng, 8) < 5 ? 0 : static_cast<std::uint8_t>(Pick(rng, 3));
      by_bytes = true;
      break;
    case 4: {  // one zero-group run
      const unsigned start = Pick(rng, 8), length = 1 + Pick(rng, 8 - start);
      std::fill_n(groups + start, length, 0u);
      break;
    }
    case 5:  // two short zero-group runs: ties, and the longer second
      for (int run = 0; run < 2; ++run) {
        const unsigned start = Pick(rng, 8), length = 1 + Pick(rng, std::min(3u, 8 - start));
        std::fill_n(groups + start, length, 0u);
      }
      break;
    case 6:  // each group zero, small or full
      for (auto& g : groups) {
        const unsigned kind = Pick(rng, 4);
        g = kind == 0 ? 0 : kind == 1 ? Pick(rng, 0x100) : Pick(rng, 0x10000);
      }
      break;
    case 7:  // zero groups scattered, and some of the rest zero too
      for (auto& g : groups) g = Pick(rng, 3) == 0 ? RandomGroup(rng) : 0;
      break;
    case 8:  // ::ffff:a.b.c.d
      std::fill_n(groups, 5, 0u);
      groups[5] = 0xFFFF;
      groups[6] = Pick(rng, 4) == 0 ? 0 : Pick(rng, 0x10000);
      groups[7] = Pick(rng, 4) == 0 ? 0 : Pick(rng, 0x10000);
      break;
    case 9:  // ::a.b.c.d, ::1 and the like
      std::fill_n(groups, 6, 0u);
      if (Pick(rng, 2)) groups[6] = 0;
      if (Pick(rng, 4) == 0) groups[7] = Pick(rng, 2);
      break;
    default:  // no zero group: one to three digits each
      for (auto& g : groups) g = 1 + Pick(rng, 0xFFF);
      break;
  }
  if (!by_bytes) {
    for (int k = 0; k < 8; ++k) {
      bytes[static_cast<std::size_t>(2 * k)] = static_cast<std::uint8_t>(groups[k] >> 8);
      bytes[static_cast<std::size_t>(2 * k + 1)] = static_cast<std::uint8_t>(groups[k]);
    }
  }
  return bytes;
}

// An IPv4 address in host order (first octet highest): any bits, octets
// zero at random, small octets (one or two digits), or all 0 or all 255.
template <class Engine>
std::uint32_t RandomIpv4(Engine& rng) {
  const auto bits = static_cast<std::uint32_t>(rng());
  switch (Pick(rng, 8)) {
    case 0:
    case 1: {
      std::uint32_t kept = 0;
      for (int octet = 0; octet < 4; ++octet)
        if (Pick(rng, 2)) kept |= std::uint32_t{0xFF} << (8 * octet);
      return bits & kept;
    }
    case 2:
      return bits & 0x0F0F0F0Fu;
    case 3:
      return bits & 0x3F3F3F3Fu;
    case 4:
      return Pick(rng, 2) ? 0u : 0xFFFFFFFFu;
    default:
      return bits;
  }
}

// Six bytes: any, or with zero and 0xFF bytes mixed in.
template <class Engine>
MacBytes RandomMac(Engine& rng) {
  MacBytes bytes{};
  const bool edges = Pick(rng, 4) == 0;
  for (auto& b : bytes) {
    const unsigned kind = edges ? Pick(rng, 3) : 2;
    b = kind == 0 ? 0 : kind == 1 ? 0xFF : static_cast<std::uint8_t>(rng());
  }
  return bytes;
}

// A port of one to five digits, each length alike, 0 and 65535 included.
template <class Engine>
std::uint16_t RandomPort(Engine& rng) {
  static constexpr unsigned kBounds[] = {10, 100, 1000, 10000, 65536};
  const unsigned kind = Pick(rng, 6);
  if (kind == 5) return Pick(rng, 2) ? 0 : 65535;
  return static_cast<std::uint16_t>(Pick(rng, kBounds[kind]));
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_RANDOM_ADDRESSES_H_
