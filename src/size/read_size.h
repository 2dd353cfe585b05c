// The reader of size texts, over either code unit: a number, an optional
// blank and an optional unit, read into a count (see parse_size in
// qxfmt/text/sizes.h for the forms and how prefixes map).
#ifndef QXFMT_SRC_SIZE_READ_SIZE_H_
#define QXFMT_SRC_SIZE_READ_SIZE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"

namespace qxfmt::detail {

// How prefix letters are read: the automatic reading, or one system.
enum class PrefixReading { kAuto, kClassic, kIec, kSi };

template <class Char>
class SizeReader {
 public:
  SizeReader(std::basic_string_view<Char> text, PrefixReading reading)
      : m_text(text), m_reading(reading) {}

  parse_result<std::uint64_t> Read() {
    if (m_text.empty()) return parse_error::empty;
    // "-1 KB": a count has no sign; the text is of the form, its value not.
    const bool negative = Peek('-');
    if (negative) ++m_pos;
    if (!ReadNumber()) return parse_error::invalid;
    std::uint64_t step = 1;
    if (Peek(' ')) {
      ++m_pos;
      if (AtEnd()) return parse_error::invalid;  // "1.5 ": a blank must lead to a unit
    }
    if (!AtEnd() && !ReadUnit(step)) return parse_error::invalid;
    if (negative) return parse_error::out_of_range;
    return Scale(step);
  }

 private:
  bool AtEnd() const { return m_pos == m_text.size(); }
  bool Peek(char c) const { return m_pos < m_text.size() && m_text[m_pos] == Char(c); }
  bool PeekDigit() const {
    return m_pos < m_text.size() && m_text[m_pos] >= Char('0') && m_text[m_pos] <= Char('9');
  }
  std::size_t ReadDigits() {
    const std::size_t begin = m_pos;
    while (PeekDigit()) ++m_pos;
    return m_pos - begin;
  }

  // Digits, or "1,234,567" in groups of three, then "." and decimals.
  bool ReadNumber() {
    m_integer_begin = m_pos;
    const std::size_t lead = ReadDigits();
    if (lead == 0) return false;  // ".5", "K"
    if (Peek(',')) {
      if (lead > 3) return false;  // "1234,567"
      while (Peek(',')) {
        ++m_pos;
        if (ReadDigits() != 3) return false;  // "1,23", "1,2345"
      }
    }
    m_integer_end = m_pos;
    m_fraction_begin = m_fraction_end = m_pos;
    if (Peek('.')) {
      ++m_pos;
      m_fraction_begin = m_pos;
      if (ReadDigits() == 0) return false;  // "5."
      m_fraction_end = m_pos;
    }
    return true;
  }

  // A prefix letter, "i", "B" or "b", then "ps" or "/s"; or "B" / "b"
  // alone. Sets the step; refuses anything else to the end ("1.5X").
  bool ReadUnit(std::uint64_t& step) {
    constexpr std::string_view kPrefixes = "KMGTPE";
    int power = 0;
    bool lower_k = false;
    if (Peek('k')) {
      power = 1;
      lower_k = true;
    } else {
      for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
        if (Peek(kPrefixes[i])) power = static_cast<int>(i) + 1;
      }
    }
    if (power > 0) ++m_pos;
    // "i" makes the prefix binary whatever the case of its letter: "kiB"
    // reads as "KiB".
    const bool binary_i = power > 0 && Peek('i');
    if (binary_i) ++m_pos;
    const bool byte_label = Peek('B');
    const bool bit_label = Peek('b');
    if (byte_label || bit_label) {
      ++m_pos;
      if (Peek('p') || Peek('/')) {
        ++m_pos;
        if (!Peek('s')) return false;  // "KBp", "KB/"
        ++m_pos;
      }
    } else if (power == 0) {
      return false;  // "1.5X", "1 "
    }
    if (!AtEnd()) return false;  // "1.5 KBx"
    if (power == 0) return true;
    bool binary;
    switch (m_reading) {
      case PrefixReading::kIec:
        binary = true;
        break;
      case PrefixReading::kSi:
        if (binary_i) return false;  // "KiB" is no SI unit
        binary = false;
        break;
      case PrefixReading::kClassic:
        // The classic labels only: upper case, no "i".
        if (binary_i || lower_k) return false;
        binary = !bit_label;
        break;
      case PrefixReading::kAuto:
      default:
        binary = binary_i || (byte_label && !lower_k);
        break;
    }
    step = 1;
    for (int i = 0; i < power; ++i) step *= binary ? 1024 : 1000;
    return true;
  }

  // The number times `step`, rounded to the nearest count, ties to even.
  parse_result<std::uint64_t> Scale(std::uint64_t step) const {
    __extension__ typedef unsigned __int128 Uint128;
    constexpr Uint128 kMaxCount = ~std::uint64_t{0};
    Uint128 integer = 0;
    for (std::size_t i = m_integer_begin; i < m_integer_end; ++i) {
      if (m_text[i] == Char(',')) continue;
      integer = integer * 10 + static_cast<unsigned>(m_text[i] - Char('0'));
      if (integer > kMaxCount) return parse_error::out_of_range;
    }
    Uint128 count = integer * step;  // both below 2^64: no overflow
    // The decimals times the step, from the last digit up: `carry` ends as
    // the whole part of that product; `first` is its first decimal and
    // `rest_nonzero` tells whether any later one is not 0. Every value
    // stays below 10 * step <= 10 * 2^60.
    std::uint64_t carry = 0;
    unsigned first = 0;
    bool rest_nonzero = false;
    for (std::size_t i = m_fraction_end; i > m_fraction_begin; --i) {
      const std::uint64_t v = static_cast<unsigned>(m_text[i - 1] - Char('0')) * step + carry;
      if (i - 1 > m_fraction_begin) {
        rest_nonzero = rest_nonzero || v % 10 != 0;
      } else {
        first = static_cast<unsigned>(v % 10);
      }
      carry = v / 10;
    }
    count += carry;
    if (first > 5 || (first == 5 && (rest_nonzero || (count & 1) != 0))) ++count;
    if (count > kMaxCount) return parse_error::out_of_range;
    return static_cast<std::uint64_t>(count);
  }

  std::basic_string_view<Char> m_text;
  PrefixReading m_reading;
  std::size_t m_pos = 0;
  std::size_t m_integer_begin = 0;
  std::size_t m_integer_end = 0;
  std::size_t m_fraction_begin = 0;
  std::size_t m_fraction_end = 0;
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_SIZE_READ_SIZE_H_
