// Every member with its longest and most extreme arguments: each result
// ends inside its slot. Under AddressSanitizer the arena poisons everything
// outside the slots it hands out (and a gap after each), so a write or read
// one unit past any slot fails here; the checks below also pin each slot's
// size (its last unit usable, the unit after it poisoned).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/constant_texts.h"
#include "core/poison.h"
#include "test_support.h"
#include "time_zone.h"

namespace {

namespace d = qxfmt::detail;
using qxfmt::testing::Utf8;

bool IsConstantText(const char16_t* text) {
  static const char16_t* const kConstants[] = {
      d::kMemErr,           d::kNoImplement,      d::kEmptyText,         d::kTimeOutRange,
      d::kTimeRangeRefused, d::kBufLenErr,        d::kInputErrNull,      d::kZeroSecondsFull,
      d::kZeroSecondsShort, d::kZeroMSecondsFull, d::kZeroMSecondsShort, d::kZeroUSecondsFull,
      d::kZeroUSecondsShort, d::kZeroNSecondsFull, d::kZeroNSecondsShort};
  for (const char16_t* c : kConstants) {
    if (text == c) return true;
  }
  return false;
}

// A result of a member whose slot holds `units` units: a constant text, or a
// text terminated inside a slot of exactly that size.
#define EXPECT_IN_SLOT(call, units) ExpectInSlot((call), (units), #call)

void ExpectInSlot(const char16_t* text, std::size_t units, const char* call) {
  ASSERT_NE(text, nullptr) << call;
  EXPECT_NE(text, d::kMemErr) << call << ": the arena ran out";
  if (IsConstantText(text)) return;
  std::size_t length = 0;
  while (length < units && text[length] != 0) ++length;  // never past the slot
  EXPECT_LT(length, units) << call << ": not terminated inside its " << units << "-unit slot";
#ifdef QXFMT_POISONING
  EXPECT_EQ(__asan_region_is_poisoned(const_cast<char16_t*>(text), units * 2), nullptr)
      << call << ": slot shorter than " << units << " units";
  EXPECT_TRUE(__asan_address_is_poisoned(text + units))
      << call << ": slot longer than " << units << " units";
#endif
}

// Settings back to their defaults after each test.
class SlotBounds : public ::testing::Test {
 protected:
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
  CQXDataFormat format;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const double kExtremeDoubles[] = {
    0.0,     -0.0,     DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, 1e123, 9.99e122,
    -9.9e121, 1e100,   -1e100,  1e20,     -1e19,   0.5,      -0.5,          18446744073709551615.0,
    -9223372036854775808.0, kInf, -kInf, kNaN, -kNaN};
const int kExtremeDecimals[] = {0, 1, 2, 6, 7, 31, 32, 33, 127, INT_MAX, -1, INT_MIN};
const int kExtremeUnits[] = {0, 1, 2, 3, 4, 5, 6, -1, 255, INT_MAX, INT_MIN};
const int kFlags[] = {0, 1, -1, INT_MIN};

TEST_F(SlotBounds, CoreMembers) {
  for (double v : kExtremeDoubles) {
    EXPECT_IN_SLOT(format.FormatDecimal(v), 128);
    EXPECT_IN_SLOT(format.FormatDecimal(static_cast<float>(v)), 64);
  }
  EXPECT_IN_SLOT(format.FormatDecimal(-FLT_MAX), 64);  // 43 characters, the longest float
  EXPECT_IN_SLOT(format.FormatIPXAddress(nullptr, INT_MIN), 16);
}

TEST_F(SlotBounds, Integers) {
  for (int group : kFlags) {
    EXPECT_IN_SLOT(format.FormatNumber(std::uint64_t{UINT64_MAX}, group), 128);
    EXPECT_IN_SLOT(format.FormatNumber(std::int64_t{INT64_MIN}, group), 128);
    EXPECT_IN_SLOT(format.FormatNumber(std::int64_t{INT64_MAX}, group), 128);
    EXPECT_IN_SLOT(format.FormatNumber(UINT_MAX, group), 64);
    EXPECT_IN_SLOT(format.FormatNumber(INT_MIN, group), 64);
    EXPECT_IN_SLOT(format.FormatNumber(static_cast<unsigned short>(USHRT_MAX), group), 32);
    EXPECT_IN_SLOT(format.FormatNumber(static_cast<short>(SHRT_MIN), group), 32);
  }
}

TEST_F(SlotBounds, DecimalsPercentagesAndBitStrings) {
  for (int group : kFlags) {
    for (int decimals : kExtremeDecimals) {
      for (double v : kExtremeDoubles) {
        EXPECT_IN_SLOT(format.FormatNumberEx(v, decimals, group), 128);
      }
      EXPECT_IN_SLOT(format.FormatNumberEx(std::uint64_t{UINT64_MAX}, decimals, group), 128);
      EXPECT_IN_SLOT(format.FormatNumberEx(std::uint64_t{0}, decimals, group), 128);
      QXFMT_SetNumberDecimalPlaces(decimals);
      for (double v : kExtremeDoubles) {
        EXPECT_IN_SLOT(format.FormatNumber(v, group), 128);
        EXPECT_IN_SLOT(format.FormatPercentage(static_cast<float>(v)), 128);
      }
      for (int places : {0, 2, 32, -1, INT_MAX, INT_MIN}) {
        QXFMT_SetPercentageDecimalPlaces(places);
        EXPECT_IN_SLOT(format.FormatPercentage(INT_MIN), 64);
        EXPECT_IN_SLOT(format.FormatPercentage(INT_MAX), 64);
        EXPECT_IN_SLOT(format.FormatPercentage(FLT_MAX), 128);
        EXPECT_IN_SLOT(format.FormatPercentage(-FLT_MAX), 128);
        EXPECT_IN_SLOT(format.FormatPercentage(-DBL_MAX), 128);  // taken as float: -inf
      }
      format.Reset();
    }
  }
  EXPECT_IN_SLOT(format.FormatBinary(static_cast<unsigned char>(0xFF)), 32);
  EXPECT_IN_SLOT(format.FormatBinary(static_cast<unsigned short>(0xFFFF)), 32);
  EXPECT_IN_SLOT(format.FormatBinary(0xFFFFFFFFu), 64);
}

TEST_F(SlotBounds, SizesAndRates) {
  const std::uint64_t counts[] = {0, 1, 1023, 1024, 999999, UINT64_MAX, UINT64_MAX - 1,
                                  0x8000000000000000ull};
  const double rates[] = {0.0, -1.0, 1e300, DBL_MAX, -DBL_MAX, kInf, -kInf, kNaN,
                          18446744073709551616.0, DBL_TRUE_MIN};
  for (int setting : kExtremeUnits) {
    QXFMT_SetByteFormat(setting);
    QXFMT_SetBitFormat(setting);
    QXFMT_SetBytePerSecondFormat(setting);
    QXFMT_SetBitPerSecondFormat(setting);
    for (int places : {2, 32, -1, INT_MAX}) {
      QXFMT_SetNumberDecimalPlaces(places);
      for (std::uint64_t c : counts) {
        EXPECT_IN_SLOT(format.FormatBytePerSecond(c), 64);
        EXPECT_IN_SLOT(format.FormatBitPerSecond(c), 64);
      }
      for (double r : rates) {
        EXPECT_IN_SLOT(format.FormatBytePerSecond(r), 64);
        EXPECT_IN_SLOT(format.FormatBitPerSecond(r), 64);
      }
    }
    for (int decimals : kExtremeDecimals) {
      for (std::uint64_t c : counts) {
        EXPECT_IN_SLOT(format.FormatByte(c, decimals), 64);
        EXPECT_IN_SLOT(format.FormatBit(c, decimals), 64);
      }
      for (int unit : kExtremeUnits) {
        const auto u = static_cast<QXFMT_BYTES_FORMAT>(unit);
        for (std::uint64_t c : counts) {
          EXPECT_IN_SLOT(format.FormatByte(c, u, decimals), 64);
          EXPECT_IN_SLOT(format.FormatBit(c, u, decimals), 64);
          EXPECT_IN_SLOT(format.FormatBytePerSecond(c, u, decimals), 64);
          EXPECT_IN_SLOT(format.FormatBitPerSecond(c, u, decimals), 64);
        }
        for (double r : rates) {
          EXPECT_IN_SLOT(format.FormatBytePerSecond(r, u, decimals), 64);
          EXPECT_IN_SLOT(format.FormatBitPerSecond(r, u, decimals), 64);
        }
      }
      format.Reset();
    }
  }
}

TEST_F(SlotBounds, Timestamps) {
  const std::int64_t seconds[] = {0,        1,           -1,          31507199,   31507200,
                                  32503651200, 32503651201, 1591013045, INT64_MAX, INT64_MIN};
  const int styles[] = {0, 1, 2, 3, 4, 5, 6, -1, INT_MAX, INT_MIN};
  const int accuracies[] = {0, 1, 2, 3, 4, -1, INT_MAX, INT_MIN};
  // Zones far east and west move the range ends across a year boundary.
  for (const char* zone : {"UTC0", "XST-14", "YST+12", "NPT-5:45"}) {
    qxfmt::testing::ScopedZone in_zone(zone);
    for (int setting : styles) {
      QXFMT_SetDateTimeFormat(setting);
      for (std::int64_t s : seconds) {
        EXPECT_IN_SLOT(format.FormatTime(s), 32);
        for (int style : styles) {
          const auto st = static_cast<QXFMT_DATE_FORMAT>(style);
          EXPECT_IN_SLOT(format.FormatDate(s, st), 64);
          EXPECT_IN_SLOT(format.FormatDateTime(s, st), 64);
        }
        for (std::int64_t unit : {1000ll, 1000000ll, 1000000000ll}) {
          const bool fits = s == 0 || (s > 0 ? s <= INT64_MAX / unit : s >= INT64_MIN / unit);
          const std::int64_t last = unit - 1;
          const std::int64_t t = fits ? s * unit + (s >= 0 ? last : -last) : s;
          const auto st = static_cast<QXFMT_DATE_FORMAT>(setting);
          if (unit == 1000) {
            EXPECT_IN_SLOT(format.FormatMSecondDataTime(t, st), 64);
            EXPECT_IN_SLOT(format.FormatMSecondTime(t), 64);
          } else if (unit == 1000000) {
            EXPECT_IN_SLOT(format.FormatHiResDateTime(t, st), 64);
            EXPECT_IN_SLOT(format.FormatHiResTime(t), 64);
          } else {
            EXPECT_IN_SLOT(format.FormatMaxHiResDateTime(t, st), 64);
            EXPECT_IN_SLOT(format.FormatMaxHiResTime(t), 64);
          }
        }
      }
      for (std::int64_t ns : {INT64_MAX, INT64_MIN, std::int64_t{31507200000000000},
                              std::int64_t{32503651200999999}, std::int64_t{-1}}) {
        for (int a : accuracies) {
          const auto acc = static_cast<QXFMT_TIME_ACCURACY>(a);
          EXPECT_IN_SLOT(format.FormatAllDateTime(ns, acc, QXFMT_DATE_MONTH_NAME), 64);
          EXPECT_IN_SLOT(format.FormatAllTime(ns, acc), a == 0 ? 32 : 64);
        }
      }
      format.Reset();
    }
  }
}

TEST_F(SlotBounds, Durations) {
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
      EXPECT_IN_SLOT(format.FormatDurationSecond(s, full), 64);
    }
    for (std::int64_t c : counts) {
      EXPECT_IN_SLOT(format.FormatDurationMSecond(c, full), 64);
      EXPECT_IN_SLOT(format.FormatDurationUSecond(c, full), 64);
      EXPECT_IN_SLOT(format.FormatDurationNSecond(c, full), 64);
      for (int a : accuracies) {
        EXPECT_IN_SLOT(
            format.FormatDurationAllSecond(c, static_cast<QXFMT_TIME_ACCURACY>(a), full), 64);
      }
      EXPECT_IN_SLOT(format.FormatHiResTimeRange(c), 64);
    }
  }
}

