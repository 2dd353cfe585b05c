// What the address members print, the readers read back: every IPv6 style,
// IPv4 addresses and MAC addresses, on many generated values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "random_addresses.h"
#include "test_support.h"

namespace {

using qxfmt::testing::Utf8;

// A copy of the text in a heap block of exactly its size, so that a read past
// the terminator is caught under AddressSanitizer.
std::vector<char16_t> Exact(const char16_t* text) {
  const std::u16string copy(text);
  return std::vector<char16_t>(copy.c_str(), copy.c_str() + copy.size() + 1);
}

TEST(AddressRoundTrip, EveryIPv6StyleReadsBackAsTheSameBytes) {
  const QXFMT_IPV6_TYPE kStyles[] = {
      QXFMT_IPV6_COMPRESSED,
      QXFMT_IPV6_FULL,
      QXFMT_IPV6_MIXED,
      static_cast<QXFMT_IPV6_TYPE>(2),   // out of range
      static_cast<QXFMT_IPV6_TYPE>(-1),  // out of range
  };
  std::mt19937 rng(16);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const auto bytes = qxfmt::testing::RandomIpv6Bytes(rng);
    const unsigned char* const address = bytes.data();
    for (const QXFMT_IPV6_TYPE style : kStyles) {
      const auto text = Exact(format.FormatIPv6Address(address, style));
      unsigned char read[16] = {};
      ASSERT_EQ(QXFMT_GetIPv6Address(text.data(), read), 1)
          << Utf8(text.data()) << " style " << style;
      ASSERT_EQ(std::memcmp(read, address, 16), 0) << Utf8(text.data()) << " style " << style;
      ASSERT_EQ(QXFMT_IsValidIPv6Address(text.data()), 1) << Utf8(text.data());
    }
    format.Reset();
  }
}

TEST(AddressRoundTrip, IPv4AddressesReadBackAsTheSameValue) {
  std::mt19937 rng(4);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const unsigned address = qxfmt::testing::RandomIpv4(rng);
    const auto text = Exact(format.FormatIpAddress(address));
    int valid = 0;
    ASSERT_EQ(QXFMT_GetIpAddress(text.data(), &valid), address) << Utf8(text.data());
    ASSERT_EQ(valid, 1) << Utf8(text.data());
    ASSERT_EQ(QXFMT_IsValidIpAddress(text.data()), 1) << Utf8(text.data());
    if (i % 1000 == 999) format.Reset();
  }
}

// Masks print as texts that pass the text check.
TEST(AddressRoundTrip, EveryPrefixMaskPrintsAsAValidMaskText) {
  CQXDataFormat format;
  for (unsigned bits = 1; bits <= 32; ++bits) {
    const unsigned mask = QXFMT_BitsToMask(static_cast<unsigned char>(bits));
    const auto text = Exact(format.FormatIpAddress(mask));
    EXPECT_EQ(QXFMT_IsValidIpMask(text.data()), 1) << Utf8(text.data());
    int valid = 0;
    EXPECT_EQ(QXFMT_MaskToBits(QXFMT_GetIpAddress(text.data(), &valid)), bits) << Utf8(text.data());
  }
}

TEST(AddressRoundTrip, MacAddressesReadBackAsTheSameValue) {
  std::mt19937_64 rng(6);
  CQXDataFormat format;
  for (int i = 0; i < qxfmt::testing::Rounds(100000); ++i) {
    const std::uint64_t mac = rng();
    // Six bytes are shown; the value's two high bytes are not part of it.
    const auto text = Exact(format.FormatMacAddress(mac));
    ASSERT_EQ(QXFMT_GetMacAddress(text.data(), u':'), mac & 0x0000FFFFFFFFFFFFu)
        << Utf8(text.data());

    // The byte form: four to six bytes make a text the reader takes.
    unsigned char bytes[8];
    std::memcpy(bytes, &mac, 8);
    for (int count = 1; count <= 8; ++count) {
      const auto short_text = Exact(format.FormatMacAddress(bytes, count));
      std::uint64_t expected = 0;
      for (int k = count - 1; k >= 0; --k) expected = expected << 8 | bytes[k];
      if (count < 4 || count > 6) expected = 0xFFFFFFFFFFFFFFFFu;
      ASSERT_EQ(QXFMT_GetMacAddress(short_text.data(), u':'), expected) << Utf8(short_text.data());
    }
    if (i % 50 == 49) format.Reset();
  }
}

}  // namespace
