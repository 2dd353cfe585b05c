// The 16 bytes of an IPv6 address as its readers gather them, shared by the
// members' reader and the text face's: groups and octets in text order, the
// one "::", then the address with the gap's zeros in place.
#ifndef QXFMT_SRC_NET_IPV6_BYTES_H_
#define QXFMT_SRC_NET_IPV6_BYTES_H_

#include <bit>
#include <cstdint>
#include <cstring>

namespace qxfmt::detail {

// The address as one big-endian number, built in registers: bytes stored
// one by one and then copied out as 16 stall the copy on store forwarding.
__extension__ typedef unsigned __int128 Ipv6Value;

struct Ipv6Bytes {
  static constexpr int kBytes = 16;

  // The bytes before the "::" in `head`, those after it (or all, while
  // there is none) in `tail`, each right-aligned.
  Ipv6Value head = 0;
  Ipv6Value tail = 0;
  int filled = 0;  // bytes read so far
  int gap = -1;    // where the "::" stands, in bytes, or -1

  void AddGroup(unsigned group) {
    tail = tail << 16 | group;
    filled += 2;
  }
  void AddOctet(unsigned octet) {
    tail = tail << 8 | octet;
    ++filled;
  }
  bool HasGap() const { return gap >= 0; }
  void MarkGap() {
    gap = filled;
    head = tail;
    tail = 0;
  }

  // The address: 16 bytes read without a "::", or fewer with one, whose
  // zeros then stand between the bytes before it and those after it.
  // False when the count does not fit ("1:2:3:4:5:6:7", "1:2:3:4::5:6:7:8":
  // "::" stands for nothing).
  bool Finish(Ipv6Value& address) const {
    if (gap < 0) {
      address = tail;
      return filled == kBytes;
    }
    if (filled >= kBytes) return false;
    address = gap == 0 ? tail : head << (8 * (kBytes - gap)) | tail;
    return true;
  }
};

// The address's two halves as words whose bytes in memory are the
// address's in network order: the first 8 bytes, then the last 8.
struct Ipv6Halves {
  std::uint64_t first;
  std::uint64_t second;
};

constexpr Ipv6Halves NetworkOrderHalves(Ipv6Value address) {
  Ipv6Halves halves{static_cast<std::uint64_t>(address >> 64), static_cast<std::uint64_t>(address)};
  if constexpr (std::endian::native == std::endian::little) {
    halves.first = __builtin_bswap64(halves.first);
    halves.second = __builtin_bswap64(halves.second);
  }
  return halves;
}

// Stores the address high byte first, 8 bytes at a time.
inline void StoreIpv6(Ipv6Value address, unsigned char* out) {
  const Ipv6Halves halves = NetworkOrderHalves(address);
  const std::uint64_t words[2] = {halves.first, halves.second};
  std::memcpy(out, words, sizeof words);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_IPV6_BYTES_H_
