// Lengths of time in words: Go's form, the short words form, the long form
// and ISO 8601, and the reader of all of them.
//
//   qxfmt::to_string(qxfmt::duration(std::chrono::milliseconds(3723500)))  // "1h2m3.5s"
//   qxfmt::to_string(qxfmt::duration(std::chrono::microseconds(1500)))     // "1.5µs"
//   qxfmt::to_string(qxfmt::duration(std::chrono::seconds(273906)).words())          // "3d 4h 5m
//   6s" qxfmt::to_string(qxfmt::duration(std::chrono::seconds(273906)).words().largest(2))  // "3d
//   4h" qxfmt::to_string(qxfmt::duration(std::chrono::seconds(273900)).long_form())  // "3 days 4
//   hours 5 minutes" qxfmt::to_string(qxfmt::duration(std::chrono::minutes(90)).iso8601()) //
//   "PT1H30M" qxfmt::parse_duration("1h30m")      // 5400 s; also "1h 30m", "90 minutes", "PT1H30M"
//
// Any std::chrono::duration is taken, signed or not, integer or floating,
// at nanosecond resolution: finer integer counts are truncated toward zero
// to the nanosecond, floating counts rounded to the nearest one. Lengths
// up to 2^63 seconds either way are shown; longer ones (and NaN or
// infinities) give "[TIME_OUT_RANGE]". docs/time.md has the forms' rules.
#ifndef QXFMT_TEXT_DURATION_H_
#define QXFMT_TEXT_DURATION_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ratio>
#include <string_view>
#include <type_traits>

#include "qxfmt/text/core.h"
#include "qxfmt/text/durations.h"

namespace qxfmt {

// How a duration is written.
enum class duration_style : std::uint8_t {
  go,         // "1h2m3.5s", "1.5µs", "0s": Go's time.Duration.String()
  words,      // "3d 4h 5m 6s", "1s 500ms", "0s"
  long_form,  // "3 days 4 hours 1 minute", "0 seconds"
  iso8601,    // "P3DT4H1M", "PT0.5S", "PT0S", "-PT1S"
};

// How .largest(n) drops the smaller units.
enum class duration_rounding : std::uint8_t {
  toward_zero,  // 1h 59m largest(1) is 1h
  nearest,      // 1h 59m largest(1) is 2h; a half rounds away from zero
};

namespace detail {

// A length of time as sign and magnitude: whole seconds (at most 2^63) and
// nanoseconds below one second.
struct DurationValue {
  std::uint64_t seconds = 0;
  std::uint32_t nanoseconds = 0;
  bool negative = false;
  bool representable = true;
};

inline constexpr std::uint64_t kMaxDurationSeconds = std::uint64_t{1} << 63;

template <class Rep, class Period>
constexpr DurationValue ToDurationValue(std::chrono::duration<Rep, Period> d) noexcept {
  using PerTick = std::ratio_divide<Period, std::ratio<1>>;  // seconds per tick
  DurationValue value;
  if constexpr (std::is_floating_point_v<Rep>) {
    const long double seconds = static_cast<long double>(d.count()) * PerTick::num / PerTick::den;
    value.negative = seconds < 0;
    const long double magnitude = value.negative ? -seconds : seconds;
    if (!(magnitude <= static_cast<long double>(kMaxDurationSeconds))) {  // NaN fails too
      value.representable = false;
      return value;
    }
    std::uint64_t whole = static_cast<std::uint64_t>(magnitude);
    // To the nearest nanosecond: 0.3 s as a double lies just below 0.3.
    auto nanos = static_cast<std::uint64_t>(
        (magnitude - static_cast<long double>(whole)) * 1000000000.0L + 0.5L);
    if (nanos >= 1000000000u) {
      ++whole;
      nanos -= 1000000000u;
    }
    value.seconds = whole;
    value.nanoseconds = static_cast<std::uint32_t>(nanos);
  } else if constexpr ((std::is_signed_v<Rep> ? sizeof(Rep) <= 8 : sizeof(Rep) < 8) &&
                       PerTick::num == 1 && 1000000000 % PerTick::den == 0) {
    // Seconds, milliseconds, microseconds, nanoseconds: 64-bit divisions
    // by a constant (the 128-bit ones below are calls).
    const auto count = static_cast<std::int64_t>(d.count());
    const bool negative = count < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    constexpr auto kPerSecond = static_cast<std::uint64_t>(PerTick::den);
    value.negative = negative;
    value.seconds = magnitude / kPerSecond;
    value.nanoseconds =
        static_cast<std::uint32_t>(magnitude % kPerSecond * (1000000000 / kPerSecond));
  } else {
    const TimeWide scaled = static_cast<TimeWide>(d.count()) * PerTick::num;
    TimeWide whole = scaled / PerTick::den;                              // toward zero
    TimeWide nanos = scaled % PerTick::den * 1000000000 / PerTick::den;  // as is `whole`
    value.negative = scaled < 0;
    if (value.negative) {
      whole = -whole;
      nanos = -nanos;
    }
    if (whole > static_cast<TimeWide>(kMaxDurationSeconds)) {
      value.representable = false;
      return value;
    }
    value.seconds = static_cast<std::uint64_t>(whole);
    value.nanoseconds = static_cast<std::uint32_t>(nanos);
  }
  if (value.seconds == 0 && value.nanoseconds == 0) value.negative = false;
  return value;
}

}  // namespace detail

// A length of time in one of the duration_style forms; Go's by default.
// Negative lengths lead with "-" in every form (in ISO 8601 before the
// "P", as XML Schema writes them: "-PT1S"). .largest(n) keeps the n largest
// non-zero units of days, hours, minutes, seconds, milliseconds,
// microseconds and nanoseconds, and every form shows the value so cut.
// {fmt} letters: 'g' Go's form, 'w' words, 'l' long form, 'i' ISO 8601,
// 'a' ASCII ("us" for "µs"); left-aligned by default, like texts.
class duration {
 public:
  static constexpr std::size_t max_length =
      sizeof(
          "-106751991167300 days 23 hours 59 minutes 59 seconds 999 milliseconds 999 "
          "microseconds 999 nanoseconds") -
      1;
  static constexpr std::string_view format_letters = "gwlia";

