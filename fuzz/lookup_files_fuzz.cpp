// The services file and IEEE registry readers on arbitrary bytes: no
// crash, no read outside the bytes, and every name held is valid UTF-8
// that its text writers write whole in both code units, within
// max_length.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utf8_text.h"
#include "fuzz_support.h"
#include "qxfmt/text.h"

namespace {

using qxfmt::fuzz::Check;

template <class V>
void CheckWrites(const V& value) {
  char narrow[qxfmt::max_length<V>];
  char16_t wide[qxfmt::max_length<V>];
  const auto a = qxfmt::write(narrow, narrow + sizeof narrow, value);
  const auto b = qxfmt::write(wide, wide + qxfmt::max_length<V>, value);
  Check(a.ec == std::errc{} && b.ec == std::errc{}, "a held name does not fit max_length");
  Check(static_cast<std::size_t>(b.ptr - wide) <= static_cast<std::size_t>(a.ptr - narrow),
        "a UTF-16 text longer than its UTF-8 text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view text(bytes);

  const auto table = qxfmt::services::from_text(text);
  std::size_t named = 0;
  for (unsigned port = 0; port < 65536; port += size % 61 + 1) {
    for (auto protocol : {qxfmt::transport::tcp, qxfmt::transport::udp}) {
      const std::string_view name = table.name(static_cast<std::uint16_t>(port), protocol);
      if (name.empty()) continue;
      ++named;
      Check(qxfmt::detail::IsValidUtf8(name) && name.size() <= qxfmt::services::max_name_length,
            "a service name that the face cannot show");
      CheckWrites(qxfmt::port(static_cast<std::uint16_t>(port)).service(table, protocol));
    }
  }
  Check(named <= table.size(), "more names found than held");

  const auto vendors = qxfmt::mac_vendors::from_csv({text});
  // Addresses built from the input's own bytes, so that registered blocks
  // are found.
  for (std::size_t i = 0; i + 6 <= size && i < 600; i += 6) {
    const qxfmt::mac address(
        {data[i], data[i + 1], data[i + 2], data[i + 3], data[i + 4], data[i + 5]});
    const std::string_view name = vendors.find(address);
    Check(qxfmt::detail::IsValidUtf8(name) && name.size() <= qxfmt::mac_vendors::max_name_length,
          "a vendor name that the face cannot show");
    CheckWrites(address.vendor(vendors));
    CheckWrites(address.with_vendor(vendors));
  }
  return 0;
}
