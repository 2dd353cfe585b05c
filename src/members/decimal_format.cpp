// Fixed-point numbers: FormatNumberEx(double, int, int), FormatNumber(double,
// int) and the count members FormatNumberEx(uint64_t / int64_t, int, int).
#include <cstdint>

#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "members/settings.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::WriteInSlot;

namespace {

// All these members take the slot of slots::kNumberEx: a plain text keeps at
// most 119 characters, a grouped one 127, and the last unit is always a
// terminator. A text that does not fit comes back empty, never cut, which
// would show a different number.
constexpr const qxfmt::detail::MemberSlot& kSlot = qxfmt::detail::slots::kNumberEx;
constexpr int kPlainLimit = kSlot.limit;
constexpr int kGroupedLimit = kSlot.grouped_limit;

// The longest count text: "-9,223,372,036,854,775,808" with a 4-unit point
// and 32 zeros (a negative count takes the double member's decimals).
static_assert(26 + qxfmt::detail::kMaxPointUnits + qxfmt::detail::kMaxFixedDecimals < kPlainLimit);

// Takes the slot and writes the number text with the limit of its grouping.
template <class Value>
const char16_t* FormatNumberText(CQXBlockBuffer& arena, Value value, int decimals, int group) {
  return WriteInSlot(arena, kSlot, [&](char16_t* slot) {
    qxfmt::detail::TextWriter out(slot, group != 0 ? kGroupedLimit : kPlainLimit);
    qxfmt::detail::AppendNumberEx(out, value, decimals, group);
    out.Finish();
  });
}

}  // namespace

const char16_t* CQXDataFormat::FormatNumberEx(double value, int decimals, int group) {
  return FormatNumberText(m_buffer, value, decimals, group);
}

const char16_t* CQXDataFormat::FormatNumber(double value, int group) {
  return FormatNumberEx(value, qxfmt::detail::Read(qxfmt::detail::g_settings.number_decimal_places),
                        group);
}

const char16_t* CQXDataFormat::FormatNumberEx(std::uint64_t value, int decimals, int group) {
  return FormatNumberText(m_buffer, value, decimals, group);
}

const char16_t* CQXDataFormat::FormatNumberEx(std::int64_t value, int decimals, int group) {
  return FormatNumberText(m_buffer, value, decimals, group);
}
