/*
 * Turns registry CSV texts into a read-only hash table of address prefixes and organization names.
 * Rows are first gathered in a list, because the slot array is sized once from their count and
 * does not grow afterwards. Each row then goes into its slot, its name is appended to one shared
 * pool, and a block longer than 24 bits also flags the 24-bit entry above it, which tells a lookup
 * to probe further.
 */
#include "net/vendor_table.h"

#include <algorithm>
#include <bit>

#include "core/utf8_text.h"
#include "net/csv_reader.h"

namespace qxfmt::detail {

namespace {

// The registries and the length of their assignments in hex digits.
int PrefixDigits(std::string_view registry) noexcept {
  if (registry == "MA-L") return 6;
  if (registry == "MA-M") return 7;
  if (registry == "MA-S" || registry == "IAB") return 9;
  return 0;
}

// Empty text gives true and 0, and nothing here stops overflow: the caller first checks the
// length, at most 9 digits or 36 bits.
bool ReadHexPrefix(std::string_view text, std::uint64_t& prefix) noexcept {
  prefix = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return false;
    }
    prefix = prefix << 4 | digit;
  }
  return true;
}

constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A name cut to fit kLongestVendorName bytes, at a character boundary,
// ending with "…".
std::string_view Shortened(std::string_view name, std::string& scratch) {
  // The result views either `name` or `scratch`, so it must be copied before either changes.
  if (name.size() <= kLongestVendorName) return name;
  constexpr std::string_view kEllipsis = "\u2026";
  std::size_t keep = 0;
  while (keep < name.size()) {
    const std::size_t next = keep + Utf8SequenceLength(name.substr(keep));
    // The ellipsis takes 3 bytes in UTF-8, so at most 125 bytes of the name stay.
    if (next + kEllipsis.size() > kLongestVendorName) break;
    keep = next;
  }
  scratch.assign(name.substr(0, keep));
  scratch += kEllipsis;
  return scratch;
}

struct Registration {
  unsigned bits;
  std::uint64_t prefix;
  std::string name;
};

}  // namespace

// The probe ends only at a match or an empty slot, so the table must never be full. Keys carry a
// nonzero bit length, so none equals the empty mark 0.
VendorTable::Slot& VendorTable::Insert(std::uint64_t key, bool& created) {
  for (std::size_t i = Hash(key) & m_mask;; i = (i + 1) & m_mask) {
    Slot& slot = m_slots[i];
    if (slot.key == key) {
      created = false;
      return slot;
    }
    if (slot.key == 0) {
      slot.key = key;
      created = true;
      return slot;
    }
  }
}

std::shared_ptr<const VendorTable> VendorTable::FromCsv(
    const std::vector<std::string_view>& files) {
  auto table = std::make_shared<VendorTable>();
  std::vector<Registration> rows;
  std::vector<std::string> fields;
  std::string scratch;
  for (std::string_view file : files) {
    CsvReader reader(file);
    while (reader.Next(fields)) {
      if (fields.empty()) continue;           // a blank line
      if (fields[0] == "Registry") continue;  // the header
      // A row under three fields gets 0 digits, which ends the test below before it reads a
      // missing field.
      const int digits = fields.size() >= 3 ? PrefixDigits(fields[0]) : 0;
      std::uint64_t prefix = 0;
      if (digits == 0 || fields[1].size() != static_cast<std::size_t>(digits) ||
          !ReadHexPrefix(fields[1], prefix) || !IsValidUtf8(fields[2])) {
        ++table->m_skipped;
        continue;
      }
      rows.push_back({static_cast<unsigned>(digits * 4), prefix,
                      std::string(Shortened(Trimmed(fields[2]), scratch))});
    }
  }

  // At most one parent entry per registration, and half full at most.
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, rows.size() * 4));
  // The power-of-two size lets the mask wrap a probe, and the minimum of 16 leaves empty slots
  // even without rows.
  table->m_slots.assign(capacity, Slot{});
  table->m_mask = capacity - 1;
  for (const Registration& row : rows) {
    bool created;
    Slot& slot = table->Insert(Key(row.bits, row.prefix), created);
    // A slot made only as a parent lacks this flag, so a later 24-bit row can still name it.
    if (slot.flags & kRegistered) continue;  // an earlier row registered it
    slot.flags |= kRegistered;
    slot.name_offset = static_cast<std::uint32_t>(table->m_pool.size());
    slot.name_length = static_cast<std::uint16_t>(row.name.size());
    table->m_pool += row.name;
    ++table->m_registrations;
    if (row.bits != 24) {
      // The 28-bit prefix 0x1234567 shifts by 4 to the parent 0x123456.
      Slot& parent = table->Insert(Key(24, row.prefix >> (row.bits - 24)), created);
      parent.flags |= row.bits == 28 ? kHas28 : kHas36;
    }
  }
  return table;
}

}  // namespace qxfmt::detail
