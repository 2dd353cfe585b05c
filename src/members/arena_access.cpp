#include "members/arena_access.h"

#include "members/formatter_arena.h"
#include "members/poison.h"

namespace qxfmt::detail {

unsigned ArenaAccess::Handed(const CQXBlockBuffer& arena) {
  return arena.m_handed + static_cast<unsigned>(arena.m_next - arena.m_window_begin);
}

// Moves the cap and clips the current window to it, as entering a block
// does: the window ends where the block ends or where the cap is reached.
void ArenaAccess::SetCap(CQXBlockBuffer& arena, unsigned cap) {
  arena.m_max_bytes = cap;
  const unsigned room = cap - Handed(arena);
  const unsigned left_in_block = static_cast<unsigned>(arena.m_block_end - arena.m_next);
  arena.m_end = arena.m_next + (room < left_in_block ? room : left_in_block);
}

void ArenaAccess::LeaveRoomFor(CQXDataFormat& formatter,
                               std::initializer_list<unsigned> slot_bytes) {
  unsigned room = 0;
  for (unsigned bytes : slot_bytes) room += static_cast<unsigned>(SlotStep(bytes));
  SetCap(formatter.m_buffer, Handed(formatter.m_buffer) + room);
}

void ArenaAccess::Restore(CQXDataFormat& formatter) {
  SetCap(formatter.m_buffer, kFormatterArenaBytes);
}

}  // namespace qxfmt::detail
