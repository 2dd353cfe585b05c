// The grouping rule shared by every number text: a "," after each digit of
// the integer part that has a positive multiple of three integer digits after
// it, never after the sign and never among the decimals. The digit writers
// produce plain texts; this one pass groups them.
#ifndef QXFMT_SRC_NUMBER_GROUPING_H_
#define QXFMT_SRC_NUMBER_GROUPING_H_

namespace qxfmt::detail {

// Copies the plain text `plain` of `length` units (an optional "-", the
// integer digits, then anything: a decimal point and decimals, or "inf")
// into `out` with its integer part grouped, and terminates it. `limit`
// counts units with the terminator. Returns the grouped length; a text that
// does not fit is not cut: `out` then holds the empty text and the result
// is -1. "-123456.5" becomes "-123,456.5".
int WriteGrouped(char16_t* out, int limit, const char16_t* plain, int length);

// The same for a text known to be an integer (an optional "-", then only
// digits), which saves looking for the end of the integer part.
int WriteGroupedInteger(char16_t* out, int limit, const char16_t* plain, int length);

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_NUMBER_GROUPING_H_
