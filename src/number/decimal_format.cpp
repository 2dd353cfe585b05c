// Fixed-point numbers: FormatNumberEx(double, int, int), FormatNumber(double,
// int) and the count member FormatNumberEx(uint64_t, int, int).
#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/settings.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "number/grouping.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::WriteInSlot;

namespace {

// All three members take the slot of slots::kNumberEx: a plain text keeps at
// most 119 characters, a grouped one 127, and the last unit is always a
// terminator. A text that does not fit comes back empty, never cut, which
// would show a different number.
constexpr const qxfmt::detail::MemberSlot& kSlot = qxfmt::detail::slots::kNumberEx;
constexpr int kPlainLimit = kSlot.limit;
constexpr int kGroupedLimit = kSlot.grouped_limit;

// Decimals of the count member: a point and 1 to 6 zeros behind the digits.
// Longest: "18,446,744,073,709,551,615" with a 4-unit point and 6 zeros.
constexpr int kMaxCountDecimals = 6;
constexpr int kMaxCountUnits = qxfmt::detail::kMaxUnsignedDigits + 4 + kMaxCountDecimals;
static_assert(kMaxCountUnits + (qxfmt::detail::kMaxUnsignedDigits - 1) / 3 < kPlainLimit);

int ClampDecimals(int decimals, int most) {
  return decimals < 0 ? 0 : (decimals > most ? most : decimals);
}

// Puts a plain text into the slot, grouped or not.
void PutNumber(char16_t* slot, const char16_t* plain, int length, int group) {
  if (group != 0) {
    qxfmt::detail::WriteGrouped(slot, kGroupedLimit, plain, length);
  } else {
    qxfmt::detail::TextWriter(slot, kPlainLimit)
        .Units(plain, static_cast<std::size_t>(length))
        .Finish();
  }
}

}  // namespace

const char16_t* CQXDataFormat::FormatNumberEx(double value, int decimals, int group) {
  return WriteInSlot(m_buffer, kSlot, [&](char16_t* slot) {
    if (group == 0) {  // straight into the slot: no scratch text to copy
      qxfmt::detail::TextWriter(slot, kPlainLimit).Fixed(value, decimals).Finish();
      return;
    }
    char16_t plain[qxfmt::detail::kMaxFixedUnits];
    const int length = qxfmt::detail::WriteFixed(plain, value, decimals);
    PutNumber(slot, plain, length, group);
  });
}

const char16_t* CQXDataFormat::FormatNumber(double value, int group) {
  return FormatNumberEx(value, qxfmt::detail::Read(qxfmt::detail::g_settings.number_decimal_places),
                        group);
}

const char16_t* CQXDataFormat::FormatNumberEx(std::uint64_t value, int decimals, int group) {
  return WriteInSlot(m_buffer, kSlot, [&](char16_t* slot) {
    char16_t plain[kMaxCountUnits];
    int length = qxfmt::detail::CountDigits(value);
    qxfmt::detail::WriteDigitsBackward(plain + length, value);
    const int zeros = ClampDecimals(decimals, kMaxCountDecimals);
    if (zeros > 0) {
      length += qxfmt::detail::WriteDecimalPoint(plain + length);
      for (int i = 0; i < zeros; ++i) plain[length++] = u'0';
    }
    PutNumber(slot, plain, length, group);
  });
}
