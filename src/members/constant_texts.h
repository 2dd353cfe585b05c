// Texts that members return instead of a slot. Each is one object, so the
// address is the same on every call and from every formatter.
#ifndef QXFMT_SRC_MEMBERS_CONSTANT_TEXTS_H_
#define QXFMT_SRC_MEMBERS_CONSTANT_TEXTS_H_

namespace qxfmt::detail {

extern const char16_t kMemErr[];            // "[MEM_ERR]": no slot to be had
extern const char16_t kNoImplement[];       // "NOIMPLEMENT"
extern const char16_t kEmptyText[];         // ""
extern const char16_t kTimeOutRange[];      // "TIME_OUT_RANGE"
extern const char16_t kTimeRangeRefused[];  // "[TIME_OUT_RANGE]"
extern const char16_t kBufLenErr[];         // "[BUF_LEN_ERR]"
extern const char16_t kInputErrNull[];      // "[INPUT_ERR_NULL]"

// Zero durations, full and short form, per resolution.
extern const char16_t kZeroSecondsFull[];    // "00:00:00"
extern const char16_t kZeroSecondsShort[];   // "0"
extern const char16_t kZeroMSecondsFull[];   // "00:00:00.000"
extern const char16_t kZeroMSecondsShort[];  // "0.000"
extern const char16_t kZeroUSecondsFull[];   // "00:00:00.000000"
extern const char16_t kZeroUSecondsShort[];  // "0.000000"
extern const char16_t kZeroNSecondsFull[];   // "00:00:00.000000000"
extern const char16_t kZeroNSecondsShort[];  // "0.000000000"

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_CONSTANT_TEXTS_H_
