// The hex-pair reader and the MAC text check and reader against small
// models of their rules; an accepted MAC text prints back (upper case) and
// reads back to the same value.
//
// Input: the first byte picks the reader's separator (even: ":", odd: a unit
// from the byte), the rest is the text.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::fuzz::Check;
using qxfmt::fuzz::ExactText;

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The first one or two hex digits; a first character that is no hex digit
// counts as 0, a second one ends the value.
unsigned ModelHexValue(std::u16string_view text) {
  if (text.empty()) return 0;
  const int first = HexDigit(text[0]) < 0 ? 0 : HexDigit(text[0]);
  if (text.size() == 1 || HexDigit(text[1]) < 0) return static_cast<unsigned>(first);
  return static_cast<unsigned>(first * 16 + HexDigit(text[1]));
}

// "hh:hh:hh:hh" to "hh:hh:hh:hh:hh:hh": four to six pairs.
bool ModelValidMac(std::u16string_view text) {
  if (text.size() < 11 || text.size() > 17 || text.size() % 3 != 2) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool colon_place = i % 3 == 2;
    if (colon_place ? text[i] != u':' : HexDigit(text[i]) < 0) return false;
  }
  return true;
}

constexpr std::uint64_t kBadMac = ~std::uint64_t{0};

std::uint64_t ModelMac(std::u16string_view text, char16_t separator) {
  if (!ModelValidMac(text)) return kBadMac;
  std::uint64_t bytes[8] = {};
  int stored = 0;
  std::u16string segment;
  for (char16_t c : text) {
    if (c == separator) {
      bytes[stored++] = ModelHexValue(segment);
      segment.clear();
      if (stored == 8) break;
    } else {
      segment += c;
      if (segment.size() > 2) return kBadMac;
    }
  }
  if (!segment.empty() && stored < 8) bytes[stored++] = ModelHexValue(segment);
  std::uint64_t value = 0;
  for (int i = 0; i < 6; ++i) value |= bytes[i] << (8 * i);
  return value;
}

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'f') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char16_t separator = (data[0] & 1) ? qxfmt::fuzz::UnitOf(data[0] >> 1) : u':';
  const std::u16string text = qxfmt::fuzz::TextOf(data + 1, size - 1);
  const ExactText exact(text);

  Check(QXFMT_GetHexValue(exact.get()) == ModelHexValue(text), "GetHexValue", text);

  const int valid = QXFMT_IsValidMacAddress(exact.get());
  Check(valid == (ModelValidMac(text) ? 1 : 0), "IsValidMacAddress", text);
  const std::uint64_t mac = QXFMT_GetMacAddress(exact.get(), separator);
  Check(mac == ModelMac(text, separator), "GetMacAddress", text);
  if (!valid) {
    Check(QXFMT_GetMacAddress(exact.get(), u':') == kBadMac, "a rejected MAC text reads", text);
    return 0;
  }

  // An accepted text is its pairs: printed back in upper case, it reads
  // back to the same value.
  const std::uint64_t value = QXFMT_GetMacAddress(exact.get(), u':');
  Check(value >> 48 == 0, "MAC value above 48 bits", text);
  const int pairs = static_cast<int>((text.size() + 1) / 3);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  CQXDataFormat format;
  const std::u16string printed = format.FormatMacAddress(bytes, pairs);
  Check(printed == Upper(text), "MAC text does not print back", text);
  if (pairs == 6) {
    Check(format.FormatMacAddress(value) == printed, "FormatMacAddress(value)", text);
  }
  const ExactText again(printed);
  Check(QXFMT_IsValidMacAddress(again.get()) == 1, "printed MAC text rejected", printed);
  Check(QXFMT_GetMacAddress(again.get(), u':') == value, "printed MAC reads back", printed);
  return 0;
}
