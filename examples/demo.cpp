// Prints a handful of formatted values, one per line.
#include <qxfmt/qxfmt.h>

#include <cstdio>
#include <string>

namespace {

// The texts are UTF-16; the terminal wants UTF-8 (all texts here are ASCII
// but for what the locale's decimal point might add).
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) {
    const char16_t c = *text;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void Show(const char* what, const char16_t* text) {
  std::printf("%-28s %s\n", what, Narrow(text).c_str());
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
