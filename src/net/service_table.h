// The table behind qxfmt::services: a name index per transport with one
// entry for each of the 65,536 ports, so a lookup is two loads (512 KiB,
// shared by every copy).
#ifndef QXFMT_SRC_NET_SERVICE_TABLE_H_
#define QXFMT_SRC_NET_SERVICE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qxfmt::detail {

// The longest service name held, in bytes (services::max_name_length).
inline constexpr std::size_t kLongestServiceName = 64;

class ServiceTable {
 public:
  // Reads the lines of a services file as the C library's files backend
  // does (see the .cpp for each rule); the first line naming a port wins.
  static std::shared_ptr<const ServiceTable> FromText(std::string_view text);

  // The name of `port` on transport 0 (tcp) or 1 (udp); empty when none.
  std::string_view Name(std::uint16_t port, int transport) const noexcept {
    const std::uint32_t index = m_index[static_cast<std::size_t>(transport)][port];
    if (index == 0) return {};
    const Span span = m_names[index - 1];  // length 0: a name not held
    return std::string_view(m_pool.data() + span.offset, span.length);
  }

  std::size_t Size() const noexcept { return m_named; }

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  // 1 + the place of the port's name in m_names; 0 for none.
  std::array<std::array<std::uint32_t, 65536>, 2> m_index{};
  std::vector<Span> m_names;
  std::string m_pool;
  std::size_t m_named = 0;
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_SERVICE_TABLE_H_
