// Every member with its longest and most extreme arguments: each result
// ends inside its slot. Under AddressSanitizer the arena poisons everything
// outside the slots it hands out (and a gap after each), so a write or read
// one unit past any slot fails here; the checks below also pin each slot's
// size (its last unit usable, the unit after it poisoned).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "members/poison.h"
#include "test_support.h"
#include "time_zone.h"

namespace {

namespace d = qxfmt::detail;
namespace slots = qxfmt::detail::slots;
using qxfmt::testing::ArenaAccess;
using qxfmt::testing::Utf8;

// Compares addresses, not characters, so a slot whose text merely equals a constant is still
// checked as a slot. The constants are not arena slots and have no slot size to test. A constant
// that a member returns but this list lacks would be judged as a slot of the row.
bool IsConstantText(const char16_t* text) {
  static const char16_t* const kConstants[] = {d::kMemErr,
                                               d::kNoImplement,
                                               d::kEmptyText,
                                               d::kTimeOutRange,
                                               d::kTimeRangeRefused,
                                               d::kBufLenErr,
                                               d::kInputErrNull,
                                               d::kZeroSecondsFull,
                                               d::kZeroSecondsShort,
                                               d::kZeroMSecondsFull,
                                               d::kZeroMSecondsShort,
                                               d::kZeroUSecondsFull,
                                               d::kZeroUSecondsShort,
                                               d::kZeroNSecondsFull,
                                               d::kZeroNSecondsShort};
  for (const char16_t* c : kConstants) {
    if (text == c) return true;
  }
  return false;
}

// A result of a member that takes a slot of `row`: a constant text, or a
// text within the row's print limit, terminated inside a slot of exactly the
// row's size.
#define EXPECT_IN_SLOT(call, row) ExpectInSlot((call), (row), #call)

// Called through EXPECT_IN_SLOT, which passes the source text of the call for the failure message.
// The null check is fatal only to this function: it returns here, and the loops of the calling
// test go on with the next argument.
void ExpectInSlot(const char16_t* text, const d::MemberSlot& row, const char* call) {
  ASSERT_NE(text, nullptr) << call;
  // The failure is recorded without leaving the function. kMemErr is also in the constant list, so
  // the next line returns before the slot checks are tried on it.
  EXPECT_NE(text, d::kMemErr) << call << ": the arena ran out";
  if (IsConstantText(text)) return;
  const auto units = static_cast<std::size_t>(row.units());
  // The row alone does not tell whether this call grouped its digits, so the larger of the two
  // limits is the one that holds for both cases.
  const auto limit = static_cast<std::size_t>(std::max(row.limit, row.grouped_limit));
  // The scan stops at the slot's size, so a text without a terminator gives length equal to units
  // instead of running on. That fails the check below as long as the limit is no larger than the
  // slot.
  std::size_t length = 0;
  while (length < units && text[length] != 0) ++length;  // never past the slot
  // The comparison is strict because the limit leaves a place for the terminator: a limit of n
  // allows at most n - 1 characters.
  EXPECT_LT(length, limit) << call << ": not terminated within its print limit of " << limit;
#ifdef QXFMT_POISONING
  // AddressSanitizer returns the first poisoned address in the region, or null when the whole
  // region is usable, so null means the slot holds at least the row's size. The length is in
  // bytes, two for each char16_t, and the cast is needed because the function takes a non-const
  // pointer.
  EXPECT_EQ(__asan_region_is_poisoned(const_cast<char16_t*>(text), units * 2), nullptr)
      << call << ": slot shorter than " << units << " units";
  // The upper half of the size check: the first unit after the slot must be poisoned. With the
  // check above this pins the size from both sides, so a slot that is too large fails just as one
  // that is too small.
  EXPECT_TRUE(__asan_address_is_poisoned(text + units))
      << call << ": slot longer than " << units << " units";
#endif
}

// Settings back to their defaults after each test.
class SlotBounds : public ::testing::Test {
 protected:
  // GoogleTest runs this even when a test body ends early on a fatal failure. The settings belong
  // to the process and not to the formatter, so an extreme value left behind would reach whatever
  // test runs next.
  void TearDown() override {
    QXFMT_SetByteFormat(0);
    QXFMT_SetBitFormat(0);
    QXFMT_SetBytePerSecondFormat(0);
    QXFMT_SetBitPerSecondFormat(0);
    QXFMT_SetNumberDecimalPlaces(2);
    QXFMT_SetPercentageDecimalPlaces(2);
    QXFMT_SetDateTimeFormat(0);
    QXFMT_SetTimeAccuracy(2);
  }
  // GoogleTest builds a new fixture object for each test, so no test starts with slots taken by
  // another. Within a test the slots pile up until Reset, which is why the long loops below call
  // it.
  CQXDataFormat format;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Besides zeros, infinities and NaNs, the list has magnitudes near the 128 units of a 256-byte
// slot. For example, 9.99e122 has 123 integer digits and makes 126 characters with a point and two
// decimals; -9.9e121 gets there with a sign and 122 digits. DBL_MAX, with 309 digits, is far past
// any slot.
const double kExtremeDoubles[] = {0.0,
                                  -0.0,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  -DBL_MIN,
                                  DBL_TRUE_MIN,
                                  1e123,
                                  9.99e122,
                                  -9.9e121,
                                  1e100,
                                  -1e100,
                                  1e20,
                                  -1e19,
                                  0.5,
                                  -0.5,
                                  18446744073709551615.0,
                                  -9223372036854775808.0,
                                  kInf,
                                  -kInf,
                                  kNaN,
                                  -kNaN};
// The values 31, 32 and 33 surround the largest number of decimals that is printed: the size tests
// ask for 40 and get 32. The negative values and INT_MAX check that an argument out of range
// cannot lengthen the text.
const int kExtremeDecimals[] = {0, 1, 2, 6, 7, 31, 32, 33, 127, INT_MAX, -1, INT_MIN};
// Used both as unit settings and as unit arguments. The values 1 to 5 name the units from B to TB,
// 0 leaves the choice to the member, and the rest name no unit.
const int kExtremeUnits[] = {0, 1, 2, 3, 4, 5, 6, -1, 255, INT_MAX, INT_MIN};
// Passed as the grouping flag and as the full flag of the durations. Values other than 0 and 1 are
// included so that the slot is checked for any int a caller may pass.
const int kFlags[] = {0, 1, -1, INT_MIN};

TEST_F(SlotBounds, CoreMembers) {
  for (double v : kExtremeDoubles) {
    EXPECT_IN_SLOT(format.FormatDecimal(v), slots::kDecimalDouble);
    EXPECT_IN_SLOT(format.FormatDecimal(static_cast<float>(v)), slots::kDecimalFloat);
  }
  // The loop cannot reach this case, because its largest finite doubles are outside the range of
  // float. The sign and 39 integer digits make 40 characters, and the point with two decimals
  // brings them to 43.
  EXPECT_IN_SLOT(format.FormatDecimal(-FLT_MAX),
                 slots::kDecimalFloat);  // 43 characters, the longest float
  // The answer is compared by address: it must be the shared constant itself, and the null address
  // must not matter.
  EXPECT_EQ(format.FormatIPXAddress(nullptr, INT_MIN), d::kNoImplement);
}

// Takes the ends of each integer width, where the digits are most. Grouped, UINT64_MAX has 20
// digits and 6 separators, 26 characters; INT64_MIN has a sign, 19 digits and 6 separators, also
// 26. The braces and casts choose the overload, and with it the row to check against.
TEST_F(SlotBounds, Integers) {
  for (int group : kFlags) {
    EXPECT_IN_SLOT(format.FormatNumber(std::uint64_t{UINT64_MAX}, group), slots::kNumber64);
    EXPECT_IN_SLOT(format.FormatNumber(std::int64_t{INT64_MIN}, group), slots::kNumber64);
    EXPECT_IN_SLOT(format.FormatNumber(std::int64_t{INT64_MAX}, group), slots::kNumber64);
    EXPECT_IN_SLOT(format.FormatNumber(UINT_MAX, group), slots::kNumber32);
    EXPECT_IN_SLOT(format.FormatNumber(INT_MIN, group), slots::kNumber32);
    EXPECT_IN_SLOT(format.FormatNumber(static_cast<unsigned short>(USHRT_MAX), group),
                   slots::kNumber16);
    EXPECT_IN_SLOT(format.FormatNumber(static_cast<short>(SHRT_MIN), group), slots::kNumber16);
  }
}

TEST_F(SlotBounds, DecimalsPercentagesAndBitStrings) {
  for (int group : kFlags) {
    for (int decimals : kExtremeDecimals) {
      for (double v : kExtremeDoubles) {
        EXPECT_IN_SLOT(format.FormatNumberEx(v, decimals, group), slots::kNumberEx);
      }
      EXPECT_IN_SLOT(format.FormatNumberEx(std::uint64_t{UINT64_MAX}, decimals, group),
                     slots::kNumberEx);
      EXPECT_IN_SLOT(format.FormatNumberEx(std::uint64_t{0}, decimals, group), slots::kNumberEx);
      EXPECT_IN_SLOT(format.FormatNumberEx(std::int64_t{INT64_MIN}, decimals, group),
                     slots::kNumberEx);
      // FormatNumber for a double takes no decimals argument, so the extreme values have to reach
      // it through the process-wide setting.
      QXFMT_SetNumberDecimalPlaces(decimals);
      for (double v : kExtremeDoubles) {
        EXPECT_IN_SLOT(format.FormatNumber(v, group), slots::kNumberEx);
        EXPECT_IN_SLOT(format.FormatPercentage(static_cast<float>(v)), slots::kNumberEx);
      }
      for (int places : {0, 2, 32, -1, INT_MAX, INT_MIN}) {
        // The percentage members read this setting of their own. The integer overload has a row of
        // its own, while the float overload shares the row of FormatNumberEx, so each is checked
        // against a different slot.
        QXFMT_SetPercentageDecimalPlaces(places);
        EXPECT_IN_SLOT(format.FormatPercentage(INT_MIN), slots::kPercentageInt);
        EXPECT_IN_SLOT(format.FormatPercentage(INT_MAX), slots::kPercentageInt);
        EXPECT_IN_SLOT(format.FormatPercentage(FLT_MAX), slots::kNumberEx);
        EXPECT_IN_SLOT(format.FormatPercentage(-FLT_MAX), slots::kNumberEx);
        EXPECT_IN_SLOT(format.FormatPercentage(-DBL_MAX),
                       slots::kNumberEx);  // taken as float: -inf
      }
      // One pass makes 99 calls: 25 of FormatNumberEx, 44 in the loop over the doubles and 30 in
      // the loop over the places. Each result is checked before this point, since Reset ends the
      // life of the texts.
      format.Reset();
    }
  }
  // With all bits set every position is a significant digit, so the text is the longest for its
  // width. The casts keep the first two calls from going to the 32-bit overload.
  EXPECT_IN_SLOT(format.FormatBinary(static_cast<unsigned char>(0xFF)), slots::kBinary8);
  EXPECT_IN_SLOT(format.FormatBinary(static_cast<unsigned short>(0xFFFF)), slots::kBinary16);
  EXPECT_IN_SLOT(format.FormatBinary(0xFFFFFFFFu), slots::kBinary32);
}

// Three groups of calls run under every unit setting: rates that take their decimals from the
// setting, sizes with decimals but no unit, and all four members with both named. A setting fixes
// the unit only where the call does not name one.
TEST_F(SlotBounds, SizesAndRates) {
  // 1023 and 1024 lie on the two sides of the first byte bound, and 999999 is the last bit count
  // before the mega unit. 0x8000000000000000 is 2^63, the first count whose top bit is set, which
  // keeps the plain unit when the unit is chosen from the count.
  const std::uint64_t counts[] = {0,      1,          1023,           1024,
                                  999999, UINT64_MAX, UINT64_MAX - 1, 0x8000000000000000ull};
  // INT64_MIN has no positive counterpart in 64 signed bits, so its magnitude, 2^63, has to be
  // formed as an unsigned value. INT64_MIN + 1 is the first value that can simply be negated.
  const std::int64_t signed_counts[] = {INT64_MIN, INT64_MIN + 1, -1, -1024, -999999, INT64_MAX};
  const double rates[] = {
      0.0, -1.0, 1e300, DBL_MAX, -DBL_MAX, kInf, -kInf, kNaN, 18446744073709551616.0, DBL_TRUE_MIN};
  for (int setting : kExtremeUnits) {
    QXFMT_SetByteFormat(setting);
    QXFMT_SetBitFormat(setting);
    QXFMT_SetBytePerSecondFormat(setting);
    QXFMT_SetBitPerSecondFormat(setting);
    for (int places : {2, 32, -1, INT_MAX}) {
      // Matters only to the calls without a decimals argument in this loop; the members further
      // down are given theirs.
      QXFMT_SetNumberDecimalPlaces(places);
      for (std::uint64_t c : counts) {
        EXPECT_IN_SLOT(format.FormatBytePerSecond(c), slots::kSizeOrRate);
        EXPECT_IN_SLOT(format.FormatBitPerSecond(c), slots::kSizeOrRate);
      }
      for (double r : rates) {
        EXPECT_IN_SLOT(format.FormatBytePerSecond(r), slots::kSizeOrRate);
        EXPECT_IN_SLOT(format.FormatBitPerSecond(r), slots::kSizeOrRate);
      }
      for (std::int64_t c : signed_counts) {
        EXPECT_IN_SLOT(format.FormatBytePerSecond(c), slots::kSizeOrRate);
        EXPECT_IN_SLOT(format.FormatBitPerSecond(c), slots::kSizeOrRate);
      }
    }
    for (int decimals : kExtremeDecimals) {
      for (std::uint64_t c : counts) {
        EXPECT_IN_SLOT(format.FormatByte(c, decimals), slots::kSizeOrRate);
        EXPECT_IN_SLOT(format.FormatBit(c, decimals), slots::kSizeOrRate);
      }
      for (std::int64_t c : signed_counts) {
        EXPECT_IN_SLOT(format.FormatByte(c, decimals), slots::kSizeOrRate);
        EXPECT_IN_SLOT(format.FormatBit(c, decimals), slots::kSizeOrRate);
      }
      for (int unit : kExtremeUnits) {
        // The cast lets values without an enumerator, such as 255 or -1, reach the members as a C
        // caller could pass them.
        const auto u = static_cast<QXFMT_BYTES_FORMAT>(unit);
        for (std::uint64_t c : counts) {
          EXPECT_IN_SLOT(format.FormatByte(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBit(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBytePerSecond(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBitPerSecond(c, u, decimals), slots::kSizeOrRate);
        }
        for (std::int64_t c : signed_counts) {
          EXPECT_IN_SLOT(format.FormatByte(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBit(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBytePerSecond(c, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBitPerSecond(c, u, decimals), slots::kSizeOrRate);
        }
        for (double r : rates) {
          EXPECT_IN_SLOT(format.FormatBytePerSecond(r, u, decimals), slots::kSizeOrRate);
          EXPECT_IN_SLOT(format.FormatBitPerSecond(r, u, decimals), slots::kSizeOrRate);
        }
      }
      // Also frees, on the first pass, the results of the 192 calls made in the loop over the
      // places, which has no Reset of its own.
      format.Reset();
    }
  }
}

TEST_F(SlotBounds, Timestamps) {
  // Two pairs lie one second apart at the range ends. 31507200 is 1970-12-31 16:00 UTC, the start
  // of 1971 in a zone eight hours east; 32503651200 is 2999-12-31 16:00 UTC, the start of the year
  // 3000 there.
  const std::int64_t seconds[] = {0,           1,           -1,         31507199,  31507200,
                                  32503651200, 32503651201, 1591013045, INT64_MAX, INT64_MIN};
  const int styles[] = {0, 1, 2, 3, 4, 5, 6, -1, INT_MAX, INT_MIN};
  const int accuracies[] = {0, 1, 2, 3, 4, -1, INT_MAX, INT_MIN};
  // Zones far east and west move the range ends across a year boundary.
  for (const char* zone : {"UTC0", "XST-14", "YST+12", "NPT-5:45"}) {
    // The strings follow the POSIX TZ form, where a minus sign means east of Greenwich. At
    // 31507200 seconds the clock shows 06:00 on 1 January 1971 in XST-14, but 04:00 on 31 December
    // 1970 in YST+12.
    qxfmt::testing::ScopedZone in_zone(zone);
    for (int setting : styles) {
      QXFMT_SetDateTimeFormat(setting);
      for (std::int64_t s : seconds) {
        EXPECT_IN_SLOT(format.FormatTime(s), slots::kTime);
        for (int style : styles) {
          const auto st = static_cast<QXFMT_DATE_FORMAT>(style);
          EXPECT_IN_SLOT(format.FormatDate(s, st), slots::kDate);
          EXPECT_IN_SLOT(format.FormatDateTime(s, st), slots::kStamp);
        }
        for (std::int64_t unit : {1000ll, 1000000ll, 1000000000ll}) {
          // Dividing the limit instead of multiplying the seconds finds an overflow without
          // causing one, which would be undefined for signed values. In nanoseconds the largest
          // whole second is 9223372036, so 32503651200 does not fit.
          const bool fits = s == 0 || (s > 0 ? s <= INT64_MAX / unit : s >= INT64_MIN / unit);
          const std::int64_t last = unit - 1;
          // Adds the largest fraction, moving away from zero: with a unit of 1000, 1 second
          // becomes 1999 and -1 becomes -1999. No listed second equals the quotient tested above,
          // so adding the fraction cannot overflow. A value that does not fit is used as it
          // stands, as a count in the smaller unit.
          const std::int64_t t = fits ? s * unit + (s >= 0 ? last : -last) : s;
          // The same value serves as the process-wide setting and as the style argument here,
          // unlike the loop above, which tries every style under every setting.
          const auto st = static_cast<QXFMT_DATE_FORMAT>(setting);
          if (unit == 1000) {
            EXPECT_IN_SLOT(format.FormatMSecondDataTime(t, st), slots::kStamp);
            EXPECT_IN_SLOT(format.FormatMSecondTime(t), slots::kStamp);
          } else if (unit == 1000000) {
            EXPECT_IN_SLOT(format.FormatHiResDateTime(t, st), slots::kStamp);
            EXPECT_IN_SLOT(format.FormatHiResTime(t), slots::kStamp);
          } else {
            EXPECT_IN_SLOT(format.FormatMaxHiResDateTime(t, st), slots::kStamp);
            EXPECT_IN_SLOT(format.FormatMaxHiResTime(t), slots::kStamp);
          }
        }
      }
      // INT64_MAX nanoseconds is only about 9223372036 seconds, so the extremes of the type take
      // the place of the far range end. 31507200000000000 is the near end, 31507200 seconds, in
      // nanoseconds.
      for (std::int64_t ns : {INT64_MAX, INT64_MIN, std::int64_t{31507200000000000},
                              std::int64_t{32503651200999999}, std::int64_t{-1}}) {
        for (int a : accuracies) {
          const auto acc = static_cast<QXFMT_TIME_ACCURACY>(a);
          EXPECT_IN_SLOT(format.FormatAllDateTime(ns, acc, QXFMT_DATE_MONTH_NAME), slots::kStamp);
          // At accuracy 0 the text has no fraction and comes from the smaller slot of FormatTime,
          // 64 bytes instead of 128. Every other value tried here, including those that name no
          // accuracy, takes the larger one.
          EXPECT_IN_SLOT(format.FormatAllTime(ns, acc), a == 0 ? slots::kTime : slots::kStamp);
        }
      }
      // One setting makes 350 calls: 27 for each of the ten seconds and 80 for the nanosecond
      // counts.
      format.Reset();
    }
  }
}

TEST_F(SlotBounds, Durations) {
  // 59999 and 3599999 are, in milliseconds, the last values before a full minute and a full hour.
  // 4294967295 is the largest 32-bit number of seconds, so 4294967295999 ms is the last count
  // whose seconds fit in 32 bits and 4294967296000 the first that does not. The next two longer
  // values are the same edge in microseconds and nanoseconds.
  const std::int64_t counts[] = {0,
                                 1,
                                 -1,
                                 59999,
                                 3599999,
                                 4294967295999,
                                 4294967296000,
                                 -4294967295999,
                                 4294967295999999,
                                 4294967295999999999,
                                 INT64_MAX,
                                 INT64_MIN,
                                 INT64_MIN + 1};
  const int accuracies[] = {0, 1, 2, 3, 4, -1, INT_MAX, INT_MIN};
  for (int full : kFlags) {
    for (unsigned s : {0u, 1u, 59u, 3599u, 3600u, UINT_MAX}) {
      EXPECT_IN_SLOT(format.FormatDurationSecond(s, full), slots::kDuration);
    }
    for (std::int64_t c : counts) {
      EXPECT_IN_SLOT(format.FormatDurationMSecond(c, full), slots::kDurationMSecond);
      EXPECT_IN_SLOT(format.FormatDurationUSecond(c, full), slots::kDuration);
      EXPECT_IN_SLOT(format.FormatDurationNSecond(c, full), slots::kDuration);
      for (int a : accuracies) {
        // Accuracy 1 is milliseconds and is held to the row of FormatDurationMSecond. Both rows
        // are 128 bytes, so the choice of row can change only the print limit that is checked.
        EXPECT_IN_SLOT(format.FormatDurationAllSecond(c, static_cast<QXFMT_TIME_ACCURACY>(a), full),
                       a == 1 ? slots::kDurationMSecond : slots::kDuration);
      }
      EXPECT_IN_SLOT(format.FormatHiResTimeRange(c), slots::kDuration);
    }
  }
}

TEST_F(SlotBounds, Ipv4PortAndMac) {
  EXPECT_IN_SLOT(format.FormatIpAddress(0xFFFFFFFFu), slots::kIpAddress);
  EXPECT_IN_SLOT(format.FormatIpPort(0xFFFFFFFFu, 65535), slots::kIpPort);
  EXPECT_IN_SLOT(format.FormatMacAddress(UINT64_MAX), slots::kMacValue);
  // Caller buffers and MAC bytes of exactly the size given.
  for (int length : {16, 17, 64}) {
    // The longest address has 15 characters and needs 16 units with its terminator, so 16 is the
    // smallest length that must work. A heap block of exactly that size lets AddressSanitizer
    // catch a write one unit too far.
    std::unique_ptr<char16_t[]> buffer(new char16_t[static_cast<std::size_t>(length)]);
    // This overload must answer with the caller's own buffer, so there is no slot to check.
    EXPECT_EQ(format.FormatIpAddress(0xFFFFFFFFu, buffer.get(), length), buffer.get());
    EXPECT_EQ(Utf8(buffer.get()), "255.255.255.255");
  }
  for (int length : {15, 0, -1, INT_MIN}) {
    // Much shorter than the length of 15 given below, so the refusal has to come before anything
    // is written.
    char16_t unused[1];
    EXPECT_EQ(format.FormatIpAddress(0xFFFFFFFFu, unused, length), d::kBufLenErr);
  }
  for (int count : {1, 2, 6, 7, 8}) {
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<std::size_t>(count)]);
    for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = 0xFF;
    // The bytes are all 0xFF and the block has exactly count of them, so reading one more is
    // caught at each accepted length.
    EXPECT_IN_SLOT(format.FormatMacAddress(bytes.get(), count), slots::kMacBytes);
  }
  for (int count : {0, -1, 9, INT_MAX, INT_MIN}) {
    // The null pointer proves that the count is tested before the bytes are touched. The macro
    // accepts either a constant or a text in the slot here.
    EXPECT_IN_SLOT(format.FormatMacAddress(nullptr, count), slots::kMacBytes);  // reads no byte
  }
}

TEST_F(SlotBounds, Ipv6) {
  const unsigned char all_ones[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // No zero byte and no group below 0x1000 except where a byte pattern
  // defeats compression: the longest compressed and mixed texts.
  const unsigned char dense[16] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0,
                                   0x10, 0x01, 0xab, 0xcd, 0xfe, 0xdc, 0xba, 0x98};
  // Has a zero byte in nearly every group but no group that is zero: the groups run 1000, 0110,
  // 0001 and repeat. Nothing can be shortened to a double colon.
  const unsigned char odd_zeros[16] = {0x10, 0x00, 0x01, 0x10, 0x00, 0x01, 0x10, 0x00,
                                       0x01, 0x10, 0x00, 0x01, 0x10, 0x00, 0x01, 0x10};
  for (const unsigned char* a : {all_ones, dense, odd_zeros}) {
    // A heap copy of exactly 16 bytes, so that a read of a seventeenth byte is caught.
    std::unique_ptr<unsigned char[]> exact(new unsigned char[16]);
    std::copy(a, a + 16, exact.get());
    for (int style : {0, 1, 2, 3, -1, INT_MAX, INT_MIN}) {
      const auto st = static_cast<QXFMT_IPV6_TYPE>(style);
      EXPECT_IN_SLOT(format.FormatIPv6Address(exact.get(), st), slots::kIpv6Address);
      EXPECT_IN_SLOT(format.FormatIpv6Port(exact.get(), 65535, st), slots::kIpv6Port);
      // A null address with a port must also end in a constant or in a text inside the slot.
      EXPECT_IN_SLOT(format.FormatIpv6Port(nullptr, 65535, st), slots::kIpv6Port);
    }
  }
  // The longest text of an address: six groups of four digits, each with its colon, make 30
  // characters and the dotted part 15 more, 45 in all.
  EXPECT_EQ(Utf8(format.FormatIPv6Address(all_ones, QXFMT_IPV6_MIXED)),
            "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255");
}

// Every member, with the slot its row gives and the size the reference
// documents (the one place these sizes are written in the tests): with room
// for exactly that slot the member gets its text; with one unit less it
// answers "[MEM_ERR]". Members that embed another member's text take their
// own slot first, so room for their own slot alone already gives a text.
constexpr std::int64_t kStampSeconds = 1591013045;  // 2020-06-01 12:04:05 UTC
// The twelve bytes not written are zero, so the IPv6 rows see 2001:db8:: and the MAC row reads the
// first eight bytes.
constexpr unsigned char kAddressBytes[16] = {0x20, 0x01, 0x0d, 0xb8};

TEST(MemberSlots, EachMemberTakesExactlyItsRowsSlot) {
// Without captures the lambda converts to the plain function pointer in Row. An expression in the
// table can therefore use only constants of namespace scope, not locals of the test.
#define CALL(expr) [](CQXDataFormat& f) { return f.expr; }
  struct Row {
    const char* member;
    // Refers to the library's own row, while documented_bytes repeats the size as a literal. A
    // changed slot size then fails the test instead of changing both sides at once.
    const d::MemberSlot& slot;
    unsigned documented_bytes;
    const char16_t* (*call)(CQXDataFormat&);
  };
  // A zero duration in milliseconds has a row of its own because it must ask for a slot like any
  // other count: with too little room it has to answer with the constant error text.
  const Row rows[] = {
      {"FormatDecimal(float)", slots::kDecimalFloat, 128, CALL(FormatDecimal(1.5f))},
      {"FormatDecimal(double)", slots::kDecimalDouble, 256, CALL(FormatDecimal(1.5))},
      {"FormatNumber(uint64_t)", slots::kNumber64, 256, CALL(FormatNumber(UINT64_MAX, 1))},
      {"FormatNumber(int64_t)", slots::kNumber64, 256, CALL(FormatNumber(INT64_MIN, 1))},
      {"FormatNumber(unsigned)", slots::kNumber32, 128, CALL(FormatNumber(UINT_MAX, 1))},
      {"FormatNumber(int)", slots::kNumber32, 128, CALL(FormatNumber(INT_MIN, 1))},
      {"FormatNumber(unsigned short)", slots::kNumber16, 64,
       CALL(FormatNumber(static_cast<unsigned short>(USHRT_MAX), 1))},
      {"FormatNumber(short)", slots::kNumber16, 64,
       CALL(FormatNumber(static_cast<short>(SHRT_MIN), 1))},
      {"FormatNumber(double, int)", slots::kNumberEx, 256, CALL(FormatNumber(-1234.5, 1))},
      {"FormatNumberEx(double)", slots::kNumberEx, 256, CALL(FormatNumberEx(-1234.5, 2, 1))},
      {"FormatNumberEx(uint64_t)", slots::kNumberEx, 256,
       CALL(FormatNumberEx(std::uint64_t{UINT64_MAX}, 6, 1))},
      {"FormatNumberEx(int64_t)", slots::kNumberEx, 256,
       CALL(FormatNumberEx(std::int64_t{INT64_MIN}, 32, 1))},
      {"FormatPercentage(int)", slots::kPercentageInt, 128, CALL(FormatPercentage(INT_MIN))},
      {"FormatPercentage(float)", slots::kNumberEx, 256, CALL(FormatPercentage(0.5f))},
      {"FormatBinary(unsigned char)", slots::kBinary8, 64,
       CALL(FormatBinary(static_cast<unsigned char>(0xA5)))},
      {"FormatBinary(unsigned short)", slots::kBinary16, 64,
       CALL(FormatBinary(static_cast<unsigned short>(0xA5A5)))},
      {"FormatBinary(unsigned)", slots::kBinary32, 128, CALL(FormatBinary(0xA5A5A5A5u))},
      {"FormatByte", slots::kSizeOrRate, 128, CALL(FormatByte(std::uint64_t{1536}, 2))},
      {"FormatByte(unit)", slots::kSizeOrRate, 128,
       CALL(FormatByte(std::uint64_t{1536}, QXFMT_BYTES_B, 2))},
      {"FormatByte(int64_t)", slots::kSizeOrRate, 128, CALL(FormatByte(std::int64_t{-1536}, 2))},
      {"FormatByte(int64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatByte(std::int64_t{-1536}, QXFMT_BYTES_KB, 2))},
      {"FormatBit", slots::kSizeOrRate, 128, CALL(FormatBit(std::uint64_t{1536}, 2))},
      {"FormatBit(unit)", slots::kSizeOrRate, 128,
       CALL(FormatBit(std::uint64_t{1536}, QXFMT_BYTES_KB, 2))},
      {"FormatBit(int64_t)", slots::kSizeOrRate, 128, CALL(FormatBit(std::int64_t{-1536}, 2))},
      {"FormatBit(int64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBit(std::int64_t{-1536}, QXFMT_BYTES_KB, 2))},
      {"FormatBytePerSecond(int64_t)", slots::kSizeOrRate, 128,
       CALL(FormatBytePerSecond(std::int64_t{-1536}))},
      {"FormatBytePerSecond(int64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBytePerSecond(std::int64_t{-1536}, QXFMT_BYTES_KB, 1))},
      {"FormatBitPerSecond(int64_t)", slots::kSizeOrRate, 128,
       CALL(FormatBitPerSecond(std::int64_t{-1536}))},
      {"FormatBitPerSecond(int64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBitPerSecond(std::int64_t{-1536}, QXFMT_BYTES_KB, 1))},
      {"FormatBytePerSecond(uint64_t)", slots::kSizeOrRate, 128,
       CALL(FormatBytePerSecond(std::uint64_t{1536}))},
      {"FormatBytePerSecond(double)", slots::kSizeOrRate, 128, CALL(FormatBytePerSecond(1536.0))},
      {"FormatBytePerSecond(uint64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBytePerSecond(std::uint64_t{1536}, QXFMT_BYTES_KB, 1))},
      {"FormatBytePerSecond(double, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBytePerSecond(1536.0, QXFMT_BYTES_KB, 1))},
      {"FormatBitPerSecond(uint64_t)", slots::kSizeOrRate, 128,
       CALL(FormatBitPerSecond(std::uint64_t{1536}))},
      {"FormatBitPerSecond(double)", slots::kSizeOrRate, 128, CALL(FormatBitPerSecond(1536.0))},
      {"FormatBitPerSecond(uint64_t, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBitPerSecond(std::uint64_t{1536}, QXFMT_BYTES_KB, 1))},
      {"FormatBitPerSecond(double, unit)", slots::kSizeOrRate, 128,
       CALL(FormatBitPerSecond(1536.0, QXFMT_BYTES_KB, 1))},
      {"FormatDate", slots::kDate, 128, CALL(FormatDate(kStampSeconds, QXFMT_DATE_MONTH_NAME))},
      {"FormatTime", slots::kTime, 64, CALL(FormatTime(kStampSeconds))},
      {"FormatDateTime", slots::kStamp, 128, CALL(FormatDateTime(kStampSeconds, QXFMT_DATE_YMD))},
      {"FormatMSecondDataTime", slots::kStamp, 128,
       CALL(FormatMSecondDataTime(kStampSeconds * 1000 + 1, QXFMT_DATE_YMD))},
      {"FormatMSecondTime", slots::kStamp, 128, CALL(FormatMSecondTime(kStampSeconds * 1000 + 1))},
      {"FormatHiResDateTime", slots::kStamp, 128,
       CALL(FormatHiResDateTime(kStampSeconds * 1000000 + 1, QXFMT_DATE_YMD))},
      {"FormatHiResTime", slots::kStamp, 128, CALL(FormatHiResTime(kStampSeconds * 1000000 + 1))},
      {"FormatMaxHiResDateTime", slots::kStamp, 128,
       CALL(FormatMaxHiResDateTime(kStampSeconds * 1000000000 + 1, QXFMT_DATE_YMD))},
      {"FormatMaxHiResTime", slots::kStamp, 128,
       CALL(FormatMaxHiResTime(kStampSeconds * 1000000000 + 1))},
      {"FormatAllDateTime", slots::kStamp, 128,
       CALL(FormatAllDateTime(kStampSeconds * 1000000000, QXFMT_TIME_ACCURACY_MSECOND,
                              QXFMT_DATE_YMD))},
      {"FormatAllTime(second)", slots::kTime, 64,
       CALL(FormatAllTime(kStampSeconds * 1000000000, QXFMT_TIME_ACCURACY_SECOND))},
      {"FormatAllTime(nanosecond)", slots::kStamp, 128,
       CALL(FormatAllTime(kStampSeconds * 1000000000, QXFMT_TIME_ACCURACY_NSECOND))},
      {"FormatDurationSecond", slots::kDuration, 128, CALL(FormatDurationSecond(UINT_MAX, 1))},
      {"FormatDurationMSecond", slots::kDurationMSecond, 128,
       CALL(FormatDurationMSecond(INT64_MIN, 1))},
      {"FormatDurationMSecond(0)", slots::kDurationMSecond, 128, CALL(FormatDurationMSecond(0, 1))},
      {"FormatDurationUSecond", slots::kDuration, 128, CALL(FormatDurationUSecond(INT64_MIN, 1))},
      {"FormatDurationNSecond", slots::kDuration, 128, CALL(FormatDurationNSecond(INT64_MIN, 0))},
      {"FormatDurationAllSecond", slots::kDuration, 128,
       CALL(FormatDurationAllSecond(INT64_MIN, QXFMT_TIME_ACCURACY_SECOND, 1))},
      {"FormatHiResTimeRange", slots::kDuration, 128, CALL(FormatHiResTimeRange(INT64_MIN))},
      {"FormatIpAddress", slots::kIpAddress, 40, CALL(FormatIpAddress(0xFFFFFFFFu))},
      {"FormatIpPort", slots::kIpPort, 128, CALL(FormatIpPort(0xFFFFFFFFu, 65535))},
      {"FormatMacAddress(value)", slots::kMacValue, 50, CALL(FormatMacAddress(UINT64_MAX))},
      {"FormatMacAddress(bytes)", slots::kMacBytes, 64, CALL(FormatMacAddress(kAddressBytes, 8))},
      {"FormatIPv6Address", slots::kIpv6Address, 100,
       CALL(FormatIPv6Address(kAddressBytes, QXFMT_IPV6_MIXED))},
      {"FormatIpv6Port", slots::kIpv6Port, 128,
       CALL(FormatIpv6Port(kAddressBytes, 65535, QXFMT_IPV6_FULL))},
  };
#undef CALL
  // The rows with a timestamp print local time, so the zone is fixed to keep them from depending
  // on the machine.
  qxfmt::testing::ScopedZone in_zone("UTC0");
  for (const Row& row : rows) {
    EXPECT_EQ(row.slot.bytes, row.documented_bytes) << row.member;
    CQXDataFormat format;
    // A new formatter for each row, with room for a single slot, so neither earlier rows nor a
    // spare block can hide a request of the wrong size.
    ArenaAccess::LeaveRoomFor(format, {row.slot.bytes});
    // Compares addresses. A member that embeds another text finds no room for the inner one and
    // shows "[MEM_ERR]" inside its own slot, which is a different pointer from the constant and
    // counts as a text.
    EXPECT_NE(row.call(format), d::kMemErr) << row.member << ": needs more than its slot";
    format.Reset();
    // Two bytes are one char16_t, the smallest step by which a slot can be short. The Reset before
    // it gives back the slot of the first call, so only the new room decides the outcome.
    ArenaAccess::LeaveRoomFor(format, {row.slot.bytes - 2});
    EXPECT_EQ(row.call(format), d::kMemErr) << row.member << ": takes less than its slot";
  }
}

// Readers see texts in heap blocks of exactly their size, so a read past the
// terminator fails under AddressSanitizer.
TEST(ReaderBounds, LongestAndShortestTextsInExactBuffers) {
  // Mixes accepted texts with broken ones, since a reader runs past the end most easily when a
  // text stops in the middle of a field, as "1." and "1:2:3:4:5:6:7:" do. The texts with 97 and 98
  // blanks are 99 and 100 characters long; those of 300 characters are far longer than any
  // address.
  const std::string texts[] = {
      "",
      ":",
      "f",
      "1.",
      "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255",
      "0000:0000:0000:0000:0000:0000:0000:0001",
      "::" + std::string(97, ' '),
      "::" + std::string(98, ' '),
      std::string(200, ' ') + "::1",
      std::string(300, 'f'),
      std::string(300, ':'),
      std::string(300, '.'),
      std::string(300, '9'),
      "255.255.255.255",
      "0001.0001.0001.1",
      "00:11:22:33:44:55",
      "00:11:22:33:44:55:66:77:88",
      "65535",
      "0000065535",
      "1:2:3:4:5:6:1.2.3.",
      "::1.2.3",
      "1::",
      "1:2:3:4:5:6:7:",
  };
  unsigned char bytes[16];
  int flag = 0;
  for (const std::string& ascii : texts) {
    const std::u16string text = qxfmt::testing::Utf16(ascii);
    std::unique_ptr<char16_t[]> exact(new char16_t[text.size() + 1]);
    std::copy(text.begin(), text.end(), exact.get());
    exact[text.size()] = 0;
    const char16_t* t = exact.get();
    // Most results are dropped on purpose: these calls fail only through a read outside the block.
    // All readers get all texts, also those meant for another reader.
    QXFMT_GetHexValue(t);
    QXFMT_IsValidMacAddress(t);
    QXFMT_GetMacAddress(t, u':');
    QXFMT_GetMacAddress(t, u'-');
    QXFMT_IsValidIpAddress(t);
    QXFMT_GetIpAddress(t, &flag);
    QXFMT_GetPortVal(t, &flag);
    QXFMT_IsValidPort(t);
    QXFMT_IsValidIpMask(t);
    // The one result compared in this loop: reading an address and testing it must agree on every
    // text, valid or not.
    EXPECT_EQ(QXFMT_GetIPv6Address(t, bytes), QXFMT_IsValidIPv6Address(t)) << ascii;
  }
  // Exactly 6 and 8 bytes for the byte readers.
  std::unique_ptr<unsigned char[]> six(new unsigned char[6]());
  // The empty parentheses set the bytes to zero, which is why the values expected below are 0.
  std::unique_ptr<unsigned char[]> eight(new unsigned char[8]());
  EXPECT_EQ(QXFMT_GetMacAddress(six.get(), 6), 0u);
  EXPECT_EQ(QXFMT_GetMacAddress(eight.get(), 8), 0u);
  // A negative count must give 0 as well, without being taken for a huge length.
  EXPECT_EQ(QXFMT_GetMacAddress(eight.get(), INT_MIN), 0u);
}

}  // namespace
