// The formatter object and the members that need nothing but the core.
#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/formatter_arena.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::MemberSlot;
using qxfmt::detail::TextWriter;
using qxfmt::detail::WriteInSlot;

CQXDataFormat::CQXDataFormat() : m_buffer(qxfmt::detail::kFormatterArenaBytes) {
  m_buffer.SetBlockSize(qxfmt::detail::kBlockUnitBytes, qxfmt::detail::kFirstBlockUnits);
}

CQXDataFormat::~CQXDataFormat() { m_buffer.ReleaseAll(); }

// Copies nothing: the target keeps its own arena and the texts already in it.
CQXDataFormat& CQXDataFormat::operator=(const CQXDataFormat&) { return *this; }

// Texts returned earlier live in this arena, so callers must be done with them first.
void CQXDataFormat::Reset() { m_buffer.Reset(); }

namespace {

const char16_t* FormatTwoDecimals(CQXBlockBuffer& arena, const MemberSlot& row, double value) {
  // Because the lambda takes a TextWriter&, WriteInSlot bounds it by row.limit and finishes the
  // text.
  return WriteInSlot(arena, row, [&](TextWriter& out) { out.Fixed(value, 2); });
}

}  // namespace

const char16_t* CQXDataFormat::FormatDecimal(float value) {
  return FormatTwoDecimals(m_buffer, qxfmt::detail::slots::kDecimalFloat,
                           static_cast<double>(value));
}

const char16_t* CQXDataFormat::FormatDecimal(double value) {
  // 1e300 would need 304 characters against a limit of 127, so it gives the empty text.
  return FormatTwoDecimals(m_buffer, qxfmt::detail::slots::kDecimalDouble, value);
}

// Reads neither argument and takes no slot, so a null pointer is fine here.
const char16_t* CQXDataFormat::FormatIPXAddress(const unsigned char*, int) {
  return qxfmt::detail::kNoImplement;
}
