// What a generated docs example calls: Check compares a result with the
// text the document shows, Register makes a ```cpp block a test. It
// includes no more than <string_view> and <type_traits>, so that a block
// compiles only with the headers it includes itself.
#ifndef QXFMT_TESTS_DOCS_CHECK_H_
#define QXFMT_TESTS_DOCS_CHECK_H_

#include <string_view>
#include <type_traits>

namespace qxfmt_docs {

using Example = void (*)();

// Makes `example` the test named after `where` ("docs/text.md:9").
bool Register(const char* where, Example example);

// A failure names the document's line, the code and both texts.
void CheckText(const char* where, const char* code, std::string_view got,
               std::string_view expected);
void CheckText(const char* where, const char* code, std::u16string_view got,
               std::string_view expected);

// Any result a document shows: a UTF-16 or UTF-8 text, or a value with a
// to_string (the text face's values, found by argument-dependent lookup).
template <class T>
void Check(const char* where, const char* code, const T& got, std::string_view expected) {
  if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    CheckText(where, code, std::u16string_view(got), expected);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    CheckText(where, code, std::string_view(got), expected);
  } else {
    const auto text = to_string(got);
    CheckText(where, code, std::string_view(text), expected);
  }
}

// A "call | text" row runs with the default settings in TZ=UTC0 and the C
// locale, and leaves them so.
class RowScope {
 public:
  RowScope();
  ~RowScope();
  RowScope(const RowScope&) = delete;
  RowScope& operator=(const RowScope&) = delete;
};

}  // namespace qxfmt_docs

#endif  // QXFMT_TESTS_DOCS_CHECK_H_
