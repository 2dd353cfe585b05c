/*
 * Gathers output as UTF-8 in one process-wide buffer and writes it to standard output. Library
 * text is copied as ASCII until Encode takes over at the first other unit; ending a line flushes
 * on a terminal or once the buffer is large. A write error is remembered and stops further
 * writing, so callers check failed() after flushing.
 */
#include "output.h"

#include <unistd.h>

#include <cerrno>

namespace qxfmt::tool {
namespace {

void AppendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

Output::Output() : line_buffered_(isatty(STDOUT_FILENO) != 0) { buffer_.reserve(kWriteAt + 4096); }

void Output::Encode(std::size_t at, std::u16string_view text) {
  // Cuts off the room Utf8 made beyond the ASCII run, since the encoded bytes are appended from
  // here.
  buffer_.resize(at);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool pair =
          c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; ++i consumes the low half.
      c = pair ? 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
    }
    AppendCodePoint(buffer_, c);
  }
}

void Output::FlushBefore(std::size_t mark) {
  std::size_t done = 0;
  while (done < mark && !failed_) {
    const ssize_t n = write(STDOUT_FILENO, buffer_.data() + done, mark - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR)
      failed_ = true;
  }
  // Drops the bytes even after a failure, so unwritable output does not pile up.
  buffer_.erase(0, mark);
}

Output& Out() {
  static Output output;
  return output;
}

}  // namespace qxfmt::tool
