// Every append of the bounded writer at the edge of its room: a text that
// exactly fills the room (limit - 1 units, then the terminator) is written
// whole; one unit more leaves the empty text; nothing is ever written past
// the limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/text_writer.h"

namespace {

using qxfmt::detail::BasicTextWriter;
using qxfmt::detail::DecimalPoint;
using qxfmt::detail::kDotPoint;

template <class Char>
using Append = std::function<void(BasicTextWriter<Char>&)>;

struct Case {
  const char* name;
  std::string text;  // what the appends write, in ASCII
  Append<char16_t> utf16;
  Append<char> utf8;
};

// One row: the same appends over both code units.
template <class Appends>
Case Row(const char* name, std::string text, Appends appends) {
  return {name, std::move(text), appends, appends};
}

template <class Writer>
using UnitOf = typename std::remove_cvref_t<Writer>::Unit;

const Case kCases[] = {
    Row("Char", "abc", [](auto& w) { w.Char('a').Char('b').Char('c'); }),
    Row("Text(zero-terminated)", "abcd",
        [](auto& w) {
          using Unit = UnitOf<decltype(w)>;
          static constexpr Unit kText[] = {'a', 'b', 'c', 'd', 0};
          w.Text(kText);
        }),
    Row("Text(view)", "abcd",
        [](auto& w) {
          using Unit = UnitOf<decltype(w)>;
          static constexpr Unit kText[] = {'a', 'b', 'c', 'd'};
          w.Text(std::basic_string_view<Unit>(kText, 4));
        }),
    Row("Ascii", "KBps", [](auto& w) { w.Ascii("KBps"); }),
    Row("Unsigned(one digit)", "7", [](auto& w) { w.Unsigned(7); }),
    Row("Unsigned(pair)", "42", [](auto& w) { w.Unsigned(42); }),
    Row("Unsigned(max)", "18446744073709551615", [](auto& w) { w.Unsigned(UINT64_MAX); }),
    Row("Unsigned(zero fill)", "000000123", [](auto& w) { w.Unsigned(123, 9); }),
    Row("Fixed", "-1234.50", [](auto& w) { w.Fixed(-1234.5, 2, kDotPoint<UnitOf<decltype(w)>>); }),
    Row("Fixed(32 decimals)", "0.10000000000000000555111512312578",
        [](auto& w) { w.Fixed(0.1, 32, kDotPoint<UnitOf<decltype(w)>>); }),
    Row("mixed", "[::1]:65535",
        [](auto& w) { w.Char('[').Ascii("::").Unsigned(1).Ascii("]:").Unsigned(65535); }),
};

template <class Char>
void ExpectExactFitAndOneOver(const Append<Char>& append, const std::string& text,
                              const char* name) {
  constexpr Char kGuard = static_cast<Char>(0x7E);  // '~', never written by the cases
  const int length = static_cast<int>(text.size());
  for (int limit : {length + 1, length}) {
    std::basic_string<Char> buffer(static_cast<std::size_t>(length) + 8, kGuard);
    BasicTextWriter<Char> writer(buffer.data(), limit);
    append(writer);
    const int written = writer.Finish();
    const std::basic_string<Char> expected(text.begin(), text.end());
    if (limit == length + 1) {
      EXPECT_EQ(written, length) << name;
      EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(length)), expected) << name;
      EXPECT_EQ(buffer[static_cast<std::size_t>(length)], Char{0}) << name;
    } else {
      EXPECT_EQ(written, -1) << name << ": one unit over still fitted";
      EXPECT_EQ(buffer[0], Char{0}) << name << ": not left empty";
    }
    for (std::size_t i = static_cast<std::size_t>(limit); i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], kGuard) << name << ": written past the limit of " << limit;
    }
  }
}

TEST(TextWriterRoom, EachAppendFillsTheRoomExactly) {
  for (const Case& c : kCases) {
    ExpectExactFitAndOneOver(c.utf16, c.text, c.name);
    ExpectExactFitAndOneOver(c.utf8, c.text, c.name);
  }
}

// A decimal point of two units is written whole and counted whole: with room
// for all but its second unit the text is refused, never cut inside it.
TEST(TextWriterRoom, TwoUnitDecimalPointIsWrittenWhole) {
  const DecimalPoint<char16_t> point{{0xD835, 0xDFCE}, 2};  // U+1D7CE
  const std::u16string text = u"-1234\U0001D7CE50";
  const int length = static_cast<int>(text.size());
  for (int limit = 1; limit <= length + 1; ++limit) {
    std::u16string buffer(static_cast<std::size_t>(length) + 8, u'~');
    const int written =
        BasicTextWriter<char16_t>(buffer.data(), limit).Fixed(-1234.5, 2, point).Finish();
    if (limit == length + 1) {
      EXPECT_EQ(written, length);
      EXPECT_EQ(buffer.substr(0, text.size()), text);
    } else {
      EXPECT_EQ(written, -1) << limit;
      EXPECT_EQ(buffer[0], 0) << limit;
    }
    for (std::size_t i = static_cast<std::size_t>(limit); i < buffer.size(); ++i) {
      ASSERT_EQ(buffer[i], u'~') << "written past the limit of " << limit;
    }
  }
}

}  // namespace
