// Helpers shared by the fuzz targets: fuzz bytes to UTF-8 and UTF-16 texts
// held in buffers of exactly their size, and a check that stops the run with a
// readable message.
#ifndef QXFMT_FUZZ_FUZZ_SUPPORT_H_
#define QXFMT_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace qxfmt::fuzz {

// Units a byte of 0x80 or more stands for: look-alikes of the characters the
// readers accept (other digits, full-width forms, an ASCII character plus
// 0x100 or 0x8000, which a cast to char would turn into the ASCII one),
// other blanks, surrogates and non-characters.
inline constexpr char16_t kTrickyUnits[] = {
    0x0660, 0x0669, 0xFF10, 0xFF19, 0xFF21, 0xFF41, 0x0130, 0x0139, 0x0141, 0x0166, 0x013A, 0x012E,
    0x0120, 0x3000, 0x00A0, 0x0009, 0xD800, 0xDC00, 0xFFFF, 0xFEFF, 0x00B2, 0xFF1A, 0x8030, 0x803A,
};

inline char16_t UnitOf(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  return kTrickyUnits[(byte - 0x80) % (sizeof kTrickyUnits / sizeof kTrickyUnits[0])];
}

// The text the bytes stand for, up to the first zero byte.
inline std::u16string TextOf(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size && data[i] != 0; ++i) text += UnitOf(data[i]);
  return text;
}

// The fuzz bytes as two views of exactly their size, each ending its own
// heap block so that AddressSanitizer reports any read past the view: the
// bytes as chars, and as UTF-16 units (UnitOf).
class ExactViews {
 public:
  ExactViews(const std::uint8_t* data, std::size_t size)
      : m_narrow(new char[size]), m_wide(new char16_t[size]), m_size(size) {
    for (std::size_t i = 0; i < size; ++i) {
      m_narrow[i] = static_cast<char>(data[i]);
      m_wide[i] = UnitOf(data[i]);
      m_ascii = m_ascii && data[i] < 0x80;
    }
  }
  std::string_view narrow() const { return {m_narrow.get(), m_size}; }
  std::u16string_view wide() const { return {m_wide.get(), m_size}; }
  // Every byte is below 0x80, so both views hold the same characters.
  bool ascii() const { return m_ascii; }

 private:
  std::unique_ptr<char[]> m_narrow;
  std::unique_ptr<char16_t[]> m_wide;
  std::size_t m_size;
  bool m_ascii = true;
};

// A heap copy of a text with its terminator as the last unit, so that
// AddressSanitizer reports any read past the terminator.
class ExactText {
 public:
  explicit ExactText(std::u16string_view text) : m_units(new char16_t[text.size() + 1]) {
    text.copy(m_units.get(), text.size());
    m_units[text.size()] = 0;
  }
  const char16_t* get() const { return m_units.get(); }

 private:
  std::unique_ptr<char16_t[]> m_units;
};

inline std::string Printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[12];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

// Stops the fuzzer with a message; libFuzzer keeps the input as a crash.
[[noreturn]] inline void Fail(const char* what, std::u16string_view text) {
  std::fprintf(stderr, "\nPROPERTY FAILED: %s\n  text: \"%s\"\n", what, Printable(text).c_str());
  std::abort();
}

inline void Check(bool ok, const char* what, std::u16string_view text = {}) {
  if (!ok) Fail(what, text);
}

inline std::size_t Length(const char16_t* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace qxfmt::fuzz

#endif  // QXFMT_FUZZ_FUZZ_SUPPORT_H_
