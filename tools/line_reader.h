// Lines of an input (standard input or a batch file), one line (or
// NUL-terminated record) at a time, each at most kMaxLineBytes long, so
// that memory stays flat on any input.
#ifndef QXFMT_TOOLS_LINE_READER_H_
#define QXFMT_TOOLS_LINE_READER_H_

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace qxfmt::tool {

// The longest line the tool holds, its terminator not counted.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;  // 1 MiB
// How a message names a line past it.
inline constexpr std::string_view kTooLongLine = "longer than 1048576 bytes (1 MiB)";

// One line of input. A line longer than kMaxLineBytes comes with `too_long`
// set and no text: it was passed over, never held whole.
struct InputLine {
  std::string_view text;
  bool too_long = false;
};

class LineReader {
 public:
  // Reads `fd` (not closed here). `before_wait` runs whenever no more input
  // is ready and the next read would block: the run flushes its output
  // there, so a pipe fed slowly (tail -f) shows every line at once, while a
  // file or a busy pipe is still written in large pieces.
  LineReader(char terminator, void (*before_wait)(), int fd = STDIN_FILENO);

  // The next line without its terminator, or nullopt at the end of the
  // input or after a read error. The view stays valid until the next call.
  std::optional<InputLine> Next() {
    // Most lines are whole in the buffer already: found here, inline.
    if (!skipping_) {
      if (const void* found =
              std::memchr(buffer_.data() + scanned_, terminator_, end_ - scanned_)) {
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
        const InputLine line{{buffer_.data() + begin_, at - begin_}, false};
        begin_ = scanned_ = at + 1;
        return line;
      }
      scanned_ = end_;
    }
    return NextAfterFill();
  }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  std::optional<InputLine> NextAfterFill();
  void Fill();
  // The line from begin_ to `end`, or the note of a dropped one.
  InputLine Take(std::size_t end);

  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // the line being read starts here
  std::size_t scanned_ = 0;  // no terminator in [begin_, scanned_)
  std::size_t end_ = 0;
  int fd_;
  char terminator_;
  void (*before_wait_)();
  bool eof_ = false;
  bool skipping_ = false;  // inside a line past the limit: dropped up to its terminator
  int error_ = 0;
};

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_LINE_READER_H_