TEST_F(SlotBounds, Ipv4PortAndMac) {
  EXPECT_IN_SLOT(format.FormatIpAddress(0xFFFFFFFFu), 20);
  EXPECT_IN_SLOT(format.FormatIpPort(0xFFFFFFFFu, 65535), 64);
  EXPECT_IN_SLOT(format.FormatMacAddress(UINT64_MAX), 25);
  // Caller buffers and MAC bytes of exactly the size given.
  for (int length : {16, 17, 64}) {
    std::unique_ptr<char16_t[]> buffer(new char16_t[static_cast<std::size_t>(length)]);
    EXPECT_EQ(format.FormatIpAddress(0xFFFFFFFFu, buffer.get(), length), buffer.get());
    EXPECT_EQ(Utf8(buffer.get()), "255.255.255.255");
  }
  for (int length : {15, 0, -1, INT_MIN}) {
    char16_t unused[1];
    EXPECT_EQ(format.FormatIpAddress(0xFFFFFFFFu, unused, length), d::kBufLenErr);
  }
  for (int count : {1, 2, 6, 7, 8}) {
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<std::size_t>(count)]);
    for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = 0xFF;
    EXPECT_IN_SLOT(format.FormatMacAddress(bytes.get(), count), 32);
  }
  for (int count : {0, -1, 9, INT_MAX, INT_MIN}) {
    EXPECT_IN_SLOT(format.FormatMacAddress(nullptr, count), 32);  // reads no byte
  }
}

