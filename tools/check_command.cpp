// check: whether texts are valid addresses, ports or masks, by the
// library's own checks.
#include <string>

#include "cli.h"
#include "commands.h"

namespace qxfmt::tool {
namespace {

struct Kind {
  std::string_view name;
  int (*check)(const char16_t* text);
};

// The library's checks, as plain function pointers (some are overloaded).
constexpr Kind kKinds[] = {
    {"ip", [](const char16_t* t) { return QXFMT_IsValidIpAddress(t); }},
    {"ipv6", [](const char16_t* t) { return QXFMT_IsValidIPv6Address(t); }},
    {"mac", [](const char16_t* t) { return QXFMT_IsValidMacAddress(t); }},
    {"port", [](const char16_t* t) { return QXFMT_IsValidPort(t); }},
    {"mask", [](const char16_t* t) { return QXFMT_IsValidIpMask(t); }},
};

int RunCheck(std::span<char*> args) {
  const Kind* kind = nullptr;
  if (!args.empty() && args[0][0] != '-') {
    for (const Kind& k : kKinds)
      if (k.name == args[0]) kind = &k;
    if (kind == nullptr)
      return Misuse("check",
                    "unknown kind " + Quoted(args[0]) + ": expected ip, ipv6, mac, port or mask");
    args = args.subspan(1);
  }
  const Subcommand command{
      "check",
      "TEXT",
      "Tell whether each TEXT is valid: prints \"valid\" or \"invalid\" per text and\n"
      "exits with 1 when some text is invalid (an empty text is). KIND is one of:\n"
      "  ip    dotted decimal, four numbers 0 to 255 (leading zeros allowed)\n"
      "  ipv6  an IPv6 address text\n"
      "  mac   four to six hex pairs joined by \":\"\n"
      "  port  1 to 5 digits, at most 65535\n"
      "  mask  an IPv4 text whose every number is a mask octet",
      {},
      "  qxfmt check ip 192.168.0.1              valid\n"
      "  qxfmt check port 65536                  invalid\n",
      "qxfmt check KIND [OPTION]... [TEXT]...",
      true};  // an empty text, as a blank line or an empty argument, is invalid
  if (kind == nullptr) {
    // Only a help request goes on without a kind.
    const std::string_view first = args.empty() ? "" : args[0];
    const bool help =
        first == "-h" || (first.size() > 2 && std::string_view("--help").starts_with(first));
    if (!help) return Misuse("check", "missing kind: ip, ipv6, mac, port or mask");
  }
  return RunFormatting(command, args, [kind](std::string_view value, CQXDataFormat&) -> Result {
    std::u16string text;
    const bool valid = WidenUtf8(value, text) && kind->check(text.c_str()) != 0;
    return valid ? Text(u"valid") : Result{u"invalid", nullptr, true};
  });
}

constexpr Command kCommands[] = {
    {"check", "whether texts are valid ip, ipv6, mac, port or mask", RunCheck},
};

}  // namespace

std::span<const Command> CheckCommands() { return kCommands; }

}  // namespace qxfmt::tool
