/*
 * Loads a regular file into a string through one descriptor and words a failed load as a one-line
 * message. Type and reported size are checked before the first read, then a growing buffer is
 * filled until read reports the end. A failure returns an error code and no bytes, plus errno
 * where a system call failed.
 */
#include "core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qxfmt::detail {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileBytes ReadRegularFile(const std::string& path, std::size_t limit) {
  FileBytes result;
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    result.error = ReadFileError::kCannotOpen;
    result.system_error = errno;
    return result;
  }
  struct stat info;
  if (::fstat(file.fd, &info) != 0) {
    result.error = ReadFileError::kCannotRead;
    // Saved before the return, since the close in file's destructor can change errno.
    result.system_error = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = ReadFileError::kNotRegular;
    return result;
  }
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
    result.error = ReadFileError::kTooLarge;
    return result;
  }
  // The size is a hint: the file may change while it is read, so the read
  // goes on to the end and the limit is checked again.
  result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    // The spare byte lets an unchanged 100-byte file reach its end without growing the buffer. A
    // full buffer must grow first: a read of zero bytes returns 0 and would pass for the end.
    if (filled == result.bytes.size()) {
      if (result.bytes.size() > limit) {
        result.error = ReadFileError::kTooLarge;
        result.bytes.clear();
        return result;
      }
      result.bytes.resize(result.bytes.size() * 2);
    }
    const ssize_t got = ::read(file.fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = ReadFileError::kCannotRead;
      result.system_error = errno;
      result.bytes.clear();
      return result;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // Doubling can overshoot the limit: with a limit of 100, a 60-byte buffer becomes 120 and may
  // end up holding 110.
  if (filled > limit) {
    result.error = ReadFileError::kTooLarge;
    result.bytes.clear();
    return result;
  }
  result.bytes.resize(filled);
  return result;
}

std::string DescribeReadFailure(const std::string& path, const FileBytes& result) {
  std::string reason;
  switch (result.error) {
    case ReadFileError::kNone:
      reason = "no error";
      break;
    case ReadFileError::kCannotOpen:
    case ReadFileError::kCannotRead:
      reason = std::strerror(result.system_error);
      break;
    case ReadFileError::kNotRegular:
      reason = "not a regular file";
      break;
    case ReadFileError::kTooLarge:
      reason = "too large";
      break;
  }
  return "cannot read \"" + path + "\": " + reason;
}

}  // namespace qxfmt::detail
