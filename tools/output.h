// Standard output of the tool: one buffer, UTF-8, written with write(2) in
// large pieces, and at once whenever the input would make the tool wait.
#ifndef QXFMT_TOOLS_OUTPUT_H_
#define QXFMT_TOOLS_OUTPUT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace qxfmt::tool {

class Output {
 public:
  Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Bytes(std::string_view bytes) { buffer_.append(bytes); }
  void Spaces(std::size_t count) { buffer_.append(count, ' '); }
  // A library text, UTF-16, written as UTF-8 (a lone surrogate as U+FFFD).
  void Utf8(std::u16string_view text) {
    // Library texts are ASCII but for a locale's decimal point: copy the
    // ASCII run straight, encode from the first other unit on.
    const std::size_t at = buffer_.size();
    buffer_.resize(at + text.size());
    char* out = buffer_.data() + at;
    std::size_t ascii = 0;
    for (; ascii < text.size() && text[ascii] < 0x80; ++ascii)
      out[ascii] = static_cast<char>(text[ascii]);
    if (ascii < text.size()) Encode(at + ascii, text.substr(ascii));
  }
  // Ends a line with the line terminator ("\n", or NUL under -z).
  void EndLine() {
    buffer_ += terminator_;
    if (line_buffered_ || buffer_.size() >= kWriteAt) Flush();
  }
  void set_terminator(char terminator) { terminator_ = terminator; }
  char terminator() const { return terminator_; }

  // Writes everything gathered so far.
  void Flush() { FlushBefore(buffer_.size()); }
  // Writes the first `mark` bytes and keeps the rest: a line being built
  // stays back while a message about it goes to standard error.
  void FlushBefore(std::size_t mark);
  // Writes every whole line gathered so far and drops the rest.
  void FlushLines() {
    const std::size_t last = buffer_.rfind(terminator_);
    FlushBefore(last == std::string::npos ? 0 : last + 1);
    buffer_.clear();
  }
  // Drops what was gathered from `mark` on.
  void Truncate(std::size_t mark) { buffer_.resize(mark); }
  std::size_t size() const { return buffer_.size(); }
  bool empty() const { return buffer_.empty(); }

  bool failed() const { return failed_; }

 private:
  // 64 KiB per write(2): large enough that the system call costs nothing
  // beside the formatting, small enough to stay in the cache.
  static constexpr std::size_t kWriteAt = 64 * 1024;

  // Writes `rest`, which starts with a unit past ASCII, at `at`.
  void Encode(std::size_t at, std::u16string_view rest);

  std::string buffer_;
  char terminator_ = '\n';
  bool line_buffered_;  // standard output is a terminal
  bool failed_ = false;
};

// The process's one standard output.
Output& Out();

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_OUTPUT_H_
