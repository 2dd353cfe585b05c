// The bounded UTF-16 writer behind every member's text.
//
// A member composes its text from typed appends (texts, decimal and hex
// integers with zero fill, fixed-point doubles); there is no format string
// to parse at run time. The print limit counts units with the terminator:
// at most limit - 1 characters are ever written, then the terminator.
//
// Overflow rule: a text that does not fit is not cut. Finish() then leaves
// the empty text at the writer's start and returns -1, so that no caller
// ever shows a shortened number that reads as a different value.
#ifndef QXFMT_SRC_CORE_TEXT_WRITER_H_
#define QXFMT_SRC_CORE_TEXT_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/digits.h"

namespace qxfmt::detail {

// Longest fixed-point text of a finite double with 32 decimals: a sign, 309
// integer digits, a decimal point of up to 4 units and 32 decimals.
inline constexpr int kMaxFixedDecimals = 32;
inline constexpr int kMaxFixedUnits = 1 + 309 + 4 + kMaxFixedDecimals;

// Writes `value` in fixed notation with `decimals` (clamped to 0..32)
// decimals, correctly rounded from its exact value, with the decimal point
// of the current C locale; "inf", "-inf" and "nan" (any NaN) for the others. `out`
// holds kMaxFixedUnits units; no terminator is written. Returns the length.
int WriteFixed(char16_t* out, double value, int decimals);
// The same into `room` units; returns -1, having written nothing past
// `room`, when the text needs more.
int WriteFixed(char16_t* out, std::size_t room, double value, int decimals);

// Writes the current C locale's decimal point (1 to 4 units, "." unless the
// host process set another locale); no terminator. Returns the length.
int WriteDecimalPoint(char16_t* out);

class TextWriter {
 public:
  TextWriter(char16_t* out, int limit)
      : m_begin(out),
        m_pos(out),
        m_last(limit > 0 ? out + (limit - 1) : out),
        m_fits(limit > 0),
        m_has_room(limit > 0) {}

  TextWriter& Char(char16_t c) {
    if (m_pos < m_last) {
      *m_pos++ = c;
    } else {
      m_fits = false;
    }
    return *this;
  }

  // A zero-terminated text.
  TextWriter& Text(const char16_t* text) {
    while (*text != 0) Char(*text++);
    return *this;
  }

  TextWriter& Text(std::u16string_view text) {
    return Units(text.data(), text.size());
  }

  // Plain ASCII, such as a unit label.
  TextWriter& Ascii(std::string_view text) {
    if (text.size() > Room()) return Overflow();
    for (char c : text) *m_pos++ = static_cast<char16_t>(c);
    return *this;
  }

  // Decimal digits, zero-filled to at least `min_digits`. The digits are
  // written in place: a copy through a scratch buffer cost more than the
  // digits themselves.
  TextWriter& Unsigned(std::uint64_t value, int min_digits = 1) {
    if (value < 100 && min_digits <= 2) return SmallUnsigned(static_cast<unsigned>(value), min_digits);
    const std::size_t digits = static_cast<std::size_t>(CountDigits(value));
    const std::size_t width =
        min_digits > 0 && static_cast<std::size_t>(min_digits) > digits
            ? static_cast<std::size_t>(min_digits)
            : digits;
    if (width > Room()) return Overflow();
    for (std::size_t i = digits; i < width; ++i) *m_pos++ = u'0';
    m_pos += digits;
    WriteDigitsBackward(m_pos, value);
    return *this;
  }

  // "-" for negative values, then the magnitude's digits.
  TextWriter& Signed(std::int64_t value) {
    if (value < 0) Char(u'-');
    return Unsigned(Magnitude(value));
  }

  // Hex digits without prefix, zero-filled to at least `min_digits`.
  TextWriter& Hex(std::uint64_t value, int min_digits, bool upper) {
    std::size_t digits = 1;
    while (digits < 16 && (value >> (4 * digits)) != 0) ++digits;
    const std::size_t width =
        min_digits > 0 && static_cast<std::size_t>(min_digits) > digits
            ? static_cast<std::size_t>(min_digits)
            : digits;
    if (width > Room()) return Overflow();
    m_pos += width;
    char16_t* p = m_pos;
    for (std::size_t i = 0; i < width; ++i, value >>= 4) {
      *--p = HexDigit(static_cast<unsigned>(value & 0xF), upper);
    }
    return *this;
  }

  // Written in place: a copy through a scratch text cost a quarter of the
  // call.
  TextWriter& Fixed(double value, int decimals) {
    const int n = WriteFixed(m_pos, Room(), value, decimals);
    if (n < 0) return Overflow();
    m_pos += n;
    return *this;
  }

  TextWriter& Units(const char16_t* units, std::size_t count) {
    if (count > Room()) return Overflow();
    for (std::size_t i = 0; i < count; ++i) m_pos[i] = units[i];
    m_pos += count;
    return *this;
  }

  // Terminates the text and returns its length, or leaves the empty text
  // and returns -1 when it did not fit. With a limit of 0 or less nothing
  // at all is written.
  int Finish() {
    if (!m_fits) {
      if (m_has_room) *m_begin = 0;
      return -1;
    }
    *m_pos = 0;
    return static_cast<int>(m_pos - m_begin);
  }

  bool fits() const { return m_fits; }

 private:
  // The fields of dates, times and addresses: 0 to 99, at most two digits.
  TextWriter& SmallUnsigned(unsigned value, int min_digits) {
    if (value >= 10 || min_digits == 2) {
      if (Room() < 2) return Overflow();
      WritePair(m_pos, value);
      m_pos += 2;
      return *this;
    }
    return Char(static_cast<char16_t>(u'0' + value));
  }

  std::size_t Room() const { return static_cast<std::size_t>(m_last - m_pos); }
  TextWriter& Overflow() {
    m_fits = false;
    m_pos = m_last;
    return *this;
  }

  char16_t* m_begin;
  char16_t* m_pos;
  char16_t* m_last;  // where the terminator goes when the text is full
  bool m_fits;
  bool m_has_room;  // the limit leaves room at least for a terminator
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_TEXT_WRITER_H_
