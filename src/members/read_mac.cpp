// MAC address texts and byte arrays read into the MAC value: the first byte
// of the address in the lowest-order byte.
#include <cstdint>

#include "net/address_reader.h"
#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::HexPairValue;

// What the readers give for a text or pointer they cannot read. No six-byte
// address has bits 48 to 63 set, so it never stands for a read address.
constexpr std::uint64_t kBadMac = ~std::uint64_t{0};

std::uint64_t LittleEndianValue(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

// Four to six pairs of exactly two hex digits joined by single colons, and
// nothing else: "0:11:22:33", "00-11-22-33", " 00:11:22:33" and a seventh
// pair are refused.
int QXFMT_IsValidMacAddress(const char16_t* text) {
  std::uint8_t bytes[6];
  int count = 0;
  return qxfmt::detail::ReadWholeText(
             text, [&](auto& in) { return qxfmt::detail::ReadHexPairs(in, 4, 6, bytes, count); })
             ? 1
             : 0;
}

int QXFMT_IsValidMacAddress(std::uint64_t /*mac*/) { return 1; }

// Every byte pattern is an address; only a missing array is not.
int QXFMT_IsValidMacAddress(const unsigned char* bytes, int /*count*/) {
  return bytes != nullptr ? 1 : 0;
}

std::uint64_t QXFMT_GetMacAddress(const char16_t* text, char16_t separator) {
  if (!QXFMT_IsValidMacAddress(text)) return kBadMac;
  // The text is now hex pairs and colons. It is split at `separator`; with
  // any separator but ":" the first segment runs into a third unit.
  unsigned char bytes[8] = {};
  int stored = 0;
  char16_t segment[2] = {};
  int length = 0;
  const char16_t* p = text;
  for (; *p != 0 && stored < 8; ++p) {
    if (*p == separator) {
      bytes[stored++] = length == 0 ? 0 : HexPairValue(segment[0], length == 2 ? segment[1] : 0);
      length = 0;
    } else {
      if (length == 2) return kBadMac;  // "00:11:22:33" split at "-": "00:" is too long
      segment[length++] = *p;
    }
  }
  if (length > 0 && stored < 8) {
    bytes[stored++] = HexPairValue(segment[0], length == 2 ? segment[1] : 0);
  }
  return LittleEndianValue(bytes, 6);
}

std::uint64_t QXFMT_GetMacAddress(const unsigned char* bytes, int count) {
  if (bytes == nullptr) return kBadMac;
  // Six bytes for a count of 6; eight for any other count, 0 and negative included.
  return LittleEndianValue(bytes, count == 6 ? 6 : 8);
}
