// The text face's reader of local date-time texts in the member styles.
#include "qxfmt/text/date_time_reader.h"

#include "time/date_time_reader.h"

namespace qxfmt {
namespace {

// Both overloads land here, so the two code units share one body. The detail reader takes a plain
// pointer and length, fills `read` and returns an error code: any code but none becomes the
// result, and `read` is then dropped, whatever it holds.
template <class Char>
parse_result<local_date_time> ReadLocal(std::basic_string_view<Char> text,
                                        date_style style) noexcept {
  local_date_time read;
  const parse_error e = detail::ReadLocalDateTime(text.data(), text.size(), style, read);
  if (e != parse_error::none) return e;
  return read;
}

}  // namespace

parse_result<local_date_time> parse_local_date_time(std::string_view text,
                                                    date_style style) noexcept {
  return ReadLocal(text, style);
}

parse_result<local_date_time> parse_local_date_time(std::u16string_view text,
                                                    date_style style) noexcept {
  return ReadLocal(text, style);
}

}  // namespace qxfmt
