/*
 * Parses a field list into ranges, then cuts lines by it. Read also boils the ranges down to a
 * highest selected field, a least field count and a bit mask, which the header's inline checks use
 * before falling back to the loops here. Read has to return null before FindFields runs, because
 * the split stops at last() and asks Contains about each field it passes.
 */
#include "field_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "value_readers.h"

namespace qxfmt::tool {
namespace {

// As the largest size_t, an open end passes every "field <= last" test with no special case.
constexpr std::size_t kOpen = std::numeric_limits<std::size_t>::max();

const char* ReadFieldNumber(std::string_view text, std::size_t& out) {
  std::uint64_t v = 0;
  if (ReadUnsigned(text, v) != nullptr || v == 0 || v > std::numeric_limits<std::uint32_t>::max())
    return "fields numbered from 1";
  out = static_cast<std::size_t>(v);
  return nullptr;
}

}  // namespace

const char* FieldList::Read(std::string_view text) {
  constexpr const char* kExpected = "a field list such as 3, 1,3-5, -2 or 4- (fields from 1)";
  ranges_.clear();
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    // The preset first field serves items such as "-2", which become 1 to 2.
    Range r{1, 0};
    if (dash == std::string_view::npos) {
      if (ReadFieldNumber(item, r.first)) return kExpected;
      r.last = r.first;
    } else {
      const std::string_view from = item.substr(0, dash), to = item.substr(dash + 1);
      if (from.empty() && to.empty()) return kExpected;  // "-"
      if (!from.empty() && ReadFieldNumber(from, r.first)) return kExpected;
      r.last = kOpen;
      if (!to.empty() && ReadFieldNumber(to, r.last)) return kExpected;
      if (r.last < r.first) return "a field list with increasing ranges (3-5, not 5-3)";
    }
    ranges_.push_back(r);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  last_ = required_ = 0;
  first_64_ = 0;
  for (const Range& r : ranges_) {
    last_ = std::max(last_, r.last);
    // "1,3-5" needs five fields, while "4-" needs only four although its last is kOpen.
    required_ = std::max(required_, r.last == kOpen ? r.first : r.last);
    // The 64 limit keeps the shift defined and ends the loop for open ranges; "1,3-5" sets bits 1,
    // 3, 4 and 5.
    for (std::size_t f = r.first; f < 64 && f <= r.last; ++f) first_64_ |= std::uint64_t{1} << f;
  }
  return nullptr;
}

bool FieldList::ContainsLate(std::size_t field) const {
  for (const Range& r : ranges_)
    if (field >= r.first && field <= r.last) return true;
  return false;
}

std::size_t FieldList::FirstMissingOf(std::size_t count) const {
  std::size_t first = 0;
  for (const Range& r : ranges_) {
    const std::size_t needed = r.last == kOpen ? r.first : r.last;
    if (needed > count) {
      // With "3-5" and four fields this gives 5; with one field it gives 3, the range's start.
      const std::size_t lacking = std::max(r.first, count + 1);
      if (first == 0 || lacking < first) first = lacking;
    }
  }
  return first;
}

void FindFields(std::string_view line, char delimiter, const FieldList& list,
                std::vector<FieldSpan>& out, std::size_t& missing) {
  out.clear();
  std::size_t count = 0;
  std::size_t at = 0;
  if (delimiter == 0) {
    for (; count < list.last(); ++count) {
      const std::size_t slack = at;
      while (at < line.size() && IsBlank(line[at])) ++at;
      // Leaving before the increment keeps trailing blanks from counting as a field.
      if (at == line.size()) break;
      const std::size_t begin = at;
      while (at < line.size() && !IsBlank(line[at])) ++at;
      if (list.Contains(count + 1)) out.push_back({slack, begin, at});
    }
  } else {
    // Equality matters: "a," has an empty second field starting at line.size(), which counts as
    // present.
    for (; count < list.last() && at <= line.size(); ++count) {
      std::size_t end = line.find(delimiter, at);
      if (end == std::string_view::npos) end = line.size();
      if (list.Contains(count + 1)) {
        std::size_t begin = at, value_end = end;
        while (begin < value_end && IsBlank(line[begin])) ++begin;
        while (value_end > begin && IsBlank(line[value_end - 1])) --value_end;
        // An empty field, like a blank line, has no value to show.
        if (begin < value_end) out.push_back({at, begin, value_end});
      }
      at = end + 1;
    }
  }
  missing = list.FirstMissing(count);
}

}  // namespace qxfmt::tool
