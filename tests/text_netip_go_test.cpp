// Go's own net/netip test tables as the oracle for the address, endpoint and
// prefix readers and writers: tests/go/netip/extract.go copies the tables
// out of the installed Go sources, go test -overlay dumps their cases, and
// every case must hold here, but for the differences of design listed in
// kDesignDifferences. Skipped where Go is missing; a failure under CI=true.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "go_oracle.h"
#include "qxfmt/text/addresses.h"
#include "qxfmt/text/prefixes.h"
#include "test_support.h"

namespace {

using qxfmt::endpoint;
using qxfmt::ipv4;
using qxfmt::ipv4_prefix;
using qxfmt::ipv6;
using qxfmt::ipv6_prefix;
using qxfmt::ipv6_style;
using qxfmt::testing::DesignDifference;
using qxfmt::testing::FromHex;
using qxfmt::testing::IsDesignDifference;
using qxfmt::testing::RunGo;

// Where qxfmt answers otherwise than Go on purpose: the text of a case, and
// why. Go 1.19's tables meet none of the documented differences (leading
// zeros refused by both, zones read by both in addresses and endpoints and
// refused in prefixes); docs/address-parsing.md lists those that exist
// beyond the tables (a zone's units, a port's leading zeros).
constexpr std::array<DesignDifference, 0> kDesignDifferences{};

// "4|6|invalid <16 bytes in hex> <zone in hex>" as the dump writes it.
struct GoAddr {
  bool valid = false;
  bool is4 = false;
  std::array<std::uint8_t, 16> bytes{};
  std::string zone;

  ipv4 v4() const { return ipv4(bytes[12], bytes[13], bytes[14], bytes[15]); }
  ipv6 v6() const { return ipv6(bytes).zone(zone); }
};

GoAddr ReadAddr(const std::vector<std::string>& f, std::size_t at) {
  GoAddr a;
  a.valid = f[at] != "invalid";
  a.is4 = f[at] == "4";
  const std::string raw = FromHex(f[at + 1]);
  for (std::size_t i = 0; i < raw.size() && i < 16; ++i)
    a.bytes[i] = static_cast<std::uint8_t>(raw[i]);
  a.zone = f[at + 2] == "-" ? "" : FromHex(f[at + 2]);
  return a;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t from = 0;;) {
    const std::size_t blank = line.find(' ', from);
    fields.push_back(line.substr(from, blank - from));
    if (blank == std::string::npos) break;
    from = blank + 1;
  }
  return fields;
}

// Go's String() of an address: the face's default text.
std::string Text(const GoAddr& a) {
  return a.is4 ? qxfmt::to_string(a.v4()) : qxfmt::to_string(a.v6());
}

