// The IEEE registries of the text face and the vendor texts of MAC
// addresses.
#include "qxfmt/text/vendors.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "core/read_file.h"
#include "core/utf8_text.h"
#include "net/vendor_table.h"

namespace qxfmt {

// A table with a longer vendor name than the public limit promises must not build, as callers may
// size their buffers by that limit.
static_assert(mac_vendors::max_name_length == detail::kLongestVendorName);

namespace {

// oui.csv is 3 MB today; the limit only guards against a wrong path.
constexpr std::size_t kLargestRegistryFile = 256 << 20;

// Any subset of these may be present; load reads them in this order and hands the texts on in the
// same order.
constexpr std::string_view kRegistryFiles[] = {"oui.csv", "mam.csv", "oui36.csv", "iab.csv"};

// The first byte ends up highest: 00:1A:2B:3C:4D:5E becomes 0x001A2B3C4D5E, with the top 16 bits
// zero.
constexpr std::uint64_t Address48(const mac& address) noexcept {
  std::uint64_t value = 0;
  for (std::uint8_t byte : address.bytes()) value = value << 8 | byte;
  return value;
}

// Both flags sit in the first byte as sent: bit 0 marks a group address, bit 1 a locally
// administered one. ff:ff:ff:ff:ff:ff has both set.
constexpr bool IsGroup(const mac& address) noexcept { return address.bytes()[0] & 0x01; }
constexpr bool IsLocal(const mac& address) noexcept { return address.bytes()[0] & 0x02; }

}  // namespace

// Without a table, find answers with an empty name and both counts are 0, so the object can be
// used before anything is loaded.
mac_vendors::mac_vendors() noexcept : m_table() {}

mac_vendors::mac_vendors(std::shared_ptr<const detail::VendorTable> table) noexcept
    : m_table(std::move(table)) {}

mac_vendors mac_vendors::load() { return load("/usr/share/ieee-data"); }

mac_vendors mac_vendors::load(std::string_view directory) {
  std::vector<std::string> texts;
  std::string base(directory);
  // An empty directory gets no slash, which would turn "oui.csv" into "/oui.csv"; the names then
  // stay relative to the working directory.
  if (!base.empty() && base.back() != '/') base += '/';
  for (std::string_view name : kRegistryFiles) {
    const std::string path = base + std::string(name);
    detail::FileBytes file = detail::ReadRegularFile(path, kLargestRegistryFile);
    // Only a file that does not exist is passed over. One that exists but cannot be read, for lack
    // of permission or for its size, throws, since skipping it would make its vendors look
    // unregistered.
    if (file.error == detail::ReadFileError::kCannotOpen && file.system_error == ENOENT) continue;
    if (file.error != detail::ReadFileError::kNone) {
      throw data_file_error(detail::DescribeReadFailure(path, file));
    }
    texts.push_back(std::move(file.bytes));
  }
  // A missing directory ends here too: each open fails with ENOENT, so no single file reports it.
  if (texts.empty()) {
    throw data_file_error("no IEEE registry (oui.csv, mam.csv, oui36.csv, iab.csv) in \"" +
                          std::string(directory) + "\"");
  }
  return mac_vendors(detail::VendorTable::FromCsv({texts.begin(), texts.end()}));
}

mac_vendors mac_vendors::from_csv(std::initializer_list<std::string_view> files) {
  return mac_vendors(detail::VendorTable::FromCsv({files.begin(), files.end()}));
}

std::string_view mac_vendors::find(const mac& address) const noexcept {
  // The table pointer is tested first because a default object has none. Group and local addresses
  // are not looked up, so that their bits cannot match a registered prefix by chance.
  if (!m_table || IsGroup(address) || IsLocal(address)) return {};
  return m_table->Find(Address48(address));
}

std::size_t mac_vendors::size() const noexcept { return m_table ? m_table->Size() : 0; }
std::size_t mac_vendors::skipped_rows() const noexcept {
  return m_table ? m_table->SkippedRows() : 0;
}

namespace {

template <class Char>
write_result<Char> WriteAscii(Char* first, Char* last, std::string_view text) noexcept {
  // ASCII is also valid UTF-8, so the fixed answers share the bounded writer of the names.
  return detail::WriteUtf8Text(first, last, text);
}

template <class Char>
write_result<Char> WriteVendor(Char* first, Char* last, const mac_vendor& value) noexcept {
  const mac& address = value.address();
  // find returns the same empty name for all three cases, so the flags are tested here first to
  // tell them apart. Group wins when both bits are set, as for the broadcast address.
  if (IsGroup(address)) return WriteAscii(first, last, "[group address]");
  if (IsLocal(address)) return WriteAscii(first, last, "[locally administered]");
  const std::string_view name = value.table().find(address);
  if (name.empty()) return WriteAscii(first, last, "[unregistered]");
  return detail::WriteUtf8Text(first, last, name);
}

template <class Char>
write_result<Char> WriteWithVendor(Char* first, Char* last, const mac_with_vendor& value) noexcept {
  // With no name the address stands alone, without a bracketed reason as in WriteVendor.
  const std::string_view name = value.table().find(value.address());
  Char* out = first;
  if (!name.empty()) {
    const write_result<Char> named = detail::WriteUtf8Text(out, last, name);
    if (named.ec != std::errc{}) return named;
    out = named.ptr;
    // The name may have filled the room exactly; the space must not be written at `last`.
    if (out == last) return {last, std::errc::value_too_large};
    *out++ = Char(' ');
  }
  // The address gets only the room that is left. If it fails, the name and the space are already
  // in the caller's memory, so the content counts only when the result reports success.
  return write(out, last, value.address());
}

}  // namespace

write_result<char> write(char* first, char* last, const mac_vendor& value) noexcept {
  return WriteVendor(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const mac_vendor& value) noexcept {
  return WriteVendor(first, last, value);
}
write_result<char> write(char* first, char* last, const mac_with_vendor& value) noexcept {
  return WriteWithVendor(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last,
                             const mac_with_vendor& value) noexcept {
  return WriteWithVendor(first, last, value);
}

}  // namespace qxfmt
