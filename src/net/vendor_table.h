// The table behind qxfmt::mac_vendors: an open-addressing hash of the
// registered prefixes, keyed by prefix and length, where a 24-bit entry
// says whether longer blocks lie under it. A lookup is one probe for most
// addresses and at most three.
#ifndef QXFMT_SRC_NET_VENDOR_TABLE_H_
#define QXFMT_SRC_NET_VENDOR_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qxfmt::detail {

// The longest name held, in bytes (mac_vendors::max_name_length).
inline constexpr std::size_t kLongestVendorName = 128;

class VendorTable {
 public:
  // Reads the rows of registry CSV texts; the first row for a prefix wins.
  static std::shared_ptr<const VendorTable> FromCsv(const std::vector<std::string_view>& files);

  // The organization for a 48-bit address (first byte highest); empty
  // when none is registered.
  std::string_view Find(std::uint64_t address) const noexcept {
    const Slot* top = Probe(Key(24, address >> 24));
    if (top == nullptr) return {};
    if (top->flags & kHas36) {
      if (const Slot* s = Probe(Key(36, address >> 12))) return NameOf(*s);
    }
    if (top->flags & kHas28) {
      if (const Slot* s = Probe(Key(28, address >> 20))) return NameOf(*s);
    }
    return NameOf(*top);
  }

  std::size_t Size() const noexcept { return m_registrations; }
  std::size_t SkippedRows() const noexcept { return m_skipped; }

 private:
  static constexpr std::uint8_t kHas28 = 1;       // MA-M blocks lie under this one
  static constexpr std::uint8_t kHas36 = 2;       // MA-S or IAB blocks lie under it
  static constexpr std::uint8_t kRegistered = 4;  // not only a parent

  struct Slot {
    std::uint64_t key = 0;  // 0: empty
    std::uint32_t name_offset = 0;
    std::uint16_t name_length = 0;
    std::uint8_t flags = 0;
  };

  static constexpr std::uint64_t Key(unsigned bits, std::uint64_t prefix) noexcept {
    return std::uint64_t{bits} << 48 | prefix;
  }
  static constexpr std::size_t Hash(std::uint64_t key) noexcept {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32);
  }

  const Slot* Probe(std::uint64_t key) const noexcept {
    for (std::size_t i = Hash(key) & m_mask;; i = (i + 1) & m_mask) {
      const Slot& slot = m_slots[i];
      if (slot.key == key) return &slot;
      if (slot.key == 0) return nullptr;
    }
  }
  std::string_view NameOf(const Slot& slot) const noexcept {
    return std::string_view(m_pool.data() + slot.name_offset, slot.name_length);
  }

  // The slot for `key`, made when new. The table is sized before any
  // insert so that it is never more than half full.
  Slot& Insert(std::uint64_t key, bool& created);

  std::vector<Slot> m_slots;
  std::size_t m_mask = 0;
  std::string m_pool;
  std::size_t m_registrations = 0;
  std::size_t m_skipped = 0;
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_VENDOR_TABLE_H_
