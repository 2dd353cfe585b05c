// The formatter's arena: one bump pointer over an inline block, then over a
// chain of heap blocks that is kept across Reset() and reused in order, so
// the same requests after a Reset get the same answers.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "members/arena_state.h"
#include "members/formatter_arena.h"
#include "members/poison.h"
#include "members/slot.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::ArenaBlock;
using qxfmt::detail::ArenaState;
using qxfmt::internal::ArenaInternals;

static_assert(ArenaInternals::kFitsStorage);
static_assert(sizeof(CQXDataFormat) == 576, "the formatter's size is part of its interface");

namespace {
// Heap blocks double from the first block's size up to this size, so that a
// formatter that is rarely reset does few mallocs and wastes little.
constexpr unsigned kLargestBlock = 64 * 1024;
// Until SetBlockSize says otherwise, the formatter's first block.
constexpr unsigned kDefaultFirstBlock =
    qxfmt::detail::kBlockUnitBytes * qxfmt::detail::kFirstBlockUnits;
}  // namespace

namespace qxfmt::detail {

// The window of the current block ends at the block's end or where the cap
// on handed-out bytes is reached, whichever comes first, so the fast path
// needs one comparison.
void ArenaState::EnterWindow(char* begin, char* block_end_at) {
  next = begin;
  window_begin = begin;
  block_end = block_end_at;
  const unsigned left = max_bytes > handed ? max_bytes - handed : 0;
  end = static_cast<unsigned>(block_end_at - begin) > left ? begin + left : block_end_at;
}

// Back to the start: every byte poisoned again, nothing handed out.
void ArenaState::EnterInlineBlock() {
  PoisonRegion(inline_bytes, kInlineBytes);
  current = nullptr;
  handed = 0;
  EnterWindow(inline_bytes, inline_bytes + kInlineBytes);
}

void* ArenaState::TakeSlow(unsigned slot_size) {
  const std::size_t step = SlotStep(slot_size);
  const unsigned used = static_cast<unsigned>(next - window_begin);
  if (end != block_end || step > max_bytes - handed - used) {
    return nullptr;  // the cap, not the block, is what ran out
  }
  // Move on to the next kept block, or add one big enough.
  ArenaBlock* following = current ? current->next : blocks;
  const unsigned size = static_cast<unsigned>(step);  // at most the cap
  if (following == nullptr || following->bytes < size) {
    const unsigned last = current ? current->bytes : first_block / 2;
    const unsigned bytes = std::max(size, std::min(kLargestBlock, std::max(first_block, last * 2)));
    void* raw = std::malloc(sizeof(ArenaBlock) + bytes);
    if (raw == nullptr) return nullptr;
    ArenaBlock* fresh = new (raw) ArenaBlock{following, bytes, 0};
    // A kept block too small for this request stays in the chain after the
    // new one; it is reused by later smaller requests.
    if (current) {
      current->next = fresh;
    } else {
      blocks = fresh;
    }
    following = fresh;
    PoisonRegion(following->data(), following->bytes);
  }
  handed += used;
  current = following;
  EnterWindow(following->data(), following->data() + following->bytes);
  void* slot = next;
  next += size;
  UnpoisonRegion(slot, slot_size);
  return slot;
}

void ArenaState::FreeBlocks() {
  for (ArenaBlock* b = blocks; b != nullptr;) {
    ArenaBlock* after = b->next;
    UnpoisonRegion(b->data(), b->bytes);
    std::free(b);
    b = after;
  }
  blocks = nullptr;
}

}  // namespace qxfmt::detail

CQXBlockBuffer::CQXBlockBuffer(unsigned max_bytes) {
  ArenaState* state = ::new (static_cast<void*>(m_state)) ArenaState;
  state->blocks = nullptr;
  state->max_bytes = max_bytes;
  state->first_block = kDefaultFirstBlock;
  state->EnterInlineBlock();
}

// The owner calls ReleaseAll first, which leaves no block to free here; an
// arena destroyed without it still gives its blocks back.
CQXBlockBuffer::~CQXBlockBuffer() {
  ArenaState& state = ArenaInternals::State(*this);
  state.FreeBlocks();
  qxfmt::detail::UnpoisonRegion(state.inline_bytes, ArenaState::kInlineBytes);
  state.~ArenaState();
}

void CQXBlockBuffer::SetBlockSize(unsigned unit_bytes, unsigned units) {
  const unsigned long long bytes = static_cast<unsigned long long>(unit_bytes) * units;
  ArenaInternals::State(*this).first_block =
      static_cast<unsigned>(std::clamp<unsigned long long>(bytes, 256, kLargestBlock));
}

void* CQXBlockBuffer::GetBuffer(unsigned size) { return qxfmt::detail::TakeSlot(*this, size); }

void CQXBlockBuffer::Reset() {
  ArenaState& state = ArenaInternals::State(*this);
  for (ArenaBlock* b = state.blocks; b != nullptr; b = b->next) {
    qxfmt::detail::PoisonRegion(b->data(), b->bytes);
  }
  state.EnterInlineBlock();
}

void CQXBlockBuffer::ReleaseAll() {
  ArenaState& state = ArenaInternals::State(*this);
  state.FreeBlocks();
  state.EnterInlineBlock();
}
