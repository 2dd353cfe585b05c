// The formatter object and the members that need nothing but the core.
#include "core/constant_texts.h"
#include "core/formatter_arena.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;
using qxfmt::detail::TextWriter;

CQXDataFormat::CQXDataFormat() : m_buffer(qxfmt::detail::kFormatterArenaBytes) {
  m_buffer.SetBlockSize(qxfmt::detail::kBlockUnitBytes,
                        qxfmt::detail::kFirstBlockUnits);
}

CQXDataFormat::~CQXDataFormat() { m_buffer.ReleaseAll(); }

// Assignment copies nothing: the target keeps its own arena and the texts already handed out from
// it.
CQXDataFormat& CQXDataFormat::operator=(const CQXDataFormat&) { return *this; }

void CQXDataFormat::Reset() { m_buffer.Reset(); }

namespace {

// Slot sizes in bytes and print limits in units (terminator included).
// Longest float text: -340282346638528859811704183484516925440.00 (43).
constexpr unsigned kFloatDecimalSlot = 128;
constexpr int kFloatDecimalLimit = 63;
// A double text fits while it has at most 126 characters.
constexpr unsigned kDoubleDecimalSlot = 256;
constexpr int kDoubleDecimalLimit = 127;

const char16_t* FormatTwoDecimals(CQXBlockBuffer& arena, unsigned slot_bytes,
                                  int limit, double value) {
  char16_t* slot = TakeSlot(arena, slot_bytes);
  if (slot == nullptr) return kMemErr;
  TextWriter(slot, limit).Fixed(value, 2).Finish();
  slot[limit] = 0;
  return slot;
}

}  // namespace

const char16_t* CQXDataFormat::FormatDecimal(float value) {
  return FormatTwoDecimals(m_buffer, kFloatDecimalSlot, kFloatDecimalLimit,
                           static_cast<double>(value));
}

const char16_t* CQXDataFormat::FormatDecimal(double value) {
  return FormatTwoDecimals(m_buffer, kDoubleDecimalSlot, kDoubleDecimalLimit,
                           value);
}

// Reads neither argument and takes no slot, so even a full arena does not change the answer.
const char16_t* CQXDataFormat::FormatIPXAddress(const unsigned char*, int) {
  return qxfmt::detail::kNoImplement;
}
