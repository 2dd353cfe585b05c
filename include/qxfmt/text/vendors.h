// MAC address vendors from the IEEE registries (MA-L, MA-M, MA-S and IAB),
// read once into a table whose lookups take no lock and no allocation.
#ifndef QXFMT_TEXT_VENDORS_H_
#define QXFMT_TEXT_VENDORS_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "qxfmt/text/addresses.h"
#include "qxfmt/text/core.h"
#include "qxfmt/text/services.h"  // data_file_error

namespace qxfmt {

namespace detail {
class VendorTable;
}  // namespace detail

// The IEEE registries of MAC address blocks: immutable, cheap to copy
// (copies share one table) and safe to use from any number of threads at
// once. The longest registered prefix wins: MA-S and IAB blocks (36 bits),
// then MA-M (28 bits), then MA-L (24 bits).
//   auto vendors = qxfmt::mac_vendors::load();     // /usr/share/ieee-data
//   vendors.find(qxfmt::mac({0x00, 0x1B, 0x63, 0x84, 0x45, 0xE6}))   // "Apple, Inc."
// Names are the registry's UTF-8 text with blanks around them removed; a
// name longer than max_name_length bytes is cut at a character boundary
// with "…" at its end. Rows that are not a registration (too few fields,
// an unknown registry, an assignment of the wrong length or not hex, a
// name that is not valid UTF-8) are skipped and counted.
class QXFMT_TEXT_API mac_vendors {
 public:
  static constexpr std::size_t max_name_length = 128;

  mac_vendors() noexcept;  // no registrations

  // The registries in /usr/share/ieee-data.
  static mac_vendors load();
  // oui.csv, mam.csv, oui36.csv and iab.csv in `directory`, those that
  // exist. Throws data_file_error when none exists or one cannot be read.
  static mac_vendors load(std::string_view directory);
  // Registries from the texts of CSV files (a header row is allowed);
  // where two rows register one prefix the first wins.
  static mac_vendors from_csv(std::initializer_list<std::string_view> files);

  // The organization registered for the address's block; empty when none
  // is, and for locally administered and group addresses, which no
  // registration covers.
  std::string_view find(const mac& address) const noexcept;

  std::size_t size() const noexcept;          // registrations held
  std::size_t skipped_rows() const noexcept;  // rows skipped as malformed

 private:
  QXFMT_TEXT_LOCAL explicit mac_vendors(std::shared_ptr<const detail::VendorTable> table) noexcept;
  std::shared_ptr<const detail::VendorTable> m_table;
};

// The vendor of a MAC address: the organization's name, or a constant text
// when there is none:
//   "[group address]"          the group bit is set (multicast, broadcast)
//   "[locally administered]"   the local bit is set
//   "[unregistered]"           no registration covers the address
// The table is referred to, not copied: it must outlive the value.
class mac_vendor {
 public:
  static constexpr std::size_t max_length = mac_vendors::max_name_length;

  constexpr mac_vendor(const mac& address, const mac_vendors& table) noexcept
      : m_address(address), m_table(&table) {}

  constexpr const mac& address() const noexcept { return m_address; }
  constexpr const mac_vendors& table() const noexcept { return *m_table; }

 private:
  mac m_address;
  const mac_vendors* m_table;
};

// A MAC address after its vendor's name, "Apple, Inc. 00:1B:63:84:45:E6";
// the address alone when it has no vendor.
class mac_with_vendor {
 public:
  static constexpr std::size_t max_length = mac_vendors::max_name_length + 1 + mac::max_length;

  constexpr mac_with_vendor(const mac& address, const mac_vendors& table) noexcept
      : m_address(address), m_table(&table) {}

  constexpr const mac& address() const noexcept { return m_address; }
  constexpr const mac_vendors& table() const noexcept { return *m_table; }

 private:
  mac m_address;
  const mac_vendors* m_table;
};

constexpr mac_vendor mac::vendor(const mac_vendors& table) const noexcept {
  return mac_vendor(*this, table);
}
constexpr mac_with_vendor mac::with_vendor(const mac_vendors& table) const noexcept {
  return mac_with_vendor(*this, table);
}

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const mac_vendor& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const mac_vendor& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last,
                                        const mac_with_vendor& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const mac_with_vendor& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_VENDORS_H_
