// Timestamps through strftime-like patterns, read once when built:
//
//   static const qxfmt::time_pattern log("%Y-%m-%d %H:%M:%S%f %Z");
//   qxfmt::to_string(qxfmt::zoned(t, berlin).pattern(log))  // "2020-06-01 14:04:05.000042 CEST"
//   qxfmt::to_string(qxfmt::utc_time(t).pattern(log))       // "2020-06-01 12:04:05.000042 UTC"
//   fmt::format("{:>40}", qxfmt::zoned(t, berlin).pattern(log));
//
// Conversions, as strftime writes them in the C locale (docs/time.md):
//   %Y year ("2020", "987")       %C century ("20")     %y year of the century ("20")
//   %G ISO 8601 week year         %g its last two digits %V ISO 8601 week (01 to 53)
//   %m month (01 to 12)           %b %h month ("Jun")   %B month ("June")
//   %d day (01 to 31)             %e day (" 1" to "31") %j day of the year (001 to 366)
//   %a weekday ("Mon")            %A weekday ("Monday") %u weekday (1 Monday to 7)
//   %w weekday (0 Sunday to 6)    %U week, Sundays first (00 to 53); %W Mondays first
//   %H hour (00 to 23)            %k hour (" 0" to "23") %I hour (01 to 12); %l (" 1" to "12")
//   %p "AM" / "PM"                %P "am" / "pm"
//   %M minute                     %S second (00 to 59)
//   %f the fraction at the time point's resolution with its point (".000042"; nothing
//      for whole seconds)
//   %z offset ("+0200")           %:z offset ("+02:00") %Z abbreviation ("CEST"; utc_time: "UTC")
//   %s seconds since 1970
//   %F "%Y-%m-%d"  %T "%H:%M:%S"  %D %x "%m/%d/%y"  %R "%H:%M"  %X "%H:%M:%S"
//   %r "%I:%M:%S %p"  %c "%a %b %e %H:%M:%S %Y"  %n newline  %t tab  %% "%"
// Any other character stands for itself.
#ifndef QXFMT_TEXT_TIME_PATTERN_H_
#define QXFMT_TEXT_TIME_PATTERN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "qxfmt/text/core.h"
#include "qxfmt/text/time.h"
#include "qxfmt/text/zone.h"

namespace qxfmt {

namespace detail {

// What a pattern is read into: a run of steps that the writers run
// (src/time/pattern_program.h has their layout).
struct PatternProgram {
  static constexpr std::size_t kBytes = 384;
  std::uint8_t bytes[kBytes] = {};
  std::uint16_t size = 0;     // bytes in use
  std::uint16_t longest = 0;  // the longest text
  std::uint8_t needs = 0;     // which derived fields the steps read
};

}  // namespace detail

// Thrown by time_pattern's constructor for a pattern it cannot read; what()
// says why and where, e.g. `unknown conversion "%Q" at 3 in time pattern`.
class QXFMT_TEXT_API pattern_error : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A pattern, read once into a small program that every text then runs: no
// pattern text is parsed per call. A value (no heap), cheap to keep in a
// static or a member; immutable, so any number of threads may use one.
class QXFMT_TEXT_API time_pattern {
 public:
  // The longest text a pattern may give: a pattern whose longest text is
  // longer is refused.
  static constexpr std::size_t max_text_length = 256;

  // The empty pattern: an empty text.
  constexpr time_pattern() noexcept = default;

  // Reads `pattern`; throws pattern_error for a "%" followed by nothing or
  // by a letter that is no conversion above, a "%" followed by ":" and no
  // "z", or a pattern whose longest text exceeds max_text_length.
  explicit time_pattern(std::string_view pattern);

  // As the constructor, without throwing: parse_error::invalid for an
  // unknown or unfinished conversion, out_of_range for a pattern whose text
  // could exceed max_text_length. "" is the empty pattern.
  static parse_result<time_pattern> parse(std::string_view pattern) noexcept;

  // The longest text this pattern can give, in code units.
  constexpr std::size_t longest_text() const noexcept { return m_program.longest; }

  constexpr const detail::PatternProgram& program() const noexcept { return m_program; }

 private:
  detail::PatternProgram m_program;
};

// An instant shown through a time_pattern: made by utc_time::pattern and
// zoned::pattern. It refers to the pattern, which must outlive it (a
// temporary pattern is refused at compile time); it holds its own copy of
// the zone. An instant whose local date falls outside years 1 to 9999, or
// an offset of 100 hours or more, gives "[TIME_OUT_RANGE]", as zoned does.
class patterned_time {
 public:
  static constexpr std::size_t max_length = time_pattern::max_text_length;

  // No pattern: the empty text.
  patterned_time() noexcept = default;
  // The instant of `text` in UTC ("UTC" for %Z), or in `z`.
  patterned_time(const detail::TimePointText& text, const time_pattern& pattern) noexcept
      : m_text(text), m_pattern(&pattern) {}
  patterned_time(const detail::TimePointText& text, zone z, const time_pattern& pattern) noexcept
      : m_text(text), m_zone(static_cast<zone&&>(z)), m_pattern(&pattern) {}
  patterned_time(const detail::TimePointText&, const time_pattern&&) = delete;
  patterned_time(const detail::TimePointText&, zone, const time_pattern&&) = delete;

  const detail::TimePointText& text() const noexcept { return m_text; }
  // The zone, or null for UTC.
  const zone* time_zone() const noexcept { return m_zone ? &*m_zone : nullptr; }
  // The pattern, or null for none.
  const time_pattern* pattern() const noexcept { return m_pattern; }

 private:
  detail::TimePointText m_text;
  std::optional<zone> m_zone;
  const time_pattern* m_pattern = nullptr;
};

inline patterned_time utc_time::pattern(const time_pattern& p) const noexcept {
  return patterned_time(m_text, p);
}
inline patterned_time zoned::pattern(const time_pattern& p) const& noexcept {
  return patterned_time(m_text, m_zone, p);
}
inline patterned_time zoned::pattern(const time_pattern& p) && noexcept {
  return patterned_time(m_text, static_cast<zone&&>(m_zone), p);
}

QXFMT_TEXT_API write_result<char> write(char* first, char* last,
                                        const patterned_time& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const patterned_time& value) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_TIME_PATTERN_H_
