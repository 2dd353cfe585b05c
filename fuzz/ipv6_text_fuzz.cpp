// The IPv6 reader and check:
// - the check and the reader agree, with and without an output;
// - a rejected text leaves the output bytes untouched;
// - an accepted text formats in every style, and each text reads back to the
//   same bytes;
// - on texts without blanks, leading-zero octets or an empty first octet
//   (where this reader is deliberately lenient) the reader agrees with
//   glibc's inet_pton;
// - 16 raw input bytes, taken as an address, format in every style and read
//   back.
//
// Input: an even first byte makes the rest a text of one unit per byte; an
// odd one makes each further byte one token of the address grammar, so that
// deep, nearly valid texts are common.
#include <arpa/inet.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::fuzz::Check;
using qxfmt::fuzz::ExactText;

constexpr std::u16string_view kTokens[] = {
    u"0",    u"1",    u"9",   u"a",     u"f",    u"F",   u"ff",   u"db8",  u"ffff", u"0000",
    u"12345", u"255", u"256", u"00",    u"::",   u":",   u":",    u".",    u".",    u" ",
    u"1.2.3.4", u"::ffff:", u"g", u"%", u"[",    u"]",   u"\t",   u":::",  u"0.0",  u"2001",
};

std::u16string TokenText(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += kTokens[data[i] % (sizeof kTokens / sizeof kTokens[0])];
  }
  return text;
}

constexpr int kStyles[] = {QXFMT_IPV6_COMPRESSED, QXFMT_IPV6_FULL, QXFMT_IPV6_MIXED, 2, -1, 7};

// Every style's text of the address reads back to it; the full text is the
// 39-character form and the unnamed styles give the compressed text.
void CheckFormatsBack(const unsigned char (&address)[16]) {
  CQXDataFormat format;
  std::u16string compressed;
  for (int style : kStyles) {
    const char16_t* text = format.FormatIPv6Address(address, static_cast<QXFMT_IPV6_TYPE>(style));
    const std::u16string printed = text;
    Check(printed.size() <= 45, "IPv6 text longer than 45", printed);
    if (style == QXFMT_IPV6_COMPRESSED) compressed = printed;
    if (style != QXFMT_IPV6_FULL && style != QXFMT_IPV6_MIXED) {
      Check(printed == compressed, "an unnamed style is not the compressed text", printed);
    }
    if (style == QXFMT_IPV6_FULL) {
      char16_t full[40];
      static const char kHex[] = "0123456789abcdef";
      for (int i = 0, at = 0; i < 16; ++i) {
        if (i > 0 && i % 2 == 0) full[at++] = u':';
        full[at++] = static_cast<char16_t>(kHex[address[i] >> 4]);
        full[at++] = static_cast<char16_t>(kHex[address[i] & 15]);
      }
      Check(printed == std::u16string_view(full, 39), "full IPv6 text", printed);
    }
    const ExactText again(printed);
    unsigned char back[16];
    std::memset(back, 0x5A, sizeof back);
    Check(QXFMT_GetIPv6Address(again.get(), back) == 1, "a formatted IPv6 text is rejected",
          printed);
    Check(std::memcmp(back, address, 16) == 0, "a formatted IPv6 text reads back wrong",
          printed);
    Check(QXFMT_IsValidIPv6Address(again.get()) == 1, "IsValidIPv6Address of a formatted text",
          printed);
    const std::u16string with_port =
        format.FormatIpv6Port(address, 8080, static_cast<QXFMT_IPV6_TYPE>(style));
    Check(with_port == u"[" + printed + u"]:8080", "FormatIpv6Port", with_port);
  }
}

// Whether glibc's reader is a fair oracle for the text: ASCII without
// blanks, and a dotted part (if any) without leading zeros or an empty
// first octet, which this reader takes and glibc refuses.
bool ComparableWithInetPton(std::u16string_view text, std::string& ascii) {
  for (char16_t c : text) {
    if (c <= 0x20 || c >= 0x7F) return false;
    ascii += static_cast<char>(c);
  }
  const std::size_t colon = ascii.rfind(':');
  const std::string_view tail =
      std::string_view(ascii).substr(colon == std::string::npos ? 0 : colon + 1);
  if (tail.find('.') == std::string_view::npos) return true;
  if (tail[0] == '.') return false;
  for (std::size_t i = 0; i + 1 < tail.size(); ++i) {
    const bool octet_start = i == 0 || tail[i - 1] == '.';
    if (octet_start && tail[i] == '0' && tail[i + 1] >= '0' && tail[i + 1] <= '9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::u16string text = (data[0] & 1) ? TokenText(data + 1, size - 1)
                                            : qxfmt::fuzz::TextOf(data + 1, size - 1);
  const ExactText exact(text);

  unsigned char out[16];
  std::memset(out, 0xA5, sizeof out);
  const int read = QXFMT_GetIPv6Address(exact.get(), out);
  Check(read == 0 || read == 1, "GetIPv6Address result", text);
  Check(QXFMT_IsValidIPv6Address(exact.get()) == read, "check and reader disagree", text);
  Check(QXFMT_GetIPv6Address(exact.get(), nullptr) == read, "reader without output", text);
  if (read == 0) {
    for (unsigned char b : out) Check(b == 0xA5, "a rejected text changed the output", text);
  } else {
    CheckFormatsBack(out);
  }

  std::string ascii;
  if (ComparableWithInetPton(text, ascii)) {
    unsigned char expected[16];
    const int theirs = inet_pton(AF_INET6, ascii.c_str(), expected);
    Check(read == theirs, "accepts differently from inet_pton", text);
    if (read == 1) Check(std::memcmp(out, expected, 16) == 0, "reads unlike inet_pton", text);
  }

  // The raw bytes as an address.
  unsigned char address[16] = {};
  std::memcpy(address, data + 1, size - 1 < 16 ? size - 1 : 16);
  CheckFormatsBack(address);
  return 0;
}
