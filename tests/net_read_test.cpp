// Address readers and checks: hex pairs, MAC, IPv4, port, mask and IPv6
// texts. Every text is handed over in a heap block of exactly its length
// plus the terminator, so that AddressSanitizer reports any read past it.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "random_addresses.h"
#include "test_support.h"

namespace {

using qxfmt::testing::Utf16;
using qxfmt::testing::Utf8;

// A text alone in a heap block sized to it.
class ExactText {
 public:
  explicit ExactText(std::u16string_view text) : units_(text.size() + 1) {
    std::copy(text.begin(), text.end(), units_.begin());
  }
  explicit ExactText(std::string_view ascii) : ExactText(Utf16(ascii)) {}
  const char16_t* get() const { return units_.data(); }

 private:
  std::vector<char16_t> units_;
};

using Bytes16 = std::vector<unsigned char>;

std::string Hex(const unsigned char* bytes, std::size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// ---------------------------------------------------------------------------
// Hex pairs

TEST(GetHexValue, ReadsTheFirstOneOrTwoHexDigits) {
  const struct {
    std::u16string_view text;
    unsigned value;
  } kCases[] = {
      {u"ff", 255},   {u"FF", 255},
      {u"0a", 10},    {u"7", 7},
      {u"abc", 171},  // units after the second are ignored
      {u"1Z", 1},     // a second unit that is no digit is left out
      {u"Z1", 1},     // a first unit that is no digit counts as 0
      {u"g7", 7},     {u"ZZ", 0},
      {u"", 0},       {u"\u0661\u0662", 0},  // Arabic-Indic digits are not hex digits
      {u"\uff21", 0},                        // nor is a full-width A
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_GetHexValue(ExactText(c.text).get()), c.value) << Utf8(c.text);
  }
  EXPECT_EQ(QXFMT_GetHexValue(nullptr), 0);
}

// ---------------------------------------------------------------------------
// MAC addresses

TEST(IsValidMacAddress, AcceptsFourToSixColonJoinedPairs) {
  const struct {
    std::u16string_view text;
    int valid;
  } kCases[] = {
      {u"00:11:22:33", 1},
      {u"0a:1B:2c:3D:4e", 1},
      {u"00:11:22:33:44:55", 1},
      {u"ff:FF:ff:FF:ff:FF", 1},
      {u"00:11:22", 0},              // too few pairs
      {u"00:11:22:33:44:55:66", 0},  // too many
      {u"0:11:22:33:44:55", 0},      // a one-digit group
      {u"000:11:22:33:44", 0},       // a three-digit group
      {u"001122334455", 0},
      {u"00-11-22-33-44-55", 0},
      {u"00:11:22:33:", 0},
      {u":00:11:22:33", 0},
      {u"00::11:22:33", 0},
      {u" 00:11:22:33", 0},
      {u"00:11:22:33 ", 0},
      {u"00:11:22:3g", 0},
      {u"00:11:22:3\u0663", 0},
      {u"", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_IsValidMacAddress(ExactText(c.text).get()), c.valid) << Utf8(c.text);
  }
  EXPECT_EQ(QXFMT_IsValidMacAddress(static_cast<const char16_t*>(nullptr)), 0);
}

TEST(IsValidMacAddress, ValuesAndByteArraysAreAlwaysAddresses) {
  const unsigned char bytes[8] = {};
  EXPECT_EQ(QXFMT_IsValidMacAddress(std::uint64_t{0}), 1);
  EXPECT_EQ(QXFMT_IsValidMacAddress(~std::uint64_t{0}), 1);
  EXPECT_EQ(QXFMT_IsValidMacAddress(bytes, 6), 1);
  EXPECT_EQ(QXFMT_IsValidMacAddress(bytes, -1), 1);
  // A missing array is the one thing that is not.
  EXPECT_EQ(QXFMT_IsValidMacAddress(static_cast<const unsigned char*>(nullptr), 6), 0);
}

TEST(GetMacAddress, ReadsTextsSplitAtTheSeparator) {
  constexpr std::uint64_t kBad = 0xFFFFFFFFFFFFFFFF;
  const struct {
    std::u16string_view text;
    char16_t separator;
    std::uint64_t value;
  } kCases[] = {
      {u"00:11:22:33:44:55", u':', 0x0000554433221100},
      {u"aa:BB:cc:DD", u':', 0x00000000DDCCBBAA},
      {u"0a:1b:2c:3d:4e", u':', 0x0000004E3D2C1B0A},
      {u"ff:ff:ff:ff:ff:ff", u':', 0x0000FFFFFFFFFFFF},
      // Only colon texts are read, so a hyphen splits nothing.
      {u"00:11:22:33:44:55", u'-', kBad},
      {u"00-11-22-33-44-55", u'-', kBad},
      {u"00:11:22:33:44:55", 0, kBad},
      // Split at a digit: "", "", ":", "", ":A", "", ":", "" make eight bytes,
      // a one-unit segment ":" reading as 0 and ":A" as 0x0A.
      {u"00:00:A0:00", u'0', 0x0000000A00000000},
      {u"00:11:22", u':', kBad},
      {u"", u':', kBad},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_GetMacAddress(ExactText(c.text).get(), c.separator), c.value)
        << Utf8(c.text) << " split at " << static_cast<unsigned>(c.separator);
  }
  EXPECT_EQ(QXFMT_GetMacAddress(static_cast<const char16_t*>(nullptr), u':'), kBad);
}