  constexpr duration() noexcept = default;
  template <class Rep, class Period>
  constexpr explicit duration(std::chrono::duration<Rep, Period> d) noexcept
      : m_value(detail::ToDurationValue(d)) {}

  constexpr duration& style(duration_style s) noexcept {
    m_style = s;
    return *this;
  }
  constexpr duration& go() noexcept { return style(duration_style::go); }
  constexpr duration& words() noexcept { return style(duration_style::words); }
  constexpr duration& long_form() noexcept { return style(duration_style::long_form); }
  constexpr duration& iso8601() noexcept { return style(duration_style::iso8601); }

  // Go's form with "us" for "µs" (the other forms are always ASCII).
  constexpr duration& ascii(bool on = true) noexcept {
    m_ascii = on;
    return *this;
  }

  // Keeps the n largest non-zero units (n of 1 to 7; 0, the default, keeps
  // all): 3d 4h 5m 6s largest(2) is 3d 4h.
  constexpr duration& largest(
      int n, duration_rounding rounding = duration_rounding::toward_zero) noexcept {
    m_largest = static_cast<std::uint8_t>(n <= 0 ? 0 : n > 7 ? 7 : n);
    m_rounding = rounding;
    return *this;
  }

  constexpr void apply_format_letter(char letter) noexcept {
    switch (letter) {
      case 'w':
        words();
        break;
      case 'l':
        long_form();
        break;
      case 'i':
        iso8601();
        break;
      case 'a':
        ascii();
        break;
      default:
        go();
        break;
    }
  }

  constexpr duration_style style() const noexcept { return m_style; }
  constexpr bool is_ascii() const noexcept { return m_ascii; }
  constexpr int largest_units() const noexcept { return m_largest; }
  constexpr duration_rounding rounding() const noexcept { return m_rounding; }
  // False when the length is beyond 2^63 seconds, or NaN.
  constexpr bool representable() const noexcept { return m_value.representable; }
  constexpr const detail::DurationValue& value() const noexcept { return m_value; }

 private:
  detail::DurationValue m_value;
  duration_style m_style = duration_style::go;
  bool m_ascii = false;
  std::uint8_t m_largest = 0;
  duration_rounding m_rounding = duration_rounding::toward_zero;
};

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const duration& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const duration& value) noexcept;

// Which texts parse_duration reads.
enum class duration_syntax : std::uint8_t {
  any,      // every form below: ISO 8601 when the text starts with "P" or "-P", else words
  go,       // Go's time.ParseDuration exactly: "300ms", "-1.5h", "2h45m", "1µs", "1us", "0"
  words,    // Go's texts, and units apart ("1h 30m"), days and weeks ("3d 4h"), and
            // spelled units ("3 days 4 hours", "1 minute")
  iso8601,  // "PT1H30M", "P3DT4H", "PT0.5S", "P2W", "-PT1S"; years and months refused
};

// Reads a length of time into nanoseconds (at most 2^63 - 1, at least
// -2^63, as Go's Duration). Errors: empty, invalid (not of the form),
// missing_unit ("3"), unknown_unit ("3x"), no_fixed_length (years, months),
// out_of_range (beyond the 64-bit count). Never reads past the view.
//   qxfmt::parse_duration("1h30m")->count()   // 5400000000000
QXFMT_TEXT_API parse_result<std::chrono::nanoseconds> parse_duration(
    std::string_view text, duration_syntax syntax = duration_syntax::any) noexcept;
QXFMT_TEXT_API parse_result<std::chrono::nanoseconds> parse_duration(
    std::u16string_view text, duration_syntax syntax = duration_syntax::any) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_DURATION_H_
