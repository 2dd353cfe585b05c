// Ages, as "last seen" columns show them: "now", "5 seconds ago",
// "3 hours ago", "yesterday", "2 days ago", "3 weeks ago", "4 months ago",
// "1 year ago", and in the future "in 5 minutes", "tomorrow".
#ifndef QXFMT_TEXT_AGE_H_
#define QXFMT_TEXT_AGE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/durations.h"
#include "qxfmt/text/zone.h"

namespace qxfmt {

// The units of an age.
enum class age_unit : std::uint8_t { now, second, minute, hour, day, week, month, year };

// How old `then` is at `now`, in the largest unit it has reached, counted
// down (never rounded up):
//   under 1 second              "now"
//   under 1 minute              "N seconds ago"
//   under 1 hour                "N minutes ago"
//   under 24 hours              "N hours ago"
//   1 calendar day              "yesterday"
//   2 to 6 calendar days        "N days ago"
//   7 days, less than a month   "N weeks ago" (1 to 4)
//   a whole calendar month      "N months ago" (1 to 11)
//   a whole calendar year       "N years ago"
// Days, months and years are calendar facts of the local dates in UTC, or
// in a zone given with .in(zone): 23:00 to 01:00 the next day is "2 hours
// ago", 01:00 to 23:00 two days later "2 days ago"; January 31 to
// February 28 is "4 weeks ago", to March 1 "1 month ago". A `then` after
// `now` is in the future: "in 5 minutes", "tomorrow". The texts are ICU's
// relative date formatter's for English (numeric, with "now", "yesterday"
// and "tomorrow"); .short_form() gives its short style: "5 min. ago",
// "in 3 hr.", "2 days ago", "1 wk. ago", "4 mo. ago", "1 yr. ago".
// Either time point may have any resolution.
//   qxfmt::age(seen, now)                         "5 minutes ago"
//   qxfmt::age(seen, now).in(zone).short_form()   "5 min. ago"
// The zone is referred to, not copied: it must outlive the value.
// {fmt} letters: 's' the short form, 'l' the long form (the default).
class age {
 public:
  // Years are the only unit past 999: two instants of int64 seconds are
  // at most 584,554,049,253 years apart.
  static constexpr std::size_t max_length = sizeof("584,554,049,253 years ago") - 1;
  static constexpr std::string_view format_letters = "sl";

  constexpr age() noexcept = default;
  template <class Duration1, class Duration2>
  constexpr age(std::chrono::sys_time<Duration1> then,
                std::chrono::sys_time<Duration2> now) noexcept
      : m_then_representable(
            detail::ToResolution<true>(then.time_since_epoch(), m_then_resolution, m_then)),
        m_now_representable(
            detail::ToResolution<true>(now.time_since_epoch(), m_now_resolution, m_now)) {}

  constexpr age& in(const zone& calendar) noexcept {
    m_zone = &calendar;
    return *this;
  }
  constexpr age& short_form(bool on = true) noexcept {
    m_short = on;
    return *this;
  }
  constexpr void apply_format_letter(char letter) noexcept { short_form(letter == 's'); }

  // The unit and the count the text shows (the count is negative in the
  // future; 0 for now); a time point that does not fit 64 bits in its
  // resolution shows "[TIME_OUT_RANGE]" and gives {now, 0}.
  struct reading {
    age_unit unit;
    std::int64_t count;
  };
  QXFMT_TEXT_API reading read() const noexcept;

  constexpr bool is_short() const noexcept { return m_short; }
  constexpr bool representable() const noexcept {
    return m_then_representable && m_now_representable;
  }

 private:
  std::int64_t m_then = 0;
  std::int64_t m_now = 0;
  const zone* m_zone = nullptr;
  time_resolution m_then_resolution = time_resolution::seconds;
  time_resolution m_now_resolution = time_resolution::seconds;
  bool m_then_representable = true;
  bool m_now_representable = true;
  bool m_short = false;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const age& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const age& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_AGE_H_
