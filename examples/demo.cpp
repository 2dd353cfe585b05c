// Prints a handful of formatted values, one per line.
#include <qxfmt/qxfmt.h>

#include <cstdio>
#include <string>

namespace {

// The texts are UTF-16; the terminal wants UTF-8.
void Show(const char* what, const char16_t* text) {
  std::printf("%-28s %s\n", what, qxfmt::to_utf8(text).c_str());
}

}  // namespace

int main() {
  CQXDataFormat format;
  Show("FormatDecimal(1234567.891)", format.FormatDecimal(1234567.891));
  Show("FormatDecimal(-3.14159)", format.FormatDecimal(-3.14159));
  Show("FormatDecimal(1.005f)", format.FormatDecimal(1.005f));
  Show("FormatDecimal(1e20)", format.FormatDecimal(1e20));
  Show("FormatIPXAddress", format.FormatIPXAddress(nullptr, 0));
  format.Reset();
  return 0;
}
