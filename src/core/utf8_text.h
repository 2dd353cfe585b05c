// UTF-8 texts read from data files (service and vendor names), checked
// once when read and written in either code unit.
#ifndef QXFMT_SRC_CORE_UTF8_TEXT_H_
#define QXFMT_SRC_CORE_UTF8_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "qxfmt/text/core.h"

namespace qxfmt::detail {

// The length of the well-formed UTF-8 sequence at the start of `text`
// (1 to 4), or 0 when it is not one: no overlong forms, no surrogates,
// nothing above U+10FFFF.
constexpr std::size_t Utf8SequenceLength(std::string_view text) noexcept {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

constexpr bool IsValidUtf8(std::string_view text) noexcept {
  while (!text.empty()) {
    const std::size_t length = Utf8SequenceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// Writes valid UTF-8 `text` into [first, last) as is (char) or as UTF-16
// (char16_t), whole or not at all.
template <class Char>
write_result<Char> WriteUtf8Text(Char* first, Char* last, std::string_view text) noexcept {
  const std::size_t room = last > first ? static_cast<std::size_t>(last - first) : 0;
  if constexpr (sizeof(Char) == 1) {
    if (text.size() > room) return {last, std::errc::value_too_large};
    for (char c : text) *first++ = static_cast<Char>(c);
    return {first, std::errc{}};
  } else {
    Char* out = first;
    Char* const end = first + room;
    for (std::size_t i = 0; i < text.size();) {
      const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
      const unsigned lead = byte(0);
      std::uint32_t code;
      std::size_t length;
      if (lead < 0x80) {
        code = lead;
        length = 1;
      } else if (lead < 0xE0) {
        code = (lead & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        length = 2;
      } else if (lead < 0xF0) {
        code = (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        length = 3;
      } else {
        code = (lead & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
               (byte(3) & 0x3Fu);
        length = 4;
      }
      i += length;
      const std::size_t units = code >= 0x10000 ? 2 : 1;
      if (static_cast<std::size_t>(end - out) < units) return {last, std::errc::value_too_large};
      if (units == 2) {
        code -= 0x10000;
        *out++ = static_cast<Char>(0xD800 + (code >> 10));
        *out++ = static_cast<Char>(0xDC00 + (code & 0x3FF));
      } else {
        *out++ = static_cast<Char>(code);
      }
    }
    return {out, std::errc{}};
  }
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_UTF8_TEXT_H_
