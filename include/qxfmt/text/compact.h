// Compact counts, as dashboards show them: "999", "1.2K", "12K", "1.2M",
// "3.4B", "5.6T", or in words "1.2 million"; with "/s" for rates.
#ifndef QXFMT_TEXT_COMPACT_H_
#define QXFMT_TEXT_COMPACT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/numbers.h"  // detail::number_integer

namespace qxfmt {

// A count in the short scale of English: K (thousand), M (million),
// B (billion) and T (trillion); larger counts stay in T ("1000T",
// "12,000T"). The texts are those of ICU's compact short form (long form:
// "1.2 thousand", "1.2 million") for English:
//   - a count below 10 in its unit keeps two significant digits, a larger
//     one none: 1234 "1.2K", 12345 "12K", 123456 "123K", 1.5 "1.5",
//     0.123 "0.12", 12.34 "12";
//   - rounding is to nearest, ties to even, from the exact value ("1.2K"
//     for 1250); when it reaches the next unit the unit steps up (999999 is
//     "1M", never "1000K");
//   - trailing zeros go ("1K", not "1.0K"); a negative count keeps its
//     sign; a mantissa of five digits or more is grouped with ",";
//   - inf, -inf and nan as the face's other numbers write them.
//   compact(1234567)                       "1.2M"
//   compact(1234567).decimals(2)           "1.23M"  at most 2 decimals
//   compact(1234567).long_form()           "1.2 million"
//   compact(1234567).per_second()          "1.2M/s"
// {fmt}: ".N" decimals, letters 'l' long form, 's' short form, 'r' per second.
class compact {
 public:
  // "-179,769,313,...,368 trillion/s": a double's largest integer part in
  // T, grouped, with the long unit and "/s".
  static constexpr std::size_t max_length = 1 + 297 + 98 + sizeof(" trillion/s") - 1 + 4;
  static constexpr std::string_view format_letters = "lsr";
  static constexpr bool align_right = true;

  constexpr compact() noexcept = default;
  template <detail::number_integer T>
  constexpr explicit compact(T value) noexcept
      : m_magnitude(detail::IntegerMagnitude(value)), m_negative(detail::IsNegative(value)) {}
  constexpr explicit compact(double value) noexcept : m_value(value), m_floating(true) {}

  // At most `count` decimals (0 to 3) in place of the two significant
  // digits, trailing zeros dropped.
  constexpr compact& decimals(int count) noexcept {
    m_decimals = static_cast<std::int8_t>(count < 0 ? 0 : count > 3 ? 3 : count);
    return *this;
  }
  constexpr compact& long_form(bool on = true) noexcept {
    m_long = on;
    return *this;
  }
  constexpr compact& per_second(bool on = true) noexcept {
    m_per_second = on;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'r') {
      m_per_second = true;
    } else {
      m_long = letter == 'l';
    }
  }

  constexpr bool is_floating() const noexcept { return m_floating; }
  constexpr std::uint64_t magnitude() const noexcept { return m_magnitude; }  // integers
  constexpr bool is_negative() const noexcept { return m_negative; }          // integers
  constexpr double value() const noexcept { return m_value; }                 // doubles
  constexpr int decimal_count() const noexcept { return m_decimals; }         // -1: two significant
  constexpr bool is_long() const noexcept { return m_long; }
  constexpr bool is_per_second() const noexcept { return m_per_second; }

 private:
  std::uint64_t m_magnitude = 0;
  double m_value = 0;
  bool m_negative = false;
  bool m_floating = false;
  bool m_long = false;
  bool m_per_second = false;
  std::int8_t m_decimals = -1;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const compact& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const compact& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_COMPACT_H_
