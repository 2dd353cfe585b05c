// Which fields of a line to format, as cut and numfmt write the list:
// "3", "1,3-5", "-2" (1 to 2), "4-" (4 and every later one).
#ifndef QXFMT_TOOLS_FIELD_LIST_H_
#define QXFMT_TOOLS_FIELD_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qxfmt::tool {

class FieldList {
 public:
  // Reads a list; returns null on success, else what was expected.
  const char* Read(std::string_view text);

  bool empty() const { return ranges_.empty(); }
  // Fields are numbered from 1.
  bool Contains(std::size_t field) const {
    return field < 64 ? (first_64_ >> field & 1) != 0 : ContainsLate(field);
  }
  // The first field a line of `count` fields lacks that the list names
  // explicitly (every field of "1,3-5", the first of "4-"), or 0 when the
  // line has them all.
  std::size_t FirstMissing(std::size_t count) const {
    return count >= required_ ? 0 : FirstMissingOf(count);
  }
  // No field past this one is selected (SIZE_MAX for "4-").
  std::size_t last() const { return last_; }

 private:
  struct Range {
    std::size_t first;
    std::size_t last;  // SIZE_MAX: open
  };
  bool ContainsLate(std::size_t field) const;
  std::size_t FirstMissingOf(std::size_t count) const;

  std::vector<Range> ranges_;
  std::uint64_t first_64_ = 0;  // bit n: field n is selected, for the fields every line has
  std::size_t last_ = 0;
  std::size_t required_ = 0;  // a line with fewer fields lacks a listed one
};

// Where the values of one line lie.
struct FieldSpan {
  std::size_t slack;  // start of the blanks before the value (kept, or used by --align)
  std::size_t begin;  // the value
  std::size_t end;
};

// Splits lines into fields and finds the selected ones: with delimiter 0,
// fields are runs of characters other than blanks and tabs; else every
// `delimiter` ends a field, and a value is its field without blanks
// around it. `missing` is set to the first listed field the line lacks.
void FindFields(std::string_view line, char delimiter, const FieldList& list,
                std::vector<FieldSpan>& out, std::size_t& missing);

// The blanks that separate fields by default: space and tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_FIELD_LIST_H_
