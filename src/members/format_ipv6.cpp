// IPv6 addresses in the compressed, full and mixed styles, and in brackets
// with a port.
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendIpv6;
using qxfmt::detail::AppendPort;
using qxfmt::detail::Ipv6Text;
using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

namespace {

// Every text fits its slot's limit, so it is written unchecked and
// terminated in place.
static_assert(qxfmt::detail::kLongestIpv6 == static_cast<int>(slots::kIpv6Address.longest));
static_assert(qxfmt::detail::kLongestIpv6Port == static_cast<int>(slots::kIpv6Port.longest));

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
  return WriteInSlot(m_buffer, slots::kIpv6Address,
                     [&](char16_t* slot) { *AppendIpv6(slot, address, TextStyle(style)) = 0; });
}

const char16_t* CQXDataFormat::FormatIpv6Port(const unsigned char* address, unsigned short port,
                                              QXFMT_IPV6_TYPE style) {
  return WriteInSlot(m_buffer, slots::kIpv6Port, [&](char16_t* slot) {
    char16_t* out = slot;
    *out++ = u'[';
    // The address text is FormatIPv6Address's, which takes a slot of its own
    // after this one, or answers with its constant texts: [[INPUT_ERR_NULL]]:443,
    // [[MEM_ERR]]:80. That slot is still taken; the text is written here
    // directly, as no one sees the copy in it.
    if (address == nullptr) {
      out = AppendConstant(out, qxfmt::detail::kInputErrNull);
    } else if (TakeSlot(m_buffer, slots::kIpv6Address.bytes) == nullptr) {
      out = AppendConstant(out, kMemErr);
    } else {
      out = AppendIpv6(out, address, TextStyle(style));
    }
    out[0] = u']';
    out[1] = u':';
    *AppendPort(out + 2, port) = 0;
  });
}
