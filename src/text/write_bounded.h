// Bounds an append routine by the caller's [first, last): one that writes
// unchecked into a raw pointer (WriteBounded), or one that writes through a
// bounded writer (WriteWith).
#ifndef QXFMT_SRC_TEXT_WRITE_BOUNDED_H_
#define QXFMT_SRC_TEXT_WRITE_BOUNDED_H_

#include <algorithm>
#include <cstddef>
#include <system_error>

#include "core/text_writer.h"
#include "qxfmt/text/core.h"

namespace qxfmt::detail {

// `append(out)` writes at most `Max` units from `out` and returns one past
// the last. With room for `Max` units it writes straight into the caller's
// memory, with no bounds checks on the way; with less it writes into a
// scratch text and copies it only when it fits, so nothing lands past
// `last`. A `last` before `first` counts as no room.
template <std::size_t Max, class Char, class Append>
[[gnu::noinline]] write_result<Char> WriteThroughScratch(Char* first, Char* last, std::size_t room,
                                                         Append append) noexcept {
  Char scratch[Max];
  const std::size_t length = static_cast<std::size_t>(append(scratch) - scratch);
  if (length > room) return {last, std::errc::value_too_large};
  std::copy_n(scratch, length, first);
  return {first + length, std::errc{}};
}

// The scratch path is out of line, so that the usual call, with room for
// the longest text, keeps no scratch frame (measured: a third of a short
// text's call).
template <std::size_t Max, class Char, class Append>
write_result<Char> WriteBounded(Char* first, Char* last, Append append) noexcept {
  const std::size_t room = last > first ? static_cast<std::size_t>(last - first) : 0;
  if (room >= Max) [[likely]]
    return {append(first), std::errc{}};
  return WriteThroughScratch<Max>(first, last, room, append);
}

// Runs `append` with a writer bounded by [first, last): the writer never
// writes past its room, so no scratch copy is needed; a text that does not
// fit is refused.
template <std::size_t Max, class Char, class Append>
write_result<Char> WriteWith(Char* first, Char* last, Append append) noexcept {
  const std::size_t room = last > first ? static_cast<std::size_t>(last - first) : 0;
  BasicTextWriter<Char> out(first, static_cast<int>((room < Max ? room : Max) + 1));
  append(out);
  if (!out.fits()) return {last, std::errc::value_too_large};
  return {out.position(), std::errc{}};
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TEXT_WRITE_BOUNDED_H_
