// Durations of the text face: std::chrono durations as clock texts, the
// same characters as the formatter's duration members.
//
//   qxfmt::to_string(qxfmt::clock(std::chrono::milliseconds(3723004)))  // "01:02:03.004"
//   qxfmt::to_string(qxfmt::clock(std::chrono::seconds(-5)))            // "-00:00:05"
//   qxfmt::to_string(qxfmt::clock(std::chrono::milliseconds(1500)).short_form())  // "1.500"
//
// The resolution is the duration type's: seconds show no fraction,
// milliseconds, microseconds and nanoseconds 3, 6 or 9 digits; any other
// duration is first truncated toward zero to the coarsest of those four
// that is not coarser than it (minutes to seconds, 1/100 s to
// milliseconds), or to nanoseconds when it is finer. Hours have at least
// two digits and no cap. A count that does not fit 64 bits in its
// resolution (such as hours beyond 2^63 seconds) gives "[TIME_OUT_RANGE]".
#ifndef QXFMT_TEXT_DURATIONS_H_
#define QXFMT_TEXT_DURATIONS_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ratio>
#include <string_view>
#include <type_traits>

#include "qxfmt/text/core.h"

namespace qxfmt {

// Units of the fraction: none, 3, 6 or 9 digits.
enum class time_resolution : std::uint8_t { seconds, milliseconds, microseconds, nanoseconds };

namespace detail {

__extension__ typedef __int128 TimeWide;

// A count of `Period` ticks in `Unit` ticks, floored toward the past
// (kFloor) or truncated toward zero; false when it does not fit 64 bits.
template <class Unit, bool kFloor, class Rep, class Period>
constexpr bool ToUnitCount(std::chrono::duration<Rep, Period> d, std::int64_t& out) noexcept {
  using Ticks = std::ratio_divide<Period, typename Unit::period>;  // Unit ticks per tick
  if constexpr (std::is_floating_point_v<Rep>) {
    const long double v = static_cast<long double>(d.count()) * Ticks::num / Ticks::den;
    if (!(v > -9.2e18L && v < 9.2e18L)) return false;  // NaN fails too
    auto whole = static_cast<std::int64_t>(v);         // toward zero
    if (kFloor && static_cast<long double>(whole) > v) --whole;
    out = whole;
    return true;
  } else {
    const TimeWide scaled = static_cast<TimeWide>(d.count()) * Ticks::num;
    TimeWide q = scaled / Ticks::den;  // toward zero
    if (kFloor && q * Ticks::den != scaled && scaled < 0) --q;
    if (q < INT64_MIN || q > INT64_MAX) return false;
    out = static_cast<std::int64_t>(q);
    return true;
  }
}

// The resolution of a duration type (the coarsest of seconds, milliseconds,
// microseconds and nanoseconds not coarser than its period, nanoseconds for
// finer periods) and its count in those units. False when the count does
// not fit 64 bits.
template <bool kFloor, class Rep, class Period>
constexpr bool ToResolution(std::chrono::duration<Rep, Period> d, time_resolution& resolution,
                            std::int64_t& count) noexcept {
  if constexpr (std::ratio_greater_equal_v<Period, std::ratio<1>>) {
    resolution = time_resolution::seconds;
    return ToUnitCount<std::chrono::seconds, kFloor>(d, count);
  } else if constexpr (std::ratio_greater_equal_v<Period, std::milli>) {
    resolution = time_resolution::milliseconds;
    return ToUnitCount<std::chrono::milliseconds, kFloor>(d, count);
  } else if constexpr (std::ratio_greater_equal_v<Period, std::micro>) {
    resolution = time_resolution::microseconds;
    return ToUnitCount<std::chrono::microseconds, kFloor>(d, count);
  } else {
    resolution = time_resolution::nanoseconds;
    return ToUnitCount<std::chrono::nanoseconds, kFloor>(d, count);
  }
}

}  // namespace detail

// A duration as "HH:MM:SS" with the fraction of its resolution; negative
// durations lead with "-". The short form, as the members' with a form flag
// of 0, drops the leading zero fields under an hour ("01:00.000") and under
// a minute ("1.500"; whole seconds "05", and 0 is "0").
// {fmt} letters: 's' the short form, 'f' the full form (the default);
// right-aligned by default, like {fmt}'s numbers: "{:>14}", "{:s}".
class clock {
 public:
  static constexpr std::size_t max_length = sizeof("-2562047788015:12:55.808") - 1;
  static constexpr std::string_view format_letters = "sf";
  static constexpr bool align_right = true;

  constexpr clock() noexcept = default;
  template <class Rep, class Period>
  constexpr explicit clock(std::chrono::duration<Rep, Period> d) noexcept
      : m_representable(detail::ToResolution<false>(d, m_resolution, m_count)) {}

  constexpr clock& short_form(bool on = true) noexcept {
    m_short = on;
    return *this;
  }

  constexpr void apply_format_letter(char letter) noexcept { short_form(letter == 's'); }

  constexpr std::int64_t count() const noexcept { return m_count; }
  constexpr time_resolution resolution() const noexcept { return m_resolution; }
  // False when the duration's count does not fit 64 bits in its resolution.
  constexpr bool representable() const noexcept { return m_representable; }
  constexpr bool is_short() const noexcept { return m_short; }

 private:
  std::int64_t m_count = 0;
  time_resolution m_resolution = time_resolution::seconds;
  bool m_representable = true;
  bool m_short = false;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const clock& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const clock& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_DURATIONS_H_
