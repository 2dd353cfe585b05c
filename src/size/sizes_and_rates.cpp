// Byte and bit sizes and rates. All twelve members take one path: the unit
// is named by the caller, or chosen from the value unless the kind's unit
// setting fixes it; FormatNumberEx writes the number into a slot of its
// own, and the member's slot holds that number, a blank and the unit.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/constant_texts.h"
#include "core/settings.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "qxfmt/qxfmt.h"
#include "size/units.h"

namespace {

using qxfmt::detail::g_settings;
using qxfmt::detail::Settings;
using qxfmt::detail::UnitSteps;

// The member's own slot (slots::kSizeOrRate). Rates can be longer than its
// longest size text (20 integer digits in a named plain unit with 32
// decimals, or a double rate of 10^55 with 2): they do not fit and give the
// empty text.
constexpr const qxfmt::detail::MemberSlot& kSlot = qxfmt::detail::slots::kSizeOrRate;

// What is counted: its unit steps, the setting that may fix its unit, and
// its unit labels by QXFMT_BYTES_FORMAT value (1 to 5; 0 is never shown).
struct Kind {
  UnitSteps steps;
  std::atomic<int> Settings::*unit_format;
  std::string_view labels[6];
};

constexpr Kind kByteSize{
    UnitSteps::kBytes1024, &Settings::byte_format, {"", "B", "KB", "MB", "GB", "TB"}};
constexpr Kind kBitSize{
    UnitSteps::kBits1000, &Settings::bit_format, {"", "b", "Kb", "Mb", "Gb", "Tb"}};
constexpr Kind kByteRate{UnitSteps::kBytes1024,
                         &Settings::byte_per_second_format,
                         {"", "Bps", "KBps", "MBps", "GBps", "TBps"}};
constexpr Kind kBitRate{UnitSteps::kBits1000,
                        &Settings::bit_per_second_format,
                        {"", "bps", "Kbps", "Mbps", "Gbps", "Tbps"}};

// The two amounts: unsigned counts (sizes and integer rates) and double
// rates differ only in how the unit choice sees them and how they scale.
std::int64_t ForUnitChoice(std::uint64_t count) { return qxfmt::detail::CountForUnitChoice(count); }
std::int64_t ForUnitChoice(double rate) { return qxfmt::detail::RateForUnitChoice(rate); }

double InUnit(UnitSteps steps, std::uint64_t count, int unit, int decimals) {
  return qxfmt::detail::CountInUnit(steps, count, unit, decimals);
}
double InUnit(UnitSteps steps, double rate, int unit, int /*decimals*/) {
  return qxfmt::detail::ScaleToUnit(steps, rate, unit);
}

template <class Amount>
const char16_t* FormatInUnit(CQXDataFormat& formatter, CQXBlockBuffer& arena, const Kind& kind,
                             Amount amount, int unit, int decimals) {
  // A caller who names the unit gets thousands separators; a unit chosen
  // from the value, or fixed by the setting, gets none.
  const int group = unit != QXFMT_BYTES_AUTO ? 1 : 0;
  if (unit == QXFMT_BYTES_AUTO) {
    const int configured = qxfmt::detail::Read(g_settings.*kind.unit_format);
    unit = configured != QXFMT_BYTES_AUTO
               ? configured
               : qxfmt::detail::ChooseUnit(kind.steps, ForUnitChoice(amount));
  }
  unit = qxfmt::detail::ScaledUnitOrPlain(unit);
  // The member's own slot is taken before the number's.
  return qxfmt::detail::WriteInSlot(arena, kSlot, [&](qxfmt::detail::TextWriter& text) {
    const char16_t* number =
        formatter.FormatNumberEx(InUnit(kind.steps, amount, unit, decimals), decimals, group);
    // A number is never empty unless it overflowed its own slot; then so
    // does this text. "[MEM_ERR]" is shown with the unit.
    if (number[0] != 0) text.Text(std::u16string_view(number)).Char(u' ').Ascii(kind.labels[unit]);
  });
}

int NumberDecimalPlaces() { return qxfmt::detail::Read(g_settings.number_decimal_places); }

}  // namespace

const char16_t* CQXDataFormat::FormatByte(std::uint64_t count, int decimals) {
  return FormatInUnit(*this, m_buffer, kByteSize, count, QXFMT_BYTES_AUTO, decimals);
}

const char16_t* CQXDataFormat::FormatByte(std::uint64_t count, QXFMT_BYTES_FORMAT unit,
                                          int decimals) {
  return FormatInUnit(*this, m_buffer, kByteSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::uint64_t count, int decimals) {
  return FormatInUnit(*this, m_buffer, kBitSize, count, QXFMT_BYTES_AUTO, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::uint64_t count, QXFMT_BYTES_FORMAT unit,
                                         int decimals) {
  return FormatInUnit(*this, m_buffer, kBitSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::uint64_t rate) {
  return FormatInUnit(*this, m_buffer, kByteRate, rate, QXFMT_BYTES_AUTO, NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBytePerSecond(double rate) {
  return FormatInUnit(*this, m_buffer, kByteRate, rate, QXFMT_BYTES_AUTO, NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit,
                                                   int decimals) {
  return FormatInUnit(*this, m_buffer, kByteRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBytePerSecond(double rate, QXFMT_BYTES_FORMAT unit,
                                                   int decimals) {
  return FormatInUnit(*this, m_buffer, kByteRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::uint64_t rate) {
  return FormatInUnit(*this, m_buffer, kBitRate, rate, QXFMT_BYTES_AUTO, NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBitPerSecond(double rate) {
  return FormatInUnit(*this, m_buffer, kBitRate, rate, QXFMT_BYTES_AUTO, NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit,
                                                  int decimals) {
  return FormatInUnit(*this, m_buffer, kBitRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBitPerSecond(double rate, QXFMT_BYTES_FORMAT unit,
                                                  int decimals) {
  return FormatInUnit(*this, m_buffer, kBitRate, rate, unit, decimals);
}
