// Ports and their service names from the system's services database
// (/etc/services), read once into a table that answers with no lock, no
// allocation and no file access.
#ifndef QXFMT_TEXT_SERVICES_H_
#define QXFMT_TEXT_SERVICES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "qxfmt/text/addresses.h"  // transport
#include "qxfmt/text/core.h"

namespace qxfmt {

namespace detail {
class ServiceTable;
}  // namespace detail

// Thrown when a services database or a vendor registry cannot be read:
// what() names the file and the reason, e.g.
// `cannot read "/etc/services": No such file or directory`.
class QXFMT_TEXT_API data_file_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A services database: immutable, cheap to copy (copies share one table)
// and safe to use from any number of threads at once. A default-constructed
// or moved-from table names no port.
//   auto table = qxfmt::services::load();       // /etc/services
//   table.name(443)                             // "https"
//   table.name(53, qxfmt::transport::udp)       // "domain"
// Lines are read as the C library reads them (getservbyport_r gives the
// same first name for every port): "name port/protocol aliases...", a
// "#" ends the line, a line that is not of that form is skipped. Names
// longer than max_name_length bytes, or not valid UTF-8, are not held.
class QXFMT_TEXT_API services {
 public:
  static constexpr std::size_t max_name_length = 64;

  services() noexcept;

  // /etc/services. Throws data_file_error when it cannot be read.
  static services load();
  // The services file at `path`. Throws data_file_error when it cannot be
  // read (a directory, a FIFO or a device is refused without blocking).
  static services load(std::string_view path);
  // A table read from the text of a services file.
  static services from_text(std::string_view text);

  // The first name the database gives `port` for `protocol`; empty when
  // it names none.
  std::string_view name(std::uint16_t port, transport protocol = transport::tcp) const noexcept;

  // How many (port, transport) pairs have a name.
  std::size_t size() const noexcept;

 private:
  QXFMT_TEXT_LOCAL explicit services(std::shared_ptr<const detail::ServiceTable> table) noexcept;
  std::shared_ptr<const detail::ServiceTable> m_table;
};

// A port number, "443", or with a services table its name, "https" (the
// number when the table names none).
//   qxfmt::port(443)                      "443"
//   qxfmt::port(443).service(table)       "https"
// The table is referred to, not copied: it must outlive the value.
// {fmt} letter: 'n' the number even when a table is set.
class port {
 public:
  static constexpr std::size_t max_length = services::max_name_length;
  static constexpr std::string_view format_letters = "n";

  constexpr port() noexcept = default;
  constexpr explicit port(std::uint16_t number) noexcept : m_number(number) {}

  constexpr port& service(const services& table, transport protocol = transport::tcp) noexcept {
    m_table = &table;
    m_transport = protocol;
    return *this;
  }
  constexpr port& number_only() noexcept {
    m_table = nullptr;
    return *this;
  }
  constexpr void apply_format_letter(char) noexcept { number_only(); }

  constexpr std::uint16_t number() const noexcept { return m_number; }
  constexpr const services* table() const noexcept { return m_table; }
  constexpr transport protocol() const noexcept { return m_transport; }

 private:
  const services* m_table = nullptr;
  std::uint16_t m_number = 0;
  transport m_transport = transport::tcp;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const port& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const port& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_SERVICES_H_
