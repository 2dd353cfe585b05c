// MAC addresses as upper-case hex pairs joined by ":".
#include "core/constant_texts.h"
#include "core/slot.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendMac;
using qxfmt::detail::kLongestMac;
using qxfmt::detail::kMaxMacBytes;
using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;

namespace {

// Slot sizes in bytes, print limits in units (terminator included). Every
// text fits its limit, so it is written unchecked and terminated in place.
constexpr unsigned kMacValueSlot = 50;
constexpr int kMacValueLimit = 24;
constexpr unsigned kMacBytesSlot = 64;
constexpr int kMacBytesLimit = 31;
constexpr int kMacValueBytes = 6;  // bits 48 to 63 are not shown

static_assert(sizeof("FF:FF:FF:FF:FF:FF") - 1 < kMacValueLimit &&
              kMacValueLimit < static_cast<int>(kMacValueSlot / 2));
static_assert(kLongestMac < kMacBytesLimit && kMacBytesLimit < static_cast<int>(kMacBytesSlot / 2));

}  // namespace

const char16_t* CQXDataFormat::FormatMacAddress(std::uint64_t mac) {
  char16_t* slot = TakeSlot(m_buffer, kMacValueSlot);
  if (slot == nullptr) return kMemErr;
  unsigned char bytes[kMacValueBytes];
  for (int i = 0; i < kMacValueBytes; ++i) bytes[i] = static_cast<unsigned char>(mac >> (8 * i));
  *AppendMac(slot, bytes, kMacValueBytes) = 0;
  return slot;
}

const char16_t* CQXDataFormat::FormatMacAddress(const unsigned char* bytes, int count) {
  const bool count_ok = count >= 1 && count <= kMaxMacBytes;
  // A count in range promises that many readable bytes; null cannot keep it.
  if (count_ok && bytes == nullptr) return qxfmt::detail::kInputErrNull;
  char16_t* slot = TakeSlot(m_buffer, kMacBytesSlot);
  if (slot == nullptr) return kMemErr;
  if (count_ok) {
    *AppendMac(slot, bytes, count) = 0;
  } else {
    // No byte is read.
    slot[0] = slot[1] = slot[2] = u'?';
    slot[3] = 0;
  }
  slot[kMacBytesLimit] = 0;
  return slot;
}
