// Bit strings: most significant bit first, a space at every fourth position
// of the text, so the groups hold 4, then 3, 3, ... bits: 0xA5 is
// "1010 010 1".
#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::BitStringLength;
namespace slots = qxfmt::detail::slots;

const char16_t* FormatBits(CQXBlockBuffer& arena, const qxfmt::detail::MemberSlot& row,
                           unsigned value, int bits) {
  return qxfmt::detail::WriteInSlot(arena, row, [&](qxfmt::detail::TextWriter& out) {
    qxfmt::detail::AppendBits(out, value, bits);
  });
}

static_assert(BitStringLength(8) == static_cast<int>(slots::kBinary8.longest) &&
              BitStringLength(16) == static_cast<int>(slots::kBinary16.longest) &&
              BitStringLength(32) == static_cast<int>(slots::kBinary32.longest));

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
