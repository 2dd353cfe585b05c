// Bit strings: most significant bit first, a space at every fourth position
// of the text, so the groups hold 4, then 3, 3, ... bits: 0xA5 is
// "1010 010 1".
#include "core/constant_texts.h"
#include "core/slot.h"
#include "qxfmt/qxfmt.h"

namespace {

// Bits plus spaces: "1111 111 1" (10), 20 for 16 bits, 42 for 32 bits.
constexpr int TextLength(int bits) { return bits + (bits - 2) / 3; }
static_assert(TextLength(8) == 10 && TextLength(16) == 20 && TextLength(32) == 42);

const char16_t* FormatBits(CQXBlockBuffer& arena, unsigned slot_bytes, unsigned value, int bits) {
  char16_t* slot = qxfmt::detail::TakeSlot(arena, slot_bytes);
  if (slot == nullptr) return qxfmt::detail::kMemErr;
  int k = 0;
  for (int bit = bits - 1; bit >= 0; --bit) {
    if (k > 0 && k % 4 == 0) slot[k++] = u' ';
    slot[k++] = (value >> bit) & 1u ? u'1' : u'0';
  }
  slot[k] = 0;
  return slot;
}

constexpr unsigned k8BitSlot = 64;
constexpr unsigned k16BitSlot = 64;
constexpr unsigned k32BitSlot = 128;
static_assert(TextLength(8) < k8BitSlot / 2 && TextLength(16) < k16BitSlot / 2 &&
              TextLength(32) < k32BitSlot / 2);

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
