// The frame every qxfmt subcommand runs in: option parsing, strict reading
// of numbers, the input loop over arguments or standard input (with
// --field), UTF-8 output and the exit status.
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

namespace qxfmt::tool {

// Exit statuses, as GNU tools use them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;  // some value could not be shown
inline constexpr int kExitMisuse = 2;    // unknown option, bad option value, ...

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
// The texts it returns must stay valid until the next call or Reset.
using Formatter = std::function<Result(std::string_view value, CQXDataFormat& format)>;

// One long option of a subcommand. A flag has an empty metavar; `set`
// returns null when the value was taken, else what was expected.
struct Option {
  std::string_view name;     // without the leading "--"
  std::string_view metavar;  // "N", "UNIT", ... or empty for a flag
  std::string_view help;
  std::function<const char*(std::string_view value)> set;
};

struct Subcommand {
  std::string_view name;
  std::string_view operands;     // "COUNT", "TEXT", ...
  std::string_view description;  // one paragraph, lines of at most 78 columns
  std::vector<Option> options;
  std::string_view examples;       // lines of "  qxfmt ...   text"
  std::string_view synopsis = {};  // replaces "qxfmt NAME [OPTION]... [OPERANDS]..." when set
};

// Parses `args` (everything after the subcommand's name) against the
// subcommand's options and the common ones (--field, --header, --help),
// then formats every operand, or every line of standard input when there
// is none. Returns the exit status.
int RunFormatting(const Subcommand& command, std::span<char*> args, const Formatter& format);

// Batch runs (qxfmt batch): while a batch line is set, RunFormatting reads
// no standard input (a command without values is a usage error), starts
// every output line with `indent` and names `where` ("file:7") in messages.
void SetBatchLine(std::string_view where, std::string_view indent);
// Writes one line of output as it stands.
void WriteLine(std::string_view text);
// Flushes standard output; false when writing failed.
bool FlushOutput();

// Process-wide settings as options, shared by the subcommands whose
// members read them.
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

// --- Values ---------------------------------------------------------------
// Integers up to this magnitude have an exact double; beyond it a value that
// goes the double way would show as a neighbouring one.
inline constexpr std::uint64_t kLargestExactDouble = std::uint64_t{1} << 53;

// Strict readers: the whole text must be the number, range checked. Each
// returns null on success, else the reason the text was refused.
const char* ReadUnsigned(std::string_view text, std::uint64_t& value);
const char* ReadSigned(std::string_view text, std::int64_t& value);
// Decimal digits, or "0x" followed by hex digits.
const char* ReadUnsignedOrHex(std::string_view text, std::uint64_t& value);
// A finite decimal number such as "-12.5" or "1e9".
const char* ReadDouble(std::string_view text, double& value);
// True when the text reads as a decimal with a point or an exponent.
bool LooksFractional(std::string_view text);

// UTF-8 to UTF-16; false when the text is not valid UTF-8 or holds a NUL.
bool WidenUtf8(std::string_view text, std::u16string& out);

// Writes a count into `out` as decimal digits; returns the text.
std::u16string_view DecimalText(std::uint64_t value, char16_t (&out)[24]);

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_CLI_H_
