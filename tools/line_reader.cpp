#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qxfmt::tool {
namespace {

// True when a read of standard input would return at once (data, end of
// input or an error); regular files always are.
bool InputReady() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  int n;
  while ((n = poll(&fd, 1, 0)) < 0 && errno == EINTR) {
  }
  return n != 0;
}

}  // namespace

LineReader::LineReader(char terminator, void (*before_wait)())
    : buffer_(64 * 1024), terminator_(terminator), before_wait_(before_wait) {}

std::optional<std::string_view> LineReader::Next() {
  for (;;) {
    if (const void* nl = std::memchr(buffer_.data() + begin_, terminator_, end_ - begin_)) {
      const std::size_t at =
          static_cast<std::size_t>(static_cast<const char*>(nl) - buffer_.data());
      const std::string_view line(buffer_.data() + begin_, at - begin_);
      begin_ = at + 1;
      return line;
    }
    if (eof_) {
      if (begin_ == end_) return std::nullopt;
      const std::string_view line(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return line;
    }
    Fill();
  }
}

void LineReader::Fill() {
  if (begin_ > 0) {  // keep the unfinished line at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a very long line
  if (!InputReady()) before_wait_();
  const ssize_t n = read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
  } else if (n == 0) {
    eof_ = true;
  } else if (errno != EINTR) {
    error_ = errno;
    eof_ = true;
  }
}

}  // namespace qxfmt::tool
