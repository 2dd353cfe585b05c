/*
 * Gives the fixed texts their storage; without the header's extern declarations these const arrays
 * would have internal linkage, and other files could not link to them.
 */
#include "members/constant_texts.h"

namespace qxfmt::detail {

const char16_t kMemErr[] = u"[MEM_ERR]";
const char16_t kNoImplement[] = u"NOIMPLEMENT";
const char16_t kEmptyText[] = u"";
const char16_t kTimeOutRange[] = u"TIME_OUT_RANGE";
const char16_t kTimeRangeRefused[] = u"[TIME_OUT_RANGE]";
const char16_t kBufLenErr[] = u"[BUF_LEN_ERR]";
const char16_t kInputErrNull[] = u"[INPUT_ERR_NULL]";

// Short forms drop hours, minutes and the leading zero of the seconds, but keep the 3, 6 or 9
// fraction digits.
const char16_t kZeroSecondsFull[] = u"00:00:00";
const char16_t kZeroSecondsShort[] = u"0";
const char16_t kZeroMSecondsFull[] = u"00:00:00.000";
const char16_t kZeroMSecondsShort[] = u"0.000";
const char16_t kZeroUSecondsFull[] = u"00:00:00.000000";
const char16_t kZeroUSecondsShort[] = u"0.000000";
const char16_t kZeroNSecondsFull[] = u"00:00:00.000000000";
const char16_t kZeroNSecondsShort[] = u"0.000000000";

}  // namespace qxfmt::detail
