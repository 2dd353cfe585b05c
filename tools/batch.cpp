// qxfmt batch: a file of command lines, each run as qxfmt would run it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "cli.h"
#include "commands.h"
#include "line_reader.h"
#include "output.h"

namespace qxfmt::tool {
namespace {

// An open file, closed when it goes.
struct FileDescriptor {
  // Takes ownership of the descriptor: whoever passes it in must not close it as well.
  explicit FileDescriptor(int opened) : fd(opened) {}
  ~FileDescriptor() {
    // A negative value means there is nothing to close: a failed open, or the -1 that RunBatch
    // passes for standard input.
    if (fd >= 0) close(fd);
  }
  // A copy would hold the same number and close it a second time, so copying is off.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
};

// The process-wide settings, restored after every batch line, so options
// hold for their line only.
class SavedSettings {
 public:
  // Reads all eight settings at construction, so the object has to exist before a command parses
  // options that change them.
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
  // The slot order is the contract between constructor and destructor: slot 0 is the byte format
  // in both, slot 7 the time accuracy. A new setting needs its place in both lists and a larger
  // array.
  int values_[8];
};

constexpr std::string_view kBatchHelp =
    "Usage: qxfmt batch [FILE]\n"
    "Run the qxfmt command on each line of FILE (or standard input), such as\n"
    "\"bytes --unit KB 1234567890\": the command's name, its options and its\n"
    "values, split at blanks. Each command line is shown, then its texts, indented.\n"
    "Blank lines and lines starting with \"#\" are copied. Options given on a line\n"
    "hold for that line only.\n\n";

constexpr std::string_view kBatchStatus =
    "\nExit status: 0 when every line ran cleanly, 1 when some value could not be\n"
    "shown or some line was not a valid command, 2 on a usage error.\n";

// Splits at runs of spaces and tabs, with no quoting or escapes: a quote is an ordinary character,
// so a value cannot contain a blank. "bytes  --unit KB 12" gives four words.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // After trailing blanks both indexes stand at the end of the line, and this test keeps an
    // empty word from being added.
    if (i > begin) words.emplace_back(line.substr(begin, i - begin));
  }
  return words;
}

}  // namespace

// A bad line sets the status and the loop goes on, so one failure does not stop later lines. Only
// misuse of batch itself or a file that cannot be opened returns before any line is read.
int RunBatch(std::span<char*> args, const std::vector<Command>& commands) {
  bool help = false;
  const std::vector<Option> options = {{"help", "", "display this help and exit",
                                        [&help](std::string_view) {
                                          help = true;
                                          return static_cast<const char*>(nullptr);
                                        },
                                        'h'}};
  std::vector<std::string_view> files;
  if (const std::optional<std::string> misuse =
          ParseOptions(args, options, Operands::kAnywhere, files))
    return Misuse("batch", *misuse);
  if (help) {
    // The option list is generated between the two fixed texts, which is why the first ends and
    // the second starts with a line break.
    Out().Bytes(std::string(kBatchHelp) + OptionsHelp(options) + std::string(kBatchStatus));
    return FlushOutput() ? kExitOk : kExitBadInput;
  }
  if (files.size() > 1) return Misuse("batch", "unexpected argument " + Quoted(files[1]));
  const std::string_view file = files.empty() ? "-" : files.front();
  // Standard input is kept out of the wrapper as -1, so the destructor leaves it open. The test
  // below therefore checks the name as well as the descriptor.
  const FileDescriptor opened(file == "-" ? -1 : open(std::string(file).c_str(), O_RDONLY));
  if (file != "-" && opened.fd < 0) {
    ReportFailure("batch", "cannot open '" + std::string(file) + "': " + std::strerror(errno));
    return kExitBadInput;
  }
  LineReader input(
      '\n', [] { Out().Flush(); }, file == "-" ? STDIN_FILENO : opened.fd);
  const std::string name = file == "-" ? "standard input" : std::string(file);
  int status = kExitOk;
  // Counts every line read, including blank, comment and overlong ones, so the number in a message
  // matches the line's place in the file.
  std::size_t number = 0;
  while (const std::optional<InputLine> next = input.Next()) {
    ++number;
    if (next->too_long) {
      // Pushes out the text of earlier lines first, so the message appears after them and not
      // ahead of buffered output.
      FlushOutput();
      ReportFailure("batch", name + ":" + std::to_string(number) + ": " +
                                 std::string(kTooLongLine) + ": not run");
      status = kExitBadInput;
      continue;
    }
    std::string line(next->text);
    // Words does not split at a carriage return, so in a file with CRLF endings the last value
    // would otherwise be read as "12\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    // The empty test must come first, since words[0] does not exist on a blank line. The mark is
    // looked for in the first word, so an indented "#" counts too.
    if (words.empty() || words[0].starts_with("#")) {
      WriteLine(line);
      continue;
    }
    // Set before the lookup and the run, so that an unknown command is reported with its line and
    // RunFormatting does not take its values from standard input.
    SetBatchLine(name + ":" + std::to_string(number));
    const Command* command = nullptr;
    for (const Command& c : commands)
      if (c.name == words[0]) command = &c;
    if (command == nullptr) {
      FlushOutput();
      ReportFailure("batch", "unknown command " + Quoted(words[0]));
      status = kExitBadInput;
      continue;
    }
    // Drops leading blanks, so "  bytes 5" is shown as "qxfmt bytes 5". The search always finds
    // something, because the line has at least one word here.
    WriteLine("qxfmt " + line.substr(line.find_first_not_of(" \t")));
    std::vector<char*> command_args;
    // These pointers go into the strings of words, which must neither grow nor be destroyed until
    // the command has returned.
    for (std::size_t w = 1; w < words.size(); ++w) command_args.push_back(words[w].data());
    // Lives to the end of this loop pass, so the settings go back after the run and before the
    // next line, whatever the command returned.
    const SavedSettings saved;
    // Any failure of a line, a usage error included, becomes the same batch status.
    if (command->run(command_args) != kExitOk) status = kExitBadInput;
  }
  if (!FlushOutput()) status = kExitBadInput;
  // Next() gives no line both at the end of the input and after a read error; only this check
  // tells them apart. Lines read before the error have already run.
  if (input.failed()) {
    ReportFailure("batch", name + ": read error: " + std::strerror(input.error()));
    status = kExitBadInput;
  }
  return status;
}

namespace {

// A batch runs the formatting commands; a batch line naming batch is an
// unknown command.
int RunBatchCommand(std::span<char*> args) { return RunBatch(args, FormattingCommands()); }

constexpr Command kCommands[] = {
    {"batch", "run the commands written in a file, one per line", RunBatchCommand},
};

}  // namespace

std::span<const Command> BatchCommands() { return kCommands; }

}  // namespace qxfmt::tool
