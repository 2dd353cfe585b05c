// Fixed-point numbers: FormatNumberEx(double, int, int), FormatNumber(double,
// int) and the count member FormatNumberEx(uint64_t, int, int).
#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/settings.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "number/grouping.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::kMemErr;
using qxfmt::detail::TakeSlot;

namespace {

// All three members take a slot of 128 units and end it with a terminator in
// its last unit. A plain text keeps at most 119 characters (limit 120), a
// grouped one at most 127: 1e95 with 2 decimals is 99 characters plain and
// 130 grouped, so it comes back empty when grouped (never cut, which would
// show a different number).
constexpr unsigned kSlotBytes = 256;
constexpr int kTerminatorAt = 127;
constexpr int kPlainLimit = 120;
constexpr int kGroupedLimit = 128;
static_assert(kGroupedLimit == kSlotBytes / 2 && kTerminatorAt == kGroupedLimit - 1);

// Decimals of the count member: a point and 1 to 6 zeros behind the digits.
// Longest: "18,446,744,073,709,551,615" with a 4-unit point and 6 zeros.
constexpr int kMaxCountDecimals = 6;
constexpr int kMaxCountUnits = qxfmt::detail::kMaxUnsignedDigits + 4 + kMaxCountDecimals;
static_assert(kMaxCountUnits + (qxfmt::detail::kMaxUnsignedDigits - 1) / 3 < kPlainLimit);

int ClampDecimals(int decimals, int most) {
  return decimals < 0 ? 0 : (decimals > most ? most : decimals);
}

// Puts a plain text into the slot, grouped or not, and ends the slot.
const char16_t* FinishNumber(char16_t* slot, const char16_t* plain, int length, int group) {
  if (group != 0) {
    qxfmt::detail::WriteGrouped(slot, kGroupedLimit, plain, length);
  } else {
    qxfmt::detail::TextWriter(slot, kPlainLimit)
        .Units(plain, static_cast<std::size_t>(length))
        .Finish();
  }
  slot[kTerminatorAt] = 0;
  return slot;
}

}  // namespace

const char16_t* CQXDataFormat::FormatNumberEx(double value, int decimals, int group) {
  char16_t* slot = TakeSlot(m_buffer, kSlotBytes);
  if (slot == nullptr) return kMemErr;
  if (group == 0) {  // straight into the slot: no scratch text to copy
    qxfmt::detail::TextWriter(slot, kPlainLimit).Fixed(value, decimals).Finish();
    slot[kTerminatorAt] = 0;
    return slot;
  }
  char16_t plain[qxfmt::detail::kMaxFixedUnits];
  const int length = qxfmt::detail::WriteFixed(plain, value, decimals);
  return FinishNumber(slot, plain, length, group);
}

const char16_t* CQXDataFormat::FormatNumber(double value, int group) {
  return FormatNumberEx(value, qxfmt::detail::Read(qxfmt::detail::g_settings.number_decimal_places),
                        group);
}

const char16_t* CQXDataFormat::FormatNumberEx(std::uint64_t value, int decimals, int group) {
  char16_t* slot = TakeSlot(m_buffer, kSlotBytes);
  if (slot == nullptr) return kMemErr;
  char16_t plain[kMaxCountUnits];
  int length = qxfmt::detail::CountDigits(value);
  qxfmt::detail::WriteDigitsBackward(plain + length, value);
  const int zeros = ClampDecimals(decimals, kMaxCountDecimals);
  if (zeros > 0) {
    length += qxfmt::detail::WriteDecimalPoint(plain + length);
    for (int i = 0; i < zeros; ++i) plain[length++] = u'0';
  }
  return FinishNumber(slot, plain, length, group);
}
