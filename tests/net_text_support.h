// Inputs for the zone and prefix tests of the text face.
#ifndef QXFMT_TESTS_NET_TEXT_SUPPORT_H_
#define QXFMT_TESTS_NET_TEXT_SUPPORT_H_

#include <array>
#include <cstdint>
#include <random>

namespace qxfmt::testing {

// 16 bytes shaped like real addresses: each group zero, small or full at
// random, so every zero run length and the dotted-tail forms come up.
inline std::array<std::uint8_t, 16> RandomIpv6Bytes(std::mt19937& rng) {
  std::array<std::uint8_t, 16> bytes{};
  for (int g = 0; g < 8; ++g) {
    const unsigned kind = rng() % 4;
    const unsigned value = kind == 0 ? 0u : kind == 1 ? rng() % 0x100 : rng() % 0x10000;
    bytes[2 * g] = static_cast<std::uint8_t>(value >> 8);
    bytes[2 * g + 1] = static_cast<std::uint8_t>(value);
  }
  if (rng() % 8 == 0) {  // ::ffff:a.b.c.d
    for (int i = 0; i < 10; ++i) bytes[i] = 0;
    bytes[10] = bytes[11] = 0xFF;
  }
  return bytes;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_NET_TEXT_SUPPORT_H_