TEST(GetMacAddress, ReadsSixBytesForCountSixAndEightOtherwise) {
  const std::vector<unsigned char> eight = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  EXPECT_EQ(QXFMT_GetMacAddress(eight.data(), 6), 0x0000665544332211u);
  for (int count : {8, 4, 0, -1, 7, 1000}) {
    EXPECT_EQ(QXFMT_GetMacAddress(eight.data(), count), 0x8877665544332211u) << count;
  }
  // Count 6 reads no more than six bytes.
  const std::vector<unsigned char> six(eight.begin(), eight.begin() + 6);
  EXPECT_EQ(QXFMT_GetMacAddress(six.data(), 6), 0x0000665544332211u);
  // A null array reads as a bad text does.
  EXPECT_EQ(QXFMT_GetMacAddress(static_cast<const unsigned char*>(nullptr), 6),
            0xFFFFFFFFFFFFFFFFu);
  EXPECT_EQ(QXFMT_GetMacAddress(static_cast<const unsigned char*>(nullptr), 8),
            0xFFFFFFFFFFFFFFFFu);
}

// ---------------------------------------------------------------------------
// IPv4 addresses

TEST(IsValidIpAddress, AcceptsOnlyStrictDottedDecimal) {
  const struct {
    std::u16string_view text;
    int valid;
  } kCases[] = {
      {u"1.2.3.4", 1},
      {u"0.0.0.0", 1},
      {u"001.002.003.004", 1},
      {u"255.255.255.255", 1},
      {u"192.168.0.1", 1},
      {u"1.2.3", 0},
      {u"1.2.3.", 0},
      {u"1..2.3", 0},
      {u"...", 0},
      {u".1.2.3", 0},
      {u"1.2.3.4.", 0},
      {u"1.2.3.4.5", 0},
      {u"256.0.0.0", 0},
      {u"1.2.3.256", 0},
      {u"1234.1.1.1", 0},
      {u"0012.1.1.1", 0},
      {u"1.2.3.4 ", 0},
      {u" 1.2.3.4", 0},
      {u"+1.2.3.4", 0},
      {u"1.2.3.a", 0},
      {u"1,2.3.4", 0},
      {u"1.2.3.\u0664", 0},
      {u"", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_IsValidIpAddress(ExactText(c.text).get()), c.valid) << Utf8(c.text);
  }
  EXPECT_EQ(QXFMT_IsValidIpAddress(nullptr), 0);
}

