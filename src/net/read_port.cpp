// Port texts: one to five decimal digits worth at most 65535.
#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

// "65535": the longest port text.
constexpr int kMaxPortUnits = 5;

// Reads the whole text as a port into `port`; false for any other text.
bool ReadPort(const char16_t* text, unsigned& port) {
  if (text == nullptr) return false;
  unsigned value = 0;
  int length = 0;
  for (; text[length] != 0; ++length) {
    if (length == kMaxPortUnits) return false;  // "123456", "000080"
    const char16_t c = text[length];
    if (!qxfmt::detail::IsDecimalDigit(c)) return false;  // "-1", "80 ", "+80"
    value = value * 10 + static_cast<unsigned>(c - u'0');
  }
  if (length == 0 || value > 65535) return false;  // "", "65536", "99999"
  port = value;
  return true;
}

}  // namespace

unsigned short QXFMT_GetPortVal(const char16_t* text, int* valid) {
  if (valid != nullptr) *valid = 0;
  unsigned port = 0;
  if (!ReadPort(text, port)) return 0;
  if (valid != nullptr) *valid = 1;
  return static_cast<unsigned short>(port);
}

int QXFMT_IsValidPort(const char16_t* text) {
  unsigned port = 0;
  return ReadPort(text, port) ? 1 : 0;
}

// Every 16-bit value is a port, 0 included.
int QXFMT_IsValidPort(unsigned short /*port*/) { return 1; }
