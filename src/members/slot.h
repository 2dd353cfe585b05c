// The result-slot protocol shared by every member: take a slot of the
// member's size from the formatter's arena, or answer "[MEM_ERR]".
#ifndef QXFMT_SRC_MEMBERS_SLOT_H_
#define QXFMT_SRC_MEMBERS_SLOT_H_

#include <cstddef>

#include "members/poison.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// The arena's fast path, compiled into every member: one comparison and a
// bump of the pointer. Reached through GetBuffer, it was inlined only by
// link-time optimisation, which gave up on it inside the larger members of
// the shared library (a call per slot). A new block and the cap stay out of
// line.
struct SlotTaker {
  static void* Take(CQXBlockBuffer& arena, unsigned bytes) {
    const std::size_t step = SlotStep(bytes);
    if (step <= static_cast<std::size_t>(arena.m_end - arena.m_next)) {
      void* slot = arena.m_next;
      arena.m_next += step;
      UnpoisonRegion(slot, bytes);
      return slot;
    }
    return arena.GetBufferSlow(bytes);
  }
};

// A slot of `bytes` bytes (bytes / 2 units), or null.
inline char16_t* TakeSlot(CQXBlockBuffer& arena, unsigned bytes) {
  return static_cast<char16_t*>(SlotTaker::Take(arena, bytes));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_SLOT_H_
