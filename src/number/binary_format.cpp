// Bit strings: most significant bit first, a space at every fourth position
// of the text, so the groups hold 4, then 3, 3, ... bits: 0xA5 is
// "1010 010 1".
#include "core/constant_texts.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::BitStringLength;

const char16_t* FormatBits(CQXBlockBuffer& arena, unsigned slot_bytes, unsigned value, int bits) {
  char16_t* slot = qxfmt::detail::TakeSlot(arena, slot_bytes);
  if (slot == nullptr) return qxfmt::detail::kMemErr;
  qxfmt::detail::TextWriter out(slot, static_cast<int>(slot_bytes / 2));
  qxfmt::detail::AppendBits(out, value, bits);
  out.Finish();
  return slot;
}

constexpr unsigned k8BitSlot = 64;
constexpr unsigned k16BitSlot = 64;
constexpr unsigned k32BitSlot = 128;
static_assert(BitStringLength(8) == 10 && BitStringLength(16) == 20 && BitStringLength(32) == 42);
static_assert(BitStringLength(8) < k8BitSlot / 2 && BitStringLength(16) < k16BitSlot / 2 &&
              BitStringLength(32) < k32BitSlot / 2);

}  // namespace

const char16_t* CQXDataFormat::FormatBinary(unsigned char value) {
  return FormatBits(m_buffer, k8BitSlot, value, 8);
}

const char16_t* CQXDataFormat::FormatBinary(unsigned short value) {
  return FormatBits(m_buffer, k16BitSlot, value, 16);
}

const char16_t* CQXDataFormat::FormatBinary(unsigned int value) {
  return FormatBits(m_buffer, k32BitSlot, value, 32);
}
