// UTF-8 from the members' UTF-16 texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "qxfmt/qxfmt.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code point at text[i], moving i past its units: a surrogate pair is
// one code point, an unpaired surrogate U+FFFD.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  const char32_t unit = text[i++];
  if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i])) {
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00u);
  }
  return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit;
}

std::size_t Utf8Length(char32_t cp) {
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

char* AppendUtf8(char* out, char32_t cp) {
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<unsigned char>(bits));
  };
  switch (Utf8Length(cp)) {
    case 1:
      *out++ = byte(cp);
      break;
    case 2:
      *out++ = byte(0xC0 | (cp >> 6));
      *out++ = byte(0x80 | (cp & 0x3F));
      break;
    case 3:
      *out++ = byte(0xE0 | (cp >> 12));
      *out++ = byte(0x80 | ((cp >> 6) & 0x3F));
      *out++ = byte(0x80 | (cp & 0x3F));
      break;
    default:
      *out++ = byte(0xF0 | (cp >> 18));
      *out++ = byte(0x80 | ((cp >> 12) & 0x3F));
      *out++ = byte(0x80 | ((cp >> 6) & 0x3F));
      *out++ = byte(0x80 | (cp & 0x3F));
      break;
  }
  return out;
}

}  // namespace

namespace qxfmt {

// Two passes, the length and then the bytes, so that the string is
// allocated once.
std::string to_utf8(std::u16string_view text) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size();) length += Utf8Length(NextCodePoint(text, i));
  std::string out(length, '\0');
  char* p = out.data();
  for (std::size_t i = 0; i < text.size();) p = AppendUtf8(p, NextCodePoint(text, i));
  return out;
}

std::string to_utf8(const char16_t* text) {
  return text == nullptr ? std::string() : to_utf8(std::u16string_view(text));
}

}  // namespace qxfmt