TEST_F(SlotBounds, Ipv6) {
  const unsigned char all_ones[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // No zero byte and no group below 0x1000 except where a byte pattern
  // defeats compression: the longest compressed and mixed texts.
  const unsigned char dense[16] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0,
                                   0x10, 0x01, 0xab, 0xcd, 0xfe, 0xdc, 0xba, 0x98};
  const unsigned char odd_zeros[16] = {0x10, 0x00, 0x01, 0x10, 0x00, 0x01, 0x10, 0x00,
                                       0x01, 0x10, 0x00, 0x01, 0x10, 0x00, 0x01, 0x10};
  for (const unsigned char* a : {all_ones, dense, odd_zeros}) {
    std::unique_ptr<unsigned char[]> exact(new unsigned char[16]);
    std::copy(a, a + 16, exact.get());
    for (int style : {0, 1, 2, 3, -1, INT_MAX, INT_MIN}) {
      const auto st = static_cast<QXFMT_IPV6_TYPE>(style);
      EXPECT_IN_SLOT(format.FormatIPv6Address(exact.get(), st), 50);
      EXPECT_IN_SLOT(format.FormatIpv6Port(exact.get(), 65535, st), 64);
      EXPECT_IN_SLOT(format.FormatIpv6Port(nullptr, 65535, st), 64);
    }
  }
  EXPECT_EQ(Utf8(format.FormatIPv6Address(all_ones, QXFMT_IPV6_MIXED)),
            "ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255");
}

