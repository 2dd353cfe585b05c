// ip, mac, ipv6 and mask: address texts read with the library's readers
// and written back by its members (ipv6 --style rfc5952 by the text
// face), so the commands also normalise.
#include <qxfmt/text/addresses.h>
#include <qxfmt/text/prefixes.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "cli.h"
#include "commands.h"
#include "mac_vendor_options.h"

namespace qxfmt::tool {
namespace {

// The port of --port, read with the library's port reader.
Option PortOption(std::optional<unsigned short>& port) {
  // The returned callback holds a reference to the caller's optional, so that optional has to
  // outlive the command; RunIp and RunIpv6 declare it before their Subcommand. It stays empty
  // unless the option is given, which keeps "no port" apart from port 0. The callback answers null
  // for success and otherwise a text of what was expected.
  return {"port", "P", "add \":P\" (IPv6: \"[address]:P\"), P from 0 to 65535",
          [&port](std::string_view v) {
            std::u16string text;
            int valid = 0;
            // A return of 0 may be the real port 0 or a failure, so valid decides. It starts at 0
            // and stays there when the text can't be widened, which refuses that case too.
            const unsigned short p =
                WidenUtf8(v, text) ? QXFMT_GetPortVal(text.c_str(), &valid) : 0;
            if (valid == 0) return "a port from 0 to 65535";
            port = p;
            // The cast gives both returns of this lambda the same type, const char*. A bare
            // nullptr would have its own type and return type deduction would fail.
            return static_cast<const char*>(nullptr);
          }};
}

// A port text after an address, read with the library's port reader.
const char* ReadValuePort(std::string_view value, unsigned short& port) {
  std::u16string text;
  int valid = 0;
  // The port is overwritten on failure as well, so a caller may use it only after a null return.
  port = WidenUtf8(value, text) ? QXFMT_GetPortVal(text.c_str(), &valid) : 0;
  return valid != 0 ? nullptr : "not a port (0 to 65535)";
}

// A dotted IPv4 text, read strictly (four groups of 0 to 255).
const char* ReadDottedIp(std::string_view value, unsigned int& address) {
  std::u16string text;
  // The strict check comes first, and && style short-circuiting of || skips it for a text that
  // can't be widened. The reader below sees a text that already passed as four groups.
  if (!WidenUtf8(value, text) || QXFMT_IsValidIpAddress(text.c_str()) == 0)
    return "not an IPv4 address (four numbers 0 to 255 joined by \".\")";
  int valid = 0;
  address = QXFMT_GetIpAddress(text.c_str(), &valid);
  return valid != 0 ? nullptr : "not an IPv4 address";
}

// Each argument loses its ":PORT" first, then a "." decides between dotted text and number. Both
// branches leave the address with its first number in the lowest byte, the order the format
// members take.
int RunIp(std::span<char*> args) {
  std::optional<unsigned short> port;
  const Subcommand command{
      "ip",
      "ADDRESS",
      "Show IPv4 addresses in dotted decimal. An address is a dotted text or a\n"
      "32-bit value (decimal or 0x hex) in network order, the first number in\n"
      "the highest byte: 3232235786 (0xC0A8010A) is 192.168.1.10. A dotted\n"
      "text may end in \":PORT\".",
      {PortOption(port)},
      "  qxfmt ip 192.168.000.001                192.168.0.1\n"
      "  qxfmt ip 3232235786                     192.168.1.10\n"
      "  qxfmt ip --port 8080 0xC0A80001         192.168.0.1:8080\n"
      "  qxfmt ip 010.000.000.001:00080          10.0.0.1:80\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    unsigned int address = 0;
    // A fresh copy for each value, so a port written in one argument does not carry over to the
    // next.
    std::optional<unsigned short> shown_port = port;
    if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) {
      unsigned short own = 0;
      // The text's own port is read even when --port will replace it, so a malformed one is still
      // refused.
      if (const char* e = ReadValuePort(value.substr(colon + 1), own)) return Refuse(e);
      if (!shown_port) shown_port = own;  // --port replaces the text's own port
      value = value.substr(0, colon);
      // A port may follow a dotted text alone: "3232235786:80" stops here instead of going on to
      // the numeric branch with its port cut off.
      if (value.find('.') == std::string_view::npos) return Refuse("not an IPv4 address");
    }
    if (value.find('.') != std::string_view::npos) {
      if (const char* e = ReadDottedIp(value, address)) return Refuse(e);
    } else {
      // Numbers arrive with the first octet highest and are swapped below: 3232235786 is
      // 0xC0A8010A and becomes 0x0A01A8C0, whose lowest byte 0xC0 is the leading 192.
      std::uint64_t v = 0;
      if (const char* e = ReadUnsignedOrHex(value, v)) return Refuse(e);
      // Tested while still 64 bits wide, because the cast to 32 bits below would silently drop the
      // high part.
      if (v > 0xFFFFFFFFu) return Refuse("does not fit 32 bits");
      // The members take the first number in the lowest byte.
      address = __builtin_bswap32(static_cast<std::uint32_t>(v));
    }
    // The test is whether a port is present, not whether it is nonzero, so --port 0 still writes
    // ":0".
    return LibraryText(shown_port ? f.FormatIpPort(address, *shown_port)
                                  : f.FormatIpAddress(address));
  });
}

