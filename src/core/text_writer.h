// The bounded writer, in UTF-16 (the members) or UTF-8.
//
// Texts are written by one of two protocols. Texts whose length depends on
// the value and its options (numbers, sizes, rates, percentages) go through
// this writer: typed appends (texts, decimal integers with zero fill,
// fixed-point doubles), each checking its room, with no format string to
// parse at run time. Texts of a known longest length (addresses, times,
// hex) are written by append routines of the form `Char* Append(Char* out)`
// into room for that longest text, with no check per unit. The members
// bridge both through WriteInSlot (members/member_slots.h), the text face
// through WriteWith and WriteBounded (text/write_bounded.h).
//
// The print limit counts units with the terminator: at most limit - 1
// characters are ever written, then the terminator.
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
#include "core/fixed_text.h"
#include "core/float_fixed_text.h"

namespace qxfmt::detail {

// The writer over either code unit: CharT is char for UTF-8 texts and
// char16_t for the members' UTF-16 texts.
template <class CharT>
class BasicTextWriter {
 public:
  using Unit = CharT;

  BasicTextWriter(CharT* out, int limit)
      : m_begin(out),
        m_pos(out),
        m_last(limit > 0 ? out + (limit - 1) : out),
        m_fits(limit > 0),
        m_has_room(limit > 0) {}

  BasicTextWriter& Char(CharT c) {
    if (m_pos < m_last) {
      *m_pos++ = c;
    } else {
      m_fits = false;
    }
    return *this;
  }

  // A zero-terminated text.
  BasicTextWriter& Text(const CharT* text) {
    while (*text != 0) Char(*text++);
    return *this;
  }

  BasicTextWriter& Text(std::basic_string_view<CharT> text) {
    return Units(text.data(), text.size());
  }

  // Plain ASCII, such as a unit label.
  BasicTextWriter& Ascii(std::string_view text) {
    if (text.size() > Room()) return Overflow();
    for (char c : text) *m_pos++ = static_cast<CharT>(c);
    return *this;
  }

  // Decimal digits, zero-filled to at least `min_digits`, written in place.
  BasicTextWriter& Unsigned(std::uint64_t value, int min_digits = 1) {
    if (value < 100 && min_digits <= 2)
      return SmallUnsigned(static_cast<unsigned>(value), min_digits);
    const std::size_t digits = static_cast<std::size_t>(CountDigits(value));
    const std::size_t width = min_digits > 0 && static_cast<std::size_t>(min_digits) > digits
                                  ? static_cast<std::size_t>(min_digits)
                                  : digits;
    if (width > Room()) return Overflow();
    for (std::size_t i = digits; i < width; ++i) *m_pos++ = CharT('0');
    m_pos += digits;
    WriteDigitsBackward(m_pos, value);
    return *this;
  }

  // Written in place, in the C locale's style, grouped when `grouped`.
  [[gnu::always_inline]] BasicTextWriter& Fixed(double value, int decimals, bool grouped = false) {
    return Advance(WriteFixedInLocale(m_pos, Room(), value, decimals, grouped));
  }

  // With `point` (a DecimalPoint or a UnitPoint), and the integer digits
  // grouped with `separator` (a CharT or a SeparatorText) unless it is
  // none.
  template <class Point, class Separator = CharT>
  [[gnu::always_inline]] BasicTextWriter& Fixed(double value, int decimals, const Point& point,
                                                const Separator& separator = Separator{}) {
    return Advance(WriteFixed(m_pos, Room(), value, decimals, point, separator));
  }

  // A float: the text of Fixed for the same value, with a short path for 0
  // to 4 decimals (core/float_fixed_text.h). In the C locale's style, or
  // with `point` and `separator`.
  [[gnu::always_inline]] BasicTextWriter& FloatFixed(float value, int decimals, bool grouped) {
    return Advance(WriteFloatFixedInLocale(m_pos, Room(), value, decimals, grouped));
  }
  template <class Point, class Separator = CharT>
  [[gnu::always_inline]] BasicTextWriter& FloatFixed(float value, int decimals, const Point& point,
                                                     const Separator& separator = Separator{}) {
    return Advance(WriteFloatFixed(m_pos, Room(), value, decimals, point, separator));
  }

  BasicTextWriter& Units(const CharT* units, std::size_t count) {
    if (count > Room()) return Overflow();
    for (std::size_t i = 0; i < count; ++i) m_pos[i] = units[i];
    m_pos += count;
    return *this;
  }

  // Room for a piece of exactly `count` units that the caller fills: the
  // room is checked once for the whole piece. Null, and the text
  // overflows, when the piece does not fit.
  CharT* Reserve(std::size_t count) {
    if (count > Room()) {
      Overflow();
      return nullptr;
    }
    CharT* piece = m_pos;
    m_pos += count;
    return piece;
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
  // One past the last unit written, for callers that end the text
  // themselves (the text face writes no terminator).
  CharT* position() const { return m_pos; }

 private:
  // The fields of dates, times and addresses: 0 to 99, at most two digits.
  BasicTextWriter& SmallUnsigned(unsigned value, int min_digits) {
    if (value >= 10 || min_digits == 2) {
      if (Room() < 2) return Overflow();
      WritePair(m_pos, value);
      m_pos += 2;
      return *this;
    }
    return Char(static_cast<CharT>('0' + value));
  }

  std::size_t Room() const { return static_cast<std::size_t>(m_last - m_pos); }
  // Moves past `written` units, or overflows when a routine wrote none (-1).
  BasicTextWriter& Advance(int written) {
    if (written < 0) return Overflow();
    m_pos += written;
    return *this;
  }
  BasicTextWriter& Overflow() {
    m_fits = false;
    m_pos = m_last;
    return *this;
  }

  CharT* m_begin;
  CharT* m_pos;
  CharT* m_last;  // where the terminator goes when the text is full
  bool m_fits;
  bool m_has_room;  // the limit leaves room at least for a terminator
};

// The members' writer.
using TextWriter = BasicTextWriter<char16_t>;

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_TEXT_WRITER_H_
