// Dotted-decimal IPv4 texts: the strict check and the lenient reader. The
// value holds the first octet in its lowest-order byte (192.168.0.1 is
// 0x0100A8C0).
#include <array>
#include <cstdint>

#include "net/address_reader.h"
#include "qxfmt/qxfmt.h"

namespace {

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

// The lenient reader. It takes the check's steps where its grammar is the
// same (digit runs, the dots) but not its octets: here an octet may be
// empty ("1..2.3" is 1.0.2.3) or have four digits read by their value
// ("0012" is 12), and a text of fewer dots still gives its octets.
unsigned int QXFMT_GetIpAddress(const char16_t* text, int* valid) {
  if (valid != nullptr) *valid = 0;
  if (text == nullptr || text[0] == 0) return 0;
  qxfmt::detail::TerminatedCursor<char16_t> in{text};
  unsigned value = 0;
  for (int dots = 0;; ++dots) {
    int digits = 0;
    const unsigned octet = qxfmt::detail::ReadDecimalRun(in, 255, digits);
    if (digits > 4) return 0;                     // "00001.1.1.1"
    if (octet > 255) return 0;                    // "256.1.1.1", "1.2.3.256"
    if (in.pos - text > kMaxIpv4Units) return 0;  // "001.002.003.0004": longer than 15 units
    value |= octet << (8 * dots);
    if (in.AtEnd()) {
      // Fewer dots give the octets read so far with the flag at 0 ("1.2.3").
      if (dots == 3 && valid != nullptr) *valid = 1;
      return value;
    }
    // " 1.2.3.4", "1.2.3.a", "-1.2.3.4"; "1.2.3.4.", "1.2.3.4.5"
    if (dots == 3 || !qxfmt::detail::Skip(in, '.')) return 0;
  }
}
