// Prefixes of the text face: their texts, the readers' grammar, the round
// trip of every text, and Python's ipaddress as the oracle on random
// prefixes of every length in both families.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "qxfmt/text/prefixes.h"
#include "random_addresses.h"
#include "test_support.h"
#include "text_test_support.h"

namespace {

using qxfmt::ipv4;
using qxfmt::ipv4_prefix;
using qxfmt::ipv6;
using qxfmt::ipv6_prefix;
using qxfmt::ipv6_style;
using qxfmt::parse_error;
using qxfmt::prefix;
using qxfmt::prefix_reading;
using qxfmt::testing::Text;

in_addr InAddr(const char* text) {
  in_addr a{};
  EXPECT_EQ(inet_pton(AF_INET, text, &a), 1) << text;
  return a;
}

in6_addr In6Addr(const char* text) {
  in6_addr a{};
  EXPECT_EQ(inet_pton(AF_INET6, text, &a), 1) << text;
  return a;
}

TEST(TextPrefixes, WritesTheDocumentedTexts) {
  EXPECT_EQ(Text(ipv4_prefix(InAddr("192.0.2.0"), 24)), "192.0.2.0/24");
  EXPECT_EQ(Text(ipv4_prefix(InAddr("10.1.2.3"), 8)), "10.1.2.3/8");
  EXPECT_EQ(Text(ipv4_prefix(InAddr("10.1.2.3"), 8).masked()), "10.0.0.0/8");
  EXPECT_EQ(Text(ipv4_prefix(InAddr("192.0.2.0"), 24).netmask()), "192.0.2.0/255.255.255.0");
  // Lengths 0 and 32 are the ends of the range: masking clears every bit or none. A shift of a
  // 32-bit mask by the full 32 bits is undefined in C++, so length 0 needs its own check.
  EXPECT_EQ(Text(ipv4_prefix(InAddr("10.1.2.3"), 0).masked().netmask()), "0.0.0.0/0.0.0.0");
  EXPECT_EQ(Text(ipv4_prefix(InAddr("10.1.2.3"), 32).masked()), "10.1.2.3/32");
  // 19 is 16 + 3: the third octet of the mask is 224, and 2 & 224 is 0.
  EXPECT_EQ(Text(ipv4_prefix(InAddr("10.1.2.3"), 19).masked().netmask()), "10.1.0.0/255.255.224.0");
  EXPECT_EQ(Text(ipv4_prefix()), "0.0.0.0/0");
  // Two dotted quads of 15 characters and the slash: 31.
  EXPECT_EQ(Text(ipv4_prefix(ipv4(255, 255, 255, 255), 32).netmask()).size(),
            qxfmt::max_length<ipv4_prefix>);

  EXPECT_EQ(Text(ipv6_prefix(In6Addr("2001:db8::"), 32)), "2001:db8::/32");
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("2001:db8::1"), 32).masked()), "2001:db8::/32");
  // 36 keeps two groups and the top four bits of the third, so ffff becomes f000.
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("2001:db8:ffff::"), 36).masked()), "2001:db8:f000::/36");
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("2001:db8::1"), 64).style(ipv6_style::full)),
            "2001:0db8:0000:0000:0000:0000:0000:0001/64");
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("::ffff:192.0.2.1"), 128)), "::ffff:192.0.2.1/128");
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("::ffff:192.0.2.1"), 0).masked()), "::/0");
  EXPECT_EQ(Text(ipv6_prefix()), "::/0");
  // The address's style is kept, its zone is not.
  EXPECT_EQ(Text(ipv6_prefix(ipv6(In6Addr("fe80::1")).zone("eth0").style(ipv6_style::mixed), 64)),
            "fe80::0.0.0.1/64");
  // The mixed style is the longest: six groups with their colons take 30 characters, the dotted
  // tail 15 and /128 four, 49 in all, against 43 in the full style.
  EXPECT_EQ(Text(ipv6_prefix(In6Addr("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), 128)
                     .style(ipv6_style::mixed))
                .size(),
            qxfmt::max_length<ipv6_prefix>);

  // Either family, each option where it applies.
  EXPECT_EQ(Text(prefix(ipv4_prefix(InAddr("10.1.2.3"), 8)).masked().netmask()),
            "10.0.0.0/255.0.0.0");
  // netmask() changes nothing for an IPv6 prefix, which has no such form.
  EXPECT_EQ(Text(prefix(ipv6_prefix(In6Addr("2001:db8::1"), 32)).masked().netmask()),
            "2001:db8::/32");
  EXPECT_EQ(Text(prefix()), "0.0.0.0/0");
}

TEST(TextPrefixes, LengthOutOfRangeIsAConstantText) {
  // 256 and 1 << 30 end in a zero byte: a length cut to eight bits before its range is checked
  // would pass as 0.
  for (const int bits : {-1, 33, 255, 256, 1 << 30}) {
    const ipv4_prefix p(InAddr("10.0.0.0"), bits);
    EXPECT_EQ(Text(p), "[invalid prefix length]") << bits;
    // masked() and netmask() change the object they are called on, so the const p is copied first;
    // neither turns a bad length into a good one.
    EXPECT_EQ(Text(ipv4_prefix(p).masked().netmask()), "[invalid prefix length]") << bits;
    EXPECT_EQ(p.bits(), -1);
  }
  for (const int bits : {-1, 129, 255, 256}) {
    EXPECT_EQ(Text(ipv6_prefix(In6Addr("::"), bits).masked()), "[invalid prefix length]") << bits;
  }
  EXPECT_EQ(ipv4_prefix(InAddr("10.0.0.0"), 32).bits(), 32);
  EXPECT_EQ(ipv6_prefix(In6Addr("::"), 128).bits(), 128);
}

// Every reader's verdict, both code units: what the three readers give.
TEST(TextPrefixes, ReadersSayWhyTheyRefuse) {
  // The codes get short names to keep the table readable. none is what error() gives after a
  // successful reading, so a single comparison checks success and refusal alike.
  constexpr parse_error ok = parse_error::none, bad = parse_error::invalid,
                        range = parse_error::out_of_range;
  const struct {
    std::string_view text;
    parse_error v4, v6, either, strict;  // strict: parse_prefix(text, strict)
  } kCases[] = {
      {"192.0.2.0/24", ok, bad, ok, ok},
      {"10.1.2.3/8", ok, bad, ok, parse_error::host_bits_set},
      {"0.0.0.0/0", ok, bad, ok, ok},
      {"255.255.255.255/32", ok, bad, ok, ok},
      {"192.0.2.0/255.255.255.0", ok, bad, ok, ok},
      {"192.0.2.1/255.255.255.0", ok, bad, ok, parse_error::host_bits_set},
      {"192.0.2.0/0.0.0.0", ok, bad, ok, parse_error::host_bits_set},
      {"192.0.2.0/255.0.255.0", parse_error::mask_not_contiguous, bad,
       parse_error::mask_not_contiguous, parse_error::mask_not_contiguous},
      {"192.0.2.0/0.0.0.255", parse_error::mask_not_contiguous, bad,
       parse_error::mask_not_contiguous, parse_error::mask_not_contiguous},  // no host mask
      {"192.0.2.0/255.255.256.0", range, bad, range, range},
      {"192.0.2.0/255.255.255", bad, bad, bad, bad},
      {"192.0.2.0/255.255.255.00", bad, bad, bad, bad},
      {"192.0.2.0/33", range, bad, range, range},
      {"192.0.2.0/99999999999", range, bad, range, range},
      {"256.0.2.0/24", range, bad, range, range},
      {"256.0.2.0/x", bad, bad, bad, bad},
      {"192.0.2.0/024", bad, bad, bad, bad},  // leading zero
      {"192.0.2.0/00", bad, bad, bad, bad},
      {"192.0.2.0/+8", bad, bad, bad, bad},
      {"192.0.2.0/-1", bad, bad, bad, bad},
      {"192.0.2.0/ 8", bad, bad, bad, bad},
      {"192.0.2.0/8 ", bad, bad, bad, bad},
      {"192.0.2.0/", bad, bad, bad, bad},
      {"192.0.2.0", bad, bad, bad, bad},
      {"192.0.2.0//24", bad, bad, bad, bad},
      {"/24", bad, bad, bad, bad},
      {"01.0.2.0/24", bad, bad, bad, bad},
      {"192.0.2.0%eth0/24", parse_error::zone_not_allowed, bad, parse_error::zone_not_allowed,
       parse_error::zone_not_allowed},
      {"", parse_error::empty, parse_error::empty, parse_error::empty, parse_error::empty},
      {"2001:db8::/32", bad, ok, ok, ok},
      {"2001:db8::1/32", bad, ok, ok, parse_error::host_bits_set},
      {"::/0", bad, ok, ok, ok},
      {"::/128", bad, ok, ok, ok},
      {"::ffff:192.0.2.0/120", bad, ok, ok, ok},
      {"::/129", bad, range, range, range},
      {"::/0128", bad, bad, bad, bad},
      {"::/ffff::", bad, bad, bad, bad},
      {"::/255.255.255.0", bad, bad, bad, bad},  // no netmask form for IPv6
      {"::1.2.3.256/64", bad, range, range, range},
      {"fe80::1%eth0/64", bad, parse_error::zone_not_allowed, parse_error::zone_not_allowed,
       parse_error::zone_not_allowed},
      {"fe80::1%/64", bad, bad, bad, bad},
      {"fe80::1%eth0/x", bad, bad, bad, bad},
      {"1::2::3/64", bad, bad, bad, bad},
      {"[::1]/64", bad, bad, bad, bad},
  };
  for (const auto& c : kCases) {
    // Widening char by char is right for these texts because they are ASCII.
    const std::u16string wide(c.text.begin(), c.text.end());
    EXPECT_EQ(qxfmt::parse_ipv4_prefix(c.text).error(), c.v4) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv4_prefix(wide).error(), c.v4) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv6_prefix(c.text).error(), c.v6) << c.text;
    EXPECT_EQ(qxfmt::parse_ipv6_prefix(wide).error(), c.v6) << c.text;
    EXPECT_EQ(qxfmt::parse_prefix(c.text).error(), c.either) << c.text;
    EXPECT_EQ(qxfmt::parse_prefix(wide).error(), c.either) << c.text;
    EXPECT_EQ(qxfmt::parse_prefix(c.text, prefix_reading::strict).error(), c.strict) << c.text;
    EXPECT_EQ(qxfmt::parse_prefix(wide, prefix_reading::strict).error(), c.strict) << c.text;
  }
  // Host bits are kept as written; the netmask form gives its length.
  EXPECT_EQ(Text(*qxfmt::parse_prefix("10.1.2.3/255.0.0.0")), "10.1.2.3/8");
  EXPECT_EQ(qxfmt::parse_ipv6_prefix("2001:db8::1/32")->bytes(),
            ipv6(In6Addr("2001:db8::1")).bytes());
  EXPECT_EQ(qxfmt::parse_prefix("2001:db8::1/32")->which(), prefix::kind::v6);
}

