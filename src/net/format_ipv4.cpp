// IPv4 addresses and address:port pairs in dotted decimal.
#include "core/constant_texts.h"
#include "core/slot.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendIpv4;
using qxfmt::detail::AppendIpv4Port;
using qxfmt::detail::kLongestIpv4;
using qxfmt::detail::kLongestIpv4Port;
using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;

namespace {

// Slot sizes in bytes, print limits in units (terminator included). Every
// text fits its limit, so it is written unchecked and terminated in place.
constexpr unsigned kIpSlot = 40;
constexpr int kIpLimit = 20;
constexpr unsigned kIpPortSlot = 128;
constexpr int kIpPortLimit = 63;
// The caller's buffer holds 255.255.255.255 and its terminator.
constexpr int kMinCallerBuffer = kLongestIpv4 + 1;

static_assert(kLongestIpv4 < kIpLimit && kIpLimit <= static_cast<int>(kIpSlot / 2));
static_assert(kLongestIpv4Port < kIpPortLimit && kIpPortLimit < static_cast<int>(kIpPortSlot / 2));
static_assert(kMinCallerBuffer == 16);

}  // namespace

const char16_t* CQXDataFormat::FormatIpAddress(unsigned int address) {
  char16_t* slot = TakeSlot(m_buffer, kIpSlot);
  if (slot == nullptr) return kMemErr;
  *AppendIpv4(slot, address) = 0;
  return slot;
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
  char16_t* slot = TakeSlot(m_buffer, kIpPortSlot);
  if (slot == nullptr) return kMemErr;
  *AppendIpv4Port(slot, address, port) = 0;
  slot[kIpPortLimit] = 0;
  return slot;
}
