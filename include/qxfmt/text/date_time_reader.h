// Reading back the local date and time of the texts utc_time and zoned
// write, in any of their date styles:
//
//   qxfmt::parse_local_date_time("2020/06/01 14:04:05.000042", qxfmt::date_style::ymd)
//       // 2020-06-01 14:04:05.000042, a local time: no zone, no offset
//   qxfmt::parse_local_date_time(u"Jun. 1, 2020 14:04:05", qxfmt::date_style::month_name)
//
// The text is the style's date, a space, "hh:mm:ss" and an optional fraction
// of 1 to 9 digits after "." (the writers write 3, 6 or 9), exactly as the
// writers write it: the year in 1 to 4 digits without leading zeros
// ("2020", "987"), month and day in two digits, and in the month-name
// style the names "Jan." to "Dec." ("May" without a point) and the day
// without a leading zero. For date_style::rfc3339 the text is an RFC 3339
// date-time (qxfmt/text/rfc3339.h) and the result its local date and time,
// as its offset says.
//   empty         ""
//   invalid       not of the style's form: "2020-06-01 14:04:05" as ymd,
//                 "2020/6/01 14:04:05", "02020/06/01 14:04:05", "Jun 1, 2020 14:04:05"
//   out_of_range  of the form, but a field beyond its range: "2021/02/29 00:00:00",
//                 hour 24, minute or second 60, ten fraction digits
#ifndef QXFMT_TEXT_DATE_TIME_READER_H_
#define QXFMT_TEXT_DATE_TIME_READER_H_

#include <chrono>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/time.h"

namespace qxfmt {

// A local date and time: the clock on the wall of some zone, which a text
// without an offset does not name.
struct local_date_time {
  std::chrono::local_seconds seconds{};   // the whole local second (years 0 to 9999)
  std::chrono::nanoseconds subseconds{};  // 0 to 999999999 ns past `seconds`
  std::uint8_t fraction_digits = 0;       // 0 (no fraction) to 9

  friend constexpr bool operator==(const local_date_time&,
                                   const local_date_time&) noexcept = default;
};

QXFMT_TEXT_API parse_result<local_date_time> parse_local_date_time(std::string_view text,
                                                                   date_style style) noexcept;
QXFMT_TEXT_API parse_result<local_date_time> parse_local_date_time(std::u16string_view text,
                                                                   date_style style) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_DATE_TIME_READER_H_
