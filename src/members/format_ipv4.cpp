// IPv4 addresses and address:port pairs in dotted decimal.
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendIpv4;
using qxfmt::detail::AppendIpv4Port;
using qxfmt::detail::kLongestIpv4;
using qxfmt::detail::kLongestIpv4Port;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

namespace {

// The caller's buffer holds 255.255.255.255 and its terminator.
constexpr int kMinCallerBuffer = kLongestIpv4 + 1;

// Every text fits its slot's limit, so it is written unchecked and
// terminated in place.
static_assert(kLongestIpv4 == static_cast<int>(slots::kIpAddress.longest));
static_assert(kLongestIpv4Port == static_cast<int>(slots::kIpPort.longest));
static_assert(kMinCallerBuffer == 16);

}  // namespace

const char16_t* CQXDataFormat::FormatIpAddress(unsigned int address) {
  return WriteInSlot(m_buffer, slots::kIpAddress,
                     [&](char16_t* slot) { *AppendIpv4(slot, address) = 0; });
}

const char16_t* CQXDataFormat::FormatIpAddress(unsigned int address, char16_t* buffer, int length) {
  // Signed on purpose: a negative length is a short buffer too.
  if (length < kMinCallerBuffer) return qxfmt::detail::kBufLenErr;
  if (buffer == nullptr) return qxfmt::detail::kInputErrNull;
  // Text and terminator stay within the first 16 units whatever the length.
  *AppendIpv4(buffer, address) = 0;
  return buffer;
}

const char16_t* CQXDataFormat::FormatIpPort(unsigned int address, unsigned short port) {
  return WriteInSlot(m_buffer, slots::kIpPort,
                     [&](char16_t* slot) { *AppendIpv4Port(slot, address, port) = 0; });
}
