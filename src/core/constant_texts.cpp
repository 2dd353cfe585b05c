/*
 * Defines the shared answer texts; these const arrays get external linkage only through the extern
 * declarations in the header included here.
 */
#include "core/constant_texts.h"

namespace qxfmt::detail {

const char16_t kMemErr[] = u"[MEM_ERR]";
const char16_t kNoImplement[] = u"NOIMPLEMENT";
const char16_t kEmptyText[] = u"";
const char16_t kTimeOutRange[] = u"TIME_OUT_RANGE";
const char16_t kTimeRangeRefused[] = u"[TIME_OUT_RANGE]";
const char16_t kBufLenErr[] = u"[BUF_LEN_ERR]";
const char16_t kInputErrNull[] = u"[INPUT_ERR_NULL]";

}  // namespace qxfmt::detail
