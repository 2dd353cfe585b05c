// The commands of qxfmt, one table per member family.
#ifndef QXFMT_TOOLS_COMMANDS_H_
#define QXFMT_TOOLS_COMMANDS_H_

#include <span>
#include <string_view>
#include <vector>

namespace qxfmt::tool {

struct Command {
  std::string_view name;
  std::string_view summary;           // one line for the tool's --help
  int (*run)(std::span<char*> args);  // the arguments after the name; returns the exit status
};

std::span<const Command> NumberCommands();       // number, percent, binary
std::span<const Command> SizeCommands();         // bytes, bits, byterate, bitrate
std::span<const Command> TimeCommands();         // date, time, datetime, duration, timerange
std::span<const Command> AddressCommands();      // ip, mac, ipv6, mask
std::span<const Command> LookupCommands();       // port
std::span<const Command> CountAndAgeCommands();  // compact, age
std::span<const Command> CheckCommands();        // check

// Every command above, in that order.
std::vector<Command> FormattingCommands();

// batch: runs each line of a file as a command line of FormattingCommands().
std::span<const Command> BatchCommands();

// The tool's one command table: FormattingCommands(), then batch.
std::vector<Command> AllCommands();

// Runs each line of a file as a command line of `commands`.
int RunBatch(std::span<char*> args, const std::vector<Command>& commands);

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_COMMANDS_H_
