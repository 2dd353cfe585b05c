// Dotted-decimal IPv4 texts: the strict check and the lenient reader. The
// value holds the first octet in its lowest-order byte (192.168.0.1 is
// 0x0100A8C0).
#include <array>
#include <cstdint>

#include "net/address_reader.h"
#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::IsDecimalDigit;

// "255.255.255.255": the longest text the reader takes.
constexpr int kMaxIpv4Units = 15;

}  // namespace

// Four groups of one to three digits, each at most 255, joined by three
// dots and nothing else; leading zeros allowed ("001.002.003.004").
int QXFMT_IsValidIpAddress(const char16_t* text) {
  std::array<std::uint8_t, 4> bytes;
  return qxfmt::detail::ReadWholeText(
             text,
             [&](auto& in) {
               return qxfmt::detail::ReadDottedQuad<qxfmt::detail::LeadingZeros::kAllowed>(in,
                                                                                           bytes);
             })
             ? 1
             : 0;
}

unsigned int QXFMT_GetIpAddress(const char16_t* text, int* valid) {
  if (valid != nullptr) *valid = 0;
  if (text == nullptr) return 0;
  unsigned value = 0;
  unsigned group = 0;  // at most four digits, so no overflow
  int digits = 0;
  int dots = 0;
  int length = 0;
  for (; text[length] != 0; ++length) {
    if (length == kMaxIpv4Units) return 0;  // "001.002.003.0004": longer than 15 units
    const char16_t c = text[length];
    if (IsDecimalDigit(c)) {
      // Four digits are read by their value (0012 is 12); "00001.1.1.1" is refused.
      if (++digits > 4) return 0;
      group = group * 10 + static_cast<unsigned>(c - u'0');
      continue;
    }
    if (c != u'.') return 0;    // " 1.2.3.4", "1.2.3.a", "-1.2.3.4"
    if (group > 255) return 0;  // "256.1.1.1"; an empty group reads as 0 ("1..2.3")
    value |= group << (8 * dots);
    group = 0;
    digits = 0;
    if (++dots == 4) return 0;  // "1.2.3.4.", "1.2.3.4.5"
  }
  if (length == 0) return 0;
  if (digits > 0) {
    if (group > 255) return 0;  // "1.2.3.256"
    value |= group << (8 * dots);
  }
  // Fewer dots give the octets read so far with the flag at 0 ("1.2.3").
  if (dots == 3 && valid != nullptr) *valid = 1;
  return value;
}
