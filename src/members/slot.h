// The result-slot protocol shared by every member: take a slot of the
// member's size from the formatter's arena, or answer "[MEM_ERR]".
#ifndef QXFMT_SRC_MEMBERS_SLOT_H_
#define QXFMT_SRC_MEMBERS_SLOT_H_

#include <cstddef>

#include "members/arena_state.h"
#include "members/poison.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// A slot of `bytes` bytes (bytes / 2 units), or null. The arena's fast
// path, compiled into every member: one comparison and a bump of the
// pointer. Reached through GetBuffer, it was inlined only by link-time
// optimisation, which gave up on it inside the larger members of the shared
// library (a call per slot). A new block and the cap stay out of line.
inline char16_t* TakeSlot(CQXBlockBuffer& arena, unsigned bytes) {
  ArenaState& state = internal::ArenaInternals::State(arena);
  const std::size_t step = SlotStep(bytes);
  if (step <= static_cast<std::size_t>(state.end - state.next)) {
    void* slot = state.next;
    state.next += step;
    UnpoisonRegion(slot, bytes);
    return static_cast<char16_t*>(slot);
  }
  return static_cast<char16_t*>(state.TakeSlow(bytes));
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_SLOT_H_
