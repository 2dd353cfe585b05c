// The IPv6 reader's look-aheads at a space, as docs/address-parsing.md
// states them: a space after a colon or a dot is seen as a space, and what
// that lets through and what it does not.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "test_support.h"

namespace {

struct LookAheadRow {
  const char16_t* text;
  int result;
  std::array<unsigned char, 16> bytes;  // when read
};

constexpr std::array<unsigned char, 16> kLoopback{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::array<unsigned char, 16> kIpv4Tail{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 3};
constexpr std::array<unsigned char, 16> kNone{};

TEST(Ipv6LookAhead, SpacesAfterColonsAndDots) {
  const LookAheadRow rows[] = {
      {u"::1: ", 1, kLoopback},
      {u"::1. .2.3", 1, kIpv4Tail},
      {u"::1:", 0, kNone},
      {u"::1..2.3", 0, kNone},
      {u"::1.2.3. ", 0, kNone},
      {u"::1.2.3.", 0, kNone},
      {u"1:2:3:4:5:6:7:8: ", 0, kNone},
      {u"1:2:3:4:5:6:7:8:", 0, kNone},
      {u"1:2:3:4:5:6:7: ", 0, kNone},
  };
  for (const LookAheadRow& row : rows) {
    std::array<unsigned char, 16> bytes{};
    EXPECT_EQ(QXFMT_GetIPv6Address(row.text, bytes.data()), row.result)
        << qxfmt::testing::Utf8(row.text);
    EXPECT_EQ(bytes, row.bytes) << qxfmt::testing::Utf8(row.text);
  }
}

}  // namespace