TEST(GetIpAddress, ReadsOctetsAndFlagsTheFullForm) {
  const struct {
    std::u16string_view text;
    unsigned value;
    int flag;
  } kCases[] = {
      {u"1.2.3.4", 0x04030201, 1},
      {u"192.168.0.1", 0x0100A8C0, 1},
      {u"255.255.255.255", 0xFFFFFFFF, 1},
      {u"001.002.003.004", 0x04030201, 1},
      // Four digits are read by their value; above 255 fails as always.
      {u"0012.1.1.1", 0x0101010C, 1},
      {u"1234.1.1.1", 0, 0},
      {u"00001.1.1.1", 0, 0},
      // Fewer than three dots: the octets so far, flag 0.
      {u"1.2.3", 0x00030201, 0},
      {u"1", 0x00000001, 0},
      // Empty groups read as 0 with the flag set.
      {u"1.2.3.", 0x00030201, 1},
      {u"1..2.3", 0x03020001, 1},
      {u"...", 0, 1},
      {u"1.2.3.4.", 0, 0},
      {u"1.2.3.4.5", 0, 0},
      {u"256.1.1.1", 0, 0},
      {u"1.2.3.256", 0, 0},
      {u" 1.2.3.4", 0, 0},
      {u"1.2.3.4 ", 0, 0},
      {u"1.2.3.-4", 0, 0},
      {u"1.2.3.\u0664", 0, 0},
      {u"001.002.003.0004", 0, 0},  // 16 units: longer than any address text
      {u"", 0, 0},
  };
  for (const auto& c : kCases) {
    int flag = 7;  // set to 0 on entry
    EXPECT_EQ(QXFMT_GetIpAddress(ExactText(c.text).get(), &flag), c.value) << Utf8(c.text);
    EXPECT_EQ(flag, c.flag) << Utf8(c.text);
    EXPECT_EQ(QXFMT_GetIpAddress(ExactText(c.text).get(), nullptr), c.value) << Utf8(c.text);
  }
  int flag = 7;
  EXPECT_EQ(QXFMT_GetIpAddress(nullptr, &flag), 0u);
  EXPECT_EQ(flag, 0);
}

// A dotted text: one to five groups of zero to four digits, now and then a
// stray unit, often a well-formed address.
std::string RandomDottedText(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int groups = pick(4) == 0 ? 1 + pick(5) : 4;
  std::string text;
  for (int g = 0; g < groups; ++g) {
    if (g > 0) text += '.';
    switch (pick(16)) {
      case 0:
        break;  // empty group
      case 1:
        text += std::to_string(256 + pick(800));
        break;
      case 2:
        text += "0" + std::to_string(pick(256));
        break;  // leading zero
      case 3:
        text += "x "[pick(2)];
        break;
      default:
        text += std::to_string(pick(256));
        break;
    }
  }
  return text;
}

bool HasLeadingZero(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const bool group_start = i == 0 || text[i - 1] == '.';
    if (group_start && text[i] == '0' && text[i + 1] >= '0' && text[i + 1] <= '9') return true;
  }
  return false;
}

// inet_pton takes exactly the strict texts without leading zeros, and reads
// them as we do: the in_addr's first byte is the value's lowest-order byte.
TEST(GetIpAddress, AgreesWithInetPtonOnRandomTexts) {
  std::mt19937 rng(4);
  int compared = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const std::string text = RandomDottedText(rng);
    const ExactText wide(text);
    const int strict = QXFMT_IsValidIpAddress(wide.get());
    int flag = 0;
    const unsigned value = QXFMT_GetIpAddress(wide.get(), &flag);
    if (strict) {
      ASSERT_EQ(flag, 1) << text;  // a strict text is always read
    }
    if (HasLeadingZero(text)) continue;
    in_addr peer{};
    const int peer_ok = inet_pton(AF_INET, text.c_str(), &peer);
    ASSERT_EQ(strict, peer_ok) << text;
    if (!peer_ok) continue;
    unsigned char b[4];
    std::memcpy(b, &peer, 4);
    ASSERT_EQ(value, static_cast<unsigned>(b[0] | b[1] << 8 | b[2] << 16) |
                         static_cast<unsigned>(b[3]) << 24)
        << text;
    ++compared;
  }
  EXPECT_GT(compared, qxfmt::testing::Rounds(20000));  // the generator does make strict texts
}

// ---------------------------------------------------------------------------
// Ports

