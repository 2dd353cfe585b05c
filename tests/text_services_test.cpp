// Service names: the services file read as the C library reads it, and
// the port texts that show them.
#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "qxfmt/text.h"
#include "test_support.h"

namespace {

using qxfmt::transport;

// Feeds one in-memory file to from_text and looks each port up by number and transport, so the
// result does not depend on the machine's own database. The order of lines matters: the first line
// for a port and transport keeps it. "word 83x/tcp" stands before "wrapped" so that reading it as
// 83 would show up as the wrong name.
TEST(Services, ReadLinesAsTheCLibraryDoes) {
  const auto table = qxfmt::services::from_text(
      "# comment\n"
      "\n"
      "http\t80/tcp\twww  # World Wide Web\n"
      "http-alt 80/tcp\n"  // a later line for a named port
      "domain 53/udp\n"
      "  indented 81/tcp\n"
      "spaced 82 /tcp\n"  // a blank before "/": not a line
      "word 83x/tcp\n"
      "wrapped 65619/tcp\n"  // 65619 mod 65536 = 83
      "signed +84/tcp\n"
      "upper 85/TCP\n"
      "crlf 86/tcp\r\n"
      "last 87/udp");  // no final newline
  const struct {
    std::uint16_t port;
    transport protocol;
    std::string_view name;
  } cases[] = {
      {80, transport::tcp, "http"},     {80, transport::udp, ""},
      {53, transport::udp, "domain"},   {53, transport::tcp, ""},
      {81, transport::tcp, "indented"}, {82, transport::tcp, ""},
      {83, transport::tcp, "wrapped"},  {84, transport::tcp, "signed"},
      {85, transport::tcp, ""},         {86, transport::tcp, "crlf"},
      {87, transport::udp, "last"},
  };
  // An empty expected name means that no line names that port for that transport: 80 is named for
  // tcp only, 53 for udp only.
  for (const auto& c : cases) {
    EXPECT_EQ(table.name(c.port, c.protocol), c.name) << c.port;
  }
  // The seven are http, domain, indented, wrapped, signed, crlf and last. The alias "www", the
  // later http-alt and the refused spaced, word and upper lines add nothing.
  EXPECT_EQ(table.size(), 7u);
}

// A name one unit too long, or holding the byte 0xFF, is never shown; lookup gives an empty name
// and the port text falls back to digits.
TEST(Services, NamesTheFaceCannotShowLeaveTheNumber) {
  const std::string long_name(qxfmt::services::max_name_length + 1, 'x');
  const auto table = qxfmt::services::from_text(long_name + " 90/tcp\nshort 90/tcp\n" +
                                                "bad\xff 91/tcp\n" + "ok 91/udp\n");
  EXPECT_EQ(table.name(90), "");  // the first line took the port
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(90).service(table)), "90");
  // With no transport given, name() looks up tcp, so the udp line for 91 is not found here.
  EXPECT_EQ(table.name(91), "");
  EXPECT_EQ(table.name(91, transport::udp), "ok");
}

TEST(Services, EmptyTableNamesNothing) {
  const qxfmt::services none;
  EXPECT_EQ(none.name(443), "");
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(443).service(none)), "443");
}

TEST(Services, UnreadableFilesAreClearErrors) {
  // Returns the error's text, or "no error" if load succeeds. Another type of exception is not
  // caught and fails the test.
  const auto message_of = [](const std::string& path) {
    try {
      (void)qxfmt::services::load(path);
    } catch (const qxfmt::data_file_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The end of the message is the system's text for ENOENT.
  EXPECT_EQ(message_of("/nonexistent/services"),
            "cannot read \"/nonexistent/services\": No such file or directory");
  EXPECT_EQ(message_of("/"), "cannot read \"/\": not a regular file");
  // A FIFO is refused at once, not waited on.
  const std::string fifo =
      (std::filesystem::temp_directory_path() / ("qxfmt_fifo_" + std::to_string(getpid())))
          .string();
  // The process id in the name keeps concurrent runs apart. With no writer, a plain blocking open
  // for reading would hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(message_of(fifo), "cannot read \"" + fifo + "\": not a regular file");
  std::remove(fifo.c_str());
}

TEST(Ports, NumberOrServiceName) {
  const auto table = qxfmt::services::from_text("https 443/tcp\nsyslog 514/udp\n");
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(443)), "443");
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(0)), "0");
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(65535)), "65535");
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(443).service(table)), "https");
  EXPECT_EQ(qxfmt::to_u16string(qxfmt::port(443).service(table)), u"https");
  // The table names 514 for udp only, and service() without a transport means tcp, so the number
  // stays.
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(514).service(table)), "514");
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(514).service(table, transport::udp)), "syslog");
  // number_only() wins over a service table that does name the port.
  EXPECT_EQ(qxfmt::to_string(qxfmt::port(443).service(table).number_only()), "443");
}