// Every text the writers give reads back as the same prefix, in every style
// and form, and the masked text reads back in a strict reading.
TEST(TextPrefixes, EveryTextReadsBack) {
  std::mt19937 rng(1918);
  for (int i = 0; i < qxfmt::testing::Rounds(50000); ++i) {
    // The remainder by 33 takes in both ends, 0 and 32; the constant text written for a bad length
    // could not be read back.
    const ipv4_prefix p4(ipv4::from_host_order(qxfmt::testing::RandomIpv4(rng)),
                         static_cast<int>(rng() % 33));
    const bool netmask = rng() % 2 == 0;
    const std::string t4 = qxfmt::to_string(ipv4_prefix(p4).netmask(netmask));
    // t4 may be in netmask form while p4 is not: the reader keeps the length and not the way it
    // was written, so both forms must give p4.
    ASSERT_EQ(*qxfmt::parse_ipv4_prefix(t4), p4) << t4;
    ASSERT_EQ(qxfmt::parse_prefix(qxfmt::to_u16string(p4))->ipv4_prefix(), p4) << t4;
    const ipv4_prefix m4 = ipv4_prefix(p4).masked();
    ASSERT_EQ(*qxfmt::parse_ipv4_prefix(qxfmt::to_string(m4), prefix_reading::strict), m4);

    // Relies on the styles having the values 0 to 3; a style added later needs a larger remainder.
    const auto style = static_cast<ipv6_style>(rng() % 4);
    const ipv6_prefix p6(ipv6(qxfmt::testing::RandomIpv6Bytes(rng)), static_cast<int>(rng() % 129));
    const std::string t6 = qxfmt::to_string(ipv6_prefix(p6).style(style));
    ASSERT_EQ(qxfmt::parse_ipv6_prefix(t6)->bytes(), p6.bytes()) << t6;
    ASSERT_EQ(qxfmt::parse_prefix(t6)->ipv6_prefix().bits(), p6.bits()) << t6;
    const ipv6_prefix m6 = ipv6_prefix(p6).masked();
    ASSERT_TRUE(qxfmt::parse_ipv6_prefix(qxfmt::to_string(m6), prefix_reading::strict)) << t6;
    // is_masked() must hold exactly where masking changes nothing.
    ASSERT_EQ(p6.is_masked(), m6 == p6);
  }
}

