// Byte and bit sizes and rates. Every member takes one path: the unit is
// named by the caller, or chosen from the value unless the kind's unit
// setting fixes it; the member's slot holds the number, a blank and the
// unit.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "members/settings.h"
#include "members/unit_choice.h"
#include "qxfmt/qxfmt.h"
#include "size/size_text.h"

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
// its row of the unit labels.
struct Kind {
  UnitSteps steps;
  std::atomic<int> Settings::*unit_format;
  int counted;  // bytes, bits, byte rates, bit rates
};

constexpr Kind kByteSize{UnitSteps::kBytes1024, &Settings::byte_format, 0};
constexpr Kind kBitSize{UnitSteps::kBits1000, &Settings::bit_format, 1};
constexpr Kind kByteRate{UnitSteps::kBytes1024, &Settings::byte_per_second_format, 2};
constexpr Kind kBitRate{UnitSteps::kBits1000, &Settings::bit_per_second_format, 3};

using qxfmt::detail::SizeAmount;

// The slot FormatNumberEx would take for the number. The number is written
// straight into the member's own slot, but that slot's bytes are still held,
// after the member's, so that the arena runs out, and "[MEM_ERR] KB"
// appears, exactly where it always did; both are taken in one step.
constexpr const qxfmt::detail::MemberSlot& kNumberSlot = qxfmt::detail::slots::kNumberEx;

// How the unit choice sees each amount: counts and negative counts compare
// as signed (so 2^63 and up, and every negative value, stay plain); double
// rates by their cut toward zero.
std::int64_t ForUnitChoice(std::uint64_t count) { return qxfmt::detail::CountForUnitChoice(count); }
std::int64_t ForUnitChoice(std::int64_t count) { return count; }
std::int64_t ForUnitChoice(double rate) { return qxfmt::detail::RateForUnitChoice(rate); }

SizeAmount AmountOf(std::uint64_t count) { return SizeAmount::Count(count); }
SizeAmount AmountOf(std::int64_t count) { return SizeAmount::Signed(count); }
SizeAmount AmountOf(double rate) { return SizeAmount::Double(rate); }

// The steps are a template argument, so that bytes and bits each get their
// own copy of the path with its arithmetic fixed; the whole path is inlined
// into it (flatten), so that the shared library's call tree is as flat as a
// static link's. Sizes and rates of one kind share a copy.
template <UnitSteps steps, class Amount>
[[gnu::flatten]] const char16_t* FormatInUnit(CQXBlockBuffer& arena, const Kind& kind,
                                              Amount amount, int unit, int decimals) {
  // A caller who names the unit gets thousands separators; a unit chosen
  // from the value, or fixed by the setting, gets none.
  const bool grouped = unit != QXFMT_BYTES_AUTO;
  if (unit == QXFMT_BYTES_AUTO) {
    const int configured = qxfmt::detail::Read(g_settings.*kind.unit_format);
    unit = configured != QXFMT_BYTES_AUTO ? configured
                                          : qxfmt::detail::ChooseUnit(steps, ForUnitChoice(amount));
  }
  unit = qxfmt::detail::ScaledUnitOrPlain(unit);
  const std::string_view label =
      qxfmt::detail::kUnitLabels[qxfmt::detail::kClassicLabels][kind.counted][unit - QXFMT_BYTES_B];
  return qxfmt::detail::WriteInSlotHolding(
      arena, kSlot, kNumberSlot.bytes, [&](qxfmt::detail::TextWriter& text, bool number_slot) {
        if (!number_slot) {
          text.Text(std::u16string_view(qxfmt::detail::kMemErr)).Char(u' ').Ascii(label);
          return;
        }
        constexpr qxfmt::detail::SizeKind kSizeKind{steps == UnitSteps::kBytes1024,
                                                    steps == UnitSteps::kBytes1024};
        qxfmt::detail::WithLocaleNumberStyle<char16_t>([&](const auto& style) {
          qxfmt::detail::AppendSizeText(text, kSizeKind, AmountOf(amount), unit - QXFMT_BYTES_B,
                                        decimals, grouped, style, label);
        });
      });
}

int NumberDecimalPlaces() { return qxfmt::detail::Read(g_settings.number_decimal_places); }

}  // namespace

const char16_t* CQXDataFormat::FormatByte(std::uint64_t count, int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteSize, count, QXFMT_BYTES_AUTO,
                                             decimals);
}

const char16_t* CQXDataFormat::FormatByte(std::uint64_t count, QXFMT_BYTES_FORMAT unit,
                                          int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::uint64_t count, int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitSize, count, QXFMT_BYTES_AUTO, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::uint64_t count, QXFMT_BYTES_FORMAT unit,
                                         int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::uint64_t rate) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, QXFMT_BYTES_AUTO,
                                             NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBytePerSecond(double rate) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, QXFMT_BYTES_AUTO,
                                             NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit,
                                                   int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBytePerSecond(double rate, QXFMT_BYTES_FORMAT unit,
                                                   int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::uint64_t rate) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, QXFMT_BYTES_AUTO,
                                            NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBitPerSecond(double rate) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, QXFMT_BYTES_AUTO,
                                            NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit,
                                                  int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBitPerSecond(double rate, QXFMT_BYTES_FORMAT unit,
                                                  int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatByte(std::int64_t count, int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteSize, count, QXFMT_BYTES_AUTO,
                                             decimals);
}

const char16_t* CQXDataFormat::FormatByte(std::int64_t count, QXFMT_BYTES_FORMAT unit,
                                          int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::int64_t count, int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitSize, count, QXFMT_BYTES_AUTO, decimals);
}

const char16_t* CQXDataFormat::FormatBit(std::int64_t count, QXFMT_BYTES_FORMAT unit,
                                         int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitSize, count, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::int64_t rate) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, QXFMT_BYTES_AUTO,
                                             NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBytePerSecond(std::int64_t rate, QXFMT_BYTES_FORMAT unit,
                                                   int decimals) {
  return FormatInUnit<UnitSteps::kBytes1024>(m_buffer, kByteRate, rate, unit, decimals);
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::int64_t rate) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, QXFMT_BYTES_AUTO,
                                            NumberDecimalPlaces());
}

const char16_t* CQXDataFormat::FormatBitPerSecond(std::int64_t rate, QXFMT_BYTES_FORMAT unit,
                                                  int decimals) {
  return FormatInUnit<UnitSteps::kBits1000>(m_buffer, kBitRate, rate, unit, decimals);
}
