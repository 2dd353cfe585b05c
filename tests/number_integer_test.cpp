// The six FormatNumber overloads for integers, and which overload (and so
// which slot) each argument type reaches.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "members/member_slots.h"
#include "number_test_support.h"
#include "test_support.h"

namespace {

using qxfmt::testing::ArenaAccess;
using qxfmt::testing::GroupIntegerPart;
using qxfmt::testing::Utf8;

struct IntegerCase {
  // Hides the argument's type, so that one table can hold values of every integer type; the int is
  // the grouping switch.
  std::function<const char16_t*(CQXDataFormat&, int)> format;
  const char* plain;
  const char* grouped;
};

template <class T>
std::function<const char16_t*(CQXDataFormat&, int)> Number(T value) {
  // The value is captured as T, not widened, so overload resolution inside the lambda sees the
  // same type that the table row names.
  return [value](CQXDataFormat& f, int group) { return f.FormatNumber(value, group); };
}

TEST(FormatNumberInteger, GroupsFromTheRightNeverAfterTheSign) {
  // The rows sit on the edges of grouping. In -123456 the digits split into 123 and 456; a sign
  // counted as a digit would give "-,123,456".
  const IntegerCase cases[] = {
      {Number(std::uint64_t{0}), "0", "0"},
      {Number(std::uint64_t{999}), "999", "999"},
      {Number(std::uint64_t{1000}), "1000", "1,000"},
      {Number(std::uint64_t{65536}), "65536", "65,536"},
      {Number(std::uint64_t{1234567}), "1234567", "1,234,567"},
      {Number(UINT64_MAX), "18446744073709551615", "18,446,744,073,709,551,615"},
      {Number(std::int64_t{-1}), "-1", "-1"},
      {Number(std::int64_t{-123}), "-123", "-123"},
      {Number(std::int64_t{-1234}), "-1234", "-1,234"},
      {Number(std::int64_t{-123456}), "-123456", "-123,456"},
      {Number(INT64_MIN), "-9223372036854775808", "-9,223,372,036,854,775,808"},
      {Number(INT64_MAX), "9223372036854775807", "9,223,372,036,854,775,807"},
      {Number(UINT32_MAX), "4294967295", "4,294,967,295"},
      {Number(INT32_MIN), "-2147483648", "-2,147,483,648"},
      {Number(-100000), "-100000", "-100,000"},
      {Number(0), "0", "0"},
      {Number(static_cast<unsigned short>(65535)), "65535", "65,535"},
      {Number(static_cast<short>(-32768)), "-32768", "-32,768"},
      {Number(static_cast<short>(-999)), "-999", "-999"},
  };
  CQXDataFormat format;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(c.format(format, 0)), c.plain);
    // Grouping is on for any nonzero switch, so negative values and INT32_MIN must give the same
    // text as 1.
    for (int group : {1, -1, 2, INT32_MIN}) EXPECT_EQ(Utf8(c.format(format, group)), c.grouped);
  }
}

template <class T>
void ExpectAgreesWithPrintf(CQXDataFormat& format, T value) {
  // The longest texts, UINT64_MAX and INT64_MIN, have 20 characters, so 32 leaves room for the
  // terminator.
  char plain[32];
  // The signedness of T picks the conversion: -1 sent through the unsigned branch would print as
  // 18446744073709551615.
  if constexpr (std::is_signed_v<T>) {
    std::snprintf(plain, sizeof plain, "%lld", static_cast<long long>(value));
  } else {
    std::snprintf(plain, sizeof plain, "%llu", static_cast<unsigned long long>(value));
  }
  ASSERT_EQ(Utf8(format.FormatNumber(value, 0)), plain);
  // The expected text is built from printf's digits by the test's own routine, so the formatter is
  // never compared with itself.
  ASSERT_EQ(Utf8(format.FormatNumber(value, 1)), GroupIntegerPart(plain));
}

