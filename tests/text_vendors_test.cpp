// MAC vendors: the IEEE registries read into a table, the longest
// registered prefix winning, and the vendor texts of MAC addresses.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "qxfmt/text.h"
#include "test_support.h"

namespace {

// The highest of the 48 bits come first, so the hexadecimal literal reads like the printed
// address: 0x001B638445E6 is 00:1B:63:84:45:E6.
constexpr qxfmt::mac Mac(std::uint64_t value) {
  return qxfmt::mac(std::array<std::uint8_t, 6>{
      static_cast<std::uint8_t>(value >> 40), static_cast<std::uint8_t>(value >> 32),
      static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
      static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// One 24-bit block with a 28-bit and a 36-bit block inside it, and one
// 36-bit block whose 24-bit parent is not registered.
const char kRegistry[] =
    "Registry,Assignment,Organization Name,Organization Address\n"
    "MA-L,001B63,\"Apple, Inc.\",1 Infinite Loop Cupertino CA US 95014\n"
    "MA-M,001B63A,Block M,\n"
    "MA-S,001B63B12,\"Block \"\"S\"\"\",\"a, b\"\n"
    "IAB,0050C2123, Padded Name \t,x\n"
    "MA-L,001B63,Second Row,\n"        // first row wins
    "MA-L,0A1B2C,Local Bit Block,\n"   // 0x0A has the local bit set
    "MA-X,112233,Unknown Registry,\n"  // skipped
    "MA-L,11223,Short,\n"              // skipped
    "MA-L,11223G,Not Hex,\n"           // skipped
    "MA-L,112233\n"                    // skipped: no name
    "MA-L,acde48,lower case hex,\n"
    "\n";

// The addresses sit on block edges. 001B63AFFFFF is the last of Block M and 001B639FFFFF lies just
// below it, back in the 24-bit block. 001B63B13000 follows the 36-bit block and falls back to the
// 24-bit one too, while 0050C2124000 has no parent to fall back to.
TEST(MacVendors, LongestRegisteredPrefixWins) {
  const auto vendors = qxfmt::mac_vendors::from_csv({kRegistry});
  const struct {
    std::uint64_t address;
    std::string_view vendor;
  } cases[] = {
      {0x001B638445E6, "Apple, Inc."},
      {0x001B63A00000, "Block M"},
      {0x001B63AFFFFF, "Block M"},
      {0x001B63B12000, "Block \"S\""},
      {0x001B63B13000, "Apple, Inc."},
      {0x001B639FFFFF, "Apple, Inc."},
      {0x0050C2123ABC, "Padded Name"},
      {0x0050C2124000, ""},
      {0x0A1B2C000001, ""},
      {0x112233000000, ""},
      {0xACDE48000001, "lower case hex"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vendors.find(Mac(c.address)), c.vendor) << std::hex << c.address;
  }
  // The six are the distinct usable prefixes. 0A1B2C counts although find gives nothing for it.
  // The repeated 001B63 row, the header and the empty line count neither here nor as skipped.
  EXPECT_EQ(vendors.size(), 6u);
  EXPECT_EQ(vendors.skipped_rows(), 4u);
}

// Two low bits of the first octet are looked at before the table: bit 0 marks a group, bit 1 a
// local address. FF has both set and is shown as a group, so that bit is decided first. 0A has a
// row in the registry and is still shown as local.
TEST(MacVendors, GroupAndLocalAddressesHaveNoVendor) {
  const auto vendors = qxfmt::mac_vendors::from_csv({kRegistry});
  const auto text = [&](std::uint64_t address) {
    return qxfmt::to_string(Mac(address).vendor(vendors));
  };
  EXPECT_EQ(text(0x001B638445E6), "Apple, Inc.");
  EXPECT_EQ(text(0x011B638445E6), "[group address]");
  EXPECT_EQ(text(0xFFFFFFFFFFFF), "[group address]");
  EXPECT_EQ(text(0x021B638445E6), "[locally administered]");
  EXPECT_EQ(text(0x0A1B2C000001), "[locally administered]");
  EXPECT_EQ(text(0x0050C2124000), "[unregistered]");
  EXPECT_EQ(qxfmt::to_string(Mac(0x001B638445E6).with_vendor(vendors)),
            "Apple, Inc. 00:1B:63:84:45:E6");
  // Without a vendor name the combined text is the address alone, with no bracketed note and no
  // leading space.
  EXPECT_EQ(qxfmt::to_string(Mac(0x021B638445E6).with_vendor(vendors)), "02:1B:63:84:45:E6");
  // The empty table is a temporary, alive until the end of the full expression, so to_string still
  // runs while it exists.
  EXPECT_EQ(qxfmt::to_string(Mac(0x001B638445E6).vendor(qxfmt::mac_vendors())), "[unregistered]");
}

TEST(MacVendors, NamesOutsideAsciiAndOverlongNames) {
  const std::string long_name(200, 'n');
  // Two texts are given and their rows end up in one table. Neither starts with a header, so the
  // first line already counts as data.
  const auto vendors = qxfmt::mac_vendors::from_csv(
      {"MA-L,000001,M\xC3\xBCller \xF0\x9F\x93\xA1 GmbH,\n",         // ü and U+1F4E1
       "MA-L,000002," + long_name + ",\nMA-L,000003,bad \xFF,\n"});  // not UTF-8: skipped
  const auto vendor = Mac(0x000001000000).vendor(vendors);
  EXPECT_EQ(qxfmt::to_string(vendor), "M\xC3\xBCller \xF0\x9F\x93\xA1 GmbH");
  EXPECT_EQ(qxfmt::to_u16string(vendor), u"M\u00FCller \U0001F4E1 GmbH");
  const std::string cut = qxfmt::to_string(Mac(0x000002000000).vendor(vendors));
  // The limit counts UTF-8 bytes: the ellipsis takes three, which leaves max_name_length - 3 for
  // the name.
  EXPECT_EQ(cut, std::string(qxfmt::mac_vendors::max_name_length - 3, 'n') + "\u2026");
  EXPECT_EQ(vendors.skipped_rows(), 1u);
  // The UTF-16 text of the longest name fits max_length too.
  EXPECT_LE(qxfmt::to_u16string(Mac(0x000002000000).vendor(vendors)).size(),
            qxfmt::max_length<qxfmt::mac_vendor>);
}

// The text has 29 units, so rooms 0 to 28 must report value_too_large and 29 must succeed; no room
// for a terminator is needed.
TEST(MacVendors, WritesWholeOrNothing) {
  const auto vendors = qxfmt::mac_vendors::from_csv({kRegistry});
  const auto value = Mac(0x001B638445E6).with_vendor(vendors);
  const std::string_view full = "Apple, Inc. 00:1B:63:84:45:E6";
  for (std::size_t room = 0; room <= full.size(); ++room) {
    char16_t buffer[64];
    const auto written = qxfmt::write(buffer, buffer + room, value);
    if (room < full.size()) {
      EXPECT_EQ(written.ec, std::errc::value_too_large) << room;
    } else {
      ASSERT_EQ(written.ec, std::errc{});
      EXPECT_EQ(std::u16string_view(buffer, written.ptr), qxfmt::testing::Utf16(full));
    }
  }
}

// A directory without a registry throws instead of giving an empty table, which would show
// addresses as unregistered. The message lists the file names looked for.
TEST(MacVendors, MissingRegistriesAreClearErrors) {
  try {
    (void)qxfmt::mac_vendors::load("/nonexistent");
    FAIL() << "no error";
  } catch (const qxfmt::data_file_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "no IEEE registry (oui.csv, mam.csv, oui36.csv, iab.csv) in \"/nonexistent\"");
  }
}

// Every registration of the system's registries against Python's csv
// module reading the same files: an address inside each block gets the
// organization of the longest registered prefix.
TEST(MacVendors, SystemRegistriesAgreeWithPython) {
  constexpr const char* kDirectory = "/usr/share/ieee-data";
  QXFMT_NEEDS(access("/usr/share/ieee-data/oui.csv", R_OK) == 0, "the IEEE registries (ieee-data)");
  QXFMT_NEEDS(access("/usr/bin/python3", X_OK) == 0, "/usr/bin/python3");
  const auto vendors = qxfmt::mac_vendors::load(kDirectory);
  const std::string command = std::string("/usr/bin/python3 ") + QXFMT_TESTS_DIR +
                              "/data/vendors_oracle.py " + kDirectory + " 7";
  // pclose as the deleter closes the pipe if an assertion returns early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char chunk[65536];
  // Reads to the end before the pipe is closed, since a script still writing to a closed pipe
  // would fail.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) {
    output.append(chunk, got);
  }
  // release gives up ownership, so the pipe is closed once, here, where the exit status can be
  // checked.
  ASSERT_EQ(pclose(pipe.release()), 0) << "the oracle failed";
  std::istringstream lines(output);
  std::string line;
  std::size_t compared = 0;
  while (std::getline(lines, line)) {
    // The output mixes two totals, "size N" and "skipped N", with lines of a hexadecimal address,
    // a tab and the expected name.
    if (line.rfind("size ", 0) == 0) {
      EXPECT_EQ(vendors.size(), std::stoul(line.substr(5)));
      continue;
    }
    if (line.rfind("skipped ", 0) == 0) {
      EXPECT_EQ(vendors.skipped_rows(), std::stoul(line.substr(8)));
      continue;
    }
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::uint64_t address = std::stoull(line.substr(0, tab), nullptr, 16);
    std::string expected = line.substr(tab + 1);
    // "-" stands for no vendor, which find reports as an empty name.
    if (expected == "-") expected.clear();
    ASSERT_EQ(vendors.find(Mac(address)), expected) << line;
    ++compared;
  }
  // Without a lower bound, an oracle that printed little or nothing would let the loop pass
  // unnoticed.
  EXPECT_GT(compared, 40000u);
  EXPECT_EQ(vendors.find(Mac(0x001B638445E6)), "Apple, Inc.");
}

}  // namespace
