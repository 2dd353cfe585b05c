// The English texts of a count of a unit before or after now, as ICU's
// relative date formatter writes them: numeric ("1 day ago", "in 2
// hours"), but "now", "yesterday" and "tomorrow" where it has a word.
#ifndef QXFMT_SRC_TEXT_RELATIVE_TIME_H_
#define QXFMT_SRC_TEXT_RELATIVE_TIME_H_

#include <cstdint>
#include <string_view>

#include "core/text_writer.h"
#include "number/number_text.h"
#include "qxfmt/text/age.h"

namespace qxfmt::detail {

// The unit's name: singular, plural (the long form); the short form has
// one name for both but for days.
struct RelativeUnitNames {
  std::string_view one, many, short_one, short_many;
};

inline constexpr RelativeUnitNames kRelativeUnitNames[] = {
    {"", "", "", ""},  // now
    {"second", "seconds", "sec.", "sec."},
    {"minute", "minutes", "min.", "min."},
    {"hour", "hours", "hr.", "hr."},
    {"day", "days", "day", "days"},
    {"week", "weeks", "wk.", "wk."},
    {"month", "months", "mo.", "mo."},
    {"year", "years", "yr.", "yr."},
};

// `count` units ago (count > 0) or in the future (count < 0); {now, 0} and
// one day either way are words.
template <class Char>
void AppendRelative(BasicTextWriter<Char>& out, age_unit unit, std::int64_t count,
                    bool short_form) {
  if (unit == age_unit::now) {
    out.Ascii("now");
    return;
  }
  if (unit == age_unit::day && (count == 1 || count == -1)) {
    out.Ascii(count == 1 ? "yesterday" : "tomorrow");
    return;
  }
  const bool future = count < 0;
  const std::uint64_t n =
      future ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const RelativeUnitNames& names = kRelativeUnitNames[static_cast<int>(unit)];
  if (future) out.Ascii("in ");
  AppendInteger(out, n, false, Char(','));
  out.Char(Char(' '));
  out.Ascii(short_form ? (n == 1 ? names.short_one : names.short_many)
                       : (n == 1 ? names.one : names.many));
  if (!future) out.Ascii(" ago");
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_TEXT_RELATIVE_TIME_H_
