// A slot and the span held behind it in one step (the sizes and rates hold
// their number's slot so): the arena must answer exactly as two slot
// requests in a row, at a block's end, at the cap and after a Reset.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "members/member_slots.h"
#include "members/slot.h"
#include "test_support.h"

namespace {

namespace d = qxfmt::detail;
using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Rounds;

// The sizes the members ask for, odd ones too (rounded up to whole units).
constexpr unsigned kSizes[] = {40, 50, 64, 100, 128, 256, 3, 1000, 5000};

TEST(SlotHolding, AnswersAsTwoSlotRequestsInARow) {
  std::mt19937 rng(26);
  for (int round = 0; round < Rounds(400); ++round) {
    // Caps inside the inline block, inside the first heap blocks and past
    // several of them.
    const auto cap = static_cast<unsigned>(rng() % (round % 2 == 0 ? 1200 : 40000));
    CQXBlockBuffer held(cap), pair(cap);
    for (int call = 0; call < 200; ++call) {
      if (rng() % 97 == 0) {
        held.Reset();
        pair.Reset();
      }
      const unsigned own = kSizes[rng() % 9], behind = kSizes[rng() % 9];
      if (rng() % 3 == 0) {
        ASSERT_EQ(d::TakeSlot(held, own) != nullptr, d::TakeSlot(pair, own) != nullptr);
      } else {
        bool had = false;
        char16_t* slot = d::TakeSlotHolding(held, own, behind, had);
        char16_t* first = d::TakeSlot(pair, own);
        const bool second = first != nullptr && d::TakeSlot(pair, behind) != nullptr;
        ASSERT_EQ(slot != nullptr, first != nullptr) << "cap " << cap << " call " << call;
        ASSERT_EQ(had, second) << "cap " << cap << " call " << call;
        // The whole slot is the caller's (the sanitizer run checks it).
        if (slot != nullptr) std::memset(slot, 0x5A, own);
      }
      ASSERT_EQ(ArenaAccess::Handed(held), ArenaAccess::Handed(pair))
          << "cap " << cap << " call " << call;
    }
  }
}

// A size member holds the number's slot: with room for its own slot only
// it shows "[MEM_ERR]" and the unit, and the next call finds nothing left.
TEST(SlotHolding, SizeMemberAtTheCap) {
  CQXDataFormat format;
  const unsigned own = d::slots::kSizeOrRate.bytes, number = d::slots::kNumberEx.bytes;
  ArenaAccess::LeaveRoomFor(format, {own, number, own});
  EXPECT_EQ(qxfmt::testing::Utf8(format.FormatBitPerSecond(2.5e9)), "2.50 Gbps");
  EXPECT_EQ(qxfmt::testing::Utf8(format.FormatBitPerSecond(2.5e9)), "[MEM_ERR] Gbps");
  EXPECT_EQ(format.FormatBitPerSecond(2.5e9), d::kMemErr);
}

}  // namespace
