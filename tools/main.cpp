// qxfmt: the library's display texts from the command line.
#include <algorithm>
#include <cstdio>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "commands.h"
#include "output.h"

#ifndef QXFMT_VERSION
// A build that defines this itself must give it as a quoted string, since --version appends it to
// a std::string.
#define QXFMT_VERSION "unknown"
#endif

namespace qxfmt::tool {

// The order of the families here is the order in which Help lists the commands and Run searches
// them.
std::vector<Command> FormattingCommands() {
  std::vector<Command> all;
  for (std::span<const Command> family :
       {NumberCommands(), SizeCommands(), TimeCommands(), AddressCommands(), LookupCommands(),
        CountAndAgeCommands(), CheckCommands()})
    all.insert(all.end(), family.begin(), family.end());
  return all;
}

// Batch commands go in last, so they close the list in the help text.
std::vector<Command> AllCommands() {
  std::vector<Command> all = FormattingCommands();
  const std::span<const Command> batch = BatchCommands();
  all.insert(all.end(), batch.begin(), batch.end());
  return all;
}

}  // namespace qxfmt::tool

namespace {

using qxfmt::tool::Command;
using qxfmt::tool::Option;

std::string Help(const std::vector<Command>& commands, const std::vector<Option>& options) {
  std::string h =
      "Usage: qxfmt COMMAND [OPTION]... [VALUE]...\n"
      "Shows counts, sizes, rates, timestamps, durations and network addresses\n"
      "as display texts. Values come from the arguments or, when there are none,\n"
      "from standard input, one per line; --field LIST formats fields of each line.\n"
      "\nCommands:\n";
  for (const Command& c : commands) {
    std::string line = "  ";
    line.append(c.name);
    // Summaries start at column 14: "  port" is 6 characters and gets 8 spaces. A name of 12 or
    // more characters still gets one space, so it never runs into its summary.
    line.append(line.size() < 14 ? 14 - line.size() : 1, ' ');
    h.append(line).append(c.summary).append("\n");
  }
  h.append("\n");
  h.append(qxfmt::tool::OptionsHelp(options));
  h.append(
      "\n'qxfmt COMMAND --help' describes a command and its options.\n"
      "Exit status: 0 when every value was shown, 1 when some value could not be,\n"
      "2 on a usage error.\n");
  return h;
}

int Run(int argc, char** argv) {
  namespace tool = qxfmt::tool;
  const std::vector<Command> commands = tool::AllCommands();
  // A program can be started with argc 0; the clamp then gives an empty span rather than a huge
  // size.
  const std::span<char*> args(argv + 1, static_cast<std::size_t>(std::max(argc - 1, 0)));
  bool help = false, version = false;
  // Each setter returns null to accept the option; a non-null return would be reported as an
  // invalid argument.
  const std::vector<Option> options = {
      {"help", "", "display this help and exit",
       [&help](std::string_view) { return help = true, static_cast<const char*>(nullptr); }, 'h'},
      {"version", "", "output version information and exit",
       [&version](std::string_view) { return version = true, static_cast<const char*>(nullptr); }}};
  std::vector<std::string_view> words;
  // kAfter stops parsing at the first operand, so in "qxfmt port --help" the --help is left for
  // port, while "qxfmt --help port" prints the general help.
  if (const std::optional<std::string> misuse =
          tool::ParseOptions(args, options, tool::Operands::kAfter, words))
    return tool::Misuse("", *misuse);
  if (help || version) {
    if (help)
      tool::Out().Bytes(Help(commands, options));
    else
      tool::WriteLine(std::string("qxfmt ") + QXFMT_VERSION);
    return tool::FlushOutput() ? tool::kExitOk : tool::kExitBadInput;
  }
  if (words.empty()) return tool::Misuse("", "missing command");
  // The command's own arguments follow its name in argv.
  const auto name_at = std::find_if(args.begin(), args.end(),
                                    [&](const char* a) { return a == words.front().data(); });
  // The name is found by address, not by text, because the words still point into argv. For "qxfmt
  // -- port 443" this skips the "--" and leaves just "443".
  const std::span<char*> rest(name_at + 1, args.end());
  // Command names must match in full, unlike long options, which getopt_long lets users shorten.
  for (const Command& c : commands)
    if (c.name == words.front()) return c.run(rest);
  return tool::Misuse("", "unknown command " + tool::Quoted(words.front()));
}

}  // namespace

// Memory stays flat on any input (lines are bounded), so running out of it
// is the machine's limit: say so and stop, never abort with a core.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    qxfmt::tool::Out().FlushLines();
    // A fixed array written directly needs no allocation; building a std::string here could throw
    // again, and nothing would catch it.
    static constexpr char kMessage[] = "qxfmt: out of memory\n";
    std::fwrite(kMessage, 1, sizeof kMessage - 1, stderr);
    return qxfmt::tool::kExitBadInput;
  }
}