// The dumped cases, read once for all the tests below.
const std::vector<std::vector<std::string>>& GoCases() {
  static const std::vector<std::vector<std::string>> cases = [] {
    std::vector<std::vector<std::string>> out;
    bool ok = false;
    // One directory per process: ctest runs these tests side by side.
    const std::string work = qxfmt::testing::GoWork("netip-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string extracted =
        RunGo("run '" + qxfmt::testing::GoSource("netip/extract.go") + "' '" + work + "'", ok);
    if (!ok) {
      ADD_FAILURE() << "extract.go failed: " << extracted;
      return out;
    }
    const std::string tables = work + "/tables.txt", pkg_tables = work + "/pkg_tables.txt";
    const std::string dumped =
        RunGo("test -count=1 -vet=off -overlay '" + work +
                  "/overlay.json' -run '^TestQxfmtDumpNetip' net/netip",
              ok, "QXFMT_GO_TABLES='" + tables + "' QXFMT_GO_PKG_TABLES='" + pkg_tables + "'");
    if (!ok) {
      ADD_FAILURE() << "go test failed: " << dumped;
      return out;
    }
    for (const std::string& file : {tables, pkg_tables}) {
      std::istringstream lines(qxfmt::testing::ReadFile(file));
      for (std::string line; std::getline(lines, line);) out.push_back(Fields(line));
    }
    std::filesystem::remove_all(work);
    return out;
  }();
  return cases;
}

// Counts the cases of one kind, so that a table gone empty fails.
class GoNetipTables : public ::testing::Test {
 protected:
  void SetUp() override { QXFMT_NEEDS(qxfmt::testing::HaveGo(), "Go (golang-go)"); }

  template <class Check>
  int ForEach(std::string_view kind, Check check) {
    int count = 0;
    for (const auto& f : GoCases()) {
      if (f[0] != kind) continue;
      ++count;
      if (f.size() >= 2 && IsDesignDifference(kDesignDifferences, FromHex(f[1]))) continue;
      check(f);
    }
    return count;
  }
};

TEST_F(GoNetipTables, ParseAddrAndString) {
  const int cases = ForEach("addr", [](const std::vector<std::string>& f) {
    const std::string text = FromHex(f[1]);
    const auto v4 = qxfmt::parse_ipv4(text);
    const auto v6 = qxfmt::parse_ipv6(text);
    if (f[2] == "err") {
      EXPECT_FALSE(v4) << "'" << text << "' Go refuses it";
      EXPECT_FALSE(v6) << "'" << text << "' Go refuses it";
      return;
    }
    const GoAddr want = ReadAddr(f, 2);
    if (want.is4) {
      ASSERT_TRUE(v4) << text << ": " << v4.error();
      EXPECT_EQ(*v4, want.v4()) << text;
    } else {
      ASSERT_TRUE(v6) << text << ": " << v6.error();
      EXPECT_EQ(v6->bytes(), want.bytes) << text;
      EXPECT_EQ(v6->zone(), want.zone) << text;
    }
    EXPECT_EQ(Text(want), FromHex(f[5])) << text;
  });
  EXPECT_GT(cases, 40);
}

TEST_F(GoNetipTables, StringExpandedIsTheFullStyle) {
  const int cases = ForEach("expanded", [](const std::vector<std::string>& f) {
    const GoAddr a = ReadAddr(f, 1);
    if (!a.valid) return;  // Go's text of the zero Addr; qxfmt has no such value
    const std::string ours =
        a.is4 ? qxfmt::to_string(a.v4()) : qxfmt::to_string(a.v6().style(ipv6_style::full));
    EXPECT_EQ(ours, FromHex(f[4]));
  });
  EXPECT_GT(cases, 3);
}

TEST_F(GoNetipTables, ParseAddrPortAndString) {
  int cases = ForEach("addrport", [](const std::vector<std::string>& f) {
    const std::string text = FromHex(f[1]);
    const auto read = qxfmt::parse_endpoint(text);
    if (f[2] == "err") {
      EXPECT_FALSE(read) << "'" << text << "' Go refuses it";
      return;
    }
    ASSERT_TRUE(read) << text << ": " << read.error();
    const GoAddr a = ReadAddr(f, 2);
    const endpoint want = a.is4 ? endpoint(a.v4(), static_cast<std::uint16_t>(std::stoi(f[5])))
                                : endpoint(a.v6(), static_cast<std::uint16_t>(std::stoi(f[5])));
    EXPECT_EQ(*read, want) << text;
    EXPECT_EQ(qxfmt::to_string(*read), text);
  });
  EXPECT_GT(cases, 4);
  cases = ForEach("addrportstring", [](const std::vector<std::string>& f) {
    const GoAddr a = ReadAddr(f, 1);
    const auto port = static_cast<std::uint16_t>(std::stoi(f[4]));
    const endpoint e = a.is4 ? endpoint(a.v4(), port) : endpoint(a.v6(), port);
    EXPECT_EQ(qxfmt::to_string(e), FromHex(f[5]));
  });
  EXPECT_GT(cases, 3);
}

TEST_F(GoNetipTables, ParsePrefixAndString) {
  int cases = ForEach("prefix", [](const std::vector<std::string>& f) {
    const std::string text = FromHex(f[1]);
    const auto read = qxfmt::parse_prefix(text);
    if (f[2] == "err") {
      EXPECT_FALSE(read) << "'" << text << "' Go refuses it";
      return;
    }
    ASSERT_TRUE(read) << text << ": " << read.error();
    const GoAddr a = ReadAddr(f, 2);
    const int bits = std::stoi(f[5]);
    if (a.is4) {
      EXPECT_EQ(read->ipv4_prefix(), ipv4_prefix(a.v4(), bits)) << text;
    } else {
      EXPECT_EQ(read->ipv6_prefix(), ipv6_prefix(a.v6(), bits)) << text;
    }
    EXPECT_EQ(qxfmt::to_string(*read), FromHex(f[6])) << text;
  });
  EXPECT_GT(cases, 12);
  cases = ForEach("prefixstring", [](const std::vector<std::string>& f) {
    const GoAddr a = ReadAddr(f, 1);
    const int bits = std::stoi(f[4]);
    // A zone is dropped from a prefix, as Go drops it.
    const std::string ours = a.is4 ? qxfmt::to_string(ipv4_prefix(a.v4(), bits))
                                   : qxfmt::to_string(ipv6_prefix(a.v6(), bits));
    EXPECT_EQ(ours, FromHex(f[5]));
  });
  EXPECT_GT(cases, 3);
}

TEST_F(GoNetipTables, PrefixMasked) {
  const int cases = ForEach("masked", [](const std::vector<std::string>& f) {
    const GoAddr a = ReadAddr(f, 1);
    const int bits = std::stoi(f[4]);
    const GoAddr masked = ReadAddr(f, 5);
    const int masked_bits = std::stoi(f[8]);
    if (a.is4) {
      const ipv4_prefix ours = ipv4_prefix(a.v4(), bits).masked();
      // Go's masked form of a length out of range is its invalid Prefix.
      EXPECT_EQ(ours.is_valid(), masked.valid) << bits;
      if (masked.valid) {
        EXPECT_EQ(ours, ipv4_prefix(masked.v4(), masked_bits));
      }
    } else {
      const ipv6_prefix ours = ipv6_prefix(a.v6(), bits).masked();
      EXPECT_EQ(ours.is_valid(), masked.valid) << bits;
      if (masked.valid) {
        EXPECT_EQ(ours, ipv6_prefix(masked.v6(), masked_bits));
      }
    }
  });
  EXPECT_GT(cases, 3);
}

}  // namespace
