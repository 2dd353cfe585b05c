// IPv6 addresses in the compressed, full and mixed styles, and in brackets
// with a port.
#include "core/constant_texts.h"
#include "core/slot.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendIpv6;
using qxfmt::detail::AppendPort;
using qxfmt::detail::Ipv6Text;
using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;

namespace {

// Slot sizes in bytes, print limits in units (terminator included). Every
// text fits its limit, so it is written unchecked and terminated in place.
constexpr unsigned kIpv6Slot = 100;
constexpr int kIpv6Limit = 50;
constexpr unsigned kIpv6PortSlot = 128;
constexpr int kIpv6PortLimit = 63;

static_assert(qxfmt::detail::kLongestIpv6 < kIpv6Limit &&
              kIpv6Limit <= static_cast<int>(kIpv6Slot / 2));
static_assert(qxfmt::detail::kLongestIpv6Port < kIpv6PortLimit &&
              kIpv6PortLimit < static_cast<int>(kIpv6PortSlot / 2));

// Any style other than FULL and MIXED is COMPRESSED.
Ipv6Text TextStyle(QXFMT_IPV6_TYPE style) {
  switch (style) {
    case QXFMT_IPV6_FULL:
      return Ipv6Text::kFull;
    case QXFMT_IPV6_MIXED:
      return Ipv6Text::kMixed;
    default:
      return Ipv6Text::kCompressed;
  }
}

char16_t* AppendConstant(char16_t* out, const char16_t* text) {
  while (*text != 0) *out++ = *text++;
  return out;
}

}  // namespace

const char16_t* CQXDataFormat::FormatIPv6Address(const unsigned char* address,
                                                 QXFMT_IPV6_TYPE style) {
  if (address == nullptr) return qxfmt::detail::kInputErrNull;  // before any slot
  char16_t* slot = TakeSlot(m_buffer, kIpv6Slot);
  if (slot == nullptr) return kMemErr;
  *AppendIpv6(slot, address, TextStyle(style)) = 0;
  return slot;
}

const char16_t* CQXDataFormat::FormatIpv6Port(const unsigned char* address, unsigned short port,
                                              QXFMT_IPV6_TYPE style) {
  char16_t* slot = TakeSlot(m_buffer, kIpv6PortSlot);
  if (slot == nullptr) return kMemErr;
  char16_t* out = slot;
  *out++ = u'[';
  // The address text is FormatIPv6Address's, which also takes a slot after
  // this one, or answers with its constant texts: [[INPUT_ERR_NULL]]:443,
  // [[MEM_ERR]]:80. That slot is taken as before; the text is written here
  // directly, as no one sees the copy in it.
  if (address == nullptr) {
    out = AppendConstant(out, qxfmt::detail::kInputErrNull);
  } else if (TakeSlot(m_buffer, kIpv6Slot) == nullptr) {
    out = AppendConstant(out, kMemErr);
  } else {
    out = AppendIpv6(out, address, TextStyle(style));
  }
  out[0] = u']';
  out[1] = u':';
  *AppendPort(out + 2, port) = 0;
  slot[kIpv6PortLimit] = 0;
  return slot;
}