// Text and hex value both end up as bytes with the first pair lowest, then go either to the vendor
// lookup or to the library's formatter.
int RunMac(std::span<char*> args) {
  MacVendorOptions vendor;
  const Subcommand command{
      "mac", "ADDRESS",
      "Show MAC addresses as upper-case hex pairs joined by \":\". An address is\n"
      "a text of four to six pairs (aa:bb:cc:dd:ee:ff) or a 48-bit value in\n"
      "0x hex whose lowest byte is the first pair. With --vendor, the vendor\n"
      "the IEEE registries name for a six-pair address.",
      vendor.Options(),
      "  qxfmt mac 0a:1b:2c:3d:4e:5f             0A:1B:2C:3D:4E:5F\n"
      "  qxfmt mac 0x554433221100                00:11:22:33:44:55\n"
      "  qxfmt mac --with-vendor 00:1b:63:84:45:e6\n"
      "                                Apple, Inc. 00:1B:63:84:45:E6\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    // A value is written in hex with "0x": twelve decimal digits are too
    // easily meant as a MAC written without separators.
    const bool is_value = value.starts_with("0x") || value.starts_with("0X");
    if (!is_value) {
      std::u16string text;
      if (!WidenUtf8(value, text) || QXFMT_IsValidMacAddress(text.c_str()) == 0)
        return Refuse("not a MAC address (four to six hex pairs joined by \":\")");
      // The pairs come back packed into one integer with the first in the lowest byte; the loop
      // below unpacks them in that order.
      const std::uint64_t mac = QXFMT_GetMacAddress(text.c_str(), u':');
      // Pairs of two digits and a ":" between each: 4, 5 or 6 bytes.
      const int count = static_cast<int>((text.size() + 1) / 3);
      // The count above relies on the validity check: "aa:bb:cc:dd" has 11 characters, (11 + 1) /
      // 3 = 4, and six pairs have 17, giving 6. It can't exceed the eight bytes here.
      unsigned char bytes[8] = {};
      for (int i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(mac >> (8 * i));
      if (vendor.Active()) {
        if (count != 6) return Refuse("a vendor needs all six pairs");
        const std::uint8_t six[6] = {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]};
        return vendor.Show(six);
      }
      return LibraryText(f.FormatMacAddress(bytes, count));
    }
    std::uint64_t v = 0;
    if (ReadUnsignedOrHex(value, v) != nullptr) return Refuse("not a hex value");
    // Without this test the bits above the sixth byte would be lost unnoticed in the loop below.
    if (v >> 48 != 0) return Refuse("does not fit 48 bits");
    if (vendor.Active()) {
      std::uint8_t six[6];
      // For 0x554433221100, i = 0 takes 0x00 and i = 5 takes 0x55, so the vendor sees
      // 00:11:22:33:44:55. A value always yields six bytes and needs no count check, unlike a
      // text.
      for (int i = 0; i < 6; ++i) six[i] = static_cast<std::uint8_t>(v >> (8 * i));
      return vendor.Show(six);
    }
    return LibraryText(f.FormatMacAddress(v));
  });
}