// --- Python's ipaddress as the oracle --------------------------------------

// Reads one prefix text per line and prints, for ip_network(strict=True),
// ip_network(strict=False) and ip_interface, "ERR" or the packed address in
// hex and the length; then str() of the non-strict network.
constexpr std::string_view kOracleScript = R"(
import ipaddress, sys
def show(make):
    try:
        v = make()
        a = v.ip if isinstance(v, (ipaddress.IPv4Interface, ipaddress.IPv6Interface)) else v.network_address
        return '%s/%d' % (a.packed.hex(), v.network.prefixlen if hasattr(v, 'network') else v.prefixlen)
    except ValueError:
        return 'ERR'
def text(t):
    try:
        return str(ipaddress.ip_network(t, strict=False))
    except ValueError:
        return 'ERR'
with open(sys.argv[1]) as src, open(sys.argv[2], 'w') as out:
    for line in src:
        t = line.rstrip('\n')
        out.write(' '.join([show(lambda: ipaddress.ip_network(t, strict=True)),
                            show(lambda: ipaddress.ip_network(t, strict=False)),
                            show(lambda: ipaddress.ip_interface(t)), text(t)]) + '\n')
)";

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// What qxfmt gives in the oracle's words.
std::string Shown(const qxfmt::parse_result<prefix>& read) {
  // Every kind of refusal becomes the one word the script prints, since its ValueError branch does
  // not tell them apart.
  if (!read) return "ERR";
  if (read->which() == prefix::kind::v4) {
    const auto& p = read->ipv4_prefix();
    return Hex(p.address().bytes().data(), 4) + "/" + std::to_string(p.bits());
  }
  const auto& p = read->ipv6_prefix();
  return Hex(p.bytes().data(), 16) + "/" + std::to_string(p.bits());
}

