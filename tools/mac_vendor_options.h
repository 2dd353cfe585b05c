// The --vendor and --with-vendor options of qxfmt mac.
#ifndef QXFMT_TOOLS_MAC_VENDOR_OPTIONS_H_
#define QXFMT_TOOLS_MAC_VENDOR_OPTIONS_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "cli.h"
#include "options.h"

namespace qxfmt::tool {

class MacVendorOptions {
 public:
  MacVendorOptions();
  ~MacVendorOptions();

  std::vector<Option> Options();
  // True when an option asked for the vendor.
  bool Active() const { return m_shown != Shown::kAddress; }
  // The text of a six-byte address as the options ask; the registries are
  // read on the first call.
  Result Show(const std::uint8_t (&bytes)[6]);

 private:
  enum class Shown { kAddress, kVendor, kWithVendor };
  struct State;
  Shown m_shown = Shown::kAddress;
  std::unique_ptr<State> m_state;
};

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_MAC_VENDOR_OPTIONS_H_