// The zone id after "%" of an IPv6 text, checked as the library's readers
// check it.
const char* ReadZone(std::string_view zone) {
  if (zone.empty()) return "empty zone id after \"%\"";
  if (qxfmt::ipv6::valid_zone(zone)) return nullptr;
  // Finds out whether length is the sole fault. Each byte is tested as a zone of its own: sixteen
  // letters get the length message, while sixteen bytes with a blank among them get the general
  // one.
  if (zone.size() > qxfmt::ipv6::max_zone_length) {
    bool printable = true;
    for (const char c : zone) printable = printable && qxfmt::ipv6::valid_zone({&c, 1});
    if (printable) return "zone id longer than 15 bytes";
  }
  return "not a zone id (1 to 15 printable ASCII bytes but %, ] and blanks)";
}

// Brackets and port come off first, then the zone, and what remains is read as the address. The
// order matters: in "[fe80::1%eth0]:22" a search for "%" first would take "eth0]:22" as the zone.
int RunIpv6(std::span<char*> args) {
  QXFMT_IPV6_TYPE style = QXFMT_IPV6_COMPRESSED;
  bool rfc5952 = false;  // the text face's style, not a member's
  // This buffer and zoned below live outside the callback, so the characters passed to Text are
  // still there after it returns. Each value overwrites them.
  char16_t rfc5952_text[qxfmt::max_length<qxfmt::endpoint>];
  std::optional<unsigned short> port;
  const Subcommand command{
      "ipv6",
      "ADDRESS",
      "Read IPv6 address texts and write them back in one style: compressed\n"
      "(2001:db8::1, the library's members' text), rfc5952 (as ip, ss and\n"
      "inet_ntop write it: ::ffff:192.0.2.1), full (every group in four digits)\n"
      "or mixed (the last 32 bits in dotted decimal). A text may come as\n"
      "\"[ADDRESS]:PORT\", and an address may carry a zone id after \"%\"\n"
      "(fe80::1%eth0), written back as it came.",
      {{"style", "STYLE", "compressed, rfc5952, full or mixed\n(default compressed)",
        [&](std::string_view v) -> const char* {
          // Assigned on every call, so a later --style with a member's style turns it off again.
          rfc5952 = v == "rfc5952";
          if (rfc5952) return nullptr;
          // The comma operator stores the style and then yields nullptr, the answer for success.
          if (v == "compressed") return style = QXFMT_IPV6_COMPRESSED, nullptr;
          if (v == "full") return style = QXFMT_IPV6_FULL, nullptr;
          if (v == "mixed") return style = QXFMT_IPV6_MIXED, nullptr;
          return "compressed, rfc5952, full or mixed";
        }},
       PortOption(port)},
      "  qxfmt ipv6 2001:0DB8:0:0:0:0:0:1        2001:db8::1\n"
      "  qxfmt ipv6 --style rfc5952 ::ffff:c000:201   ::ffff:192.0.2.1\n"
      "  qxfmt ipv6 --port 80 ::1                [::1]:80\n"
      "  qxfmt ipv6 [0:0::1]:0443                [::1]:443\n"
      "  qxfmt ipv6 [FE80:0::1%eth0]:22          [fe80::1%eth0]:22\n"};
  std::u16string zoned;
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    std::optional<unsigned short> shown_port = port;
    // "[address]:port", the form the port option writes.
    if (value.starts_with('[')) {
      // A bracketed text must have a port, so "[::1]" alone is refused.
      const std::size_t close = value.find("]:");
      if (close == std::string_view::npos) return Refuse("not an IPv6 address");
      unsigned short own = 0;
      if (const char* e = ReadValuePort(value.substr(close + 2), own)) return Refuse(e);
      if (!shown_port) shown_port = own;  // --port replaces the text's own port
      // For "[::1]:80" close is 4: the address is the 3 characters from index 1, and the port was
      // read from index 6.
      value = value.substr(1, close - 1);
    }
    // "address%zone": the members write no zone, so it is put back here.
    std::string_view zone;
    if (const std::size_t percent = value.find('%'); percent != std::string_view::npos) {
      zone = value.substr(percent + 1);
      // Checked ahead of the address, so a bad zone is the fault reported when both are wrong.
      // Passing it also means plain ASCII, which the byte-by-byte widening further down depends
      // on.
      if (const char* e = ReadZone(zone)) return Refuse(e);
      value = value.substr(0, percent);
    }
    std::u16string text;
    unsigned char address[16];
    if (!WidenUtf8(value, text) || QXFMT_GetIPv6Address(text.c_str(), address) == 0)
      return Refuse("not an IPv6 address");
    Result written;
    if (rfc5952) {
      std::array<std::uint8_t, 16> bytes;
      std::copy(std::begin(address), std::end(address), bytes.begin());
      const qxfmt::ipv6 shown = qxfmt::ipv6(bytes).style(qxfmt::ipv6_style::rfc5952);
      const qxfmt::write_result<char16_t> face =
          shown_port ? qxfmt::write(rfc5952_text, std::end(rfc5952_text),
                                    qxfmt::endpoint(shown, *shown_port))
                     : qxfmt::write(rfc5952_text, std::end(rfc5952_text), shown);
      written = Text({rfc5952_text, static_cast<std::size_t>(face.ptr - rfc5952_text)});
    } else {
      written = LibraryText(shown_port ? f.FormatIpv6Port(address, *shown_port, style)
                                       : f.FormatIPv6Address(address, style));
    }
    // A refusal has a reason and no text to put a zone into, so it is returned as it is.
    if (zone.empty() || written.reason != nullptr) return written;
    zoned.assign(written.text);
    // With a port the zone belongs inside the brackets: in "[fe80::1]:22" the "]" is at 8, so "%"
    // goes in at 8 and "eth0" at 9, giving "[fe80::1%eth0]:22". Without one it goes at the end.
    const std::size_t end = shown_port ? zoned.find(u']') : zoned.size();
    zoned.insert(end, 1, u'%');
    zoned.insert(end + 1, std::u16string(zone.begin(), zone.end()));
    return Text(zoned);
  });
}

