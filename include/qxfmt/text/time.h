// Timestamps of the text face: std::chrono time points as RFC 3339 texts
// or in the formatter members' date styles, in UTC or in a named zone.
//
//   using namespace std::chrono;
//   sys_time<microseconds> t = ...;
//   qxfmt::to_string(qxfmt::utc_time(t))          // "2020-06-01T12:04:05.000042Z"
//   auto berlin = qxfmt::zone::locate("Europe/Berlin");
//   qxfmt::to_string(qxfmt::zoned(t, berlin))     // "2020-06-01T14:04:05.000042+02:00"
//   qxfmt::to_string(qxfmt::zoned(t, berlin).style(qxfmt::date_style::ymd))
//                                                 // "2020/06/01 14:04:05.000042"
//
// The resolution is the time point's: seconds, milliseconds, microseconds or
// nanoseconds; any other duration is first floored to the coarsest of those
// four that is not coarser than it (minutes to seconds, 1/100 s to
// milliseconds), or to nanoseconds when it is finer. Years 1 to 9999 are shown,
// before 1970 included; any other instant gives "[TIME_OUT_RANGE]".
#ifndef QXFMT_TEXT_TIME_H_
#define QXFMT_TEXT_TIME_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/durations.h"
#include "qxfmt/text/zone.h"

namespace qxfmt {

class time_pattern;
class patterned_time;

// How the date and time are written, shown for 2020-06-01 14:04:05.000042
// at UTC+02:00.
enum class date_style : std::uint8_t {
  rfc3339,     // "2020-06-01T14:04:05.000042+02:00" (the default)
  ymd,         // "2020/06/01 14:04:05.000042"
  ydm,         // "2020/01/06 14:04:05.000042"
  mdy,         // "06/01/2020 14:04:05.000042"
  month_name,  // "Jun. 1, 2020 14:04:05.000042"
  dmy,         // "01/06/2020 14:04:05.000042"
};

// Which part is shown. In RFC 3339 the time keeps its offset
// ("14:04:05.000042+02:00", RFC 3339's full-time); the other styles show
// no offset.
enum class time_part : std::uint8_t {
  date_time,  // the default
  date,       // "2020-06-01", "2020/06/01"
  time,       // "14:04:05.000042+02:00", "14:04:05.000042"
};

// How RFC 3339 shows an offset of zero: "Z" (the default of utc_time) or
// "+00:00" (the default of zoned, whose zone may be UTC+00:00 in winter).
enum class utc_mark : std::uint8_t { z, numeric };

namespace detail {

// An instant as a count of its resolution's units since 1970, with the
// options shared by utc_time and zoned.
struct TimePointText {
  std::int64_t count = 0;
  time_resolution resolution = time_resolution::seconds;
  bool representable = true;  // false: the count did not fit 64 bits
  date_style style = date_style::rfc3339;
  time_part part = time_part::date_time;
  utc_mark zero_offset = utc_mark::z;

  // "9999-12-31T23:59:59.999999999+99:59:59": RFC 3339 with nanoseconds and
  // an offset with seconds (local mean time before standard time, +00:53:28).
  static constexpr std::size_t max_length = sizeof("9999-12-31T23:59:59.999999999+99:59:59") - 1;
  static constexpr std::string_view format_letters = "RYXMNDdtzo";

  template <class Duration>
  static constexpr TimePointText from(std::chrono::sys_time<Duration> t) noexcept {
    TimePointText text;
    text.representable = ToResolution<true>(t.time_since_epoch(), text.resolution, text.count);
    return text;
  }

