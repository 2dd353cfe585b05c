// Service names and MAC vendors for C: table handles, their writers and
// endpoints with service names.
#include <array>
#include <cstdint>
#include <new>
#include <string>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/services.h"
#include "qxfmt/text/vendors.h"

// The handles behind the C types: the face's tables (copies share them).
struct qxfmt_services {
  qxfmt::services table;
};
struct qxfmt_mac_vendors {
  qxfmt::mac_vendors table;
};

namespace qxfmt::capi {
namespace {

// Wraps a table made by `load` in a handle; no exception leaves.
template <class Handle, class Load>
Handle* NewTable(qxfmt_error* err, Load load) noexcept {
  // Starts as the internal error because the catch-all handler below leaves it alone; the two
  // named handlers replace it with a more exact code.
  int code = QXFMT_E_INTERNAL;
  try {
    // When load throws, the new-expression gives the handle's memory back itself, so the handlers
    // have nothing to free.
    auto* handle = new Handle{load()};
    // A caller may pass a null err and tell failure by the null handle alone. Success is stored
    // too, so a code left from an earlier call does not linger.
    if (err != nullptr) *err = QXFMT_OK;
    return handle;
  } catch (const std::bad_alloc&) {
    // Reached both when the handle cannot be allocated and when load itself runs out of memory.
    code = QXFMT_E_NO_MEMORY;
  } catch (const data_file_error&) {
    code = QXFMT_E_DATA_FILE;
  } catch (...) {
  }
  if (err != nullptr) *err = code;
  return nullptr;
}

// Reads exactly six bytes and makes no null test of its own, so VendorText has to reject a null
// pointer before it calls this.
std::array<std::uint8_t, 6> MacBytes(const std::uint8_t* bytes6) noexcept {
  return {bytes6[0], bytes6[1], bytes6[2], bytes6[3], bytes6[4], bytes6[5]};
}

// Out is deduced from buf and picks UTF-8 or UTF-16. A null table is no error: the port is then
// written with no service table attached to it.
template <class Out>
int PortText(Out* buf, std::size_t size, std::uint16_t number, const qxfmt_services* table,
             std::int32_t protocol) noexcept {
  // Tested even when table is null and the protocol goes unused, so a bad value gets the same code
  // either way. It must come before the cast to transport, which checks nothing.
  if (!InRange(protocol, QXFMT_TRANSPORT_TCP, QXFMT_TRANSPORT_UDP)) return QXFMT_E_OPTION_VALUE;
  port value(number);
  if (table != nullptr) value.service(table->table, static_cast<transport>(protocol));
  return WriteText(buf, size, value);
}

// Arguments are judged in a fixed order: options, then protocol, then the buffer inside WriteText.
// When several are wrong, the first of these decides the code returned.
template <class Out>
int EndpointServiceText(Out* buf, std::size_t size, const sockaddr* address, socklen_t length,
                        const qxfmt_services* table, std::int32_t protocol,
                        const qxfmt_ipv6_options* opt) noexcept {
  qxfmt_ipv6_options options = QXFMT_IPV6_OPTIONS_INIT;
  if (const int error = ReadIpv6Options(opt, options)) return error;
  if (!InRange(protocol, QXFMT_TRANSPORT_TCP, QXFMT_TRANSPORT_UDP)) return QXFMT_E_OPTION_VALUE;
  endpoint value = Make<endpoint>(options, address, length);
  if (table != nullptr) value.service(table->table, static_cast<transport>(protocol));
  return WriteText(buf, size, value);
}

// Value is named by the entry point, while Out follows from buf. Unlike PortText, this refuses a
// null table, because Value is built from the table inside the handle.
template <class Value, class Out>
int VendorText(Out* buf, std::size_t size, const std::uint8_t* bytes6,
               const qxfmt_mac_vendors* table) noexcept {
  if (bytes6 == nullptr || table == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, Value(mac(MacBytes(bytes6)), table->table));
}

}  // namespace
}  // namespace qxfmt::capi

using namespace qxfmt::capi;

extern "C" {

// A null path selects the face's load without arguments and is not an error. The caller owns the
// handle and gives it back with qxfmt_services_free.
qxfmt_services* qxfmt_services_load(const char* path, qxfmt_error* err) noexcept {
  return NewTable<qxfmt_services>(err, [path] {
    return path == nullptr ? qxfmt::services::load() : qxfmt::services::load(path);
  });
}
// Deleting null does nothing, so the result of a failed load may be passed here.
void qxfmt_services_free(qxfmt_services* table) noexcept { delete table; }

// As with services, null means the load without arguments; the handle is owned by the caller until
// qxfmt_mac_vendors_free.
qxfmt_mac_vendors* qxfmt_mac_vendors_load(const char* directory, qxfmt_error* err) noexcept {
  return NewTable<qxfmt_mac_vendors>(err, [directory] {
    return directory == nullptr ? qxfmt::mac_vendors::load() : qxfmt::mac_vendors::load(directory);
  });
}
void qxfmt_mac_vendors_free(qxfmt_mac_vendors* table) noexcept { delete table; }

int qxfmt_port(char* buf, size_t size, uint16_t port, const qxfmt_services* table,
               int32_t transport) noexcept {
  return PortText(buf, size, port, table, transport);
}
// Here size and the returned length count 16-bit units, not bytes.
int qxfmt_port_utf16(uint16_t* buf, size_t size, uint16_t port, const qxfmt_services* table,
                     int32_t transport) noexcept {
  return PortText(buf, size, port, table, transport);
}
int qxfmt_endpoint_service(char* buf, size_t size, const struct sockaddr* address, socklen_t length,
                           const qxfmt_services* table, int32_t transport,
                           const qxfmt_ipv6_options* opt) noexcept {
  return EndpointServiceText(buf, size, address, length, table, transport, opt);
}
int qxfmt_endpoint_service_utf16(uint16_t* buf, size_t size, const struct sockaddr* address,
                                 socklen_t length, const qxfmt_services* table, int32_t transport,
                                 const qxfmt_ipv6_options* opt) noexcept {
  return EndpointServiceText(buf, size, address, length, table, transport, opt);
}
int qxfmt_mac_vendor(char* buf, size_t size, const uint8_t* bytes6,
                     const qxfmt_mac_vendors* table) noexcept {
  return VendorText<qxfmt::mac_vendor>(buf, size, bytes6, table);
}
int qxfmt_mac_vendor_utf16(uint16_t* buf, size_t size, const uint8_t* bytes6,
                           const qxfmt_mac_vendors* table) noexcept {
  return VendorText<qxfmt::mac_vendor>(buf, size, bytes6, table);
}
int qxfmt_mac_with_vendor(char* buf, size_t size, const uint8_t* bytes6,
                          const qxfmt_mac_vendors* table) noexcept {
  return VendorText<qxfmt::mac_with_vendor>(buf, size, bytes6, table);
}
int qxfmt_mac_with_vendor_utf16(uint16_t* buf, size_t size, const uint8_t* bytes6,
                                const qxfmt_mac_vendors* table) noexcept {
  return VendorText<qxfmt::mac_with_vendor>(buf, size, bytes6, table);
}

}  // extern "C"
