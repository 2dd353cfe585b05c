// The text face's prefix readers on string views:
// - never a read past the view (each view ends its own heap block);
// - parse_prefix accepts exactly the texts whose part before the last "/"
//   inet_pton reads and whose part after it is a length without leading
//   zero or sign, in range, or (IPv4) a contiguous dotted netmask, as the
//   same address and length;
// - a strict reading accepts exactly the accepted values without host bits;
// - parse_ipv4_prefix and parse_ipv6_prefix agree with parse_prefix;
// - every accepted value writes, in every style, masked or not, as a
//   length or a netmask, a text that reads back as the same value;
// - the UTF-16 readers agree with the UTF-8 ones and refuse any unit past
//   ASCII.
#include <arpa/inet.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text/prefixes.h"

namespace {

using qxfmt::prefix;
using qxfmt::prefix_reading;
using qxfmt::fuzz::Check;

template <class T>
bool Same(const qxfmt::parse_result<T>& a, const qxfmt::parse_result<T>& b) {
  return a.error() == b.error() && (!a || *a == *b);
}

// The length rule, written out apart from the library's: the bits, or -1.
int LengthOf(std::string_view text, int max) {
  if (text.empty() || text.size() > 3 || (text[0] == '0' && text.size() > 1)) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= max ? value : -1;
}

// A contiguous netmask's length, or -1.
int NetmaskLength(const std::string& text) {
  in_addr mask{};
  if (inet_pton(AF_INET, text.c_str(), &mask) != 1) return -1;
  const std::uint32_t m = ntohl(mask.s_addr);
  for (int bits = 0; bits <= 32; ++bits) {
    if (m == (bits == 0 ? 0u : ~0u << (32 - bits))) return bits;
  }
  return -1;
}

// What parse_prefix must read from `text`, by inet_pton and the rules above.
bool Expected(const std::string& text, prefix& value) {
  if (text.find('\0') != std::string::npos) return false;
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string address = text.substr(0, slash), length = text.substr(slash + 1);
  in_addr v4{};
  in6_addr v6{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    int bits = LengthOf(length, 32);
    if (bits < 0 && length.find('.') != std::string::npos) bits = NetmaskLength(length);
    if (bits < 0) return false;
    value = prefix(qxfmt::ipv4_prefix(v4, bits));
    return true;
  }
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    const int bits = LengthOf(length, 128);
    if (bits < 0) return false;
    value = prefix(qxfmt::ipv6_prefix(v6, bits));
    return true;
  }
  return false;
}

void CheckReadsBack(const prefix& value) {
  for (qxfmt::ipv6_style style : {qxfmt::ipv6_style::rfc5952, qxfmt::ipv6_style::compressed,
                                  qxfmt::ipv6_style::full, qxfmt::ipv6_style::mixed}) {
    for (const bool netmask : {false, true}) {
      prefix shown = value;
      shown.style(style).netmask(netmask);
      const auto read = qxfmt::parse_prefix(qxfmt::to_string(shown));
      Check(read && *read == value, "a prefix text reads back");
      const prefix masked = prefix(shown).masked();
      const auto strict = qxfmt::parse_prefix(qxfmt::to_string(masked), prefix_reading::strict);
      Check(strict && *strict == prefix(value).masked(), "a masked prefix reads back strictly");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qxfmt::fuzz::ExactViews texts(data, size);
  const std::string_view view = texts.narrow();

  const auto read = qxfmt::parse_prefix(view);
  prefix expected;
  const bool expected_ok = Expected(std::string(view), expected);
  Check(static_cast<bool>(read) == expected_ok, "parse_prefix agrees with inet_pton and the rules");
  if (read) {
    Check(*read == expected, "parse_prefix reads the expected value");
    CheckReadsBack(*read);
  }
  const auto strict = qxfmt::parse_prefix(view, prefix_reading::strict);
  const bool masked = read && prefix(*read).masked() == *read;
  Check(static_cast<bool>(strict) == masked, "strict reading takes exactly the masked prefixes");
  if (!read && read.error() != qxfmt::parse_error::empty) {
    Check(strict.error() == read.error(), "a strict reading refuses for the same reason");
  }

  const auto v4 = qxfmt::parse_ipv4_prefix(view);
  const auto v6 = qxfmt::parse_ipv6_prefix(view);
  Check(!v4 || (read && read->which() == prefix::kind::v4 && read->ipv4_prefix() == *v4),
        "parse_ipv4_prefix agrees");
  Check(!v6 || (read && read->which() == prefix::kind::v6 && read->ipv6_prefix() == *v6),
        "parse_ipv6_prefix agrees");
  Check(!read || v4 || v6, "one family reader takes what parse_prefix takes");

  const std::u16string_view wide = texts.wide();
  if (texts.ascii()) {
    Check(Same(qxfmt::parse_prefix(wide), read), "UTF-16 parse_prefix agrees");
    Check(Same(qxfmt::parse_prefix(wide, prefix_reading::strict), strict),
          "UTF-16 strict parse_prefix agrees");
  } else {
    Check(!qxfmt::parse_prefix(wide), "a unit past ASCII is refused");
  }
  return 0;
}