  constexpr void apply_format_letter(char letter) noexcept {
    switch (letter) {
      case 'R':
        style = date_style::rfc3339;
        break;
      case 'Y':
        style = date_style::ymd;
        break;
      case 'X':
        style = date_style::ydm;
        break;
      case 'M':
        style = date_style::mdy;
        break;
      case 'N':
        style = date_style::month_name;
        break;
      case 'D':
        style = date_style::dmy;
        break;
      case 'd':
        part = time_part::date;
        break;
      case 't':
        part = time_part::time;
        break;
      case 'z':
        zero_offset = utc_mark::z;
        break;
      case 'o':
        zero_offset = utc_mark::numeric;
        break;
      default:
        break;
    }
  }
};

}  // namespace detail

// {fmt} letters, for utc_time and zoned: 'R' RFC 3339, 'Y' year/month/day,
// 'X' year/day/month, 'M' month/day/year, 'N' month name, 'D' day/month/year;
// 'd' the date only, 't' the time only; 'z' a zero offset as "Z", 'o' as
// "+00:00". "{:Y}" is "2020/06/01 14:04:05.000042", "{:Rd}" "2020-06-01".

// An instant shown in UTC. Example: utc_time(sys_seconds{1591013045s}) is
// "2020-06-01T12:04:05Z".
class utc_time {
 public:
  static constexpr std::size_t max_length = detail::TimePointText::max_length;
  static constexpr std::string_view format_letters = detail::TimePointText::format_letters;

  constexpr utc_time() noexcept = default;
  template <class Duration>
  constexpr explicit utc_time(std::chrono::sys_time<Duration> t) noexcept
      : m_text(detail::TimePointText::from(t)) {}

  constexpr utc_time& style(date_style s) noexcept {
    m_text.style = s;
    return *this;
  }
  constexpr utc_time& part(time_part p) noexcept {
    m_text.part = p;
    return *this;
  }
  constexpr utc_time& zero_offset(utc_mark m) noexcept {
    m_text.zero_offset = m;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { m_text.apply_format_letter(letter); }

  // The instant through a strftime-like pattern (qxfmt/text/time_pattern.h),
  // which must outlive the result: a temporary pattern does not compile.
  patterned_time pattern(const time_pattern& p) const noexcept;
  void pattern(const time_pattern&&) const = delete;

  constexpr const detail::TimePointText& text() const noexcept { return m_text; }

 private:
  detail::TimePointText m_text;
};

// An instant shown in the local time of a zone, with that zone's offset at
// the instant. Example: zoned(sys_seconds{1591013045s}, zone::locate("Europe/Berlin"))
// is "2020-06-01T14:04:05+02:00". A zero offset shows as "+00:00" unless
// zero_offset(utc_mark::z) is set. It holds a copy of the zone (copies share
// the zone's table), so it may outlive the zone it was made from.
class zoned {
 public:
  static constexpr std::size_t max_length = detail::TimePointText::max_length;
  static constexpr std::string_view format_letters = detail::TimePointText::format_letters;

  // The Unix epoch in UTC.
  zoned() : zoned(std::chrono::sys_seconds{}, zone::utc()) {}
  template <class Duration>
  zoned(std::chrono::sys_time<Duration> t, zone z) noexcept
      : m_text(detail::TimePointText::from(t)), m_zone(static_cast<zone&&>(z)) {
    m_text.zero_offset = utc_mark::numeric;
  }

  zoned& style(date_style s) noexcept {
    m_text.style = s;
    return *this;
  }
  zoned& part(time_part p) noexcept {
    m_text.part = p;
    return *this;
  }
  zoned& zero_offset(utc_mark m) noexcept {
    m_text.zero_offset = m;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { m_text.apply_format_letter(letter); }

  // The local time through a strftime-like pattern (qxfmt/text/time_pattern.h),
  // which must outlive the result: a temporary pattern does not compile.
  patterned_time pattern(const time_pattern& p) const& noexcept;
  patterned_time pattern(const time_pattern& p) && noexcept;
  void pattern(const time_pattern&&) const& = delete;
  void pattern(const time_pattern&&) && = delete;

  const detail::TimePointText& text() const noexcept { return m_text; }
  const zone& time_zone() const noexcept { return m_zone; }

 private:
  detail::TimePointText m_text;
  zone m_zone;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const utc_time& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const utc_time& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const zoned& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const zoned& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_TIME_H_
