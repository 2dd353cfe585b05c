// qxfmt: the library's display texts from the command line.
#include <cstdio>
#include <fstream>
#include <iostream>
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
  for (std::span<const Command> family :
       {qxfmt::tool::NumberCommands(), qxfmt::tool::SizeCommands(), qxfmt::tool::TimeCommands(),
        qxfmt::tool::AddressCommands(), qxfmt::tool::CheckCommands()})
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
  h.append("  batch       run the commands written in a file, one per line\n");
  h.append(
      "\nOptions:\n"
      "  --help        display this help and exit\n"
      "  --version     output version information and exit\n"
      "\n'qxfmt COMMAND --help' describes a command and its options.\n"
      "Exit status: 0 when every value was shown, 1 when some value could not be,\n"
      "2 on a usage error.\n");
  std::fputs(h.c_str(), stdout);
}

// The process-wide settings, kept from one batch line to the next unchanged.
class SavedSettings {
 public:
  SavedSettings()
      : values_{QXFMT_GetByteFormat(),          QXFMT_GetBitFormat(),
                QXFMT_GetBytePerSecondFormat(), QXFMT_GetBitPerSecondFormat(),
                QXFMT_GetNumberDecimalPlaces(), QXFMT_GetPercentageDecimalPlaces(),
                QXFMT_GetDateTimeFormat(),      QXFMT_GetTimeAccuracy()} {}
  ~SavedSettings() {
    QXFMT_SetByteFormat(values_[0]);
    QXFMT_SetBitFormat(values_[1]);
    QXFMT_SetBytePerSecondFormat(values_[2]);
    QXFMT_SetBitPerSecondFormat(values_[3]);
    QXFMT_SetNumberDecimalPlaces(values_[4]);
    QXFMT_SetPercentageDecimalPlaces(values_[5]);
    QXFMT_SetDateTimeFormat(values_[6]);
    QXFMT_SetTimeAccuracy(values_[7]);
  }
  SavedSettings(const SavedSettings&) = delete;
  SavedSettings& operator=(const SavedSettings&) = delete;

 private:
  int values_[8];
};

constexpr std::string_view kBatchHelp =
    "Usage: qxfmt batch [FILE]\n"
    "Run the qxfmt command on each line of FILE (or standard input), such as\n"
    "\"bytes --unit KB 1234567890\": the command's name, its options and its\n"
    "values, split at blanks. Each command line is shown, then its texts, indented.\n"
    "Blank lines and lines starting with \"#\" are copied. Options given on a line\n"
    "hold for that line only.\n"
    "\nOptions:\n"
    "      --help                  display this help and exit\n"
    "\nExit status: 0 when every line ran cleanly, 1 when some value could not be\n"
    "shown or some line was not a valid command, 2 on a usage error.\n";

int RunBatch(std::span<char*> args, const std::vector<Command>& commands) {
  std::string_view file;
  for (const std::string_view arg : args) {
    if (arg == "--help") {
      std::fputs(kBatchHelp.data(), stdout);
      return std::fflush(stdout) == 0 ? qxfmt::tool::kExitOk : qxfmt::tool::kExitBadInput;
    }
    if ((arg.starts_with("-") && arg != "-") || !file.empty()) {
      std::fprintf(stderr,
                   "qxfmt batch: unexpected argument '%s'\n"
                   "Try 'qxfmt batch --help' for more information.\n",
                   std::string(arg).c_str());
      return qxfmt::tool::kExitMisuse;
    }
    file = arg;
  }
  std::ifstream opened;
  if (!file.empty() && file != "-") {
    opened.open(std::string(file));
    if (!opened) {
      std::fprintf(stderr, "qxfmt batch: cannot open '%s'\n", std::string(file).c_str());
      return qxfmt::tool::kExitBadInput;
    }
  }
  std::istream& input = opened.is_open() ? opened : std::cin;
  const std::string name = file.empty() || file == "-" ? "standard input" : std::string(file);
  int status = qxfmt::tool::kExitOk;
  std::string line;
  for (std::size_t number = 1; std::getline(input, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      const std::size_t begin = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      if (i > begin) words.emplace_back(line, begin, i - begin);
    }
    if (words.empty() || words[0].starts_with("#")) {
      qxfmt::tool::WriteLine(line);
      continue;
    }
    const std::string where = name + ":" + std::to_string(number);
    const Command* command = nullptr;
    for (const Command& c : commands)
      if (c.name == words[0]) command = &c;
    if (command == nullptr) {
      qxfmt::tool::FlushOutput();
      std::fprintf(stderr, "qxfmt batch: %s: unknown command '%s'\n", where.c_str(),
                   words[0].c_str());
      status = qxfmt::tool::kExitBadInput;
      continue;
    }
    qxfmt::tool::WriteLine("qxfmt " + line.substr(line.find_first_not_of(" \t")));
    std::vector<char*> command_args;
    for (std::size_t w = 1; w < words.size(); ++w) command_args.push_back(words[w].data());
    const SavedSettings saved;
    qxfmt::tool::SetBatchLine(where, "  ");
    if (command->run(command_args) != qxfmt::tool::kExitOk) status = qxfmt::tool::kExitBadInput;
  }
  if (!qxfmt::tool::FlushOutput()) status = qxfmt::tool::kExitBadInput;
  return status;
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
  const std::span<char*> rest(argv + 2, static_cast<std::size_t>(argc - 2));
  if (first == "batch") return RunBatch(rest, commands);
  for (const Command& c : commands)
    if (c.name == first) return c.run(rest);
  if (first.starts_with("-")) return Misuse("unrecognized option '" + std::string(first) + "'");
  return Misuse("unknown command '" + std::string(first) + "'");
}
