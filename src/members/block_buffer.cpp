// The formatter's arena: one bump pointer over an inline block, then over a
// chain of heap blocks that is kept across Reset() and reused in order, so
// the same requests after a Reset get the same answers.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "members/formatter_arena.h"
#include "members/poison.h"
#include "members/slot.h"
#include "qxfmt/qxfmt.h"

struct CQXBlockBuffer::Block {
  Block* next;
  unsigned bytes;  // usable bytes after the header
  unsigned pad;
  char* data() { return reinterpret_cast<char*>(this + 1); }
};

namespace {
// Heap blocks double from the first block's size up to this size, so that a
// formatter that is rarely reset does few mallocs and wastes little.
constexpr unsigned kLargestBlock = 64 * 1024;
// Until SetBlockSize says otherwise, the formatter's first block.
constexpr unsigned kDefaultFirstBlock =
    qxfmt::detail::kBlockUnitBytes * qxfmt::detail::kFirstBlockUnits;
}  // namespace

CQXBlockBuffer::CQXBlockBuffer(unsigned max_bytes)
    : m_blocks(nullptr),
      m_current(nullptr),
      m_max_bytes(max_bytes),
      m_handed(0),
      m_first_block(kDefaultFirstBlock) {
  qxfmt::detail::PoisonRegion(m_inline, kInlineBytes);
  EnterWindow(m_inline, m_inline + kInlineBytes);
}

// The owner calls ReleaseAll first, which leaves no block to free here; an
// arena destroyed without it still gives its blocks back.
CQXBlockBuffer::~CQXBlockBuffer() {
  FreeBlocks();
  qxfmt::detail::UnpoisonRegion(m_inline, kInlineBytes);
}

void CQXBlockBuffer::SetBlockSize(unsigned unit_bytes, unsigned units) {
  const unsigned long long bytes = static_cast<unsigned long long>(unit_bytes) * units;
  m_first_block = static_cast<unsigned>(std::clamp<unsigned long long>(bytes, 256, kLargestBlock));
}

// The window of the current block ends at the block's end or where the cap
// on handed-out bytes is reached, whichever comes first, so the fast path
// needs one comparison.
void CQXBlockBuffer::EnterWindow(char* begin, char* end) {
  m_next = begin;
  m_window_begin = begin;
  m_block_end = end;
  const unsigned left = m_max_bytes > m_handed ? m_max_bytes - m_handed : 0;
  m_end = static_cast<unsigned>(end - begin) > left ? begin + left : end;
}

void* CQXBlockBuffer::GetBuffer(unsigned size) {
  return qxfmt::detail::SlotTaker::Take(*this, size);
}

void* CQXBlockBuffer::GetBufferSlow(unsigned slot_size) {
  const std::size_t step = qxfmt::detail::SlotStep(slot_size);
  const unsigned used = static_cast<unsigned>(m_next - m_window_begin);
  if (m_end != m_block_end || step > m_max_bytes - m_handed - used) {
    return nullptr;  // the cap, not the block, is what ran out
  }
  // Move on to the next kept block, or add one big enough.
  Block* next = m_current ? m_current->next : m_blocks;
  const unsigned size = static_cast<unsigned>(step);  // at most the cap
  if (next == nullptr || next->bytes < size) {
    const unsigned last = m_current ? m_current->bytes : m_first_block / 2;
    const unsigned bytes =
        std::max(size, std::min(kLargestBlock, std::max(m_first_block, last * 2)));
    void* raw = std::malloc(sizeof(Block) + bytes);
    if (raw == nullptr) return nullptr;
    Block* fresh = new (raw) Block{next, bytes, 0};
    // A kept block too small for this request stays in the chain after the
    // new one; it is reused by later smaller requests.
    if (m_current) {
      m_current->next = fresh;
    } else {
      m_blocks = fresh;
    }
    next = fresh;
    qxfmt::detail::PoisonRegion(next->data(), next->bytes);
  }
  m_handed += used;
  m_current = next;
  EnterWindow(next->data(), next->data() + next->bytes);
  void* slot = m_next;
  m_next += size;
  qxfmt::detail::UnpoisonRegion(slot, slot_size);
  return slot;
}

void CQXBlockBuffer::Reset() {
  qxfmt::detail::PoisonRegion(m_inline, kInlineBytes);
  for (Block* b = m_blocks; b != nullptr; b = b->next) {
    qxfmt::detail::PoisonRegion(b->data(), b->bytes);
  }
  m_current = nullptr;
  m_handed = 0;
  EnterWindow(m_inline, m_inline + kInlineBytes);
}

void CQXBlockBuffer::FreeBlocks() {
  for (Block* b = m_blocks; b != nullptr;) {
    Block* next = b->next;
    qxfmt::detail::UnpoisonRegion(b->data(), b->bytes);
    std::free(b);
    b = next;
  }
  m_blocks = nullptr;
}

void CQXBlockBuffer::ReleaseAll() {
  FreeBlocks();
  m_current = nullptr;
  m_handed = 0;
  qxfmt::detail::PoisonRegion(m_inline, kInlineBytes);
  EnterWindow(m_inline, m_inline + kInlineBytes);
}
