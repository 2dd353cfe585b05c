/*
 * Narrows a formatter's arena to the room a few more slots need, then widens it to the full limit
 * again; bytes already handed out stay counted.
 */
#include "core/arena_access.h"

#include "core/formatter_arena.h"
#include "core/poison.h"

namespace qxfmt::detail {

// m_handed leaves out the current window, so the used part of that is added.
unsigned ArenaAccess::Handed(const CQXBlockBuffer& arena) {
  return arena.m_handed + static_cast<unsigned>(arena.m_next - arena.m_window_begin);
}

void ArenaAccess::LeaveRoomFor(CQXDataFormat& formatter,
                               std::initializer_list<unsigned> slot_bytes) {
  CQXBlockBuffer& arena = formatter.m_buffer;
  unsigned room = 0;
  for (unsigned bytes : slot_bytes) room += static_cast<unsigned>(SlotStep(bytes));
  arena.m_max_bytes = Handed(arena) + room;
  const unsigned left_in_block = static_cast<unsigned>(arena.m_block_end - arena.m_next);
  // Never past the current block: with 100 bytes of room but 40 left, m_end is m_next + 40.
  arena.m_end = arena.m_next + (room < left_in_block ? room : left_in_block);
}

void ArenaAccess::Restore(CQXDataFormat& formatter) {
  CQXBlockBuffer& arena = formatter.m_buffer;
  arena.m_max_bytes = kFormatterArenaBytes;
  const unsigned handed = Handed(arena);
  const unsigned left_in_block = static_cast<unsigned>(arena.m_block_end - arena.m_next);
  const unsigned room = kFormatterArenaBytes - handed;
  arena.m_end = arena.m_next + (room < left_in_block ? room : left_in_block);
}

}  // namespace qxfmt::detail
