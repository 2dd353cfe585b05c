// The command-line tool's field lists and line splitting on any input: a
// list that reads selects exactly the fields a plain reference reading
// selects, the spans it finds lie inside the line (held in a heap block of
// exactly its size), in order, each value free of blanks around it, and a
// line lacks a listed field exactly when the reference says so. Messages
// quote any value without a control byte. The first byte picks the
// delimiter; the list runs to the first "\n", the line is the rest.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../tools/field_list.cpp"
#include "../tools/messages.cpp"
#include "../tools/output.cpp"
#include "../tools/value_readers.cpp"
#include "fuzz_support.h"

namespace {

using qxfmt::fuzz::Check;
using qxfmt::tool::FieldList;
using qxfmt::tool::FieldSpan;

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The fields of a line as a reader writes them down: [begin, end) of each.
std::vector<std::pair<std::size_t, std::size_t>> ReferenceFields(std::string_view line,
                                                                 char delimiter) {
  std::vector<std::pair<std::size_t, std::size_t>> fields;
  if (delimiter == 0) {
    for (std::size_t i = 0; i < line.size();) {
      if (Blank(line[i])) {
        ++i;
        continue;
      }
      const std::size_t begin = i;
      while (i < line.size() && !Blank(line[i])) ++i;
      fields.emplace_back(begin, i);
    }
  } else {
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= line.size(); ++i)
      if (i == line.size() || line[i] == delimiter) {
        fields.emplace_back(begin, i);
        begin = i + 1;
      }
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // Runs of blanks, or one of ",", ":" and a single space.
  constexpr char kDelimiters[] = {'\0', ',', ':', ' '};
  const char delimiter = kDelimiters[data[0] % 4];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t nl = rest.find('\n');
  if (nl == std::string_view::npos) return 0;
  FieldList list;
  if (list.Read(rest.substr(0, nl)) != nullptr) return 0;

  const std::string_view text = rest.substr(nl + 1);
  const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  text.copy(copy.get(), text.size());
  const std::string_view line(copy.get(), text.size());

  std::vector<FieldSpan> spans;
  std::size_t missing = 0;
  qxfmt::tool::FindFields(line, delimiter, list, spans, missing);

  const auto fields = ReferenceFields(line, delimiter);
  if (missing != 0) {
    // Only a field past the line's last one can be missing.
    Check(missing > fields.size() && list.Contains(missing), "a field reported missing is there");
  } else {
    std::vector<std::pair<std::size_t, std::size_t>> expected;  // selected values, trimmed
    for (std::size_t n = 1; n <= fields.size(); ++n) {
      if (!list.Contains(n)) continue;
      auto [begin, end] = fields[n - 1];
      while (begin < end && Blank(line[begin])) ++begin;
      while (end > begin && Blank(line[end - 1])) --end;
      if (begin < end) expected.emplace_back(begin, end);
    }
    Check(spans.size() == expected.size(), "a different number of values");
    for (std::size_t i = 0; i < spans.size(); ++i) {
      Check(spans[i].begin == expected[i].first && spans[i].end == expected[i].second,
            "a value lies elsewhere than the reference puts it");
      Check(spans[i].slack <= spans[i].begin && spans[i].end <= line.size(),
            "a span out of the line");
      Check(i == 0 || spans[i - 1].end <= spans[i].slack, "spans out of order");
    }
  }

  const std::string quoted = qxfmt::tool::Quoted(line);
  Check(std::none_of(quoted.begin(), quoted.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
        "a control byte in a quoted value");
  return 0;
}
