// port and the vendor options of mac: texts that look a value up in a
// system database (services, the IEEE registries), read once per run.
#include <qxfmt/text.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cli.h"
#include "commands.h"
#include "face_text.h"
#include "mac_vendor_options.h"

namespace qxfmt::tool {
namespace {

// A table read on first use, so that a run that never needs it, or that
// only prints its help, reads no file. A table that cannot be read
// refuses every value with the reason.
template <class Table>
class LazyTable {
 public:
  explicit LazyTable(std::string default_path) : m_path(std::move(default_path)) {}

  void SetPath(std::string_view path) {
    if (!path.empty()) m_path = path;
  }

  // The table, or null with `reason` set.
  const Table* Get(const char*& reason) {
    if (!m_table && m_error.empty()) {
      try {
        m_table = Table::load(m_path);
      } catch (const data_file_error& e) {
        m_error = e.what();
      }
    }
    reason = m_error.c_str();
    return m_table ? &*m_table : nullptr;
  }

 private:
  std::string m_path;
  std::optional<Table> m_table;
  std::string m_error;
};

int RunPort(std::span<char*> args) {
  bool named = false;
  transport protocol = transport::tcp;
  LazyTable<services> table("/etc/services");
  std::u16string buffer;
  const Subcommand command{
      "port",
      "PORT",
      "Show port numbers (0 to 65535), or with --service the name the services\n"
      "database gives each (the number when it names none), as getservbyport\n"
      "gives it.",
      {{"service", "", "write the service name",
        [&](std::string_view) {
          named = true;
          return static_cast<const char*>(nullptr);
        }},
       {"services-file", "FILE", "read names from FILE (default /etc/services)",
        [&](std::string_view v) {
          named = true;
          table.SetPath(v);
          return static_cast<const char*>(nullptr);
        }},
       {"udp", "", "look names up for UDP (default TCP)",
        [&](std::string_view) {
          protocol = transport::udp;
          return static_cast<const char*>(nullptr);
        }}},
      "  qxfmt port 0443                         443\n"
      "  qxfmt port --service 443 22 9999        https\n"
      "                                          ssh\n"
      "                                          9999\n"
      "  qxfmt port --service --udp 53           domain\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat&) -> Result {
    std::uint64_t number = 0;
    if (ReadUnsigned(value, number) != nullptr || number > 65535) {
      return Refuse("not a port (0 to 65535)");
    }
    qxfmt::port shown(static_cast<std::uint16_t>(number));
    if (named) {
      const char* reason = nullptr;
      const services* names = table.Get(reason);
      if (names == nullptr) return Refuse(reason);
      shown.service(*names, protocol);
    }
    return FaceText(shown, buffer);
  });
}

}  // namespace

// The MAC vendor options: --vendor writes the organization alone,
// --with-vendor the organization before the address.
struct MacVendorOptions::State {
  LazyTable<mac_vendors> table{"/usr/share/ieee-data"};
  std::u16string buffer;
};

MacVendorOptions::MacVendorOptions() : m_state(std::make_unique<State>()) {}
MacVendorOptions::~MacVendorOptions() = default;

std::vector<Option> MacVendorOptions::Options() {
  const auto choose = [this](Shown shown) {
    return [this, shown](std::string_view) {
      m_shown = shown;
      return static_cast<const char*>(nullptr);
    };
  };
  return {
      {"vendor", "", "write the vendor registered for the address", choose(Shown::kVendor)},
      {"with-vendor", "", "write the vendor, then the address", choose(Shown::kWithVendor)},
      {"registry-dir", "DIR", "read the IEEE registries from DIR\n(default /usr/share/ieee-data)",
       [this](std::string_view v) {
         if (m_shown == Shown::kAddress) m_shown = Shown::kVendor;
         m_state->table.SetPath(v);
         return static_cast<const char*>(nullptr);
       }}};
}

Result MacVendorOptions::Show(const std::uint8_t (&bytes)[6]) {
  const char* reason = nullptr;
  const mac_vendors* table = m_state->table.Get(reason);
  if (table == nullptr) return Refuse(reason);
  const mac address(bytes);
  return m_shown == Shown::kVendor ? FaceText(address.vendor(*table), m_state->buffer)
                                   : FaceText(address.with_vendor(*table), m_state->buffer);
}

constexpr Command kCommands[] = {
    {"port", "port numbers, with service names on request", RunPort},
};

std::span<const Command> LookupCommands() { return kCommands; }

}  // namespace qxfmt::tool
