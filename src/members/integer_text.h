// The integer text shared by the six FormatNumber overloads and the integer
// percentage: the digit writer's plain text, grouped on request.
#ifndef QXFMT_SRC_MEMBERS_INTEGER_TEXT_H_
#define QXFMT_SRC_MEMBERS_INTEGER_TEXT_H_

#include <cstdint>

#include "core/text_writer.h"
#include "number/number_text.h"

namespace qxfmt::detail {

// The grouped text under a locale whose separator takes more than one
// unit, into `limit` units. Rare: out of line, so that the members keep
// one copy of the digit writer.
[[gnu::noinline]] inline int WriteIntegerInSeparatorText(char16_t* slot, int limit,
                                                         std::uint64_t magnitude, bool negative) {
  TextWriter out(slot, limit);
  AppendInteger(out, magnitude, negative, LocaleSeparatorText<char16_t>());
  return out.Finish();
}

// Writes "-" when `negative`, then the digits of `magnitude`, grouped when
// `group` is not 0, into a slot of `slot_units` units, and stores a
// terminator in the slot's last unit. A plain text may use slot_units - 1
// units with its terminator, a grouped one the whole slot. Returns the
// length, or -1 (empty text) when the text does not fit. Inline, so that
// each member's call tree in the shared library is flat.
[[gnu::always_inline]] inline int WriteIntegerText(char16_t* slot, int slot_units,
                                                   std::uint64_t magnitude, bool negative,
                                                   int group) {
  const int limit = group != 0 ? slot_units : slot_units - 1;
  const char16_t separator = group != 0 ? LocaleSeparator<char16_t>() : u'\0';
  int written;
  if (group != 0 && separator == 0) [[unlikely]] {
    written = WriteIntegerInSeparatorText(slot, limit, magnitude, negative);
  } else {
    TextWriter out(slot, limit);
    AppendInteger(out, magnitude, negative, separator);
    written = out.Finish();
  }
  slot[slot_units - 1] = 0;
  return written;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_INTEGER_TEXT_H_
