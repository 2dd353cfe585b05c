// The result-slot protocol shared by every member: take a slot of the
// member's size from the formatter's arena, or answer "[MEM_ERR]".
#ifndef QXFMT_SRC_CORE_SLOT_H_
#define QXFMT_SRC_CORE_SLOT_H_

#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// A slot of `bytes` bytes (bytes / 2 units), or null.
inline char16_t* TakeSlot(CQXBlockBuffer& arena, unsigned bytes) {
  return static_cast<char16_t*>(arena.GetBuffer(bytes));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_CORE_SLOT_H_
