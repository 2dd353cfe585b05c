// The run of one command: its options and the common ones, then every
// value from the arguments or from standard input, line by line.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "cli.h"
#include "field_list.h"
#include "line_reader.h"
#include "output.h"

namespace qxfmt::tool {
namespace {

// What happens to a value that has no text (numfmt's modes).
enum class OnInvalid {
  kAbort,   // report it and stop; exit status 1
  kFail,    // report it, copy it, go on; exit status 1
  kWarn,    // report it, copy it, go on; exit status 0
  kIgnore,  // copy it, go on; exit status 0
};

struct Settings {
  FieldList fields;        // empty: the whole line is the value
  char delimiter = 0;      // 0: fields are runs of characters other than blanks
  std::size_t header = 0;  // lines of standard input copied unchanged first
  int padding = 0;         // > 0 right-aligns to that many columns, < 0 left-aligns
  bool align = false;
  OnInvalid invalid = OnInvalid::kFail;
  char terminator = '\n';
};

bool IsBlankLine(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlank); }

// Columns a library text takes: one per character.
std::size_t Columns(std::u16string_view text) {
  std::size_t n = text.size();
  for (const char16_t u : text) n -= u >= 0xDC00 && u <= 0xDFFF;
  return n;
}

const char* ReadHeader(std::string_view text, std::size_t& lines) {
  std::uint64_t v = 0;
  if (ReadUnsigned(text, v) != nullptr || v > std::numeric_limits<std::uint32_t>::max())
    return "a whole number";
  lines = static_cast<std::size_t>(v);
  return nullptr;
}

// A width beyond a few pages is a typo, not a layout.
constexpr int kWidestPadding = 4096;

const char* ReadPadding(std::string_view text, int& padding) {
  std::int64_t v = 0;
  if (ReadSigned(text, v) != nullptr || v == 0 || v > kWidestPadding || v < -kWidestPadding)
    return "a width from 1 to 4096 (right-aligned) or -1 to -4096 (left-aligned)";
  padding = static_cast<int>(v);
  return nullptr;
}

const char* ReadOnInvalid(std::string_view text, OnInvalid& mode) {
  static constexpr std::pair<std::string_view, OnInvalid> kModes[] = {
      {"abort", OnInvalid::kAbort},
      {"fail", OnInvalid::kFail},
      {"warn", OnInvalid::kWarn},
      {"ignore", OnInvalid::kIgnore}};
  for (const auto& [name, value] : kModes)
    if (text == name) return mode = value, nullptr;
  return "abort, fail, warn or ignore";
}

const char* ReadDelimiter(std::string_view text, char& delimiter) {
  if (text.size() != 1 || text[0] == '\0') return "a single character";
  delimiter = text[0];
  return nullptr;
}

const char* SetFlag(bool& flag) {
  flag = true;
  return nullptr;
}

// The options every command takes, after its own.
void AddCommonOptions(std::vector<Option>& options, Settings& s, bool& help) {
  options.push_back({"field", "LIST",
                     "format only these fields (3, 1,3-5, -2, 4-)\n"
                     "and copy the rest of the line unchanged",
                     [&s](std::string_view v) { return s.fields.Read(v); }});
  options.push_back({"delimiter", "X",
                     "fields end at each X, not at runs of blanks\n"
                     "(a value is its field without blanks around it)",
                     [&s](std::string_view v) { return ReadDelimiter(v, s.delimiter); }, 'd'});
  options.push_back({"header", "[N]",
                     "copy the first N lines of input unchanged\n"
                     "(default 1; N only as --header=N)",
                     [&s](std::string_view v) {
                       if (v.empty()) return s.header = 1, static_cast<const char*>(nullptr);
                       return ReadHeader(v, s.header);
                     }});
  options.push_back({"padding", "N",
                     "pad every shown text to N columns, right-\n"
                     "aligned; a negative N left-aligns",
                     [&s](std::string_view v) { return ReadPadding(v, s.padding); }});
  options.push_back({"align", "",
                     "right-align every shown text in the columns\n"
                     "its input took (the value and the blanks\n"
                     "before it), so aligned columns stay aligned",
                     [&s](std::string_view) { return SetFlag(s.align); }});
  options.push_back({"invalid", "MODE",
                     "on a bad value: fail (report it, copy it, exit\n"
                     "status 1; the default), abort (report it and\n"
                     "stop), warn (report, copy, status 0) or\n"
                     "ignore (copy, status 0)",
                     [&s](std::string_view v) { return ReadOnInvalid(v, s.invalid); }});
  options.push_back({"zero-terminated", "", "lines end with NUL, not newline",
                     [&s](std::string_view) { return s.terminator = '\0', nullptr; }, 'z'});
  options.push_back({"help", "", "display this help and exit",
                     [&help](std::string_view) { return SetFlag(help); }, 'h'});
}

void PrintHelp(const Subcommand& command, const std::vector<Option>& options) {
  std::string h;
  if (command.synopsis.empty()) {
    h.append("Usage: qxfmt ").append(command.name).append(" [OPTION]... [");
    h.append(command.operands).append("]...\n");
  } else {
    h.append("Usage: ").append(command.synopsis).append("\n");
  }
  h.append(command.description).append("\n\nWith no ").append(command.operands);
  h.append(", read standard input, one ").append(command.operands).append(" per line.\n\n");
  h.append(OptionsHelp(options));
  if (!command.examples.empty()) h.append("\nExamples:\n").append(command.examples);
  h.append(
      "\nExit status: 0 when every value was shown, 1 when some value could not be,\n"
      "2 on a usage error.\n");
  Out().Bytes(h);
  Out().Flush();
}

class Run {
 public:
  Run(const Subcommand& command, const Settings& settings, const Formatter& format)
      : command_(command), settings_(settings), format_(format) {}