// A random prefix text in the forms both sides read alike: every length of
// both families (and lengths past them), host bits or none, IPv6 in every
// style, IPv4 lengths also as netmasks, contiguous or not (but never a host
// mask, which Python reads and qxfmt refuses).
std::string RandomPrefixText(std::mt19937& rng) {
  if (rng() % 2 == 0) {
    const int bits = static_cast<int>(rng() % 36);  // 33 to 35 out of range
    // p needs a valid length, so 33 to 35 wrap to 0 to 2 here, while the first form below writes
    // bits as drawn.
    ipv4_prefix p(ipv4::from_host_order(qxfmt::testing::RandomIpv4(rng)), bits % 33);
    // masked() works in place, so its result need not be kept; the unmasked half gives the strict
    // reading something to refuse.
    if (rng() % 2 == 0) p.masked();
    std::string text = qxfmt::to_string(ipv4(p.address()));
    switch (rng() % 3) {
      case 0:
        return text + "/" + std::to_string(bits);
      case 1:
        // Writes p with its own length, so this form is a valid prefix whatever was drawn.
        return qxfmt::to_string(p.netmask());
      default: {  // any mask, its complement not contiguous
        std::uint32_t mask;
        do mask = static_cast<std::uint32_t>(rng()) >> (rng() % 8);
        while ((~mask & (~mask + 1)) == 0 && ~mask != 0);
        return text + "/" + qxfmt::to_string(ipv4::from_host_order(mask));
      }
    }
  }
  // As for IPv4: 129 to 131 go into the text, while p gets 0 to 2.
  const int bits = static_cast<int>(rng() % 132);  // 129 to 131 out of range
  ipv6_prefix p(ipv6(qxfmt::testing::RandomIpv6Bytes(rng)), bits % 129);
  if (rng() % 2 == 0) p.masked();
  p.style(static_cast<ipv6_style>(rng() % 4));
  return qxfmt::to_string(p.address()) + "/" + std::to_string(bits);
}