int RunMask(std::span<char*> args) {
  char16_t digits[24];
  const Subcommand command{"mask",
                           "MASK",
                           "Turn prefix lengths into IPv4 masks and masks into prefix lengths:\n"
                           "24 (or /24) gives 255.255.255.0, and 255.255.255.0 gives 24; 0 and\n"
                           "0.0.0.0 go both ways too. A mask's one bits must be contiguous.",
                           {},
                           "  qxfmt mask /20                          255.255.240.0\n"
                           "  qxfmt mask 255.255.240.0                20\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    if (value.find('.') == std::string_view::npos) {
      if (value.starts_with('/')) value.remove_prefix(1);
      std::uint64_t bits = 0;
      // The range is tested before the cast to unsigned char, where 256 would wrap to 0 and pass
      // for a valid length.
      if (ReadUnsigned(value, bits) != nullptr || bits > 32)
        return Refuse("not a prefix length (0 to 32) or a mask");
      return LibraryText(f.FormatIpAddress(QXFMT_BitsToMask(static_cast<unsigned char>(bits))));
    }
    // Read as an address and tested here, not with the library's mask
    // check: that one refuses 0.0.0.0 (prefix 0, which "mask 0" writes) and
    // tests each octet alone, so 255.0.255.0 would pass it.
    unsigned int mask = 0;
    if (ReadDottedIp(value, mask) != nullptr) return Refuse("not a mask");
    const unsigned char bits = QXFMT_MaskToBits(mask);
    if (QXFMT_BitsToMask(bits) != mask) return Refuse("not a contiguous mask");
    return Text(DecimalText(bits, digits));
  });
}

