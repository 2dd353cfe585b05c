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

// A slot of `bytes` bytes, or null, and behind it a second span of
// `held_bytes` that the member holds but does not write (`held` says
// whether it was had): the arena's answers are exactly those of two
// TakeSlot calls in a row, the slot's first, at a block's end and at the
// cap too. When the current block has room for both, that is one
// comparison and one bump; otherwise it is the two calls.
inline char16_t* TakeSlotHolding(CQXBlockBuffer& arena, unsigned bytes, unsigned held_bytes,
                                 bool& held) {
  ArenaState& state = internal::ArenaInternals::State(arena);
  const std::size_t step = SlotStep(bytes) + SlotStep(held_bytes);
  if (step <= static_cast<std::size_t>(state.end - state.next)) {
    void* slot = state.next;
    state.next += step;
    UnpoisonRegion(slot, bytes);
    held = true;
    return static_cast<char16_t*>(slot);
  }
  char16_t* slot = TakeSlot(arena, bytes);
  held = slot != nullptr && TakeSlot(arena, held_bytes) != nullptr;
  return slot;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_SLOT_H_
