// Reads a whole data file (a zone file, a services database, a registry)
// into memory, refusing what is not a regular file before any read can
// block on it.
#ifndef QXFMT_SRC_CORE_READ_FILE_H_
#define QXFMT_SRC_CORE_READ_FILE_H_

#include <cstddef>
#include <string>

namespace qxfmt::detail {

enum class ReadFileError {
  kNone,
  kCannotOpen,  // errno says why
  kNotRegular,  // a directory, FIFO, socket or device
  kTooLarge,    // over the caller's limit
  kCannotRead,  // errno says why
};

struct FileBytes {
  std::string bytes;
  ReadFileError error = ReadFileError::kNone;
  int system_error = 0;  // errno for kCannotOpen and kCannotRead
};

// The bytes of the regular file at `path`, at most `limit` of them. The
// file is opened non-blocking, so a FIFO or device named here is refused,
// not waited on.
FileBytes ReadRegularFile(const std::string& path, std::size_t limit);

// "cannot read \"PATH\": REASON", for data_file_error and zone_error.
std::string DescribeReadFailure(const std::string& path, const FileBytes& result);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_READ_FILE_H_
