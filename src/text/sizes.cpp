// Sizes and rates of the text face, and the size reader. The texts come
// from the members' own routine (size/size_text.h) with "." and ",".
#include "qxfmt/text/sizes.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/text_writer.h"
#include "number/number_text.h"
#include "size/read_size.h"
#include "size/size_text.h"
#include "size/units.h"
#include "text/write_bounded.h"

namespace qxfmt {
namespace detail {

// A size's fields as its writer reads them.
struct SizeFields {
  std::uint64_t magnitude;  // integer counts
  double value;             // floating-point values
  bool negative;
  bool is_double;
  unit named;
  int decimals;
  units system;
};

struct SizeAccess {
  template <size_kind Kind>
  static constexpr SizeFields Of(const basic_size<Kind>& size) noexcept {
    return {size.m_magnitude, size.m_value,    size.m_negative, size.m_is_double,
            size.m_unit,      size.m_decimals, size.m_units};
  }
};

}  // namespace detail
namespace {

using detail::SizeAmount;
using detail::SizeFields;

constexpr bool IsBits(size_kind kind) {
  return kind == size_kind::bits || kind == size_kind::bit_rate;
}

// The labels' rows are the size kinds and the unit systems.
static_assert(static_cast<int>(size_kind::bit_rate) == 3 && static_cast<int>(units::si) == 2 &&
              static_cast<int>(units::classic) == detail::kClassicLabels);

SizeAmount AmountOf(const SizeFields& value) {
  if (value.is_double) return SizeAmount::Double(value.value);
  return {false, value.negative, value.magnitude, 0};
}

// The classic step chosen from the value, as the members choose it: the
// signed compare of counts (2^63 and up, and negatives, stay plain), the
// cut of doubles, up to TB.
template <size_kind Kind>
int ClassicStep(const SizeFields& value) {
  const auto steps = IsBits(Kind) ? detail::UnitSteps::kBits1000 : detail::UnitSteps::kBytes1024;
  std::int64_t compared;
  if (value.is_double) {
    compared = detail::RateForUnitChoice(value.value);
  } else if (value.negative) {
    compared = -1;
  } else {
    compared = detail::CountForUnitChoice(value.magnitude);
  }
  return detail::ClassicStep(steps, compared);
}

// The iec or si step chosen from the magnitude, up to E: negative values,
// NaN and infinities stay plain.
int MagnitudeStep(const SizeFields& value, bool binary) {
  int step = 0;
  if (value.is_double) {
    const double x = value.value;
    if (!(x >= 0) || std::isinf(x)) return 0;
    double bound = binary ? 1024.0 : 1000.0;
    while (step < detail::kMaxUnitStep && x >= bound) {
      ++step;
      bound *= binary ? 1024.0 : 1000.0;
    }
    return step;
  }
  if (value.negative) return 0;
  return detail::StepOf(value.magnitude, binary, detail::kMaxUnitStep);
}

// The iec or si step chosen after rounding: MagnitudeStep's, or the next
// one when the number there, rounded to the decimals shown, reaches the
// base ("1.00 MiB", not "1024.00 KiB"). The number is written once more
// into a scratch text to see: the step follows the text, whatever rounding
// it took. In the next step the number is below 1, so it stays there.
template <size_kind Kind>
int RoundedMagnitudeStep(const SizeFields& value, bool binary) {
  const int step = MagnitudeStep(value, binary);
  const bool plain_only =
      value.is_double ? !(value.value >= 0) || std::isinf(value.value) : value.negative;
  if (step >= detail::kMaxUnitStep || plain_only) return step;
  // Below the base in this step, so 4 integer digits and 32 decimals fit.
  char number[48];
  detail::BasicTextWriter<char> out(number, sizeof number);
  detail::AppendSizeNumber(out, detail::SizeKind{!IsBits(Kind), binary}, AmountOf(value), step,
                           value.decimals, false, detail::kDotCommaStyle<char>);
  if (out.Finish() < 0) return step;
  const unsigned base = binary ? 1024u : 1000u;
  unsigned integer = 0;
  for (const char* p = number; *p >= '0' && *p <= '9' && integer < base; ++p)
    integer = 10 * integer + static_cast<unsigned>(*p - '0');
  return integer >= base ? step + 1 : step;
}

template <class Char, size_kind Kind>
void AppendSize(detail::BasicTextWriter<Char>& text, const basic_size<Kind>& size) {
  const SizeFields value = detail::SizeAccess::Of(size);
  // A unit system or a named unit outside the enumerations (a cast of any
  // int) is the classic system and the plain unit, as the members take an
  // unknown unit: never an index past the tables.
  const units system = value.system <= units::si ? value.system : units::classic;
  const bool binary = system == units::iec || (system == units::classic && !IsBits(Kind));
  const bool named = value.named != unit::automatic;
  int step;
  if (named) {
    step = static_cast<int>(value.named) - static_cast<int>(unit::b);
    if (step < 0 || step > detail::kMaxUnitStep) step = 0;
  } else if (system == units::classic) {
    step = ClassicStep<Kind>(value);
  } else {
    step = RoundedMagnitudeStep<Kind>(value, binary);
  }
  detail::AppendSizeText(
      text, detail::SizeKind{!IsBits(Kind), binary}, AmountOf(value), step, value.decimals, named,
      detail::kDotCommaStyle<Char>,
      detail::kUnitLabels[static_cast<int>(system)][static_cast<int>(Kind)][step]);
}

template <class Char, size_kind Kind>
write_result<Char> WriteSize(Char* first, Char* last, const basic_size<Kind>& value) noexcept {
  return detail::WriteWith<basic_size<Kind>::max_length>(
      first, last, [&value](detail::BasicTextWriter<Char>& out) { AppendSize(out, value); });
}

}  // namespace

write_result<char> write(char* first, char* last, const bytes& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const bytes& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char> write(char* first, char* last, const bits& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const bits& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char> write(char* first, char* last, const byte_rate& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const byte_rate& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char> write(char* first, char* last, const bit_rate& value) noexcept {
  return WriteSize(first, last, value);
}
write_result<char16_t> write(char16_t* first, char16_t* last, const bit_rate& value) noexcept {
  return WriteSize(first, last, value);
}

namespace {

detail::PrefixReading ReadingOf(units system) {
  switch (system) {
    case units::iec:
      return detail::PrefixReading::kIec;
    case units::si:
      return detail::PrefixReading::kSi;
    case units::classic:
    default:
      return detail::PrefixReading::kClassic;
  }
}

}  // namespace

parse_result<std::uint64_t> parse_size(std::string_view text) noexcept {
  return detail::SizeReader<char>(text, detail::PrefixReading::kAuto).Read();
}
parse_result<std::uint64_t> parse_size(std::u16string_view text) noexcept {
  return detail::SizeReader<char16_t>(text, detail::PrefixReading::kAuto).Read();
}
parse_result<std::uint64_t> parse_size(std::string_view text, units system) noexcept {
  return detail::SizeReader<char>(text, ReadingOf(system)).Read();
}
parse_result<std::uint64_t> parse_size(std::u16string_view text, units system) noexcept {
  return detail::SizeReader<char16_t>(text, ReadingOf(system)).Read();
}

}  // namespace qxfmt