// Every 16-bit value, and values of every magnitude of the wider types.
TEST(FormatNumberInteger, AgreesWithPrintfAndTheGroupingRule) {
  CQXDataFormat format;
  for (int v = 0; v <= 0xFFFF; ++v) {
    ExpectAgreesWithPrintf(format, static_cast<unsigned short>(v));
    // Shifting by 0x8000 maps 0..65535 onto -32768..32767, which covers every short.
    ExpectAgreesWithPrintf(format, static_cast<short>(v - 0x8000));
    if (v % 64 == 0) format.Reset();
  }
  // Each side of every power of ten, where the digit writers split a value.
  for (std::uint64_t power = 1;; power *= 10) {
    // For power 1000 this gives 999, 1000 and 1001, the last value with three digits and the first
    // two with four. Power 1 gives 0, 1 and 2.
    for (std::uint64_t v : {power - 1, power, power + 1}) {
      ExpectAgreesWithPrintf(format, v);
      // Negation is done in unsigned arithmetic, where wrapping is defined: v = 1000 becomes 2^64
      // - 1000, which reads as -1000. Around 10^19 the result wraps to a positive number, which is
      // still a valid input.
      ExpectAgreesWithPrintf(format, static_cast<std::int64_t>(0 - v));
    }
    format.Reset();
    // The test comes before the multiplication, because 10^19 is the last power that fits in 64
    // bits and the next step would overflow. 10^19 itself has been checked by then.
    if (power > UINT64_MAX / 10) break;
  }
  // The powers of ten do not reach either extreme, and INT64_MIN has no positive counterpart, so
  // both are checked by hand.
  ExpectAgreesWithPrintf(format, UINT64_MAX);
  ExpectAgreesWithPrintf(format, INT64_MIN);
  std::mt19937_64 rng(1);
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    // The shift leaves between 1 and 64 random bits. Unshifted values would nearly all have 19 or
    // 20 digits, and short numbers would hardly be tried.
    const std::uint64_t bits = rng() >> (rng() % 64);  // every digit count
    ExpectAgreesWithPrintf(format, bits);
    // The complement of bits is -bits - 1, so 999 turns into -1000 and small magnitudes occur with
    // either sign.
    ExpectAgreesWithPrintf(format, static_cast<std::int64_t>(rng() & 1 ? ~bits : bits));
    ExpectAgreesWithPrintf(format, static_cast<unsigned>(bits));
    ExpectAgreesWithPrintf(format, static_cast<int>(rng() & 1 ? ~bits : bits));
    if (i % 32 == 0) format.Reset();
  }
}

namespace slots = qxfmt::detail::slots;
constexpr unsigned k64 = slots::kNumber64.bytes;
constexpr unsigned k32 = slots::kNumber32.bytes;
constexpr unsigned k16 = slots::kNumber16.bytes;
// SlotBytes relies on this strict order: with two equal sizes it could not tell their rows apart.
// The last equality lets the double row in the table below expect k64.
static_assert(k16 < k32 && k32 < k64 && slots::kNumberEx.bytes == k64);

// The smallest slot of an integer row with which `call` gets its text.
unsigned SlotBytes(const std::function<const char16_t*(CQXDataFormat&)>& call) {
  // Sizes are tried in ascending order, so the first success is the smallest slot that works. Each
  // try has its own formatter, so that no earlier call affects the room.
  for (unsigned bytes : {k16, k32, k64}) {
    CQXDataFormat format;
    ArenaAccess::LeaveRoomFor(format, {bytes});
    if (Utf8(call(format)) != "[MEM_ERR]") return bytes;
  }
  // Zero matches no row's size, so a call that fails with every slot shows up as a failed
  // expectation.
  return 0;
}