// Why a prefix text was refused, in the tool's words.
const char* PrefixRefusal(qxfmt::parse_error error) {
  // Errors without a case of their own share the general message, so a new parse_error value falls
  // there without a compiler warning.
  switch (error) {
    case qxfmt::parse_error::empty:
      return "empty value";
    case qxfmt::parse_error::out_of_range:
      return "out of range (a length from 0 to 32 for IPv4, 128 for IPv6; octets to 255)";
    case qxfmt::parse_error::zone_not_allowed:
      return "a prefix takes no zone id";
    case qxfmt::parse_error::mask_not_contiguous:
      return "not a contiguous netmask";
    case qxfmt::parse_error::host_bits_set:
      return "host bits set past the prefix length (--strict)";
    default:
      return "not a prefix (ADDRESS/LENGTH, or IPv4 ADDRESS/NETMASK)";
  }
}

// The strict option changes how the text is read; the others change how the parsed prefix is
// written. The default style is rfc5952, where the ipv6 command defaults to compressed.
int RunPrefix(std::span<char*> args) {
  qxfmt::ipv6_style style = qxfmt::ipv6_style::rfc5952;
  bool masked = false, netmask = false;
  qxfmt::prefix_reading reading = qxfmt::prefix_reading::keep_host_bits;
  const Subcommand command{
      "prefix",
      "PREFIX",
      "Read IPv4 and IPv6 prefixes (192.0.2.0/24, 2001:db8::/32, an interface\n"
      "address with its length such as 10.1.2.3/8, or the netmask form\n"
      "192.0.2.0/255.255.255.0) and write them back: the address in its\n"
      "family's text, \"/\" and the length. Host bits are kept unless\n"
      "--masked clears them.",
      {{"masked", "", "clear the host bits (write the network)",
        [&](std::string_view) -> const char* { return masked = true, nullptr; }},
       {"netmask", "", "write an IPv4 length as a dotted netmask",
        [&](std::string_view) -> const char* { return netmask = true, nullptr; }},
       {"strict", "", "refuse a prefix with host bits set",
        [&](std::string_view) -> const char* {
          return reading = qxfmt::prefix_reading::strict, nullptr;
        }},
       {"style", "STYLE", "IPv6: rfc5952, compressed, full or mixed\n(default rfc5952)",
        [&](std::string_view v) -> const char* {
          if (v == "rfc5952") return style = qxfmt::ipv6_style::rfc5952, nullptr;
          if (v == "compressed") return style = qxfmt::ipv6_style::compressed, nullptr;
          if (v == "full") return style = qxfmt::ipv6_style::full, nullptr;
          if (v == "mixed") return style = qxfmt::ipv6_style::mixed, nullptr;
          return "rfc5952, compressed, full or mixed";
        }}},
      "  qxfmt prefix 192.0.2.0/24               192.0.2.0/24\n"
      "  qxfmt prefix --masked 10.1.2.3/8        10.0.0.0/8\n"
      "  qxfmt prefix --netmask 192.0.2.0/24     192.0.2.0/255.255.255.0\n"
      "  qxfmt prefix 10.1.2.3/255.0.0.0         10.1.2.3/8\n"
      "  qxfmt prefix 2001:0DB8:0:0::/32         2001:db8::/32\n"};
  char16_t text[qxfmt::max_length<qxfmt::prefix>];
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat&) -> Result {
    const qxfmt::parse_result<qxfmt::prefix> read = qxfmt::parse_prefix(value, reading);
    if (!read) return Refuse(PrefixRefusal(read.error()));
    qxfmt::prefix shown = *read;
    shown.style(style).netmask(netmask);
    if (masked) shown.masked();
    const auto written = qxfmt::write(text, text + sizeof text / sizeof *text, shown);
    return Text(std::u16string_view(text, static_cast<std::size_t>(written.ptr - text)));
  });
}

// The names repeat those in each function's Subcommand, so a rename has to be made in both places.
constexpr Command kCommands[] = {
    {"ip", "IPv4 addresses, with a port on request", RunIp},
    {"mac", "MAC addresses", RunMac},
    {"ipv6", "IPv6 addresses in compressed, RFC 5952, full or mixed style", RunIpv6},
    {"mask", "prefix lengths to IPv4 masks and back", RunMask},
    {"prefix", "IPv4 and IPv6 prefixes, masked or as netmasks", RunPrefix},
};

}  // namespace

// The one function here visible to other sources. The span stays valid for the whole run because
// the table has static storage.
std::span<const Command> AddressCommands() { return kCommands; }

}  // namespace qxfmt::tool
