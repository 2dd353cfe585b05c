// MAC addresses as upper-case hex pairs joined by ":".
#include "core/constant_texts.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendMac;
using qxfmt::detail::kLongestMac;
using qxfmt::detail::kMaxMacBytes;
using qxfmt::detail::TextWriter;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

namespace {

constexpr int kMacValueBytes = 6;  // bits 48 to 63 are not shown

static_assert(kLongestMac == static_cast<int>(slots::kMacBytes.longest));

}  // namespace

const char16_t* CQXDataFormat::FormatMacAddress(std::uint64_t mac) {
  return WriteInSlot(m_buffer, slots::kMacValue, [&](TextWriter& out) {
    unsigned char bytes[kMacValueBytes];
    for (int i = 0; i < kMacValueBytes; ++i) bytes[i] = static_cast<unsigned char>(mac >> (8 * i));
    AppendMac(out, bytes, kMacValueBytes);
  });
}

const char16_t* CQXDataFormat::FormatMacAddress(const unsigned char* bytes, int count) {
  const bool count_ok = count >= 1 && count <= kMaxMacBytes;
  // A count in range promises that many readable bytes; null cannot keep it.
  if (count_ok && bytes == nullptr) return qxfmt::detail::kInputErrNull;
  return WriteInSlot(m_buffer, slots::kMacBytes, [&](TextWriter& out) {
    if (count_ok) {
      AppendMac(out, bytes, count);
    } else {
      out.Ascii("???");  // no byte is read
    }
  });
}