// Readers see texts in heap blocks of exactly their size, so a read past the
// terminator fails under AddressSanitizer.
TEST(ReaderBounds, LongestAndShortestTextsInExactBuffers) {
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
    QXFMT_GetHexValue(t);
    QXFMT_IsValidMacAddress(t);
    QXFMT_GetMacAddress(t, u':');
    QXFMT_GetMacAddress(t, u'-');
    QXFMT_IsValidIpAddress(t);
    QXFMT_GetIpAddress(t, &flag);
    QXFMT_GetPortVal(t, &flag);
    QXFMT_IsValidPort(t);
    QXFMT_IsValidIpMask(t);
    EXPECT_EQ(QXFMT_GetIPv6Address(t, bytes), QXFMT_IsValidIPv6Address(t)) << ascii;
  }
  // Exactly 6 and 8 bytes for the byte readers.
  std::unique_ptr<unsigned char[]> six(new unsigned char[6]());
  std::unique_ptr<unsigned char[]> eight(new unsigned char[8]());
  EXPECT_EQ(QXFMT_GetMacAddress(six.get(), 6), 0u);
  EXPECT_EQ(QXFMT_GetMacAddress(eight.get(), 8), 0u);
  EXPECT_EQ(QXFMT_GetMacAddress(eight.get(), INT_MIN), 0u);
}

}  // namespace
