// Durations against Go itself: time.Duration.String() and
// time.ParseDuration on a table and on generated values and texts
// (tests/go/time/oracle.go), and the cases of Go's own tests, read from the
// installed Go sources at test time (tests/go/time/tables_test.go, added to
// package time through go test -overlay). Skipped where Go is missing;
// required in CI.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "go_oracle.h"
#include "qxfmt/text/duration.h"
#include "test_support.h"

namespace {

using qxfmt::duration;
using qxfmt::duration_syntax;
using qxfmt::parse_duration;
using qxfmt::parse_error;
using qxfmt::testing::DesignDifference;
using qxfmt::testing::FromHex;
using qxfmt::testing::IsDesignDifference;
using qxfmt::testing::RunGo;

// Where the library answers otherwise than Go by design, and why. Error
// kinds are not listed: Go has one "invalid duration" for an empty text, a
// malformed one and an overflow, which the library names apart (empty,
// invalid, out_of_range), and its "missing unit" and "unknown unit" are
// the library's missing_unit and unknown_unit.
constexpr DesignDifference kByDesign[] = {
    {"1d",
     "duration_syntax::any, the default, also reads the words form, where d is a day; "
     "duration_syntax::go refuses it as Go does"},
};

std::string GoText(std::int64_t ns) {
  return qxfmt::to_string(duration(std::chrono::nanoseconds(ns)));
}

// Go's error answers ("invalid", "overflow", "missing", "unknown") against
// the library's error.
bool SameRefusal(std::string_view go, parse_error ours) {
  if (go == "missing") return ours == parse_error::missing_unit;
  if (go == "unknown") return ours == parse_error::unknown_unit;
  if (go == "overflow") return ours == parse_error::out_of_range;
  return ours == parse_error::invalid || ours == parse_error::empty ||
         ours == parse_error::out_of_range;  // leading digits past 2^63 before a bad unit
}

TEST(DurationGoOracle, StringIsGosOnGeneratedValues) {
  QXFMT_NEEDS(qxfmt::testing::HaveGo(), "Go (golang-go)");
  bool ok = false;
  const std::string out =
      RunGo("run '" + qxfmt::testing::GoSource("time/oracle.go") + "' strings", ok);
  ASSERT_TRUE(ok) << out;
  std::istringstream lines(out);
  std::int64_t ns = 0;
  std::string hex;
  int count = 0;
  // Under QXFMT_TEST_QUICK every 50th value.
  const int stride = 100000 / qxfmt::testing::Rounds(100000);
  for (int line = 0; lines >> ns >> hex; ++line) {
    if (line % stride != 0) continue;
    ++count;
    ASSERT_EQ(GoText(ns), FromHex(hex)) << ns;
  }
  EXPECT_GE(count, 100000 / stride);
}

TEST(DurationGoOracle, ParseIsGosOnGeneratedTexts) {
  QXFMT_NEEDS(qxfmt::testing::HaveGo(), "Go (golang-go)");
  bool ok = false;
  const std::string out =
      RunGo("run '" + qxfmt::testing::GoSource("time/oracle.go") + "' parse", ok);
  ASSERT_TRUE(ok) << out;
  std::istringstream lines(out);
  std::string line;
  int accepted = 0, refused = 0;
  const int stride = 100000 / qxfmt::testing::Rounds(100000);
  for (int index = 0; std::getline(lines, line); ++index) {
    if (index % stride != 0) continue;
    const std::size_t blank = line.find(' ');
    const std::string text = FromHex(std::string_view(line).substr(0, blank));
    const std::string answer = line.substr(blank + 1);
    const auto go = parse_duration(text, duration_syntax::go);
    const auto any = parse_duration(text);
    if (answer.rfind("ok ", 0) == 0) {
      ++accepted;
      const std::int64_t want = std::stoll(answer.substr(3));
      ASSERT_TRUE(go.has_value()) << "'" << text << "': " << go.error();
      ASSERT_EQ(go->count(), want) << "'" << text << "'";
      // The default syntax reads everything Go reads, to the same value.
      ASSERT_EQ(any.value_or(std::chrono::nanoseconds(-7)).count(), want) << "'" << text << "'";
    } else {
      ++refused;
      ASSERT_FALSE(go.has_value()) << "'" << text << "' reads as " << go->count();
      ASSERT_TRUE(SameRefusal(answer, go.error()))
          << "'" << text << "': Go " << answer << ", qxfmt " << go.error();
    }
  }
  // The generator reaches both sides.
  EXPECT_GT(accepted, 100 / stride);
  EXPECT_GT(refused, 100 / stride);
}

TEST(DurationGoOracle, GosOwnTables) {
  QXFMT_NEEDS(qxfmt::testing::HaveGo(), "Go (golang-go)");
  bool ok = false;
  const std::string goroot = RunGo("env GOROOT", ok);
  ASSERT_TRUE(ok && !goroot.empty());
  const std::string overlay = qxfmt::testing::GoWork("time_tables_overlay.json");
  const std::string tables = qxfmt::testing::GoWork("time_tables.txt");
  {
    std::ofstream json(overlay);
    json << "{\"Replace\":{\"" << goroot.substr(0, goroot.find('\n'))
         << "/src/time/qxfmt_tables_test.go\":\"" << qxfmt::testing::GoSource("time/tables_test.go")
         << "\"}}\n";
  }
  std::remove(tables.c_str());
  // timetzdata: the package's tests load zones that the host may lack.
  const std::string out = RunGo("test -count=1 -vet=off -tags timetzdata -overlay '" + overlay +
                                    "' -run '^TestQxfmtDumpDurationTables$' time",
                                ok, "QXFMT_GO_TABLES='" + tables + "'");
  ASSERT_TRUE(ok) << out;
  std::istringstream lines(qxfmt::testing::ReadFile(tables));
  int strings = 0, parses = 0, errors = 0;
  for (std::string line; std::getline(lines, line);) {
    // "kind field field": an empty text is an empty hex field.
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
      const std::size_t blank = line.find(' ', from);
      fields.push_back(line.substr(from, blank - from));
      if (blank == std::string::npos) break;
      from = blank + 1;
    }
    const std::string& kind = fields[0];
    if (kind == "string" && fields.size() == 3) {
      ++strings;
      const std::int64_t ns = std::stoll(fields[1]);
      EXPECT_EQ(GoText(ns), FromHex(fields[2]));
      // As Go's test: the negation of a positive value leads with "-".
      if (ns > 0) {
        EXPECT_EQ(GoText(-ns), "-" + FromHex(fields[2]));
      }
    } else if (kind == "parse" && fields.size() == 3) {
      ++parses;
      const std::string text = FromHex(fields[1]);
      const std::int64_t ns = std::stoll(fields[2]);
      const auto fallback = std::chrono::nanoseconds(-7);
      EXPECT_EQ(parse_duration(text, duration_syntax::go).value_or(fallback).count(), ns)
          << "'" << text << "'";
      EXPECT_EQ(parse_duration(text).value_or(fallback).count(), ns) << "'" << text << "'";
    } else if (kind == "error" && fields.size() == 2) {
      ++errors;
      const std::string text = FromHex(fields[1]);
      EXPECT_FALSE(parse_duration(text, duration_syntax::go).has_value()) << "'" << text << "'";
      EXPECT_EQ(parse_duration(text).has_value(), IsDesignDifference(kByDesign, text))
          << "'" << text << "'";
    } else {
      ADD_FAILURE() << "unexpected table line: " << line;
    }
  }
  // Go 1.19's tables: 11 strings, 40-odd parses, 20-odd errors.
  EXPECT_GE(strings, 10);
  EXPECT_GE(parses, 30);
  EXPECT_GE(errors, 15);
}

}  // namespace
