// An outside {fmt} user of the text face: installed headers and library
// only. One value of each family, so that every family's writers are
// found in the installed library.
#include <qxfmt/fmt.h>
#include <qxfmt/text.h>

#include <chrono>
#include <string>

int main() {
  using namespace std::chrono;
  const auto v6 = qxfmt::parse_ipv6("2001:db8::1");
  const std::string line =
      fmt::format("id {:>8Xp}|{}|{:.1}|{}|{}|{}|{}|{}", qxfmt::hex(0xbeefu), qxfmt::bytes(1536),
                  qxfmt::bit_rate(2.5e9), qxfmt::grouped(1234567), qxfmt::endpoint(*v6, 443),
                  qxfmt::clock(milliseconds(3723004)), qxfmt::utc_time(sys_seconds{1591013045s}),
                  qxfmt::zoned(sys_seconds{0s}, qxfmt::zone::utc()));
  const std::u16string wide = qxfmt::to_u16string(qxfmt::hex(31u));
  fmt::print("{} wide={}\n", line, wide.size());
  return v6 && wide == u"1f" ? 0 : 1;
}
