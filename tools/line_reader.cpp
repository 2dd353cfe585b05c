#include "line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qxfmt::tool {
namespace {

// True when a read of `fd` would return at once (data, end of input or an
// error); regular files always are.
bool InputReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  int n;
  while ((n = poll(&p, 1, 0)) < 0 && errno == EINTR) {
  }
  return n != 0;
}

constexpr std::size_t kReadBytes = 64 * 1024;

}  // namespace

LineReader::LineReader(char terminator, void (*before_wait)(), int fd)
    : buffer_(kReadBytes), fd_(fd), terminator_(terminator), before_wait_(before_wait) {}

std::optional<InputLine> LineReader::NextAfterFill() {
  for (;;) {
    if (const void* found = std::memchr(buffer_.data() + scanned_, terminator_, end_ - scanned_)) {
      const std::size_t at =
          static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      const InputLine line = Take(at);
      begin_ = scanned_ = at + 1;
      return line;
    }
    scanned_ = end_;
    if (eof_) {
      if (begin_ == end_ && !skipping_) return std::nullopt;
      const InputLine line = Take(end_);
      begin_ = scanned_ = end_;
      return line;
    }
    if (end_ - begin_ > kMaxLineBytes) {
      // Past the limit: the line is dropped as it is read, whatever its length.
      skipping_ = true;
      begin_ = scanned_ = end_ = 0;
    }
    Fill();
  }
}

InputLine LineReader::Take(std::size_t end) {
  if (skipping_) {
    skipping_ = false;
    return InputLine{{}, true};
  }
  return InputLine{{buffer_.data() + begin_, end - begin_}, false};
}

void LineReader::Fill() {
  if (begin_ > 0) {  // keep the unfinished line at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  // A long line grows the buffer up to the limit and its terminator.
  if (end_ == buffer_.size()) buffer_.resize(std::min(buffer_.size() * 2, kMaxLineBytes + 1));
  if (!InputReady(fd_)) before_wait_();
  const ssize_t n = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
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
