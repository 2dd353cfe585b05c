// Reading RFC 3339 timestamps back: the date-time of RFC 3339 section 5.6,
// as utc_time and zoned write it.
//
//   qxfmt::parse_rfc3339("2020-06-01T14:04:05.000042+02:00")
//       // sys_time<nanoseconds> of 2020-06-01 12:04:05.000042 UTC
//   qxfmt::parse_rfc3339_time("9999-12-31T23:59:59Z")->seconds
//       // sys_seconds{253402300799s}, beyond the nanosecond clock's range
//
// The grammar, exactly: "YYYY-MM-DD", then "T", "t" or " " (the space that
// section 5.6's note allows), "hh:mm:ss", an optional fraction of 1 to 9
// digits after ".", and "Z", "z" or "+hh:mm" / "-hh:mm". Nothing before or
// after; no other separator, no missing field, no comma.
//   empty         ""
//   invalid       not of that form: "2020-06-01", "2020-06-01T14:04:05",
//                 "2020-6-01T14:04:05Z", "2020-06-01T14:04:05+0200",
//                 "2020-06-01T14:04:05+00:53:28", " 2020-06-01T14:04:05Z"
//   out_of_range  of the form, but a field beyond its range: month 13, day
//                 2021-02-29, hour 24, minute or second 60 (the leap
//                 second, see below), offset hour 24, more than 9 fraction
//                 digits; for parse_rfc3339 also an instant outside
//                 1677-09-21T00:12:43.145224192Z to 2262-04-11T23:47:16.854775807Z
//
// A leap second (":60") is refused: std::chrono::sys_time counts no leap
// seconds, so it has no instant of its own, and mapping it onto :59 or the
// next :00 would make two texts name one instant.
#ifndef QXFMT_TEXT_RFC3339_H_
#define QXFMT_TEXT_RFC3339_H_

#include <chrono>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"

namespace qxfmt {

// What an RFC 3339 text says: the instant, split into whole seconds and a
// fraction so that every year 0000 to 9999 fits, and how it was written.
struct rfc3339_time {
  std::chrono::sys_seconds seconds{};     // the instant's whole second, floored, in UTC
  std::chrono::nanoseconds subseconds{};  // 0 to 999999999 ns past `seconds`
  std::chrono::seconds utc_offset{};      // the text's offset: "+02:00" is 7200 s, "Z" 0
  std::uint8_t fraction_digits = 0;       // 0 (no fraction) to 9
  bool unknown_local_offset = false;      // "-00:00": the instant is known, the local offset not

  friend constexpr bool operator==(const rfc3339_time&, const rfc3339_time&) noexcept = default;
};

// The instant of an RFC 3339 text, at nanoseconds.
// Example: parse_rfc3339("1985-04-12T23:20:50.52Z") is 482196050520000000 ns.
QXFMT_TEXT_API parse_result<std::chrono::sys_time<std::chrono::nanoseconds>> parse_rfc3339(
    std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<std::chrono::sys_time<std::chrono::nanoseconds>> parse_rfc3339(
    std::u16string_view text) noexcept;

// The whole reading of an RFC 3339 text, for any year 0000 to 9999.
// Example: parse_rfc3339_time("1996-12-19T16:39:57-08:00") has seconds
// 851042397 s and utc_offset -28800 s.
QXFMT_TEXT_API parse_result<rfc3339_time> parse_rfc3339_time(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<rfc3339_time> parse_rfc3339_time(std::u16string_view text) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_RFC3339_H_
