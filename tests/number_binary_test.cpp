// Bit strings: 4-3-3-... groups, fixed length per width.
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <random>
#include <string>

#include "members/member_slots.h"
#include "test_support.h"

namespace {

namespace slots = qxfmt::detail::slots;

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Utf8;

TEST(FormatBinary, MostSignificantFirstInGroupsOfFourThenThree) {
  CQXDataFormat format;
  const unsigned char u8 = 0;
  EXPECT_EQ(Utf8(format.FormatBinary(u8)), "0000 000 0");
  // The argument's type sets the width, so the casts matter: a plain 0xA5 is an int, not an
  // unsigned char. Its bits 1010 0101 are cut after four digits and then after every three, which
  // leaves a last group of one.
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned char>(0xA5))), "1010 010 1");
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned char>(0xFF))), "1111 111 1");
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned short>(0x1234))), "0001 001 000 110 100");
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned short>(0xA5A5))), "1010 010 110 100 101");
  EXPECT_EQ(Utf8(format.FormatBinary(1u)), "0000 000 000 000 000 000 000 000 000 000 1");
  EXPECT_EQ(Utf8(format.FormatBinary(0xFFFFFFFFu)), "1111 111 111 111 111 111 111 111 111 111 1");
}

// The bits read back as the value, with a space exactly at every fourth
// position and nowhere else.
template <std::size_t kBits, class T>
void ExpectBitString(CQXDataFormat& format, T value, std::size_t length) {
  const std::string text = Utf8(format.FormatBinary(value));
  ASSERT_EQ(text.size(), length);
  std::string bits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Index 0 is exempt, so the first group fills indexes 0 to 3 and the spaces fall at 4, 8, 12
    // and so on, with three digits between them.
    if (i > 0 && i % 4 == 0) {
      ASSERT_EQ(text[i], ' ') << text;
    } else {
      bits += text[i];
    }
  }
  ASSERT_EQ(bits, std::bitset<kBits>(value).to_string()) << text;
}

TEST(FormatBinary, EveryValueReadsBack) {
  CQXDataFormat format;
  for (unsigned v = 0; v <= 0xFFFF; ++v) {
    // Lengths are digits plus spaces: 8 + 2 = 10, 16 + 4 = 20 and, further down, 32 + 10 = 42.
    if (v <= 0xFF) ExpectBitString<8>(format, static_cast<unsigned char>(v), 10);
    ExpectBitString<16>(format, static_cast<unsigned short>(v), 20);
    // Each result takes a slot, so a long loop has to reset now and then or it could run into
    // "[MEM_ERR]".
    if (v % 32 == 0) format.Reset();
  }
  std::mt19937 rng(3);
  for (int i = 0; i < qxfmt::testing::Rounds(20000); ++i) {
    ExpectBitString<32>(format, static_cast<unsigned>(rng()), 42);
    if (i % 32 == 0) format.Reset();
  }
}

TEST(FormatBinary, SlotSizesAndMemErr) {
  CQXDataFormat format;
  // If the two sizes were equal, the 32-bit call below would fit and the test would prove nothing.
  static_assert(slots::kBinary8.bytes < slots::kBinary32.bytes);
  ArenaAccess::LeaveRoomFor(format, {slots::kBinary8.bytes});
  EXPECT_EQ(Utf8(format.FormatBinary(0xFFFFFFFFu)), "[MEM_ERR]");  // needs a larger slot
  // Succeeds only because the refused 32-bit request left the room untouched.
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned char>(1))), "0000 000 1");
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned char>(1))), "[MEM_ERR]");
  ArenaAccess::LeaveRoomFor(format, {slots::kBinary16.bytes});
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned short>(1))), "0000 000 000 000 001");
  EXPECT_EQ(Utf8(format.FormatBinary(static_cast<unsigned short>(1))), "[MEM_ERR]");
  ArenaAccess::LeaveRoomFor(format, {slots::kBinary32.bytes});
  EXPECT_EQ(Utf8(format.FormatBinary(1u)), "0000 000 000 000 000 000 000 000 000 000 1");
  EXPECT_EQ(Utf8(format.FormatBinary(1u)), "[MEM_ERR]");
}

}  // namespace
