// qxfmt: the library's display texts from the command line.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "commands.h"

#ifndef QXFMT_VERSION
#define QXFMT_VERSION "unknown"
#endif

namespace {

using qxfmt::tool::Command;

std::vector<Command> AllCommands() {
  std::vector<Command> all;
  for (std::span<const Command> family : {
#if QXFMT_TOOL_HAVE_NUMBERS
           qxfmt::tool::NumberCommands(),
#endif
#if QXFMT_TOOL_HAVE_SIZES
           qxfmt::tool::SizeCommands(),
#endif
#if QXFMT_TOOL_HAVE_TIME
           qxfmt::tool::TimeCommands(),
#endif
#if QXFMT_TOOL_HAVE_ADDRESSES
           qxfmt::tool::AddressCommands(),
#endif
#if QXFMT_TOOL_HAVE_CHECK
           qxfmt::tool::CheckCommands(),
#endif
           std::span<const Command>()})
    all.insert(all.end(), family.begin(), family.end());
  return all;
}

void PrintHelp(const std::vector<Command>& commands) {
  std::string h =
      "Usage: qxfmt COMMAND [OPTION]... [VALUE]...\n"
      "Shows counts, sizes, rates, timestamps, durations and network addresses\n"
      "as display texts. Values come from the arguments or, when there are none,\n"
      "from standard input, one per line; --field N formats one field of each line.\n"
      "\nCommands:\n";
  for (const Command& c : commands) {
    std::string line = "  ";
    line.append(c.name);
    line.append(line.size() < 14 ? 14 - line.size() : 1, ' ');
    h.append(line).append(c.summary).append("\n");
  }
  h.append(
      "\nOptions:\n"
      "  --help        display this help and exit\n"
      "  --version     output version information and exit\n"
      "\n'qxfmt COMMAND --help' describes a command and its options.\n"
      "Exit status: 0 when every value was shown, 1 when some value could not be,\n"
      "2 on a usage error.\n");
  std::fputs(h.c_str(), stdout);
}

int Misuse(const std::string& message) {
  std::fprintf(stderr, "qxfmt: %s\nTry 'qxfmt --help' for more information.\n", message.c_str());
  return qxfmt::tool::kExitMisuse;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Command> commands = AllCommands();
  if (argc < 2) return Misuse("missing command");
  const std::string_view first = argv[1];
  if (first == "--help") {
    PrintHelp(commands);
    return std::fflush(stdout) == 0 ? qxfmt::tool::kExitOk : qxfmt::tool::kExitBadInput;
  }
  if (first == "--version") {
    std::printf("qxfmt %s\n", QXFMT_VERSION);
    return std::fflush(stdout) == 0 ? qxfmt::tool::kExitOk : qxfmt::tool::kExitBadInput;
  }
  for (const Command& c : commands)
    if (c.name == first) return c.run(std::span<char*>(argv + 2, static_cast<std::size_t>(argc - 2)));
  if (first.starts_with("-")) return Misuse("unrecognized option '" + std::string(first) + "'");
  return Misuse("unknown command '" + std::string(first) + "'");
}
