// Percentages: the ratio times 100 as a number text with "%" behind it, in
// the number's own slot.
#include <cstdint>

#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/settings.h"
#include "core/member_slots.h"
#include "number/integer_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::g_settings;
using qxfmt::detail::Read;

// The integer percentage keeps the slot of FormatNumber(int, int). Its
// product is formed in 64 bits, so every int ratio shows its true
// percentage.
constexpr const qxfmt::detail::MemberSlot& kIntegerSlot = qxfmt::detail::slots::kPercentageInt;
constexpr int kIntegerUnits = kIntegerSlot.units();
// FormatNumberEx(double, int, int) ends its slot with a terminator. A
// finite float product has at most 39 integer digits, so its longest text
// (a sign, 12 separators, a point of up to 4 units, 32 decimals) leaves room
// for the "%".
constexpr int kDecimalTerminatorAt = qxfmt::detail::slots::kNumberEx.terminator_at;
static_assert(1 + 39 + 12 + 4 + 32 + 1 < kDecimalTerminatorAt);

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
  const char16_t* number = FormatNumberEx(static_cast<double>(percent), decimals, group);
  if (number == qxfmt::detail::kMemErr) return number;
  // The number member returned its own slot; finish the text there.
  char16_t* text = const_cast<char16_t*>(number);
  int length = 0;
  while (text[length] != 0) ++length;
  AppendPercent(text, length, kDecimalTerminatorAt);
  return text;
}
