// The arena's state, laid out inside CQXBlockBuffer's storage, and the
// library's way to it from an arena or a formatter.
#ifndef QXFMT_SRC_MEMBERS_ARENA_STATE_H_
#define QXFMT_SRC_MEMBERS_ARENA_STATE_H_

#include <new>

#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// A heap block: its header, then `bytes` usable bytes.
struct ArenaBlock {
  ArenaBlock* next;
  unsigned bytes;
  unsigned pad;
  char* data() { return reinterpret_cast<char*>(this + 1); }
};

struct ArenaState {
  static constexpr unsigned kInlineBytes = 512;

  char* next;            // next free byte of the current block
  char* end;             // end of the current block, clipped to the cap
  char* block_end;       // true end of the current block
  char* window_begin;    // where the current block's window began
  ArenaBlock* blocks;    // heap blocks, kept across Reset
  ArenaBlock* current;   // heap block in use, null while in inline_bytes
  unsigned max_bytes;    // cap on bytes handed out between Resets
  unsigned handed;       // bytes handed out in earlier windows
  unsigned first_block;  // size of the first heap block
  alignas(16) char inline_bytes[kInlineBytes];

  // Bytes handed out since the last Reset.
  unsigned Handed() const { return handed + static_cast<unsigned>(next - window_begin); }
  void EnterWindow(char* begin, char* end);
  void EnterInlineBlock();
  void* TakeSlow(unsigned bytes);
  void FreeBlocks();
};

}  // namespace qxfmt::detail

namespace qxfmt::internal {

using detail::ArenaState;

struct ArenaInternals {
  static ArenaState& State(CQXBlockBuffer& arena) {
    return *std::launder(reinterpret_cast<ArenaState*>(arena.m_state));
  }
  static const ArenaState& State(const CQXBlockBuffer& arena) {
    return *std::launder(reinterpret_cast<const ArenaState*>(arena.m_state));
  }
  static CQXBlockBuffer& Arena(CQXDataFormat& formatter) { return formatter.m_buffer; }

  // The state fills the storage the header sets aside, so the formatter
  // keeps its size.
  static constexpr bool kFitsStorage = sizeof(ArenaState) == sizeof(CQXBlockBuffer::m_state) &&
                                       alignof(ArenaState) <= alignof(CQXBlockBuffer);
};

}  // namespace qxfmt::internal
#endif  // QXFMT_SRC_MEMBERS_ARENA_STATE_H_
