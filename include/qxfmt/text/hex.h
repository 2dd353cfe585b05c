// Hexadecimal integers: flags, protocol numbers, checksums, identifiers.
#ifndef QXFMT_TEXT_HEX_H_
#define QXFMT_TEXT_HEX_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"

namespace qxfmt {

// An unsigned integer in hex: lower-case digits, no prefix, as few digits
// as the value needs.
//   hex(0x1f)                       "1f"
//   hex(0x1f).digits(4).upper()     "001F"   (zero-filled to 4 digits)
//   hex(0x1f).prefix()              "0x1f"
// {fmt} letters: 'x' lower case, 'X' upper case, 'p' the "0x" prefix;
// right-aligned by default, like {fmt}'s numbers: "{:>8X}", "{:p}".
class hex {
 public:
  static constexpr std::size_t max_length = sizeof("0xFFFFFFFFFFFFFFFF") - 1;
  static constexpr std::string_view format_letters = "xXp";
  static constexpr bool align_right = true;

  constexpr hex() noexcept = default;
  // Signed values are refused at compile time: a negative count has no
  // hex text of its own; so are 128-bit ones (unsigned __int128).
  template <class T>
  requires(std::unsigned_integral<T> ||
           detail::wide_integer<T>) constexpr explicit hex(T value) noexcept
      : m_value(static_cast<std::uint64_t>(value)) {
    detail::RefuseWideInteger<T>();
  }

  // At least `count` digits, zero-filled; clamped to 1..16.
  constexpr hex& digits(int count) noexcept {
    m_digits = static_cast<std::uint8_t>(count < 1 ? 1 : count > 16 ? 16 : count);
    return *this;
  }
  constexpr hex& upper(bool on = true) noexcept {
    m_upper = on;
    return *this;
  }
  constexpr hex& prefix(bool on = true) noexcept {
    m_prefix = on;
    return *this;
  }

  constexpr void apply_format_letter(char letter) noexcept {
    if (letter == 'p') {
      prefix();
    } else {
      upper(letter == 'X');
    }
  }

  constexpr std::uint64_t value() const noexcept { return m_value; }
  constexpr int min_digits() const noexcept { return m_digits; }
  constexpr bool is_upper() const noexcept { return m_upper; }
  constexpr bool has_prefix() const noexcept { return m_prefix; }

 private:
  std::uint64_t m_value = 0;
  std::uint8_t m_digits = 1;
  bool m_upper = false;
  bool m_prefix = false;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const hex& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const hex& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_HEX_H_
