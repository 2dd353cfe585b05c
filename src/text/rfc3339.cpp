// RFC 3339 readers of the text face.
#include "qxfmt/text/rfc3339.h"

#include "time/rfc3339_reader.h"

namespace qxfmt {
namespace {

using Nanoseconds = std::chrono::sys_time<std::chrono::nanoseconds>;

// Returns the fields as read, without turning them into a count, so a time too far away for
// nanoseconds can still be read.
template <class Char>
parse_result<rfc3339_time> ReadTime(std::basic_string_view<Char> text) noexcept {
  rfc3339_time read;
  const parse_error e = detail::ReadRfc3339(text.data(), text.size(), read);
  if (e != parse_error::none) return e;
  return read;
}

template <class Char>
parse_result<Nanoseconds> ReadInstant(std::basic_string_view<Char> text) noexcept {
  rfc3339_time read;
  const parse_error e = detail::ReadRfc3339(text.data(), text.size(), read);
  if (e != parse_error::none) return e;
  std::int64_t count = 0;
  // A signed 64-bit count of nanoseconds around 1970 spans roughly the years 1677 to 2262. A
  // well-formed time in the year 9999 therefore ends here as out_of_range, although ReadTime has
  // no such limit.
  if (!detail::ToNanoseconds(read, count)) return parse_error::out_of_range;
  return Nanoseconds(std::chrono::nanoseconds(count));
}

}  // namespace

parse_result<Nanoseconds> parse_rfc3339(std::string_view text) noexcept {
  return ReadInstant(text);
}

parse_result<Nanoseconds> parse_rfc3339(std::u16string_view text) noexcept {
  return ReadInstant(text);
}

parse_result<rfc3339_time> parse_rfc3339_time(std::string_view text) noexcept {
  return ReadTime(text);
}

parse_result<rfc3339_time> parse_rfc3339_time(std::u16string_view text) noexcept {
  return ReadTime(text);
}

}  // namespace qxfmt
