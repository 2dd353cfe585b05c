#include "arena_access.h"

#include "members/arena_state.h"
#include "members/formatter_arena.h"
#include "members/poison.h"

namespace qxfmt::testing {
namespace {

using detail::ArenaState;
using internal::ArenaInternals;

// Moves the cap and clips the current window to it, as entering a block
// does: the window ends where the block ends or where the cap is reached.
void SetCap(CQXBlockBuffer& arena, unsigned cap) {
  ArenaState& state = ArenaInternals::State(arena);
  state.max_bytes = cap;
  const unsigned room = cap - state.Handed();
  const unsigned left_in_block = static_cast<unsigned>(state.block_end - state.next);
  state.end = state.next + (room < left_in_block ? room : left_in_block);
}

}  // namespace

unsigned ArenaAccess::Handed(const CQXBlockBuffer& arena) {
  return ArenaInternals::State(arena).Handed();
}

void ArenaAccess::LeaveRoomFor(CQXDataFormat& formatter,
                               std::initializer_list<unsigned> slot_bytes) {
  unsigned room = 0;
  for (unsigned bytes : slot_bytes) room += static_cast<unsigned>(detail::SlotStep(bytes));
  CQXBlockBuffer& arena = ArenaInternals::Arena(formatter);
  SetCap(arena, Handed(arena) + room);
}

void ArenaAccess::Restore(CQXDataFormat& formatter) {
  SetCap(ArenaInternals::Arena(formatter), detail::kFormatterArenaBytes);
}

}  // namespace qxfmt::testing
