// The IPv4, mask and port text readers and checks against small models of
// their rules; accepted texts print back without leading zeros and read
// back to the same value. The mask conversions run on the first raw bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::fuzz::Check;
using qxfmt::fuzz::ExactText;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

unsigned DecimalValue(std::u16string_view digits) {  // at most five digits
  unsigned value = 0;
  for (char16_t c : digits) value = value * 10 + (c - u'0');
  return value;
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t at) {
  std::vector<std::u16string_view> parts;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == at) {
      parts.push_back(text.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  return parts;
}

// Four groups of one to three digits, each at most 255.
bool ModelValidIp(std::u16string_view text) {
  if (text.size() < 7 || text.size() > 15) return false;
  const auto groups = Split(text, u'.');
  if (groups.size() != 4) return false;
  for (auto g : groups) {
    if (g.empty() || g.size() > 3) return false;
    for (char16_t c : g) {
      if (!IsDigit(c)) return false;
    }
    if (DecimalValue(g) > 255) return false;
  }
  return true;
}

struct IpRead {
  unsigned value;
  int flag;
  bool four_digit_group;  // the reader may take such a group or refuse it
};

// The lenient reader: groups of up to four digits, empty groups read as 0,
// the flag set for exactly three dots.
IpRead ModelGetIp(std::u16string_view text) {
  IpRead bad{0, 0, false};
  if (text.empty() || text.size() > 15) return bad;
  unsigned value = 0;
  int dots = 0;
  std::u16string_view group;
  std::size_t group_begin = 0;
  bool four = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    if (!end && IsDigit(text[i])) {
      if (i - group_begin >= 4) return bad;  // a fifth digit
      continue;
    }
    if (!end && text[i] != u'.') return bad;
    group = text.substr(group_begin, i - group_begin);
    four = four || group.size() == 4;
    const unsigned octet = DecimalValue(group);
    if (octet > 255) return bad;
    if (end) {
      if (!group.empty()) value |= octet << (8 * dots);
      break;
    }
    value |= octet << (8 * dots);
    if (++dots == 4) return bad;
    group_begin = i + 1;
  }
  return IpRead{value, dots == 3 ? 1 : 0, four};
}

bool ModelValidPort(std::u16string_view text) {
  if (text.empty() || text.size() > 5) return false;
  for (char16_t c : text) {
    if (!IsDigit(c)) return false;
  }
  return DecimalValue(text) <= 65535;
}

bool ModelValidMaskOctet(unsigned octet) {
  // No one bit after a zero bit, reading from the top: 0, 128, ..., 255.
  return ((octet ^ 0xFF) & ((octet ^ 0xFF) + 1)) == 0;
}

bool ModelValidMask(unsigned mask) {
  if (mask == 0) return false;
  for (int i = 0; i < 4; ++i) {
    if (!ModelValidMaskOctet((mask >> (8 * i)) & 0xFF)) return false;
  }
  return true;
}

unsigned AddressOrder(unsigned mask) {  // first octet in the top byte
  return (mask & 0xFF) << 24 | (mask & 0xFF00) << 8 | (mask >> 8 & 0xFF00) | mask >> 24;
}

std::u16string WithoutLeadingZeros(std::u16string_view text) {
  std::u16string out;
  for (auto g : Split(text, u'.')) {
    while (g.size() > 1 && g[0] == u'0') g.remove_prefix(1);
    if (!out.empty()) out += u'.';
    out += g;
  }
  return out;
}

void CheckMasks(const std::uint8_t* data, std::size_t size) {
  unsigned mask = 0;
  std::memcpy(&mask, data, size < 4 ? size : 4);
  const unsigned char bits = data[0];
  const unsigned from_bits = QXFMT_BitsToMask(bits);
  const unsigned expected =
      bits == 0 || bits > 32 ? 0u : AddressOrder(~0u << (32 - bits));
  Check(from_bits == expected, "BitsToMask");
  if (bits >= 1 && bits <= 32) {
    Check(QXFMT_IsValidIpMask(from_bits) == 1, "a prefix mask is not valid");
    Check(QXFMT_MaskToBits(from_bits) == bits, "MaskToBits of a prefix mask");
  }
  unsigned leading = 0;
  for (unsigned m = AddressOrder(mask); leading < 32 && (m & 0x80000000u); m <<= 1) ++leading;
  Check(QXFMT_MaskToBits(mask) == leading, "MaskToBits");
  Check(QXFMT_IsValidIpMask(mask) == (ModelValidMask(mask) ? 1 : 0), "IsValidIpMask(value)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  CheckMasks(data, size);

  const std::u16string text = qxfmt::fuzz::TextOf(data, size);
  const ExactText exact(text);

  // IPv4 address: the strict check, the lenient reader and their agreement.
  const int valid = QXFMT_IsValidIpAddress(exact.get());
  Check(valid == (ModelValidIp(text) ? 1 : 0), "IsValidIpAddress", text);
  int flag = -1;
  const unsigned value = QXFMT_GetIpAddress(exact.get(), &flag);
  const IpRead model = ModelGetIp(text);
  const bool as_model = value == model.value && flag == model.flag;
  const bool refused_four_digits = model.four_digit_group && value == 0 && flag == 0;
  Check(as_model || refused_four_digits, "GetIpAddress", text);
  Check(QXFMT_GetIpAddress(exact.get(), nullptr) == value, "GetIpAddress without a flag", text);
  const int valid_mask = QXFMT_IsValidIpMask(exact.get());
  Check(valid_mask == (valid && ModelValidMask(value) ? 1 : 0), "IsValidIpMask(text)", text);

  CQXDataFormat format;
  if (valid) {
    Check(flag == 1, "an accepted address reads without the flag", text);
    const std::u16string printed = format.FormatIpAddress(value);
    Check(printed == WithoutLeadingZeros(text), "address does not print back", text);
    const ExactText again(printed);
    int again_flag = 0;
    Check(QXFMT_GetIpAddress(again.get(), &again_flag) == value && again_flag == 1,
          "printed address reads back", printed);
    Check(QXFMT_IsValidIpAddress(again.get()) == 1, "printed address rejected", printed);
  }

  // Port: the reader and the check apply the same rule.
  const bool port_ok = ModelValidPort(text);
  int port_flag = -1;
  const unsigned short port = QXFMT_GetPortVal(exact.get(), &port_flag);
  Check(QXFMT_IsValidPort(exact.get()) == (port_ok ? 1 : 0), "IsValidPort", text);
  Check(port_flag == (port_ok ? 1 : 0), "GetPortVal flag", text);
  Check(port == (port_ok ? DecimalValue(text) : 0u), "GetPortVal value", text);
  if (port_ok) {
    const std::u16string printed = format.FormatIpPort(0x04030201, port);
    const std::u16string digits = printed.substr(std::u16string_view(u"1.2.3.4:").size());
    Check(printed.starts_with(u"1.2.3.4:"), "FormatIpPort address", printed);
    const ExactText again(digits);
    int again_flag = 0;
    Check(QXFMT_GetPortVal(again.get(), &again_flag) == port && again_flag == 1,
          "printed port reads back", printed);
    Check(digits.size() == 1 || digits[0] != u'0', "printed port has a leading zero", printed);
  }
  return 0;
}
