/*
 * Turns command-line text into numbers and UTF-16, and a 64-bit count back into UTF-16 digits. The
 * number readers return nullptr on success or a short reason for the refusal, and they accept a
 * text only when the whole of it is used up. The integer readers go through one template over
 * std::from_chars, so blanks and a leading '+' are refused alike.
 */
#include "value_readers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace qxfmt::tool {
namespace {

// On "12x" the number 12 is already stored when the refusal is returned, so callers must go by the
// returned text and not by `value`.
template <class T>
const char* ReadInteger(std::string_view text, T& value, int base) {
  if (text.empty()) return "empty value";
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (ec == std::errc::result_out_of_range) return "out of range";
  if (ec != std::errc() || ptr != end) return "not a whole number";
  return nullptr;
}

}  // namespace

const char* ReadUnsigned(std::string_view text, std::uint64_t& value) {
  // Reading into an unsigned type would refuse the minus as a non-number. The signed trial read
  // picks the better reason: "-5" is "negative", "-x" is "not a whole number".
  if (!text.empty() && text.front() == '-') {
    std::int64_t ignored = 0;
    return ReadInteger(text, ignored, 10) == nullptr ? "negative" : "not a whole number";
  }
  return ReadInteger(text, value, 10);
}

const char* ReadSigned(std::string_view text, std::int64_t& value) {
  return ReadInteger(text, value, 10);
}

const char* ReadUnsignedOrHex(std::string_view text, std::uint64_t& value) {
  // A bare "0x" has no digits, so it falls through to ReadUnsigned and is refused at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ReadInteger(text.substr(2), value, 16);
  return ReadUnsigned(text, value);
}

const char* ReadDouble(std::string_view text, double& value) {
  if (text.empty()) return "empty value";
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return "out of range";
  if (ec != std::errc() || ptr != end) return "not a number";
  // std::from_chars accepts "inf" and "nan", so they have to be turned away here.
  if (!std::isfinite(value)) return "not a finite number";
  return nullptr;
}

bool LooksFractional(std::string_view text) {
  return text.find_first_of(".eE") != std::string_view::npos;
}

// On false, `out` may hold the characters decoded before the bad one.
bool WidenUtf8(std::string_view text, std::u16string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t c = 0;
    std::size_t n = 0;
    if (b < 0x80) {
      c = b, n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, n = 4;
    } else {
      return false;
    }
    // Checked before the loop reads on, so a sequence cut off at the end never reaches past the
    // text.
    if (i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length, kLeast refuses overlong forms: C1 81 decodes to 0x41, below the 0x80 that
    // two bytes require. NUL and lone surrogates are refused too.
    if (c == 0 || c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    i += n;
  }
  return true;
}

// The largest value has 20 digits, so 24 places suffice. The view points into `out` and has no
// terminator.
std::u16string_view DecimalText(std::uint64_t value, char16_t (&out)[24]) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  const std::size_t n = static_cast<std::size_t>(end - digits);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char16_t>(digits[i]);
  return {out, n};
}

}  // namespace qxfmt::tool
