// IPv4 masks as prefix lengths and their checks. A mask is an address value
// (255.255.255.0 is 0x00FFFFFF), so its bytes are reversed before the bits
// are counted in address order.
#include <array>
#include <bit>
#include <cstdint>

#include "net/address_reader.h"
#include "net/address_tables.h"
#include "qxfmt/qxfmt.h"

namespace {

constexpr std::uint32_t ReverseBytes(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

// An octet is a valid mask octet when no one bit follows a zero bit: its
// complement is then of the form 2^k - 1 (0, 128, 192, ..., 254, 255).
constexpr bool IsMaskOctet(std::uint32_t octet) {
  const std::uint32_t holes = ~octet & 0xFFu;
  return (holes & (holes + 1)) == 0;
}

}  // namespace

unsigned int QXFMT_BitsToMask(unsigned char bits) {
  if (bits == 0 || bits > 32) return 0;  // 33 and above give 0, as 0 does
  return ReverseBytes(~std::uint32_t{0} << (32 - bits));
}

// Only the leading ones count: 255.0.255.0 gives 8, 0.255.255.255 gives 0.
unsigned char QXFMT_MaskToBits(unsigned int mask) {
  return static_cast<unsigned char>(std::countl_one(ReverseBytes(mask)));
}

// The octets are tested one by one, not against each other, so 255.0.255.0
// passes; 0.0.0.0 does not.
int QXFMT_IsValidIpMask(unsigned int mask) {
  if (mask == 0) return 0;
  for (int shift = 0; shift < 32; shift += 8) {
    if (!IsMaskOctet((mask >> shift) & 0xFFu)) return 0;  // 255.255.255.1
  }
  return 1;
}

// One strict read, as QXFMT_IsValidIpAddress makes it, gives the value
// too: every strict text reads with the lenient reader's flag set, as the
// same value.
int QXFMT_IsValidIpMask(const char16_t* text) {
  std::array<std::uint8_t, 4> b{};
  const bool strict = qxfmt::detail::ReadWholeText(text, [&](auto& in) {
    return qxfmt::detail::ReadDottedQuad<qxfmt::detail::LeadingZeros::kAllowed>(in, b);
  });
  return strict && QXFMT_IsValidIpMask(qxfmt::detail::MemberIpv4Value(b.data())) ? 1 : 0;
}