  // Shows one line of input (`from_input`) or one argument, the `number`-th.
  // Returns false when the run must stop (--invalid=abort).
  bool Line(std::string_view text, std::size_t number, bool from_input) {
    number_ = number;
    from_input_ = from_input;
    if (settings_.terminator == '\n' && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (from_input && number <= settings_.header) return Copy(text);
    // Blank lines of the input are copied; an empty argument is a value.
    const bool blank_passes = from_input && !command_.blank_lines_are_values;
    line_start_ = out_.size();
    std::size_t missing = 0;
    if (settings_.fields.empty()) {
      std::size_t begin = 0, end = text.size();
      while (begin < end && IsBlank(text[begin])) ++begin;
      while (end > begin && IsBlank(text[end - 1])) --end;
      if (begin == end && blank_passes) return Copy(text);
      // The value alone is shown; --align keeps the blanks before it as room.
      const std::size_t room = settings_.align ? 0 : begin;
      text = text.substr(room, end - room);
      spans_.assign(1, {0, begin - room, end - room});
    } else {
      FindFields(text, settings_.delimiter, settings_.fields, spans_, missing);
    }
    if (missing != 0) {
      if (blank_passes && IsBlankLine(text)) return Copy(text);
      if (!Refused(from_input ? std::string() : Quoted(text),
                   "no field " + std::to_string(missing)))
        return false;
      return Copy(text);
    }
    Indent();
    std::size_t copied = 0;
    for (const FieldSpan& span : spans_) {
      const std::string_view value = text.substr(span.begin, span.end - span.begin);
      const Result r = format_(value, format_object_);
      if (r.reason != nullptr) {
        if (!Refused(Quoted(value), r.reason)) return false;
        out_.Bytes(text.substr(copied, span.end - copied));  // copied, never replaced
      } else {
        if (r.failed) bad_ = true;
        Show(text.substr(copied, span.begin - copied), span, r.text);
      }
      // The text is in the output now: its slots go back at once, so any
      // number of fields on a line fit the formatter.
      format_object_.Reset();
      copied = span.end;
    }
    out_.Bytes(text.substr(copied));
    out_.EndLine();
    return true;
  }

  // A line of standard input past kMaxLineBytes: it was never held, so it
  // is reported as --invalid says and not shown. False to stop.
  bool TooLong(std::size_t number) {
    number_ = number;
    from_input_ = true;
    line_start_ = out_.size();
    return Refused(std::string(), std::string(kTooLongLine) + ": not shown");
  }

  bool bad() const { return bad_; }

 private:
  // Writes `before` (the line up to the value) and the value's text.
  void Show(std::string_view before, const FieldSpan& span, std::u16string_view text) {
    if (!settings_.align && settings_.padding == 0) {
      out_.Bytes(before);
      out_.Utf8(text);
      return;
    }
    const std::size_t columns = Columns(text);
    if (settings_.align) {
      const std::size_t slack = span.begin - span.slack;
      before.remove_suffix(slack);
      const std::size_t room = span.end - span.slack;
      const std::size_t least = slack > 0 ? 1 : 0;  // fields never run together
      out_.Bytes(before);
      out_.Spaces(room > columns ? std::max(room - columns, least) : least);
      out_.Utf8(text);
      return;
    }
    out_.Bytes(before);
    const std::size_t width = static_cast<std::size_t>(std::abs(settings_.padding));
    const std::size_t pad = width > columns ? width - columns : 0;
    if (settings_.padding > 0) out_.Spaces(pad);
    out_.Utf8(text);
    if (settings_.padding < 0) out_.Spaces(pad);
  }

  // Reports a value without a text as --invalid says; false to stop.
  bool Refused(const std::string& quoted, const std::string& reason) {
    if (settings_.invalid == OnInvalid::kAbort) {
      out_.Truncate(line_start_);  // the line is not shown
      out_.Flush();
    } else if (settings_.invalid != OnInvalid::kIgnore) {
      out_.FlushBefore(line_start_);  // earlier lines go out before the message
      line_start_ = 0;
    }
    if (settings_.invalid != OnInvalid::kIgnore) {
      const std::string where = (from_input_ ? "line " : "value ") + std::to_string(number_);
      ReportValue(command_.name, where, quoted, reason);
    }
    if (settings_.invalid == OnInvalid::kAbort || settings_.invalid == OnInvalid::kFail)
      bad_ = true;
    return settings_.invalid != OnInvalid::kAbort;
  }

  void Indent() {
    if (CurrentBatchLine() != nullptr) out_.Bytes("  ");
  }

  bool Copy(std::string_view text) {
    Indent();
    out_.Bytes(text);
    out_.EndLine();
    return true;
  }

  Output& out_ = Out();
  const Subcommand& command_;
  const Settings& settings_;
  const Formatter& format_;
  CQXDataFormat format_object_;  // one formatter for the whole run, Reset per field
  std::vector<FieldSpan> spans_;
  std::size_t line_start_ = 0;  // where the line being built starts in the output
  std::size_t number_ = 0;
  bool from_input_ = false;
  bool bad_ = false;
};

}  // namespace

int RunFormatting(const Subcommand& command, std::span<char*> args, const Formatter& format) {
  Settings settings;
  bool help = false;
  std::vector<Option> options = command.options;
  AddCommonOptions(options, settings, help);
  std::vector<std::string_view> operands;
  if (const std::optional<std::string> misuse =
          ParseOptions(args, options, Operands::kAnywhere, operands))
    return Misuse(command.name, *misuse);
  if (help) {
    PrintHelp(command, options);
    return Out().failed() ? kExitBadInput : kExitOk;
  }
  if (settings.padding != 0 && settings.align)
    return Misuse(command.name, "options '--padding' and '--align' exclude each other");
  if (CurrentBatchLine() != nullptr && operands.empty())
    return Misuse(command.name, "no " + std::string(command.operands));

  Out().set_terminator(settings.terminator);
  Run run(command, settings, format);
  // Standard input, and its reader's buffer, only when no operand is given
  // (never for a batch line).
  std::optional<LineReader> input;
  if (!operands.empty()) {
    std::size_t number = 0;
    for (const std::string_view operand : operands)
      if (!run.Line(operand, ++number, false)) break;
  } else {
    input.emplace(settings.terminator, [] { Out().Flush(); });
    std::size_t line = 0;
    while (const std::optional<InputLine> next = input->Next()) {
      ++line;
      if (!(next->too_long ? run.TooLong(line) : run.Line(next->text, line, true))) break;
    }
  }
  Out().Flush();
  Out().set_terminator('\n');
  int status = run.bad() ? kExitBadInput : kExitOk;
  if (input && input->failed()) {
    ReportFailure(command.name, std::string("read error: ") + std::strerror(input->error()));
    status = kExitBadInput;
  }
  if (Out().failed()) {
    ReportFailure(command.name, "write error");
    status = kExitBadInput;
  }
  return status;
}

void WriteLine(std::string_view text) {
  Out().Bytes(text);
  Out().EndLine();
}

bool FlushOutput() {
  Out().Flush();
  return !Out().failed();
}

}  // namespace qxfmt::tool
