// Command-line options, read with getopt_long: long names and their
// unambiguous abbreviations, short forms, "--name=value" and "--name value",
// and "--" to end them. Words such as "-5" and "-1.5" are values.
#ifndef QXFMT_TOOLS_OPTIONS_H_
#define QXFMT_TOOLS_OPTIONS_H_

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qxfmt::tool {

// One option of a command. `set` takes the option's value ("" for a flag,
// or for an optional value left out) and returns null when it was taken,
// else what was expected ("auto, B, KB, MB, GB or TB").
struct Option {
  std::string_view name;     // the long name, without "--"
  std::string_view metavar;  // "N", "UNIT", ...; "[N]" when the value is optional; "" for a flag
  std::string_view help;     // lines of at most 48 columns, joined by "\n"
  std::function<const char*(std::string_view value)> set;
  char short_name = 0;  // "-d" for 'd'; 0 for none
};

enum class Operands {
  kAnywhere,  // options and values mixed, in any order (the commands)
  kAfter,     // options stop at the first value (the tool's own: qxfmt --help, qxfmt COMMAND)
};

// Applies the options in `args` and collects the other words into
// `operands`, in order. Returns the misuse message, or nullopt when every
// option was read.
std::optional<std::string> ParseOptions(std::span<char* const> args,
                                        const std::vector<Option>& options, Operands where,
                                        std::vector<std::string_view>& operands);

// The "Options:" part of a help text, generated from the table:
//   -d, --delimiter=X           use X in place of runs of blanks ...
std::string OptionsHelp(const std::vector<Option>& options);

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_OPTIONS_H_
