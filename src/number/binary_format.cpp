// Bit strings: most significant bit first, a space at every fourth position
// of the text, so the groups hold 4, then 3, 3, ... bits: 0xA5 is
// "1010 010 1".
#include "core/constant_texts.h"
#include "core/member_slots.h"
#include "qxfmt/qxfmt.h"

namespace {

// Bits plus spaces: "1111 111 1" (10), 20 for 16 bits, 42 for 32 bits.
constexpr int TextLength(int bits) { return bits + (bits - 2) / 3; }
static_assert(TextLength(8) == 10 && TextLength(16) == 20 && TextLength(32) == 42);

const char16_t* FormatBits(CQXBlockBuffer& arena, const qxfmt::detail::MemberSlot& row,
                           unsigned value, int bits) {
  return qxfmt::detail::WriteInSlot(arena, row, [&](char16_t* slot) {
    int k = 0;
    for (int bit = bits - 1; bit >= 0; --bit) {
      if (k > 0 && k % 4 == 0) slot[k++] = u' ';
      slot[k++] = (value >> bit) & 1u ? u'1' : u'0';
    }
    slot[k] = 0;
  });
}

namespace slots = qxfmt::detail::slots;
static_assert(TextLength(8) == static_cast<int>(slots::kBinary8.longest) &&
              TextLength(16) == static_cast<int>(slots::kBinary16.longest) &&
              TextLength(32) == static_cast<int>(slots::kBinary32.longest));

}  // namespace

const char16_t* CQXDataFormat::FormatBinary(unsigned char value) {
  return FormatBits(m_buffer, slots::kBinary8, value, 8);
}

const char16_t* CQXDataFormat::FormatBinary(unsigned short value) {
  return FormatBits(m_buffer, slots::kBinary16, value, 16);
}

const char16_t* CQXDataFormat::FormatBinary(unsigned int value) {
  return FormatBits(m_buffer, slots::kBinary32, value, 32);
}
