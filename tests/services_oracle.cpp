// Compares qxfmt::services read from a file with the C library's
// getservbyport_r on every port of both transports. Run it where
// /etc/services is the same file (services_oracle.cmake binds the file
// over /etc/services in a mount namespace of its own).
//   qxfmt_services_oracle FILE
#include <netdb.h>
#include <netinet/in.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "qxfmt/text/services.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const qxfmt::services table = qxfmt::services::load(argv[1]);
  int differences = 0;
  long named = 0;
  for (const auto [protocol, transport] :
       {std::pair{"tcp", qxfmt::transport::tcp}, std::pair{"udp", qxfmt::transport::udp}}) {
    for (unsigned port = 0; port <= 65535; ++port) {
      servent entry;
      servent* found = nullptr;
      char buffer[4096];
      getservbyport_r(htons(static_cast<std::uint16_t>(port)), protocol, &entry, buffer,
                      sizeof buffer, &found);
      const std::string_view expected = found != nullptr ? found->s_name : "";
      const std::string_view actual = table.name(static_cast<std::uint16_t>(port), transport);
      if (!expected.empty()) ++named;
      if (expected != actual && differences++ < 20) {
        std::fprintf(stderr, "%u/%s: C library \"%.*s\", qxfmt \"%.*s\"\n", port, protocol,
                     static_cast<int>(expected.size()), expected.data(),
                     static_cast<int>(actual.size()), actual.data());
      }
    }
  }
  std::printf("%ld named ports compared, %d differences\n", named, differences);
  return differences == 0 && named > 0 ? 0 : 1;
}
