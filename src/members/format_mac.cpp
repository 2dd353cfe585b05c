// MAC addresses as upper-case hex pairs joined by ":".
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendMac;
using qxfmt::detail::kLongestMac;
using qxfmt::detail::kMacValueBytes;
using qxfmt::detail::kMaxMacBytes;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

namespace {

// Every text fits its slot's limit, so it is written unchecked and
// terminated in place.
static_assert(kLongestMac == static_cast<int>(slots::kMacBytes.longest));
static_assert(3 * kMacValueBytes - 1 == static_cast<int>(slots::kMacValue.longest));

}  // namespace

const char16_t* CQXDataFormat::FormatMacAddress(std::uint64_t mac) {
  return WriteInSlot(m_buffer, slots::kMacValue,
                     [&](char16_t* slot) { *AppendMac(slot, mac) = 0; });
}

const char16_t* CQXDataFormat::FormatMacAddress(const unsigned char* bytes, int count) {
  const bool count_ok = count >= 1 && count <= kMaxMacBytes;
  // A count in range promises that many readable bytes; null cannot keep it.
  if (count_ok && bytes == nullptr) return qxfmt::detail::kInputErrNull;
  return WriteInSlot(m_buffer, slots::kMacBytes, [&](char16_t* slot) {
    if (count_ok) {
      *AppendMac(slot, bytes, count) = 0;
    } else {
      // No byte is read.
      slot[0] = slot[1] = slot[2] = u'?';
      slot[3] = 0;
    }
  });
}
