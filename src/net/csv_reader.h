// Rows of a CSV file (RFC 4180, read as Python's csv module reads it): ","
// between fields, rows ending at a line break, a field in double quotes
// may hold commas and line breaks, and "" in it stands for one quote.
// Text after a closing quote stays in the field, and a quote inside an
// unquoted field is an ordinary character.
#ifndef QXFMT_SRC_NET_CSV_READER_H_
#define QXFMT_SRC_NET_CSV_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qxfmt::detail {

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) noexcept : m_text(text) {}

  // The next row's fields into `fields` (a blank line is a row of none);
  // false at the end of the text.
  bool Next(std::vector<std::string>& fields) {
    fields.clear();
    if (m_pos >= m_text.size()) return false;
    std::string field;
    bool quoted = false;  // inside quotes
    bool any = false;     // the row has a field
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos++];
      if (quoted) {
        if (c != '"') {
          field += c;
        } else if (m_pos < m_text.size() && m_text[m_pos] == '"') {
          field += '"';  // ""
          ++m_pos;
        } else {
          quoted = false;
        }
      } else if (c == '"' && field.empty() && !m_after_quote) {
        quoted = true;
        m_after_quote = true;
        any = true;
      } else if (c == ',') {
        fields.push_back(std::move(field));
        field.clear();
        m_after_quote = false;
        any = true;
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        break;
      } else {
        field += c;
        any = true;
      }
    }
    if (any || !field.empty()) fields.push_back(std::move(field));
    m_after_quote = false;
    return true;
  }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
  bool m_after_quote = false;  // the field being read began with a quote
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NET_CSV_READER_H_