// Pins which overload each argument type reaches: the 64-bit overloads take
// the 64-bit row's slot, the 32-bit ones the 32-bit row's and the 16-bit ones
// the 16-bit row's, with either switch; a formatter with room for less answers "[MEM_ERR]".
TEST(FormatNumberInteger, EachArgumentTypeTakesItsOverloadsSlot) {
  struct Row {
    const char* type;
    std::function<const char16_t*(CQXDataFormat&)> call;
    unsigned slot_bytes;
  };
  // Both long rows expect k64 whatever the platform's width of long. An unsigned char expects k32
  // because promotion to int beats a conversion to short or unsigned short.
  const Row rows[] = {
      {"long long", [](CQXDataFormat& f) { return f.FormatNumber(5LL, 0); }, k64},
      {"unsigned long long", [](CQXDataFormat& f) { return f.FormatNumber(5ULL, 1); }, k64},
      {"long", [](CQXDataFormat& f) { return f.FormatNumber(5L, 0); }, k64},
      {"unsigned long", [](CQXDataFormat& f) { return f.FormatNumber(5UL, 0); }, k64},
      {"size_t", [](CQXDataFormat& f) { return f.FormatNumber(std::size_t{5}, 1); }, k64},
      {"int64_t", [](CQXDataFormat& f) { return f.FormatNumber(std::int64_t{5}, 0); }, k64},
      {"uint64_t", [](CQXDataFormat& f) { return f.FormatNumber(std::uint64_t{5}, 0); }, k64},
      {"int", [](CQXDataFormat& f) { return f.FormatNumber(5, 0); }, k32},
      {"unsigned", [](CQXDataFormat& f) { return f.FormatNumber(5u, 1); }, k32},
      {"unsigned char (promoted)",
       [](CQXDataFormat& f) { return f.FormatNumber(static_cast<unsigned char>(5), 0); }, k32},
      {"short", [](CQXDataFormat& f) { return f.FormatNumber(static_cast<short>(5), 0); }, k16},
      {"unsigned short",
       [](CQXDataFormat& f) { return f.FormatNumber(static_cast<unsigned short>(5), 1); }, k16},
      {"double", [](CQXDataFormat& f) { return f.FormatNumber(5.0, 0); }, k64},
  };
  for (const auto& row : rows) EXPECT_EQ(SlotBytes(row.call), row.slot_bytes) << row.type;
  CQXDataFormat format;
  ArenaAccess::LeaveRoomFor(format, {k32});
  // The refused 64-bit request must not use up the room, since the int call after it needs that
  // same slot.
  EXPECT_EQ(Utf8(format.FormatNumber(static_cast<long long>(5), 0)), "[MEM_ERR]");
  EXPECT_EQ(Utf8(format.FormatNumber(5, 0)), "5");
}

TEST(FormatNumberInteger, MemErrWhenNoSlot) {
  CQXDataFormat format;
  ArenaAccess::Exhaust(format);
  for (int group : {0, 1}) {
    EXPECT_EQ(Utf8(format.FormatNumber(UINT64_MAX, group)), "[MEM_ERR]");
    // The extreme values show that the shortage is reported the same way whatever the length of
    // the text, with grouping off and on.
    EXPECT_EQ(Utf8(format.FormatNumber(INT64_MIN, group)), "[MEM_ERR]");
    EXPECT_EQ(Utf8(format.FormatNumber(1u, group)), "[MEM_ERR]");
    EXPECT_EQ(Utf8(format.FormatNumber(-1, group)), "[MEM_ERR]");
    EXPECT_EQ(Utf8(format.FormatNumber(static_cast<unsigned short>(1), group)), "[MEM_ERR]");
    EXPECT_EQ(Utf8(format.FormatNumber(static_cast<short>(-1), group)), "[MEM_ERR]");
  }
  // The room is given back first and the formatter reset after that; the last call then shows that
  // running out leaves no lasting error state.
  ArenaAccess::Restore(format);
  format.Reset();
  EXPECT_EQ(Utf8(format.FormatNumber(-1234, 1)), "-1,234");
}

}  // namespace
