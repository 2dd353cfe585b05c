// The services database of the text face and the port texts that use it.
#include "qxfmt/text/services.h"

#include <string>
#include <utility>

#include "core/read_file.h"
#include "core/utf8_text.h"
#include "net/service_table.h"
#include "text/write_bounded.h"

namespace qxfmt {

// Builds a database of service names from text or a file, and writes a port as its service's name
// or, failing that, as its number. Both load functions end in from_text, and copies of a
// `services` share one constant table. A lookup that finds nothing gives an empty name, which
// WritePort takes as the sign to write digits.
static_assert(services::max_name_length == detail::kLongestServiceName);

namespace {

// Larger than any services file a system ships (netbase's is 13 KB).
constexpr std::size_t kLargestServicesFile = 16 << 20;

}  // namespace

// The table stays null, which name() and size() treat as an empty database.
services::services() noexcept : m_table() {}

services::services(std::shared_ptr<const detail::ServiceTable> table) noexcept
    : m_table(std::move(table)) {}

services services::load() { return load("/etc/services"); }

services services::load(std::string_view path) {
  const std::string name(path);
  detail::FileBytes file = detail::ReadRegularFile(name, kLargestServicesFile);
  // A failed read throws, and the path is part of what the message is made from.
  if (file.error != detail::ReadFileError::kNone) {
    throw data_file_error(detail::DescribeReadFailure(name, file));
  }
  return from_text(file.bytes);
}

services services::from_text(std::string_view text) {
  return services(detail::ServiceTable::FromText(text));
}

std::string_view services::name(std::uint16_t port, transport protocol) const noexcept {
  if (!m_table) return {};
  // Any transport other than udp is looked up as 0.
  return m_table->Name(port, protocol == transport::udp ? 1 : 0);
}

std::size_t services::size() const noexcept { return m_table ? m_table->Size() : 0; }

namespace {

template <class Char>
write_result<Char> WritePort(Char* first, Char* last, const port& value) noexcept {
  if (value.table() != nullptr) {
    const std::string_view name = value.table()->name(value.number(), value.protocol());
    if (!name.empty()) return detail::WriteUtf8Text(first, last, name);
  }
  // sizeof counts the closing null, so the bound is 5 units, the longest 16-bit number. Names do
  // not pass through this bound.
  return detail::WriteWith<sizeof("65535") - 1>(
      first, last, [&](detail::BasicTextWriter<Char>& out) { out.Unsigned(value.number()); });
}

}  // namespace

write_result<char> write(char* first, char* last, const port& value) noexcept {
  return WritePort(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const port& value) noexcept {
  return WritePort(first, last, value);
}

}  // namespace qxfmt
