// The six FormatNumber overloads for integers, plain or grouped.
#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/slot.h"
#include "number/integer_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::Magnitude;

// Slot sizes in bytes. The longest texts: "-9,223,372,036,854,775,808" (26),
// "-2,147,483,648" (14) and "-32,768" (7), each well inside its slot.
constexpr unsigned k64BitSlot = 256;
constexpr unsigned k32BitSlot = 128;
constexpr unsigned k16BitSlot = 64;

// Shared path of the six overloads: the sign travels apart from an unsigned 64-bit magnitude, so
// one writer serves every width. The result points into a slot of `arena`, or at the constant
// error text.
const char16_t* FormatInteger(CQXBlockBuffer& arena, unsigned slot_bytes, std::uint64_t magnitude,
                              bool negative, int group) {
  char16_t* slot = qxfmt::detail::TakeSlot(arena, slot_bytes);
  if (slot == nullptr) return qxfmt::detail::kMemErr;
  // The limit counts char16_t units of two bytes, so a 256-byte slot gives 128.
  qxfmt::detail::WriteIntegerText(slot, static_cast<int>(slot_bytes / 2), magnitude, negative,
                                  group);
  return slot;
}

}  // namespace

const char16_t* CQXDataFormat::FormatNumber(std::uint64_t value, int group) {
  return FormatInteger(m_buffer, k64BitSlot, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(std::int64_t value, int group) {
  // The magnitude drops the sign, so it is tested on `value` itself; the lowest value gives
  // 9223372036854775808, which only the unsigned type holds.
  return FormatInteger(m_buffer, k64BitSlot, Magnitude(value), value < 0, group);
}

const char16_t* CQXDataFormat::FormatNumber(unsigned int value, int group) {
  // Widened without loss: 4294967295 grouped takes 13 of the slot's 64 units.
  return FormatInteger(m_buffer, k32BitSlot, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(int value, int group) {
  return FormatInteger(m_buffer, k32BitSlot, Magnitude(value), value < 0, group);
}

const char16_t* CQXDataFormat::FormatNumber(unsigned short value, int group) {
  return FormatInteger(m_buffer, k16BitSlot, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(short value, int group) {
  // -32768 passes as 32768 and true, though no short holds 32768.
  return FormatInteger(m_buffer, k16BitSlot, Magnitude(value), value < 0, group);
}
