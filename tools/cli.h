// What a qxfmt command is made of: its table (name, help, options) and the
// routine that formats one value; RunFormatting does the rest (options,
// values from arguments or standard input, fields, messages, exit status).
#ifndef QXFMT_TOOLS_CLI_H_
#define QXFMT_TOOLS_CLI_H_

#include <qxfmt/qxfmt.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "options.h"
#include "value_readers.h"

namespace qxfmt::tool {

// What one value gave: a text to print, or the reason there is none.
struct Result {
  std::u16string_view text;      // printed when reason is null
  const char* reason = nullptr;  // why the value has no text
  bool failed = false;           // print the text but count the value as bad (check)
};

inline Result Text(std::u16string_view text) { return Result{text, nullptr, false}; }
inline Result Refuse(const char* reason) { return Result{{}, reason, true}; }

// A library text, refused when it is one of the constant failure answers
// ("" for a text that did not fit or a zero timestamp, "[MEM_ERR]", ...).
Result LibraryText(const char16_t* text);

// Formats one value (without surrounding blanks) with the given formatter.
// The text it returns must stay valid until the next call or Reset.
using Formatter = std::function<Result(std::string_view value, CQXDataFormat& format)>;

struct Subcommand {
  std::string_view name;
  std::string_view operands;     // "COUNT", "TEXT", ...
  std::string_view description;  // one paragraph, lines of at most 78 columns
  std::vector<Option> options;
  std::string_view examples;            // lines of "  qxfmt ...   text"
  std::string_view synopsis = {};       // replaces "qxfmt NAME [OPTION]... [OPERANDS]..." when set
  bool blank_lines_are_values = false;  // check: a blank line is an (invalid) text
};

// Parses `args` (everything after the command's name) against the
// command's options and the common ones (--field, --delimiter, --header,
// --padding, --align, --invalid, --zero-terminated, --help), then formats
// every operand, or every line of standard input when there is none.
// Returns the exit status.
int RunFormatting(const Subcommand& command, std::span<char*> args, const Formatter& format);

// Batch runs (qxfmt batch): while a batch line is set, RunFormatting reads
// no standard input (a command without values is a usage error), starts
// every output line with two spaces and names the line in messages.
// Writes one line of output as it stands.
void WriteLine(std::string_view text);
// Flushes standard output; false when writing failed.
bool FlushOutput();

// --decimals, one routine for every command that takes it.
Option DecimalsOption(std::optional<int>& decimals, std::string_view help);

// Process-wide settings as options, shared by the commands whose members
// read them.
Option NumberDecimalPlacesOption();
Option PercentageDecimalPlacesOption();
Option UnitSettingOption(std::string_view name, std::string_view what, int (*set)(int));
Option DateFormatSettingOption();

// --- Option values ---------------------------------------------------------
// Each returns null on success, else what was expected.
const char* ReadDecimals(std::string_view text, int& decimals);  // 0 to 32
const char* ReadUnit(std::string_view text, QXFMT_BYTES_FORMAT& unit);
const char* ReadDateStyle(std::string_view text, QXFMT_DATE_FORMAT& style);
const char* ReadResolution(std::string_view text, QXFMT_TIME_ACCURACY& resolution);

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_CLI_H_
