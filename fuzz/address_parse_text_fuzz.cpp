// The text face's address readers on string views:
// - never a read past the view (each view ends its own heap block);
// - parse_ipv4 and parse_ipv6 accept exactly what inet_pton accepts, as the
//   same bytes (a NUL inside the view is refused); parse_ipv6 also takes a
//   zone id after the first "%", 1 to 15 printable ASCII bytes but "%", "]"
//   and the blank, kept as written;
// - every accepted value writes, in every style, a text that reads back as
//   the same value;
// - the UTF-16 readers agree with the UTF-8 ones, and refuse any unit past
//   ASCII, look-alikes of digits and colons included.
#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text/addresses.h"

namespace {

using qxfmt::fuzz::Check;

template <class T>
bool Same(const qxfmt::parse_result<T>& a, const qxfmt::parse_result<T>& b) {
  return a.error() == b.error() && (!a || *a == *b);
}

void CheckReadsBack(const qxfmt::ipv6& value) {
  for (qxfmt::ipv6_style style : {qxfmt::ipv6_style::rfc5952, qxfmt::ipv6_style::compressed,
                                  qxfmt::ipv6_style::full, qxfmt::ipv6_style::mixed}) {
    const auto read = qxfmt::parse_ipv6(qxfmt::to_string(qxfmt::ipv6(value).style(style)));
    Check(read && read->bytes() == value.bytes() && read->zone() == value.zone(),
          "an IPv6 text reads back");
  }
}

// The zone rule, written out apart from the library's.
bool IsZone(std::string_view zone) {
  if (zone.empty() || zone.size() > 15) return false;
  for (const char c : zone) {
    if (c <= ' ' || c > '~' || c == '%' || c == ']') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qxfmt::fuzz::ExactViews texts(data, size);
  const std::string_view view = texts.narrow();
  const std::string c_text(view);  // inet_pton stops at a NUL; the view does not
  const bool has_nul = c_text.find('\0') != std::string::npos;

  const auto v4 = qxfmt::parse_ipv4(view);
  in_addr peer4{};
  const bool peer4_ok = !has_nul && inet_pton(AF_INET, c_text.c_str(), &peer4) == 1;
  Check(static_cast<bool>(v4) == peer4_ok, "parse_ipv4 agrees with inet_pton");
  if (v4) {
    Check(*v4 == qxfmt::ipv4(peer4), "parse_ipv4 reads inet_pton's bytes");
    Check(*qxfmt::parse_ipv4(qxfmt::to_string(*v4)) == *v4, "an IPv4 text reads back");
  }

  const auto v6 = qxfmt::parse_ipv6(view);
  const std::size_t percent = std::min(c_text.find('%'), c_text.size());
  const std::string zone = c_text.substr(std::min(percent + 1, c_text.size()));
  unsigned char peer6[16];
  const bool peer6_ok = !has_nul &&
                        inet_pton(AF_INET6, c_text.substr(0, percent).c_str(), peer6) == 1 &&
                        (percent == c_text.size() || IsZone(zone));
  Check(static_cast<bool>(v6) == peer6_ok, "parse_ipv6 agrees with inet_pton and the zone rule");
  if (v6) {
    Check(std::memcmp(v6->bytes().data(), peer6, 16) == 0, "parse_ipv6 reads inet_pton's bytes");
    Check(v6->zone() == zone, "parse_ipv6 keeps the zone as written");
    CheckReadsBack(*v6);
  }

  const auto e = qxfmt::parse_endpoint(view);
  if (e) {
    Check(*qxfmt::parse_endpoint(qxfmt::to_string(*e)) == *e, "an endpoint text reads back");
  }
  const auto m = qxfmt::parse_mac(view);
  if (m) Check(*qxfmt::parse_mac(qxfmt::to_string(*m)) == *m, "a MAC text reads back");

  // The same bytes as UTF-16 units: ASCII stays, the rest become tricky units.
  const std::u16string_view wide = texts.wide();
  if (texts.ascii()) {
    Check(Same(qxfmt::parse_ipv4(wide), v4), "UTF-16 parse_ipv4 agrees");
    Check(Same(qxfmt::parse_ipv6(wide), v6), "UTF-16 parse_ipv6 agrees");
    Check(Same(qxfmt::parse_endpoint(wide), e), "UTF-16 parse_endpoint agrees");
    Check(Same(qxfmt::parse_mac(wide), m), "UTF-16 parse_mac agrees");
  } else {
    Check(!qxfmt::parse_ipv4(wide) && !qxfmt::parse_ipv6(wide) && !qxfmt::parse_endpoint(wide) &&
              !qxfmt::parse_mac(wide),
          "a unit past ASCII is refused");
  }
  return 0;
}
