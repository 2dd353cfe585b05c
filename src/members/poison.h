// Under AddressSanitizer the arena poisons every byte it has not handed out,
// so a write one unit past any result slot fails loudly in sanitizer builds.
#ifndef QXFMT_SRC_MEMBERS_POISON_H_
#define QXFMT_SRC_MEMBERS_POISON_H_

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define QXFMT_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QXFMT_POISONING 1
#endif
#endif

#ifdef QXFMT_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace qxfmt::detail {

// Bytes a slot of `size` takes from its block: the size rounded up to keep
// every slot aligned for char16_t, plus, under the sanitizer, a poisoned gap
// so that an overflow cannot land unnoticed in the next slot.
#ifdef QXFMT_POISONING
inline constexpr unsigned kSlotGap = 16;
#else
inline constexpr unsigned kSlotGap = 0;
#endif

constexpr std::size_t SlotStep(unsigned size) {
  return ((std::size_t{size} + 1u) & ~std::size_t{1}) + kSlotGap;
}

inline void PoisonRegion(const void* p, std::size_t n) {
#ifdef QXFMT_POISONING
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

inline void UnpoisonRegion(const void* p, std::size_t n) {
#ifdef QXFMT_POISONING
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_POISON_H_
