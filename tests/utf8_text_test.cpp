// qxfmt::to_utf8, the UTF-8 of the members' UTF-16 texts: agreement with
// glibc's iconv on generated texts of every code point class, unpaired
// surrogates, and a member's text with a point past U+FFFF.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>

#include "test_support.h"

namespace {

// iconv's UTF-8 of a well-formed UTF-16 text, the oracle.
std::string IconvUtf8(const std::u16string& text) {
  iconv_t convert = iconv_open("UTF-8", "UTF-16LE");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  std::string in;
  for (char16_t unit : text) {
    in += static_cast<char>(unit & 0xFF);
    in += static_cast<char>(unit >> 8);
  }
  std::string out(4 * text.size() + 4, '\0');
  char* from = in.data();
  std::size_t from_left = in.size();
  char* to = out.data();
  std::size_t to_left = out.size();
  EXPECT_NE(iconv(convert, &from, &from_left, &to, &to_left), static_cast<std::size_t>(-1));
  iconv_close(convert);
  out.resize(out.size() - to_left);
  return out;
}

TEST(ToUtf8, AgreesWithIconvOnEveryKindOfCodePoint) {
  std::mt19937 random(16);
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    std::u16string text;
    const int length = static_cast<int>(random() % 12);
    for (int j = 0; j < length; ++j) {
      switch (random() % 5) {
        case 0:
          text += static_cast<char16_t>(1 + random() % 0x7F);  // ASCII
          break;
        case 1:
          text += static_cast<char16_t>(0x80 + random() % 0x780);  // two bytes
          break;
        case 2:
          text += static_cast<char16_t>(0x800 + random() % (0xD800 - 0x800));  // three
          break;
        case 3:
          text += static_cast<char16_t>(0xE000 + random() % 0x2000);  // three, past the gap
          break;
        default: {
          const std::uint32_t cp = 0x10000 + random() % 0x100000;  // a surrogate pair
          text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
          text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
      }
    }
    ASSERT_EQ(qxfmt::to_utf8(text.c_str()), IconvUtf8(text)) << qxfmt::testing::Utf8(text);
    ASSERT_EQ(qxfmt::to_utf8(std::u16string_view(text)), IconvUtf8(text));
  }
}

TEST(ToUtf8, UnpairedSurrogatesAndNull) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(qxfmt::to_utf8(u"a\xD800"
                           u"b"),
            "a" + replacement + "b");
  EXPECT_EQ(qxfmt::to_utf8(u"\xDC00\xD800"), replacement + replacement);  // in the wrong order
  EXPECT_EQ(qxfmt::to_utf8(std::u16string_view(u"x\xD83D", 2)), "x" + replacement);  // cut pair
  EXPECT_EQ(qxfmt::to_utf8(static_cast<const char16_t*>(nullptr)), "");
  EXPECT_EQ(qxfmt::to_utf8(u""), "");
  // A view may hold a terminator: it is a character like any other.
  EXPECT_EQ(qxfmt::to_utf8(std::u16string_view(u"a\0b", 3)), std::string("a\0b", 3));
}

TEST(ToUtf8, MembersTexts) {
  CQXDataFormat f;
  EXPECT_EQ(qxfmt::to_utf8(f.FormatByte(1536, 2)), "1.50 KB");
  EXPECT_EQ(qxfmt::to_utf8(f.FormatNumber(std::uint64_t{1234567}, 1)), "1,234,567");
}

}  // namespace
