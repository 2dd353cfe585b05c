// Fixed-point numbers: FormatNumberEx(double, int, int), FormatNumber(double,
// int) and the count members FormatNumberEx(uint64_t / int64_t, int, int).
#include <cstdint>

#include "core/constant_texts.h"
#include "core/settings.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;

namespace {

// All these members take a slot of 128 units and end it with a terminator
// in its last unit. A plain text keeps at most 119 characters (limit 120), a
// grouped one at most 127: 1e95 with 2 decimals is 99 characters plain and
// 130 grouped, so it comes back empty when grouped (never cut, which would
// show a different number).
constexpr unsigned kSlotBytes = 256;
constexpr int kTerminatorAt = 127;
constexpr int kPlainLimit = 120;
constexpr int kGroupedLimit = 128;
static_assert(kGroupedLimit == kSlotBytes / 2 && kTerminatorAt == kGroupedLimit - 1);

// The longest count text: "-9,223,372,036,854,775,808" with a 4-unit point
// and 32 zeros (a negative count takes the double member's decimals).
static_assert(26 + qxfmt::detail::kMaxPointUnits + qxfmt::detail::kMaxFixedDecimals < kPlainLimit);

// Takes the slot, writes the number text with the limit of its grouping,
// and ends the slot.
template <class Value>
const char16_t* FormatNumberText(CQXBlockBuffer& arena, Value value, int decimals, int group) {
  char16_t* slot = TakeSlot(arena, kSlotBytes);
  if (slot == nullptr) return kMemErr;
  qxfmt::detail::TextWriter out(slot, group != 0 ? kGroupedLimit : kPlainLimit);
  qxfmt::detail::AppendNumberEx(out, value, decimals, group);
  out.Finish();
  slot[kTerminatorAt] = 0;
  return slot;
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
