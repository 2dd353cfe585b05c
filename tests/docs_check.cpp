// The docs test's own part: each registered ```cpp block becomes a test,
// and a check that fails names the document's line.
#include "docs_check.h"

#include <gtest/gtest.h>
#include <qxfmt/qxfmt.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"
#include "time_zone.h"

namespace qxfmt_docs {
namespace {

// The list is built on first use, so Register can be called from another file's static
// initializer, before main and in whatever order the files initialize.
std::vector<std::pair<std::string, Example>>& Examples() {
  static std::vector<std::pair<std::string, Example>> examples;
  return examples;
}

// These settings, the time zone and the C locale belong to the whole process, so whatever one
// block changes would otherwise carry over into the next.
void SetDefaults() {
  QXFMT_SetByteFormat(0);
  QXFMT_SetBitFormat(0);
  QXFMT_SetBytePerSecondFormat(0);
  QXFMT_SetBitPerSecondFormat(0);
  QXFMT_SetNumberDecimalPlaces(2);
  QXFMT_SetPercentageDecimalPlaces(2);
  QXFMT_SetDateTimeFormat(0);
  QXFMT_SetTimeAccuracy(2);
  qxfmt::testing::ScopedZone::Set("UTC0");
  std::setlocale(LC_ALL, "C");
}

}  // namespace

bool Register(const char* where, Example example) {
  // `where` is copied into a std::string here, so the caller's pointer need not outlive the call.
  Examples().emplace_back(where, example);
  return true;
}

void CheckText(const char* where, const char* code, std::string_view got,
               std::string_view expected) {
  // EXPECT, not ASSERT: after a mismatch the rest of the block still runs and reports its own.
  EXPECT_EQ(got, expected) << where << ": " << code << " gives \"" << got
                           << "\" where the document says \"" << expected << "\"";
}

void CheckText(const char* where, const char* code, std::u16string_view got,
               std::string_view expected) {
  // The converted text is a temporary that lives until this full expression ends, long enough for
  // the view passed on.
  CheckText(where, code, std::string_view(qxfmt::testing::Utf8(got)), expected);
}

RowScope::RowScope() { SetDefaults(); }
// Resetting on the way out too means a block that sets byte format 3 leaves 0 behind.
RowScope::~RowScope() { SetDefaults(); }

}  // namespace qxfmt_docs

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (const auto& [where, example] : qxfmt_docs::Examples()) {
    const std::string name = where;
    // A lambda cannot capture a structured binding in C++17, hence this plain copy; it is captured
    // by value because the factory runs only later, inside RUN_ALL_TESTS.
    const auto run = example;
    testing::RegisterTest("DocsBlocks", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [run]() -> testing::Test* {
                            struct Block : testing::Test {
                              explicit Block(qxfmt_docs::Example e) : example(e) {}
                              void TestBody() override {
                                qxfmt_docs::RowScope scope;
                                example();
                              }
                              qxfmt_docs::Example example;
                            };
                            // googletest takes ownership and deletes the object after the test.
                            return new Block(run);
                          });
  }
  return RUN_ALL_TESTS();
}
