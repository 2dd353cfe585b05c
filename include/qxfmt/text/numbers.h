// Numbers of the text face: integers and decimals, plain or grouped with
// ",", percentages and bit strings. The decimal point is always "." (the
// face reads no C locale); signed and unsigned integers of any width and
// doubles are taken as they are, so a negative count stays negative.
#ifndef QXFMT_TEXT_NUMBERS_H_
#define QXFMT_TEXT_NUMBERS_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "qxfmt/text/core.h"

namespace qxfmt {

namespace detail {

// Integers the number types take: every integral type but bool (128-bit
// ones only to refuse them).
template <class T>
concept number_integer = any_integer<T> && !std::same_as<T, bool>;

// The magnitude of any integer as unsigned 64 bits, defined for the most
// negative value too.
template <number_integer T>
constexpr std::uint64_t IntegerMagnitude(T value) noexcept {
  const auto wide = static_cast<std::uint64_t>(value);
  if constexpr (std::is_signed_v<T>) {
    if (value < 0) return 0 - wide;
  }
  return wide;
}

template <number_integer T>
constexpr bool IsNegative(T value) noexcept {
  if constexpr (std::is_signed_v<T>) {
    return value < 0;
  } else {
    return false;
  }
}

// Decimals as the number types keep them: -1 until set, else 0 to 32.
constexpr signed char ClampNumberDecimals(int count) noexcept {
  return static_cast<signed char>(count < 0 ? 0 : count > 32 ? 32 : count);
}

}  // namespace detail

// An integer or a double as a decimal text.
//   number(1234567)                          "1234567"
//   number(-1234567).grouped()               "-1,234,567"
//   number(1234567.891)                      "1234567.89"   (2 decimals unless set)
//   number(1234567.891).decimals(1)          "1234567.9"    (correctly rounded)
//   number(5000000000u).decimals(2)          "5000000000.00"
// A double with 0 to 32 decimals is rounded from its exact value, ties to
// even; "inf", "-inf" and "nan" are never grouped. An integer has no
// decimals unless set: then a point and that many zeros (0 to 32).
// {fmt}: ".N" sets the decimals, 'g' groups, 'n' does not; right-aligned
// by default: "{:>12.1g}".
class number {
 public:
  // The longest text: -DBL_MAX grouped with 32 decimals, a sign, 309
  // digits, 102 separators, the point and 32 decimals.
  static constexpr std::size_t max_length = 1 + 309 + 102 + 1 + 32;
  static constexpr std::string_view format_letters = "gn";
  static constexpr bool align_right = true;

  enum class kind : std::uint8_t { integer, floating };

  constexpr number() noexcept = default;
  // 128-bit integers (__int128) are refused at compile time.
  template <detail::number_integer T>
  constexpr explicit number(T value) noexcept
      : m_magnitude(detail::IntegerMagnitude(value)), m_negative(detail::IsNegative(value)) {
    detail::RefuseWideInteger<T>();
  }
  constexpr explicit number(double value) noexcept : m_value(value), m_kind(kind::floating) {}

  // Decimals, clamped to 0..32.
  constexpr number& decimals(int count) noexcept {
    m_decimals = detail::ClampNumberDecimals(count);
    return *this;
  }
  // "," between groups of three integer digits.
  constexpr number& grouped(bool on = true) noexcept {
    m_grouped = on;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { grouped(letter == 'g'); }

  constexpr kind value_kind() const noexcept { return m_kind; }
  // For an integer: its magnitude and sign.
  constexpr std::uint64_t magnitude() const noexcept { return m_magnitude; }
  constexpr bool is_negative() const noexcept { return m_negative; }
  // For a double: the value.
  constexpr double value() const noexcept { return m_value; }
  // The decimals in use: as set, else 2 for a double and 0 for an integer.
  constexpr int decimal_count() const noexcept {
    return m_decimals >= 0 ? m_decimals : (m_kind == kind::floating ? 2 : 0);
  }
  constexpr bool is_grouped() const noexcept { return m_grouped; }

 private:
  std::uint64_t m_magnitude = 0;
  double m_value = 0;
  kind m_kind = kind::integer;
  bool m_negative = false;
  bool m_grouped = false;
  signed char m_decimals = -1;
};

// A number grouped with ",": grouped(1234567) is "1,234,567",
// grouped(1234567.891, 2) is "1,234,567.89".
template <detail::number_integer T>
constexpr number grouped(T value) noexcept {
  return number(value).grouped();
}
constexpr number grouped(double value, int decimals = 2) noexcept {
  return number(value).decimals(decimals).grouped();
}

// A ratio as a percentage: the ratio times 100, then "%"; grouped unless
// .grouped(false).
//   percent(12)                    "1,200%"      (an integer ratio: exact, no decimals)
//   percent(0.5)                   "50.00%"      (2 decimals unless set)
//   percent(0.1234f).decimals(8)   "12.34000015%" (a float is multiplied in float)
//   percent(-0.25).grouped(false)  "-25.00%"
// {fmt}: ".N" sets the decimals, 'g' groups, 'n' does not; right-aligned.
class percent {
 public:
  // The longest text: that of number, then "%".
  static constexpr std::size_t max_length = number::max_length + 1;
  static constexpr std::string_view format_letters = "gn";
  static constexpr bool align_right = true;

  constexpr percent() noexcept = default;
  template <detail::number_integer T>
  constexpr explicit percent(T ratio) noexcept : m_number(number(ratio).grouped()) {}
  // As the members do: the product formed in single precision.
  constexpr explicit percent(float ratio) noexcept
      : m_number(number(static_cast<double>(static_cast<float>(ratio * 100.0f))).grouped()) {}
  constexpr explicit percent(double ratio) noexcept : m_number(number(ratio * 100.0).grouped()) {}
  constexpr explicit percent(long double ratio) noexcept : percent(static_cast<double>(ratio)) {}

  constexpr percent& decimals(int count) noexcept {
    m_number.decimals(count);
    return *this;
  }
  constexpr percent& grouped(bool on = true) noexcept {
    m_number.grouped(on);
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { grouped(letter == 'g'); }

  // The number in front of "%": for an integer ratio the ratio itself
  // (the text appends its two zeros), for a double the product.
  constexpr const number& ratio_or_product() const noexcept { return m_number; }

 private:
  number m_number = number(0).grouped();
};

// The bits of an unsigned integer, most significant first, with a space at
// every fourth position of the text, so the groups hold 4, then 3, 3, ...
// bits, as the members' bit strings: binary(std::uint8_t{0xA5}) is
// "1010 010 1". The width is the type's: 8, 16, 32 or 64 bits.
class binary {
 public:
  // 64 bits and their 20 spaces.
  static constexpr std::size_t max_length = 64 + 20;
  static constexpr bool align_right = true;

  constexpr binary() noexcept = default;
  // Signed values are refused at compile time: their bits are no count;
  // so are 128-bit ones (unsigned __int128).
  template <class T>
  requires(
      (std::unsigned_integral<T> ||
       detail::wide_integer<T>)&&!std::same_as<T, bool>) constexpr explicit binary(T value) noexcept
      : m_value(static_cast<std::uint64_t>(value)),
        m_bits(static_cast<std::uint8_t>(8 * sizeof(T))) {
    detail::RefuseWideInteger<T>();
  }

  constexpr std::uint64_t value() const noexcept { return m_value; }
  constexpr int bit_count() const noexcept { return m_bits; }

 private:
  std::uint64_t m_value = 0;
  std::uint8_t m_bits = 8;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const number& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const number& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const percent& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const percent& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const binary& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const binary& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_NUMBERS_H_
