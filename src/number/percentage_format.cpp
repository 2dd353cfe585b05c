// Percentages: the ratio times 100 as a number text with "%" behind it, in
// the number's own slot.
#include <cstdint>

#include "core/constant_texts.h"
#include "core/digits.h"
#include "core/settings.h"
#include "core/slot.h"
#include "core/text_writer.h"
#include "number/integer_text.h"
#include "number/number_text.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::g_settings;
using qxfmt::detail::Read;

// The integer percentage keeps the slot of FormatNumber(int, int). Its
// product is formed in 64 bits, so every int ratio shows its true
// percentage; the longest, "-214,748,364,800%", has 17 characters.
constexpr unsigned kIntegerSlot = 128;
constexpr int kIntegerUnits = kIntegerSlot / 2;
// The float percentage keeps the slot and limits of FormatNumberEx(double,
// int, int): 128 units, 119 characters plain, 127 grouped, a terminator at
// unit 127. A finite float product has at most 39 integer digits, so its
// longest text (a sign, 12 separators, a point of up to 4 units, 32
// decimals) leaves room for the "%".
constexpr unsigned kDecimalSlot = 256;
constexpr int kDecimalPlainLimit = 120;
constexpr int kDecimalGroupedLimit = 128;
constexpr int kDecimalTerminatorAt = 127;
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
  char16_t* slot = qxfmt::detail::TakeSlot(m_buffer, kIntegerSlot);
  if (slot == nullptr) return qxfmt::detail::kMemErr;
  const std::int64_t percent = std::int64_t{ratio} * 100;
  const int group = Read(g_settings.percentage_decimal_places);
  const int length = qxfmt::detail::WriteIntegerText(
      slot, kIntegerUnits, qxfmt::detail::Magnitude(percent), percent < 0, group);
  AppendPercent(slot, length, kIntegerUnits - 1);
  return slot;
}

const char16_t* CQXDataFormat::FormatPercentage(float ratio) {
  // Formed in single precision, then widened: 0.1234f gives 12.34000015.
  const float percent = static_cast<float>(ratio * 100.0f);
  const int decimals = Read(g_settings.number_decimal_places);
  const int group = Read(g_settings.percentage_decimal_places);
  char16_t* slot = qxfmt::detail::TakeSlot(m_buffer, kDecimalSlot);
  if (slot == nullptr) return qxfmt::detail::kMemErr;
  qxfmt::detail::TextWriter out(slot, group != 0 ? kDecimalGroupedLimit : kDecimalPlainLimit);
  qxfmt::detail::AppendNumberEx(out, static_cast<double>(percent), decimals, group);
  const int length = out.Finish();
  slot[kDecimalTerminatorAt] = 0;
  AppendPercent(slot, length, kDecimalTerminatorAt);
  return slot;
}