TEST(Ports, EndpointsShowTheServiceName) {
  const auto table = qxfmt::services::from_text("https 443/tcp\ndomain 53/udp\n");
  const qxfmt::endpoint v4(qxfmt::ipv4(192, 0, 2, 1), 443);
  EXPECT_EQ(qxfmt::to_string(qxfmt::endpoint(v4).service(table)), "192.0.2.1:https");
  EXPECT_EQ(qxfmt::to_string(qxfmt::endpoint(qxfmt::ipv4(192, 0, 2, 1), 53).service(table)),
            "192.0.2.1:53");
  EXPECT_EQ(qxfmt::to_string(
                qxfmt::endpoint(qxfmt::ipv4(192, 0, 2, 1), 53).service(table, transport::udp)),
            "192.0.2.1:domain");
  std::array<std::uint8_t, 16> loopback{};
  loopback[15] = 1;
  const qxfmt::endpoint v6(qxfmt::ipv6(loopback), 443);
  EXPECT_EQ(qxfmt::to_u16string(qxfmt::endpoint(v6).service(table)), u"[::1]:https");
  EXPECT_EQ(qxfmt::to_string(v6), "[::1]:443");
  // The longest name fits max_length.
  const std::string longest(qxfmt::services::max_name_length, 's');
  const auto long_names = qxfmt::services::from_text(longest + " 9/tcp\n");
  std::array<std::uint8_t, 16> all_ones;
  all_ones.fill(0xFF);
  const auto widest = qxfmt::endpoint(qxfmt::ipv6(all_ones)
                                          .style(qxfmt::ipv6_style::mixed)
                                          .zone(std::string(qxfmt::ipv6::max_zone_length, 'z')),
                                      9)
                          .service(long_names);
  EXPECT_EQ(qxfmt::to_string(widest).size(), qxfmt::max_length<qxfmt::endpoint>);
}

TEST(Ports, WritesWholeOrNothing) {
  const auto table = qxfmt::services::from_text("https 443/tcp\n");
  const auto value = qxfmt::port(443).service(table);
  char buffer[8] = "zzzzzzz";
  // "https" needs five units: four are refused, and exactly five succeed below.
  EXPECT_EQ(qxfmt::write(buffer, buffer + 4, value).ec, std::errc::value_too_large);
  const auto written = qxfmt::write(buffer, buffer + 5, value);
  EXPECT_EQ(written.ec, std::errc{});
  EXPECT_EQ(std::string_view(buffer, written.ptr), "https");
  // The unit after the name is untouched, so no terminator is written.
  EXPECT_EQ(buffer[5], 'z');
}

// The system's own database against getservbyport_r, every port of both
// transports (a sample under QXFMT_TEST_QUICK).
TEST(Services, SystemDatabaseAgreesWithGetservbyport) {
  QXFMT_NEEDS(access("/etc/services", R_OK) == 0, "/etc/services (netbase)");
  const auto table = qxfmt::services::load();
  EXPECT_GT(table.size(), 100u);
  // A step of 97 checks 676 ports for each transport instead of 65536.
  const unsigned step = std::getenv("QXFMT_TEST_QUICK") != nullptr ? 97 : 1;
  for (const auto& [protocol, which] :
       {std::pair{"tcp", transport::tcp}, std::pair{"udp", transport::udp}}) {
    // The counter is wider than 16 bits; a uint16_t would wrap to 0 after 65535 and never end the
    // loop.
    for (unsigned port = 0; port <= 65535; port += step) {
      servent entry;
      servent* found = nullptr;
      char buffer[4096];
      // The call takes the port in network byte order, hence htons. The strings of the entry lie
      // in buffer, so the expected view is valid only within this iteration.
      getservbyport_r(htons(static_cast<std::uint16_t>(port)), protocol, &entry, buffer,
                      sizeof buffer, &found);
      // A port without an entry becomes an empty view, matching what name() returns for it.
      const std::string_view expected = found != nullptr ? found->s_name : "";
      ASSERT_EQ(table.name(static_cast<std::uint16_t>(port), which), expected)
          << port << "/" << protocol;
    }
  }
  // Fixed names guard against both sides agreeing only because neither finds anything.
  EXPECT_EQ(table.name(443), "https");
  EXPECT_EQ(table.name(53, transport::udp), "domain");
}

}  // namespace
