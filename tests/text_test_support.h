// The write contract every value type of the text face keeps, checked in
// one call: families write EXPECT_EQ(qxfmt::testing::Text(v), "1.50 KB").
#ifndef QXFMT_TESTS_TEXT_TEST_SUPPORT_H_
#define QXFMT_TESTS_TEXT_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "qxfmt/text/core.h"

namespace qxfmt::testing {

// Writes `value` into a buffer of exactly `room` units fenced by guard
// units and fails the test if anything lands on the fence. Returns the
// result with ptr as an offset (-1 when the write refused).
template <class Char, class V>
std::ptrdiff_t WriteFenced(const V& value, std::size_t room, std::basic_string<Char>* text) {
  constexpr Char kGuard = Char(0x7E);  // '~': no value type writes it
  constexpr std::size_t kFence = 16;
  std::vector<Char> memory(room + 2 * kFence, kGuard);
  Char* first = memory.data() + kFence;
  const write_result<Char> result = write(first, first + room, value);
  for (std::size_t i = 0; i < kFence; ++i) {
    EXPECT_EQ(memory[i], kGuard) << "written before first";
    EXPECT_EQ(memory[kFence + room + i], kGuard) << "written past last";
  }
  if (result.ec != std::errc{}) {
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, first + room) << "a refused write points at last";
    return -1;
  }
  EXPECT_GE(result.ptr, first);
  EXPECT_LE(result.ptr, first + room);
  for (const Char* p = result.ptr; p < first + room; ++p) {
    EXPECT_EQ(*p, kGuard) << "written past the end of the text";
  }
  if (text != nullptr) text->assign(first, result.ptr);
  return result.ptr - first;
}

// The UTF-8 text of `value`, after checking that it fits max_length<V>,
// that the UTF-16 text is the same, that one unit less of room is refused
// without a write past last, and that to_string, to_u16string and
// operator<< agree.
template <class V>
std::string Text(const V& value) {
  std::string narrow;
  std::u16string wide;
  const std::ptrdiff_t length = WriteFenced<char>(value, max_length<V>, &narrow);
  EXPECT_GE(length, 0) << "the text is longer than max_length";
  WriteFenced<char16_t>(value, max_length<V>, &wide);
  EXPECT_EQ(wide, std::u16string(narrow.begin(), narrow.end())) << "UTF-16 differs from UTF-8";
  if (length > 0) {
    const auto room = static_cast<std::size_t>(length);
    EXPECT_EQ(WriteFenced<char>(value, room, nullptr), length) << "exact room";
    EXPECT_EQ(WriteFenced<char>(value, room - 1, nullptr), -1) << "one unit short";
    EXPECT_EQ(WriteFenced<char16_t>(value, room - 1, nullptr), -1) << "one unit short";
  }
  EXPECT_EQ(to_string(value), narrow);
  EXPECT_EQ(to_u16string(value), wide);
  std::ostringstream stream;
  stream << value;
  EXPECT_EQ(stream.str(), narrow);
  return narrow;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_TEXT_TEST_SUPPORT_H_
