// Helpers shared by the tests: readable UTF-16 texts and arena control.
#ifndef QXFMT_TESTS_TEST_SUPPORT_H_
#define QXFMT_TESTS_TEST_SUPPORT_H_

#include <cstdlib>
#include <string>
#include <string_view>

#include "arena_access.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::testing {

// UTF-16 to UTF-8, so that failures print readably. Unpaired surrogates
// show as U+FFFD.
inline std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

inline std::string Utf8(const char16_t* text) {
  return text == nullptr ? std::string("<null>") : Utf8(std::u16string_view(text));
}

// ASCII to UTF-16, for building inputs from std::string.
inline std::u16string Utf16(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Iterations for a property loop: `full` normally, a fiftieth (at least one)
// when QXFMT_TEST_QUICK is set, as the valgrind run does to stay fast.
inline int Rounds(int full) {
  static const bool quick = std::getenv("QXFMT_TEST_QUICK") != nullptr;
  return quick ? (full / 50 > 0 ? full / 50 : 1) : full;
}

// True in CI (CI=true), where a test whose part is missing must fail, not
// skip.
inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace qxfmt::testing

// Ends the test when `available` is false: a failure in CI, elsewhere a skip
// that prints what is missing.
#define QXFMT_NEEDS(available, what)                                         \
  do {                                                                       \
    if (!(available)) {                                                      \
      if (::qxfmt::testing::InCi()) FAIL() << (what) << " is missing in CI"; \
      GTEST_SKIP() << "skipped: " << (what) << " is missing";                \
    }                                                                        \
  } while (false)

#endif  // QXFMT_TESTS_TEST_SUPPORT_H_
