// Port texts: one to five decimal digits worth at most 65535.
#include <cstdint>

#include "net/address_reader.h"
#include "qxfmt/qxfmt.h"

namespace {

// Reads the whole text as a port into `port`; false for any other text
// ("123456", "000080", "-1", "80 ", "", "65536"), null included.
bool ReadPortText(const char16_t* text, std::uint16_t& port) {
  return qxfmt::detail::ReadWholeText(text,
                                      [&](auto& in) { return qxfmt::detail::ReadPort(in, port); });
}

}  // namespace

unsigned short QXFMT_GetPortVal(const char16_t* text, int* valid) {
  if (valid != nullptr) *valid = 0;
  std::uint16_t port = 0;
  if (!ReadPortText(text, port)) return 0;
  if (valid != nullptr) *valid = 1;
  return port;
}

int QXFMT_IsValidPort(const char16_t* text) {
  std::uint16_t port = 0;
  return ReadPortText(text, port) ? 1 : 0;
}

// Every 16-bit value is a port, 0 included.
int QXFMT_IsValidPort(unsigned short /*port*/) { return 1; }
