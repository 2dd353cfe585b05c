// Texts that members return instead of a slot. Each is one object, so the
// address is the same on every call and from every formatter.
#ifndef QXFMT_SRC_CORE_CONSTANT_TEXTS_H_
#define QXFMT_SRC_CORE_CONSTANT_TEXTS_H_

namespace qxfmt::detail {

extern const char16_t kMemErr[];          // "[MEM_ERR]": no slot to be had
extern const char16_t kNoImplement[];     // "NOIMPLEMENT"
extern const char16_t kEmptyText[];       // ""
extern const char16_t kTimeOutRange[];    // "TIME_OUT_RANGE"
extern const char16_t kTimeRangeRefused[];  // "[TIME_OUT_RANGE]"
extern const char16_t kBufLenErr[];       // "[BUF_LEN_ERR]"
extern const char16_t kInputErrNull[];    // "[INPUT_ERR_NULL]"

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_CONSTANT_TEXTS_H_
