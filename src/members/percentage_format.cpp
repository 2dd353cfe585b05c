// Percentages: the ratio times 100 as a number text with "%" behind it, in
// the number's own slot.
#include <cstdint>

#include "core/digits.h"
#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/integer_text.h"
#include "members/member_slots.h"
#include "members/settings.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::g_settings;
using qxfmt::detail::Read;

// The integer percentage keeps the slot of FormatNumber(int, int). Its
// product is formed in 64 bits, so every int ratio shows its true
// percentage.
constexpr const qxfmt::detail::MemberSlot& kIntegerSlot = qxfmt::detail::slots::kPercentageInt;
constexpr int kIntegerUnits = kIntegerSlot.units();
// The float percentage keeps the slot and limits of FormatNumberEx(double,
// int, int). A finite float product has at most 39 integer digits, so its
// longest text (a sign, 12 separators, a point of up to 4 units, 32
// decimals) leaves room for the "%".
constexpr const qxfmt::detail::MemberSlot& kDecimalSlot = qxfmt::detail::slots::kNumberEx;
static_assert(1 + 39 + 12 + 4 + 32 + 1 < kDecimalSlot.terminator_at);

// Appends "%" behind a number text of `length` units whose slot ends at unit
// `last`. An empty text (or one with no room left) stays as it is.
void AppendPercent(char16_t* text, int length, int last) {
  if (length <= 0 || length >= last) return;
  text[length] = u'%';
  text[length + 1] = 0;
}

}  // namespace

const char16_t* CQXDataFormat::FormatPercentage(int ratio) {
  return qxfmt::detail::WriteInSlot(m_buffer, kIntegerSlot, [&](char16_t* slot) {
    const std::int64_t percent = std::int64_t{ratio} * 100;
    const int group = Read(g_settings.percentage_decimal_places);
    const int length = qxfmt::detail::WriteIntegerText(
        slot, kIntegerUnits, qxfmt::detail::Magnitude(percent), percent < 0, group);
    AppendPercent(slot, length, kIntegerSlot.terminator_at);
  });
}

const char16_t* CQXDataFormat::FormatPercentage(float ratio) {
  // Formed in single precision, then widened: 0.1234f gives 12.34000015.
  const float percent = static_cast<float>(ratio * 100.0f);
  const int decimals = Read(g_settings.number_decimal_places);
  const int group = Read(g_settings.percentage_decimal_places);
  return qxfmt::detail::WriteInSlot(m_buffer, kDecimalSlot, [&](char16_t* slot) {
    qxfmt::detail::TextWriter out(slot,
                                  group != 0 ? kDecimalSlot.grouped_limit : kDecimalSlot.limit);
    qxfmt::detail::AppendNumberEx(out, percent, decimals, group);
    const int length = out.Finish();
    // The row's terminator is stored after this writer; the "%" stays before it.
    AppendPercent(slot, length, kDecimalSlot.terminator_at);
  });
}