TEST(TextPrefixes, AgreeWithPythonsIpaddress) {
  const bool have_python = access("/usr/bin/python3", X_OK) == 0;
  QXFMT_NEEDS(have_python, "/usr/bin/python3");
  // Named by the process: other test runs may share the directory.
  const std::string dir = ::testing::TempDir() + "qxfmt_" + std::to_string(getpid()) + "_";
  const std::string script = dir + "prefix_oracle.py", in = dir + "prefixes.txt",
                    out = dir + "prefixes_python.txt";
  // The temporary stream is closed at the end of this statement, so the script is whole on disk
  // before Python starts.
  std::ofstream(script) << kOracleScript;
  std::mt19937 rng(4291);
  std::vector<std::string> texts;
  for (int i = 0; i < qxfmt::testing::Rounds(40000); ++i) texts.push_back(RandomPrefixText(rng));
  {
    // The block closes the file, which writes out its buffer; without that Python could read a cut
    // list.
    std::ofstream file(in);
    for (const auto& t : texts) file << t << '\n';
  }
  const std::string command = "/usr/bin/python3 " + script + " " + in + " " + out;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream answers(out);
  // The files go now, so that no failure below leaves them behind; answers is already open, and an
  // open file can still be read after its name is removed.
  std::remove(script.c_str());
  std::remove(in.c_str());
  std::remove(out.c_str());
  int refused = 0, host_bits = 0;
  for (const auto& t : texts) {
    std::string strict, loose, interface, text;
    // No answer contains a blank, so four words make up one line and stay in step with t. Too few
    // answers end the test, as there is nothing left to compare.
    ASSERT_TRUE(answers >> strict >> loose >> interface >> text) << t;
    const auto kept = qxfmt::parse_prefix(t);
    EXPECT_EQ(Shown(qxfmt::parse_prefix(t, prefix_reading::strict)), strict) << t;
    EXPECT_EQ(Shown(kept), interface) << t;
    // Starts as a copy, so a refusal stays a refusal and is shown as ERR; a prefix is copied
    // before masking and kept stays as read.
    qxfmt::parse_result<prefix> masked = kept;
    if (kept) masked = prefix(*kept).masked();
    EXPECT_EQ(Shown(masked), loose) << t;
    // Python writes no dotted tail; where ours has none the texts agree.
    const std::string ours = kept ? qxfmt::to_string(prefix(*kept).masked()) : "ERR";
    if (kept && kept->which() == prefix::kind::v6 && ours.find('.') != std::string::npos) continue;
    EXPECT_EQ(ours, text) << t;
    refused += !kept;
    host_bits += kept && strict == "ERR";
  }
  // The inputs reach every verdict.
  EXPECT_GT(refused, qxfmt::testing::Rounds(40000) / 20);
  // More than a twentieth of the inputs, over 2000 of 40000, must have host bits set; otherwise
  // the strict reading was hardly tried.
  EXPECT_GT(host_bits, qxfmt::testing::Rounds(40000) / 20);
}

}  // namespace
