// The text face in a {fmt} program: log lines with sizes, rates, counts,
// addresses, durations and timestamps, then the same texts without {fmt}.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <qxfmt/fmt.h>
#include <qxfmt/text.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

int main() {
  using namespace std::chrono;
  sockaddr_in6 peer{};
  peer.sin6_family = AF_INET6;
  peer.sin6_port = htons(443);
  inet_pton(AF_INET6, "2001:db8::1", &peer.sin6_addr);
  const std::uint64_t received = 1234567890;
  const sys_time<microseconds> at = sys_days{2020y / 6 / 1} + 12h + 4min + 5s + 42us;

  fmt::print("{} rx {:>10} from {} at {:.1}\n", qxfmt::utc_time(at), qxfmt::bytes(received),
             qxfmt::endpoint(peer), qxfmt::bit_rate(2.5e9));
  fmt::print("{:>14} packets, {} lost, up {}\n", qxfmt::grouped(1234567), qxfmt::percent(0.0125),
             qxfmt::clock(milliseconds(3723004)));
  fmt::print("{:i} = {:k} = {:s}\n", qxfmt::bytes(received), qxfmt::bytes(received),
             qxfmt::bytes(received));

  // Without {fmt}: std::string, UTF-16, a caller's buffer, a stream.
  const std::string text = qxfmt::to_string(qxfmt::ipv6(peer.sin6_addr));
  const std::u16string wide = qxfmt::to_u16string(qxfmt::bytes(received));
  char buffer[qxfmt::max_length<qxfmt::mac>];
  const unsigned char station[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
  const auto [end, ec] = qxfmt::write(buffer, buffer + sizeof buffer, qxfmt::mac(station));
  std::cout << text << ' ' << wide.size() << " UTF-16 units " << std::string(buffer, end) << ' '
            << qxfmt::clock(seconds(-5)) << '\n';

  // Reading back what was written.
  if (auto read = qxfmt::parse_endpoint("[2001:db8::1]:443")) {
    std::cout << "read back: " << *read << '\n';
  }
  const auto bad = qxfmt::parse_ipv4("256.0.0.1");
  std::cout << "256.0.0.1: " << qxfmt::message(bad.error()) << '\n';
  return ec == std::errc{} ? 0 : 1;
}
