// Standard input, one line (or NUL-terminated record) at a time.
#ifndef QXFMT_TOOLS_LINE_READER_H_
#define QXFMT_TOOLS_LINE_READER_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qxfmt::tool {

class LineReader {
 public:
  // `before_wait` runs whenever no more input is ready and the next read
  // would block: the run flushes its output there, so a pipe fed slowly
  // (tail -f) shows every line at once, while a file or a busy pipe is
  // still written in large pieces.
  LineReader(char terminator, void (*before_wait)());

  // The next line without its terminator, or nullopt at the end of the
  // input. The view stays valid until the next call.
  std::optional<std::string_view> Next();

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void Fill();

  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  char terminator_;
  void (*before_wait_)();
  bool eof_ = false;
  int error_ = 0;
};

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_LINE_READER_H_
