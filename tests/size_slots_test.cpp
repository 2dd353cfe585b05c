// The two-slot protocol of every size and rate member: its own slot first,
// then the number's; the text stays in its slot until Reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "size_test_support.h"

namespace {

using namespace qxfmt::testing;

constexpr const qxfmt::detail::MemberSlot& kOwn = qxfmt::detail::slots::kSizeOrRate;
constexpr const qxfmt::detail::MemberSlot& kNumber = qxfmt::detail::slots::kNumberEx;

struct MemberCall {
  const char* name;
  std::function<const char16_t*(CQXDataFormat&)> call;
  const char* text;  // with both slots
  const char* unit;  // the unit shown when only the number's slot is missing
};

const MemberCall kMembers[] = {
    {"FormatByte", [](CQXDataFormat& f) { return f.FormatByte(1536, 2); }, "1.50 KB", "KB"},
    {"FormatByte(unit)", [](CQXDataFormat& f) { return f.FormatByte(1536, QXFMT_BYTES_B, 0); },
     "1,536 B", "B"},
    {"FormatBit", [](CQXDataFormat& f) { return f.FormatBit(1500000, 1); }, "1.5 Mb", "Mb"},
    {"FormatBit(unit)", [](CQXDataFormat& f) { return f.FormatBit(1500, QXFMT_BYTES_TB, 0); },
     "0 Tb", "Tb"},
    {"FormatBytePerSecond(u64)",
     [](CQXDataFormat& f) { return f.FormatBytePerSecond(std::uint64_t{1u << 30}); }, "1.00 GBps",
     "GBps"},
    {"FormatBytePerSecond(double)", [](CQXDataFormat& f) { return f.FormatBytePerSecond(0.5); },
     "0.50 Bps", "Bps"},
    {"FormatBytePerSecond(u64, unit)",
     [](CQXDataFormat& f) { return f.FormatBytePerSecond(std::uint64_t{2048}, QXFMT_BYTES_KB, 1); },
     "2.0 KBps", "KBps"},
    {"FormatBytePerSecond(double, unit)",
     [](CQXDataFormat& f) { return f.FormatBytePerSecond(1048576.0, QXFMT_BYTES_MB, 0); }, "1 MBps",
     "MBps"},
    {"FormatBitPerSecond(u64)",
     [](CQXDataFormat& f) { return f.FormatBitPerSecond(std::uint64_t{2000000000000}); },
     "2.00 Tbps", "Tbps"},
    {"FormatBitPerSecond(double)", [](CQXDataFormat& f) { return f.FormatBitPerSecond(1e3); },
     "1.00 Kbps", "Kbps"},
    {"FormatBitPerSecond(u64, unit)",
     [](CQXDataFormat& f) { return f.FormatBitPerSecond(std::uint64_t{5}, QXFMT_BYTES_B, 0); },
     "5 bps", "bps"},
    {"FormatBitPerSecond(double, unit)",
     [](CQXDataFormat& f) { return f.FormatBitPerSecond(3e9, QXFMT_BYTES_GB, 1); }, "3.0 Gbps",
     "Gbps"},
};

TEST(SizeSlots, NoOwnSlotGivesTheConstantMemErr) {
  for (const auto& m : kMembers) {
    CQXDataFormat f;
    ArenaAccess::Exhaust(f);
    EXPECT_EQ(m.call(f), qxfmt::detail::kMemErr) << m.name;
  }
}

// Only the member's own slot can be had: the number's slot fails, and its "[MEM_ERR]" is shown with
// the unit. Had the member asked for the number first, the whole call would have failed.
TEST(SizeSlots, NoNumberSlotShowsMemErrWithTheUnit) {
  for (const auto& m : kMembers) {
    CQXDataFormat f;
    ArenaAccess::LeaveRoomFor(f, {kOwn.bytes});
    EXPECT_EQ(Utf8(m.call(f)), std::string("[MEM_ERR] ") + m.unit) << m.name;
  }
}

TEST(SizeSlots, BothSlotsGiveTheTextWhichStaysUntilReset) {
  CQXDataFormat f;
  for (const auto& m : kMembers) {
    ArenaAccess::LeaveRoomFor(f, {kOwn.bytes, kNumber.bytes});
    const char16_t* first = m.call(f);
    const char16_t* second = m.call(f);  // no room left
    EXPECT_EQ(Utf8(first), m.text) << m.name;
    EXPECT_EQ(second, qxfmt::detail::kMemErr) << m.name;
    ArenaAccess::Restore(f);
    const char16_t* third = m.call(f);
    EXPECT_EQ(Utf8(first), m.text) << m.name << ": an earlier text changed";
    EXPECT_EQ(Utf8(third), m.text) << m.name;
    f.Reset();
  }
}

}  // namespace