TEST(GetPortVal, ReadsOneToFiveDigitsUpTo65535) {
  const struct {
    std::u16string_view text;
    unsigned port;
    int flag;
  } kCases[] = {
      {u"0", 0, 1},
      {u"00080", 80, 1},
      {u"65535", 65535, 1},
      {u"65536", 0, 0},
      {u"99999", 0, 0},
      {u"123456", 0, 0},
      {u"000080", 0, 0},
      {u"-1", 0, 0},
      {u"+80", 0, 0},
      {u"8 0", 0, 0},
      {u" 80", 0, 0},
      {u"80 ", 0, 0},
      {u"\u0668\u0660", 0, 0},  // Arabic-Indic 80
      {u"", 0, 0},
  };
  for (const auto& c : kCases) {
    int flag = 7;
    EXPECT_EQ(QXFMT_GetPortVal(ExactText(c.text).get(), &flag), c.port) << Utf8(c.text);
    EXPECT_EQ(flag, c.flag) << Utf8(c.text);
    EXPECT_EQ(QXFMT_IsValidPort(ExactText(c.text).get()), c.flag) << Utf8(c.text);
  }
  int flag = 7;
  EXPECT_EQ(QXFMT_GetPortVal(nullptr, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(QXFMT_IsValidPort(static_cast<const char16_t*>(nullptr)), 0);
  EXPECT_EQ(QXFMT_GetPortVal(ExactText(u"443").get(), nullptr), 443);
}

// Every number up to 99999, plain and padded to five digits.
TEST(GetPortVal, ReadsEveryFiveDigitNumber) {
  for (unsigned n = 0; n <= 99999; ++n) {
    const std::string plain = std::to_string(n);
    const std::string padded = std::string(5 - plain.size(), '0') + plain;
    for (const std::string& text : {plain, padded}) {
      int flag = 0;
      const unsigned port = QXFMT_GetPortVal(ExactText(text).get(), &flag);
      ASSERT_EQ(flag, n <= 65535 ? 1 : 0) << text;
      ASSERT_EQ(port, n <= 65535 ? n : 0) << text;
    }
  }
  EXPECT_EQ(QXFMT_IsValidPort(static_cast<unsigned short>(0)), 1);
  EXPECT_EQ(QXFMT_IsValidPort(static_cast<unsigned short>(65535)), 1);
}

// ---------------------------------------------------------------------------
// Masks

TEST(Mask, BitsToMaskSetsTheLeadingBitsInAddressOrder) {
  const struct {
    unsigned bits;
    unsigned mask;
  } kCases[] = {
      {0, 0},           {1, 0x00000080},  {8, 0x000000FF}, {24, 0x00FFFFFF},
      {31, 0xFEFFFFFF}, {32, 0xFFFFFFFF}, {33, 0},         {255, 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_BitsToMask(static_cast<unsigned char>(c.bits)), c.mask) << c.bits;
  }
}

TEST(Mask, MaskToBitsCountsOnlyTheLeadingOnes) {
  const struct {
    unsigned mask;
    unsigned bits;
  } kCases[] = {
      {0x00FFFFFF, 24},  // 255.255.255.0
      {0x00FF00FF, 8},   // 255.0.255.0
      {0xFFFFFF00, 0},   // 0.255.255.255
      {0x80808080, 1},   // 128.128.128.128
      {0, 0},           {0xFFFFFFFF, 32},
  };
  for (const auto& c : kCases) EXPECT_EQ(QXFMT_MaskToBits(c.mask), c.bits) << std::hex << c.mask;
}

TEST(Mask, BitsToMaskAndMaskToBitsAreInverseAndEveryPrefixIsValid) {
  for (unsigned bits = 0; bits <= 32; ++bits) {
    const unsigned mask = QXFMT_BitsToMask(static_cast<unsigned char>(bits));
    EXPECT_EQ(QXFMT_MaskToBits(mask), bits);
    EXPECT_EQ(QXFMT_IsValidIpMask(mask), bits == 0 ? 0 : 1) << bits;
    const std::string text = std::to_string(mask & 255) + "." + std::to_string(mask >> 8 & 255) +
                             "." + std::to_string(mask >> 16 & 255) + "." +
                             std::to_string(mask >> 24);
    EXPECT_EQ(QXFMT_IsValidIpMask(ExactText(text).get()), bits == 0 ? 0 : 1) << text;
  }
}

TEST(Mask, EachOctetIsCheckedOnItsOwn) {
  const unsigned char kMaskOctets[] = {0, 128, 192, 224, 240, 248, 252, 254, 255};
  for (unsigned octet = 0; octet < 256; ++octet) {
    const bool expected =
        std::find(std::begin(kMaskOctets), std::end(kMaskOctets), octet) != std::end(kMaskOctets);
    // In the last position, after three full octets, so the mask is never 0.
    EXPECT_EQ(QXFMT_IsValidIpMask(0x00FFFFFFu | octet << 24), expected ? 1 : 0) << octet;
  }
  const struct {
    std::u16string_view text;
    int valid;
  } kCases[] = {
      {u"255.255.255.0", 1},   {u"128.0.0.0", 1},
      {u"255.255.255.255", 1}, {u"255.0.255.0", 1},
      {u"0.255.255.255", 1},   {u"128.128.128.128", 1},
      {u"0.0.0.0", 0},         {u"255.255.255.1", 0},
      {u"256.0.0.0", 0},       {u"255.255.255.", 0},  // read by the lenient reader, but not strict
      {u"255.255.255", 0},     {u"", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(QXFMT_IsValidIpMask(ExactText(c.text).get()), c.valid) << Utf8(c.text);
  }
  EXPECT_EQ(QXFMT_IsValidIpMask(static_cast<const char16_t*>(nullptr)), 0);
}

// ---------------------------------------------------------------------------
// IPv6 addresses

// Reads `text` into a buffer filled with a marker first; returns the result
// and checks the two promises of every call: the check agrees with the
// reader, and a rejected text leaves the buffer as it was.
int ReadIPv6(std::u16string_view text, Bytes16& bytes) {
  const ExactText exact(text);
  bytes.assign(16, 0xA5);
  const int result = QXFMT_GetIPv6Address(exact.get(), bytes.data());
  EXPECT_EQ(QXFMT_IsValidIPv6Address(exact.get()), result) << Utf8(text);
  if (result == 0) {
    EXPECT_EQ(bytes, Bytes16(16, 0xA5)) << Utf8(text);
  }
  return result;
}

TEST(GetIPv6Address, ReadsTheUsualNotations) {
  const struct {
    std::u16string_view text;
    std::string_view hex;
  } kCases[] = {
      {u"::", "00000000000000000000000000000000"},
      {u"::1", "00000000000000000000000000000001"},
      {u"1::", "00010000000000000000000000000000"},
      {u"2001:db8::1", "20010db8000000000000000000000001"},
      {u"2001:DB8::1", "20010db8000000000000000000000001"},
      {u"fe80::1:2:3:4", "fe800000000000000001000200030004"},
      {u"1:2:3:4:5:6:7:8", "00010002000300040005000600070008"},
      {u"1:2:3:4:5:6:7::", "00010002000300040005000600070000"},
      {u"::1:2:3:4:5:6:7", "00000001000200030004000500060007"},
      {u"1::8", "00010000000000000000000000000008"},
      {u"1:2:3:4::6:7:8", "00010002000300040000000600070008"},  // "::" for one group
      {u"abc:ABCD:f:0:0:0:0:1", "0abcabcd000f00000000000000000001"},
      {u"0000:0000:0000:0000:0000:0000:0000:0001", "00000000000000000000000000000001"},
      {u"::ffff:1.2.3.4", "00000000000000000000ffff01020304"},
      {u"1:2:3:4:5:6:1.2.3.4", "00010002000300040005000601020304"},
      {u"64:ff9b::1.2.3.4", "0064ff9b000000000000000001020304"},
      {u"::1.2.3.255", "000000000000000000000000010203ff"},
      {u"::001.02.3.4", "00000000000000000000000001020304"},
      {u"::.1.2.3", "00000000000000000000000000010203"},  // empty first octet
      {u"1:2:3:4:5:6:.1.2.3", "00010002000300040005000600010203"},
      // Spaces before, after and between characters are passed over.
      {u"  2001: db8::1 ", "20010db8000000000000000000000001"},
      {u"2001 :db8::1", "20010db8000000000000000000000001"},
      {u"20 01:db8::1", "20010db8000000000000000000000001"},
      {u"::ffff:1. 2.3.4", "00000000000000000000ffff01020304"},
      // The look-aheads after a colon or a dot see the space, not what
      // follows it: a colon before a space is no last unit, and a dot before
      // a space opens an empty octet.
      {u"::1: ", "00000000000000000000000000000001"},
      {u"::1. .2.3", "00000000000000000000000001000203"},
      {u"::. .1.2", "00000000000000000000000000000102"},
  };
  for (const auto& c : kCases) {
    Bytes16 bytes;
    ASSERT_EQ(ReadIPv6(c.text, bytes), 1) << Utf8(c.text);
    EXPECT_EQ(Hex(bytes.data(), 16), c.hex) << Utf8(c.text);
  }
}

TEST(GetIPv6Address, RefusesMalformedTextsAndLeavesTheOutput) {
  const std::u16string_view kCases[] = {
      u":::",
      u":1::",
      u":",
      u"1:",
      u"::1:",  // a colon may not end the text
      u"1:::2",
      u"1::2::3",
      u"::1::",
      u"12345::",
      u"g::",
      u"::0x1",
      u"::-1",
      u"1:2:3:4:5:6:7",
      u"1:2:3:4:5:6:7:8:9",
      u"::1:2:3:4:5:6:7:8",
      u"1:2:3:4:5:6:7:8::",
      u"1:2:3:4::5:6:7:8",  // "::" standing for no group
      u"1: :2",
      u": :1",  // a space splits the "::"
      u"1.2.3.4",
      u"1.2.3.4::",
      u"::1.2.3.4:1",
      u"1:2:3:4:5:6:7:1.2.3.4",
      u"1:2:3:4:5:6:7:8:1.2.3.4",
      u"::1.2.3",
      u"::1.2.3.4.5",
      u"::1..2.3",
      u"::1.2.3.",
      u"::1.2.3. ",
      u"::ff.1.2.3",
      u"::1.2.3.a",
      u"::1234.1.2.3",
      u"::1.2.3.256",
      u"::1.2.3.300",
      u"::1.2.3.1000",
      u"[::1]",
      u"::1%1",
      u"::1/64",
      u"\t::1",
      u"::1\t",
      u"\u00a0::1",
      u"::\u0661",
      u"",
      u" ",
      u"      ",
  };
  for (const std::u16string_view text : kCases) {
    Bytes16 bytes;
    EXPECT_EQ(ReadIPv6(text, bytes), 0) << Utf8(text);
  }
  EXPECT_EQ(QXFMT_GetIPv6Address(nullptr, nullptr), 0);
  unsigned char untouched[16] = {1};
  EXPECT_EQ(QXFMT_GetIPv6Address(nullptr, untouched), 0);
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(QXFMT_IsValidIPv6Address(nullptr), 0);
}

// The text must end within 99 units after its leading spaces.
TEST(GetIPv6Address, TextEndsWithin99UnitsAfterLeadingSpaces) {
  Bytes16 bytes;
  EXPECT_EQ(ReadIPv6(u"::" + std::u16string(97, u' '), bytes), 1);
  EXPECT_EQ(bytes, Bytes16(16, 0));
  EXPECT_EQ(ReadIPv6(u"::" + std::u16string(98, u' '), bytes), 0);
  EXPECT_EQ(ReadIPv6(std::u16string(500, u' ') + u"::" + std::u16string(97, u' '), bytes), 1);
  // Spaces inside count too.
  EXPECT_EQ(ReadIPv6(u"1" + std::u16string(95, u' ') + u"::1", bytes), 1);
  EXPECT_EQ(ReadIPv6(u"1" + std::u16string(96, u' ') + u"::", bytes), 1);
  // A "::" whose second colon is the 100th unit.
  EXPECT_EQ(ReadIPv6(u"1" + std::u16string(97, u' ') + u"::", bytes), 0);
}

TEST(GetIPv6Address, ReadsEveryTextInetNtopWrites) {
  std::mt19937 rng(6);
  for (int i = 0; i < qxfmt::testing::Rounds(200000); ++i) {
    const auto random = qxfmt::testing::RandomIpv6Bytes(rng);
    const Bytes16 address(random.begin(), random.end());
    char text[INET6_ADDRSTRLEN];
    ASSERT_NE(inet_ntop(AF_INET6, address.data(), text, sizeof text), nullptr);
    Bytes16 bytes;
    ASSERT_EQ(ReadIPv6(Utf16(text), bytes), 1) << text;
    ASSERT_EQ(bytes, address) << text;
  }
}

// Small edits of good texts: the check agrees with the reader and a refused
// text leaves the output (both inside ReadIPv6), and whatever inet_pton
// takes we take too, as the same bytes.
TEST(GetIPv6Address, AgreesWithInetPtonOnMutatedTexts) {
  static constexpr std::string_view kUnits = "0123456789abcdefABCDEF:::...  g%[]\t";
  std::mt19937 rng(66);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  int peer_accepted = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(300000); ++i) {
    char seed[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, qxfmt::testing::RandomIpv6Bytes(rng).data(), seed, sizeof seed);
    std::string text = seed;
    for (std::size_t edits = 1 + pick(3); edits > 0; --edits) {
      const char unit = kUnits[pick(kUnits.size())];
      const std::size_t at = pick(text.size() + 1);
      switch (pick(3)) {
        case 0:
          text.insert(at, 1, unit);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = unit;
          break;
      }
    }
    Bytes16 bytes;
    const int ours = ReadIPv6(Utf16(text), bytes);
    unsigned char peer[16];
    if (inet_pton(AF_INET6, text.c_str(), peer) == 1) {
      ++peer_accepted;
      ASSERT_EQ(ours, 1) << text;
      ASSERT_EQ(Hex(bytes.data(), 16), Hex(peer, 16)) << text;
    }
  }
  EXPECT_GT(peer_accepted, qxfmt::testing::Rounds(10000));
}

// ---------------------------------------------------------------------------
// All readers on random texts

// The MAC text grammar stated by position: 3k - 1 units for four to six
// pairs, a colon at every third place and hex digits elsewhere.
bool IsMacText(std::u16string_view text) {
  const std::size_t n = text.size();
  if (n != 11 && n != 14 && n != 17) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    const bool hex =
        (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (i % 3 == 2 ? c != u':' : !hex) return false;
  }
  return true;
}

bool IsPortText(std::u16string_view text) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  return value <= 65535;
}

// Short texts, often MAC-, port- or address-shaped and then edited, each
// alone in its heap block: no reader reads past the terminator (under
// AddressSanitizer), and each agrees with its check and its grammar.
TEST(AddressReaders, AgreeWithTheirChecksOnRandomTexts) {
  static constexpr std::u16string_view kUnits = u"0123456789abcdefABCDEFg::..- \t\u0663";
  std::mt19937 rng(20);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  int macs = 0, ports = 0;
  for (int i = 0; i < qxfmt::testing::Rounds(300000); ++i) {
    std::u16string text;
    switch (pick(4)) {
      case 0:  // MAC-shaped
        for (std::size_t pair = 0, pairs = 3 + pick(5); pair < pairs; ++pair) {
          if (pair > 0) text += u':';
          text += kUnits[pick(22)];
          text += kUnits[pick(22)];
        }
        break;
      case 1:  // port-shaped
        for (std::size_t k = 0, n = pick(7); k < n; ++k) text += kUnits[pick(10)];
        break;
      case 2:  // IPv4-shaped, often with mask octets
        for (int group = 0; group < 4; ++group) {
          if (group > 0) text += u'.';
          if (pick(2) == 0) {
            static constexpr std::string_view kMaskOctets[] = {"0",   "128", "192", "224", "240",
                                                               "248", "252", "254", "255", "1"};
            for (const char c : kMaskOctets[pick(10)]) text += static_cast<char16_t>(c);
            continue;
          }
          for (std::size_t k = 0, n = pick(4); k < n; ++k) text += kUnits[pick(10)];
        }
        break;
      default:
        for (std::size_t k = 0, n = pick(20); k < n; ++k) text += kUnits[pick(kUnits.size())];
        break;
    }
    if (pick(2) == 0 && !text.empty()) text[pick(text.size())] = kUnits[pick(kUnits.size())];
    const ExactText exact(text);
    const char16_t* t = exact.get();

    const bool mac = IsMacText(text);
    macs += mac;
    ASSERT_EQ(QXFMT_IsValidMacAddress(t), mac ? 1 : 0) << Utf8(text);
    ASSERT_EQ(QXFMT_GetMacAddress(t, u':') != 0xFFFFFFFFFFFFFFFFu, mac) << Utf8(text);
    QXFMT_GetHexValue(t);

    const bool port = IsPortText(text);
    ports += port;
    int flag = 7;
    QXFMT_GetPortVal(t, &flag);
    ASSERT_EQ(flag, port ? 1 : 0) << Utf8(text);
    ASSERT_EQ(QXFMT_IsValidPort(t), port ? 1 : 0) << Utf8(text);

    flag = 7;
    QXFMT_GetIpAddress(t, &flag);
    if (QXFMT_IsValidIpAddress(t)) {
      ASSERT_EQ(flag, 1) << Utf8(text);
    }
    // The mask check is the strict check, then the lenient read's value.
    int read = 0;
    const unsigned value = QXFMT_GetIpAddress(t, &read);
    ASSERT_EQ(QXFMT_IsValidIpMask(t),
              QXFMT_IsValidIpAddress(t) && read == 1 && QXFMT_IsValidIpMask(value) ? 1 : 0)
        << Utf8(text);

    Bytes16 bytes;
    ReadIPv6(text, bytes);  // checks that the check agrees with the reader
  }
  EXPECT_GT(macs, qxfmt::testing::Rounds(1000));
  EXPECT_GT(ports, qxfmt::testing::Rounds(10000));
}

}  // namespace
