/*
 * Parses a command's options, feeds its operands or the lines of standard input to the command's
 * formatter, and writes the results as UTF-8. RunFormatting drives this: it applies every option
 * first, then hands each text to Run, which picks out the value, calls the formatter and copies
 * the text around it. Output passes through one shared buffer, which is flushed before messages go
 * to standard error so that both keep their order. The Read functions return nullptr on success or
 * a text for the message, and batch state set by SetBatchLine changes indentation and message
 * prefixes.
 */
#include "cli.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace qxfmt::tool {
namespace {

// --- Output ----------------------------------------------------------------
// Standard output is gathered into one buffer and written in large pieces;
// on a terminal every line goes out at once.
class Output {
 public:
  // The size is tested only at the end of a line, so the buffer can pass kFlushAt by one line. The
  // extra 4096 bytes let usual lines do so without a new allocation.
  Output() : line_buffered_(isatty(STDOUT_FILENO) != 0) { buffer_.reserve(kFlushAt + 4096); }

  void Bytes(std::string_view bytes) { buffer_.append(bytes); }

  void Utf8(std::u16string_view text) {
    // Library texts are ASCII but for a locale's decimal point: copy the
    // ASCII run straight, encode from the first other unit on.
    const std::size_t at = buffer_.size();
    // Room for one byte per unit is made first so the ASCII run can be stored by index. The second
    // resize cuts off what that run did not fill, and the encoder appends from there.
    buffer_.resize(at + text.size());
    std::size_t ascii = 0;
    for (; ascii < text.size() && text[ascii] < 0x80; ++ascii)
      buffer_[at + ascii] = static_cast<char>(text[ascii]);
    buffer_.resize(at + ascii);
    for (std::size_t i = ascii; i < text.size(); ++i) {
      char32_t c = text[i];
      // A high unit followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D <<
      // 10) + 0x200 = 0x1F600, and ++i consumes the second unit. A surrogate without its partner
      // becomes U+FFFD, so the output stays valid UTF-8.
      if (c >= 0xD800 && c <= 0xDFFF) {
        const bool pair =
            c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        c = pair ? 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00) : 0xFFFD;
      }
      Code(c);
    }
  }

  void EndLine() {
    buffer_ += '\n';
    if (line_buffered_ || buffer_.size() >= kFlushAt) Flush();
  }

  // A failure is remembered, not reported, and the buffer is emptied all the same, so nothing is
  // written twice. Callers look at failed() after their last flush.
  void Flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout) != buffer_.size())
      failed_ = true;
    buffer_.clear();
    if (std::fflush(stdout) != 0) failed_ = true;
  }

  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kFlushAt = 64 * 1024;

  // The lead byte carries the length and the top bits, each later byte six more. U+066B becomes D9
  // AB and U+20AC becomes E2 82 AC. Surrogates must be resolved before the call, as Utf8 does.
  void Code(char32_t c) {
    if (c < 0x80) {
      buffer_ += static_cast<char>(c);
    } else if (c < 0x800) {
      buffer_ += static_cast<char>(0xC0 | (c >> 6));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      buffer_ += static_cast<char>(0xE0 | (c >> 12));
      buffer_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      buffer_ += static_cast<char>(0xF0 | (c >> 18));
      buffer_ += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      buffer_ += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      buffer_ += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  std::string buffer_;
  bool line_buffered_;
  // Never set back, so one failed write marks the whole process's output as failed.
  bool failed_ = false;
};

// Built on first use and shared by all commands, so the lines of a batch land in the same buffer
// in order.
Output& Out() {
  static Output output;
  return output;
}

// Set while qxfmt batch runs one of its lines.
struct BatchLine {
  // Goes before messages in place of a line number. The indent below goes before each output line
  // of the command.
  std::string where;
  std::string indent;
};
std::optional<BatchLine>& Batch() {
  static std::optional<BatchLine> batch;
  return batch;
}

// --- Standard input, one line at a time -------------------------------------
class LineReader {
 public:
  LineReader() : buffer_(64 * 1024) {}

  // The next line without its "\n", or nullopt at the end of the input.
  std::optional<std::string_view> Next() {
    // The view returned points into buffer_ and holds only until the next call, which may move or
    // reallocate the bytes. Each turn searches the unread part, and only when it has no "\n" is
    // more input read.
    for (;;) {
      if (const void* nl = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_)) {
        const std::size_t at = static_cast<const char*>(nl) - buffer_.data();
        std::string_view line(buffer_.data() + begin_, at - begin_);
        begin_ = at + 1;
        return line;
      }
      // At the end, bytes left without a "\n" still form a last line. Input that ends in "\n"
      // leaves nothing, so no extra empty line is returned.
      if (eof_) {
        if (begin_ == end_) return std::nullopt;
        std::string_view line(buffer_.data() + begin_, end_ - begin_);
        begin_ = end_;
        return line;
      }
      Fill();
    }
  }

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  void Fill() {
    if (begin_ > 0) {  // keep the unfinished line at the front
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    // After the move, a full buffer means one unfinished line fills it all. Without growth read
    // would be asked for 0 bytes, and its 0 would be taken for the end of the input.
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a very long line
    // Reads the descriptor directly, past the buffers of stdin and std::cin.
    const ssize_t n = read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
    } else if (n == 0) {
      eof_ = true;
    } else if (errno != EINTR) {
      // An error also ends the input, so what was read before it is still formatted. An
      // interrupted call sets neither field, and Next simply tries again.
      error_ = errno;
      eof_ = true;
    }
  }

  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  int error_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The value as it appears in a message: long ones are cut.
std::string Quoted(std::string_view value) {
  constexpr std::size_t kShown = 60;
  std::string q = "'";
  // substr stops at the end of a shorter value, so no length test is needed before it.
  q.append(value.substr(0, kShown));
  if (value.size() > kShown) q += "...";
  return q + "'";
}

// --- Options -----------------------------------------------------------------
struct Settings {
  std::size_t field = 0;   // 1-based; 0 formats the whole line
  std::size_t header = 0;  // lines copied unchanged first
};

const char* ReadCount(std::string_view text, std::size_t& out, std::size_t min) {
  std::uint64_t v = 0;
  // The upper limit keeps counts within 32 bits. out is left alone on failure, and min also
  // selects the wording: 0 for --header, 1 for --field.
  if (ReadUnsigned(text, v) != nullptr || v < min || v > std::numeric_limits<std::uint32_t>::max())
    return min == 0 ? "a whole number" : "a whole number from 1";
  out = static_cast<std::size_t>(v);
  return nullptr;
}

// options is passed separately because it holds the common options as well as the command's own.
void PrintHelp(const Subcommand& command, const std::vector<Option>& options) {
  std::string h;
  if (command.synopsis.empty()) {
    h.append("Usage: qxfmt ").append(command.name).append(" [OPTION]... [");
    h.append(command.operands).append("]...\n");
  } else {
    h.append("Usage: ").append(command.synopsis).append("\n");
  }
  h.append(command.description).append("\n\nWith no ").append(command.operands);
  h.append(", read standard input, one ").append(command.operands).append(" per line.\n");
  h.append("\nOptions:\n");
  for (const Option& o : options) {
    std::string left = "      --";
    left.append(o.name);
    if (!o.metavar.empty()) {
      // A metavar starting with "[" marks an optional argument. The "=" moves inside the bracket,
      // so "[N]" is shown as "--header[=N]".
      if (o.metavar.front() == '[')
        left.append(o.metavar.substr(0, 1)).append("=").append(o.metavar.substr(1));
      else
        left.append("=").append(o.metavar);
    }
    constexpr std::size_t kHelpColumn = 30;
    // Short names are padded to exactly column 30, so the next test is true only for names that
    // reach it. "      --percentage-decimal-places=N" has 35 characters, and its help starts on a
    // new line.
    left.append(left.size() < kHelpColumn ? kHelpColumn - left.size() : 1, ' ');
    if (left.size() > kHelpColumn) left.append("\n").append(kHelpColumn, ' ');
    std::string_view help = o.help;
    // Each line break in the help is followed by the same indent, so continuation lines stay in
    // the column.
    for (std::size_t nl; (nl = help.find('\n')) != std::string_view::npos;) {
      left.append(help.substr(0, nl + 1)).append(kHelpColumn, ' ');
      help.remove_prefix(nl + 1);
    }
    h.append(left).append(help).append("\n");
  }
  if (!command.examples.empty()) h.append("\nExamples:\n").append(command.examples);
  h.append(
      "\nExit status: 0 when every value was shown, 1 when some value could not be,\n"
      "2 on a usage error.\n");
  Out().Bytes(h);
  Out().Flush();
}

int Misuse(std::string_view command, const std::string& message) {
  // Flushing first puts results already produced before the message when both streams go to one
  // place.
  Out().Flush();
  const std::string where = Batch() ? Batch()->where + ": " : "";
  // The name is a view that need not end in a zero byte, so it is printed with an explicit length.
  // It appears twice, hence the repeated pair of arguments.
  std::fprintf(stderr, "qxfmt %.*s: %s%s\nTry 'qxfmt %.*s --help' for more information.\n",
               static_cast<int>(command.size()), command.data(), where.c_str(), message.c_str(),
               static_cast<int>(command.size()), command.data());
  return kExitMisuse;
}

// --- The input loop ----------------------------------------------------------
class Run {
 public:
  // Only references are kept: the command, the settings and the formatter have to live as long as
  // the Run.
  Run(const Subcommand& command, const Settings& settings, const Formatter& format)
      : command_(command), settings_(settings), format_(format) {}

  // `line` is 0 for a command-line operand.
  void Line(std::string_view text, std::size_t line) {
    // The "\r" of a CRLF line is dropped and not written back, so output lines end in "\n" alone.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (line != 0 && line <= settings_.header) return Copy(text);
    if (settings_.field == 0) {
      const std::string_view value = Trim(text);
      if (value.empty()) return Copy(text);  // blank lines pass
      Show(value, line, {}, {});
    } else {
      std::size_t begin = 0, end = 0;
      // Each turn skips blanks and then one word. In "a  b c" field 2 ends with begin 3 and end 4,
      // so "a  " and " c" are copied around the formatted "b" with their spacing kept.
      for (std::size_t n = 0; n < settings_.field; ++n) {
        begin = end;
        while (begin < text.size() && IsBlank(text[begin])) ++begin;
        end = begin;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        // An empty word can only mean the text ran out before the wanted field. The line is
        // copied, but it counts as bad.
        if (begin == end) {
          // An input line is named by its number, so only an operand is quoted in the message.
          Report(line, line == 0 ? Quoted(text) : "",
                 "no field " + std::to_string(settings_.field));
          return Copy(text);
        }
      }
      Show(text.substr(begin, end - begin), line, text.substr(0, begin), text.substr(end));
    }
    // Reset comes after the result has been written, since the result may be a view of text the
    // formatter produced.
    format_object_.Reset();
  }

  bool bad() const { return bad_; }

 private:
  void Show(std::string_view value, std::size_t line, std::string_view before,
            std::string_view after) {
    const Result r = format_(value, format_object_);
    // A result can have a text and still count as a failure, such as "invalid" from check: it is
    // shown without a message, and the exit status becomes 1.
    if (r.failed) bad_ = true;
    Indent();
    Out().Bytes(before);
    if (r.reason != nullptr) {
      // Report flushes, so the indent and the text before the value are already out when the
      // message is printed. The value then completes the line.
      Report(line, Quoted(value), r.reason);
      Out().Bytes(value);  // a bad value is copied, never replaced
    } else {
      Out().Utf8(r.text);
    }
    Out().Bytes(after);
    Out().EndLine();
  }

  void Indent() {
    if (Batch()) Out().Bytes(Batch()->indent);
  }

  void Copy(std::string_view text) {
    Indent();
    Out().Bytes(text);
    Out().EndLine();
  }

  void Report(std::size_t line, const std::string& what, const std::string& reason) {
    bad_ = true;
    Out().Flush();  // keeps messages beside the lines they are about
    // A batch place wins over a line number. With neither, as for an operand, the quoted value
    // alone identifies the input.
    std::string where = Batch()     ? Batch()->where + ": "
                        : line == 0 ? ""
                                    : "line " + std::to_string(line) + ": ";
    if (!what.empty()) where += what + ": ";
    std::fprintf(stderr, "qxfmt %.*s: %s%s\n", static_cast<int>(command_.name.size()),
                 command_.name.data(), where.c_str(), reason.c_str());
  }

  const Subcommand& command_;
  const Settings& settings_;
  const Formatter& format_;
  CQXDataFormat format_object_;  // one formatter for the whole run, Reset per line
  bool bad_ = false;
};

// Compared as whole texts, so a text that merely begins like one of these is passed on.
const std::u16string_view kFailureTexts[] = {
    u"[MEM_ERR]",     u"TIME_OUT_RANGE", u"[TIME_OUT_RANGE]",
    u"[BUF_LEN_ERR]", u"NOIMPLEMENT",    u"[INPUT_ERR_NULL]",
};

}  // namespace

Result LibraryText(const char16_t* text) {
  const std::u16string_view t(text);
  // Tested first because front() below needs at least one character. text itself must not be null,
  // as its length is measured.
  if (t.empty()) return Refuse("has no text (out of range)");
  // Every failure text starts with "[", "T" or "N"; no formatted value does.
  if (t.front() != u'[' && t.front() != u'T' && t.front() != u'N') return Text(t);
  for (std::u16string_view failure : kFailureTexts)
    if (t == failure) return Refuse(t == u"[MEM_ERR]" ? "out of memory" : "out of range");
  return Text(t);
}

int RunFormatting(const Subcommand& command, std::span<char*> args, const Formatter& format) {
  Settings settings;
  // A copy, since the common options are added to it. Their setters refer to the locals here, so
  // the list is used only within this call.
  std::vector<Option> options = command.options;
  options.push_back({"field", "N",
                     "format only the N-th blank-separated field of each\n"
                     "line and copy the rest of the line unchanged",
                     [&](std::string_view v) { return ReadCount(v, settings.field, 1); }});
  options.push_back({"header", "[N]", "copy the first N lines of input unchanged (default 1)",
                     [&](std::string_view v) {
                       // An empty value means --header was given alone, which stands for 1. The
                       // count must follow an "=": in "--header 3" the 3 is an operand.
                       if (v.empty()) return settings.header = 1, static_cast<const char*>(nullptr);
                       return ReadCount(v, settings.header, 0);
                     }});
  bool help = false;
  options.push_back({"help", "", "display this help and exit", [&](std::string_view) {
                       help = true;
                       return static_cast<const char*>(nullptr);
                     }});

  std::vector<std::string_view> operands;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // "-5" and "-1.5" are values; every other word starting with "-" is an option.
    const bool value_like =
        arg.size() < 2 || arg[0] != '-' ||
        (arg[1] != '-' && (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.'));
    // After "--" every word is an operand. Before it, a lone "-" and words such as "-.5" are
    // operands too.
    if (options_done || value_like) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    if (arg[1] != '-') return Misuse(command.name, "invalid option '" + std::string(arg) + "'");
    const std::string_view body = arg.substr(2);
    const std::size_t eq = body.find('=');
    // Without "=" eq is npos, and substr then gives the whole body as the name.
    const std::string_view name = body.substr(0, eq);
    const Option* option = nullptr;
    for (const Option& o : options)
      if (o.name == name) option = &o;
    if (option == nullptr)
      return Misuse(command.name, "unrecognized option '--" + std::string(name) + "'");
    std::string_view value;
    if (eq != std::string_view::npos) {
      if (option->metavar.empty())
        return Misuse(command.name,
                      "option '--" + std::string(name) + "' doesn't allow an argument");
      value = body.substr(eq + 1);
    } else if (!option->metavar.empty() && option->metavar.front() != '[') {
      // The next word is taken whatever it looks like, so "--field -1" hands "-1" to the setter,
      // which refuses it. An optional argument never takes the next word.
      if (i + 1 == args.size())
        return Misuse(command.name, "option '--" + std::string(name) + "' requires an argument");
      value = args[++i];
    }
    // Setters run at once, from left to right, so a later option overrides an earlier one.
    // Process-wide settings already made stay in force when a later word turns out to be misuse.
    if (const char* expected = option->set(value))
      return Misuse(command.name, "invalid argument '" + std::string(value) + "' for '--" +
                                      std::string(name) + "': expected " + expected);
  }
  // Acted on only after all words were parsed, so a usage error beside --help is still reported as
  // one.
  if (help) {
    PrintHelp(command, options);
    return Out().failed() ? kExitBadInput : kExitOk;
  }

  // Without values the command would read standard input, which may be where the batch lines
  // themselves come from.
  if (Batch() && operands.empty())
    return Misuse(command.name, "no " + std::string(command.operands));
  Run run(command, settings, format);
  LineReader input;
  if (!operands.empty()) {
    for (std::string_view operand : operands) run.Line(operand, 0);
  } else {
    std::size_t line = 0;
    while (const std::optional<std::string_view> text = input.Next()) run.Line(*text, ++line);
  }
  // The last flush has to come before failed() is asked below, as earlier writes may still be in
  // the buffer.
  Out().Flush();
  int status = run.bad() ? kExitBadInput : kExitOk;
  // Read and write errors are reported apart from bad values, and each turns the status into 1.
  // What was read before an error has been formatted by now.
  if (input.failed()) {
    std::fprintf(stderr, "qxfmt %.*s: read error: %s\n", static_cast<int>(command.name.size()),
                 command.name.data(), std::strerror(input.error()));
    status = kExitBadInput;
  }
  if (Out().failed()) {
    std::fprintf(stderr, "qxfmt %.*s: write error\n", static_cast<int>(command.name.size()),
                 command.name.data());
    status = kExitBadInput;
  }
  return status;
}

void SetBatchLine(std::string_view where, std::string_view indent) {
  // Both texts are copied, so the caller's strings may be temporaries. The state stays set until
  // the next call replaces it.
  Batch() = BatchLine{std::string(where), std::string(indent)};
}

void WriteLine(std::string_view text) {
  Out().Bytes(text);
  Out().EndLine();
}

bool FlushOutput() {
  // Also empties the C library's buffer, so the answer covers everything written so far.
  Out().Flush();
  return !Out().failed();
}

// --- Settings as options -------------------------------------------------------
Option NumberDecimalPlacesOption() {
  return {"number-decimal-places", "N", "set the process-wide number decimal places (default 2)",
          [](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            // The setting changes only when the text was accepted; a refused one returns the
            // expectation and leaves the old value. The other setting options follow the same
            // order.
            if (e == nullptr) QXFMT_SetNumberDecimalPlaces(n);
            return e;
          }};
}

Option PercentageDecimalPlacesOption() {
  return {"percentage-decimal-places", "N",
          "set the process-wide percentage decimal places;\n"
          "0 turns the \",\" grouping off (default 2: grouped)",
          [](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            if (e == nullptr) QXFMT_SetPercentageDecimalPlaces(n);
            return e;
          }};
}

// One builder serves the unit settings: set is the library setter to call, copied into the
// closure. name and help have to stay valid for as long as the Option is used.
Option UnitSettingOption(std::string_view name, std::string_view help, int (*set)(int)) {
  return {name, "UNIT", help, [set](std::string_view v) {
            QXFMT_BYTES_FORMAT unit = QXFMT_BYTES_AUTO;
            const char* e = ReadUnit(v, unit);
            if (e == nullptr) set(unit);
            return e;
          }};
}

Option DateFormatSettingOption() {
  return {"date-format", "STYLE",
          "set the process-wide date format, used when no\n--style is given (default ymd)",
          [](std::string_view v) {
            QXFMT_DATE_FORMAT style = QXFMT_DATE_DEFAULT;
            const char* e = ReadDateStyle(v, style);
            // Applies to the whole process, so under batch it is SavedSettings that ends its
            // effect after the line.
            if (e == nullptr) QXFMT_SetDateTimeFormat(style);
            return e;
          }};
}

// --- Option values -------------------------------------------------------------
const char* ReadDecimals(std::string_view text, int& decimals) {
  std::uint64_t v = 0;
  // The limit is checked at 64 bits, before the cast to int.
  if (ReadUnsigned(text, v) != nullptr || v > 32) return "a whole number from 0 to 32";
  decimals = static_cast<int>(v);
  return nullptr;
}

const char* ReadUnit(std::string_view text, QXFMT_BYTES_FORMAT& unit) {
  static constexpr std::pair<std::string_view, QXFMT_BYTES_FORMAT> kUnits[] = {
      {"auto", QXFMT_BYTES_AUTO}, {"B", QXFMT_BYTES_B},   {"KB", QXFMT_BYTES_KB},
      {"MB", QXFMT_BYTES_MB},     {"GB", QXFMT_BYTES_GB}, {"TB", QXFMT_BYTES_TB}};
  // Names match exactly, with case: "KB" is accepted and "kb" is not. unit is written only on a
  // match. The style and resolution readers work the same way.
  for (const auto& [name, value] : kUnits)
    if (text == name) return unit = value, nullptr;
  return "auto, B, KB, MB, GB or TB";
}

const char* ReadDateStyle(std::string_view text, QXFMT_DATE_FORMAT& style) {
  static constexpr std::pair<std::string_view, QXFMT_DATE_FORMAT> kStyles[] = {
      {"ymd", QXFMT_DATE_YMD},
      {"ydm", QXFMT_DATE_YDM},
      {"mdy", QXFMT_DATE_MDY},
      {"month", QXFMT_DATE_MONTH_NAME},
      {"dmy", QXFMT_DATE_DMY}};
  for (const auto& [name, value] : kStyles)
    if (text == name) return style = value, nullptr;
  return "ymd, ydm, mdy, month or dmy";
}

const char* ReadResolution(std::string_view text, QXFMT_TIME_ACCURACY& resolution) {
  static constexpr std::pair<std::string_view, QXFMT_TIME_ACCURACY> kResolutions[] = {
      {"s", QXFMT_TIME_ACCURACY_SECOND},
      {"ms", QXFMT_TIME_ACCURACY_MSECOND},
      {"us", QXFMT_TIME_ACCURACY_USECOND},
      {"ns", QXFMT_TIME_ACCURACY_NSECOND}};
  for (const auto& [name, value] : kResolutions)
    if (text == name) return resolution = value, nullptr;
  return "s, ms, us or ns";
}

// --- Values --------------------------------------------------------------------
namespace {

// Shared by the signed and unsigned readers. A nullptr means the whole text was one number in the
// given base.
template <class T>
const char* ReadInteger(std::string_view text, T& value, int base) {
  if (text.empty()) return "empty value";
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no "+", so " 5" and "+5" are refused.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (ec == std::errc::result_out_of_range) return "out of range";
  // ptr must reach the end, or "12x" would pass as 12. In that case value has already been set to
  // 12, so callers must test the result first.
  if (ec != std::errc() || ptr != end) return "not a whole number";
  return nullptr;
}

}  // namespace

const char* ReadUnsigned(std::string_view text, std::uint64_t& value) {
  // A "-" is handled apart so that "-5" gets the reason "negative", while "-x" is called no whole
  // number. value is not touched on this path.
  if (!text.empty() && text.front() == '-') {
    std::int64_t ignored = 0;
    return ReadInteger(text, ignored, 10) == nullptr ? "negative" : "not a whole number";
  }
  return ReadInteger(text, value, 10);
}

const char* ReadSigned(std::string_view text, std::int64_t& value) {
  return ReadInteger(text, value, 10);
}

const char* ReadUnsignedOrHex(std::string_view text, std::uint64_t& value) {
  // The digits after the prefix are read in base 16, so "0x1F" gives 31. The length test sends a
  // bare "0x" to the decimal reader, which stops at the "x" and refuses it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ReadInteger(text.substr(2), value, 16);
  return ReadUnsigned(text, value);
}

const char* ReadDouble(std::string_view text, double& value) {
  if (text.empty()) return "empty value";
  const char* end = text.data() + text.size();
  // from_chars ignores the locale, so the decimal point is "." everywhere.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return "out of range";
  if (ec != std::errc() || ptr != end) return "not a number";
  // from_chars also accepts "inf" and "nan", which are no values to format.
  if (!std::isfinite(value)) return "not a finite number";
  return nullptr;
}

bool LooksFractional(std::string_view text) {
  // Looks at the spelling only: "1e3" counts as fractional though its value is whole. The text is
  // not checked to be a number.
  return text.find_first_of(".eE") != std::string_view::npos;
}

// On failure out may hold the part converted so far, so it is to be used only when true comes
// back.
bool WidenUtf8(std::string_view text, std::u16string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t c = 0;
    std::size_t n = 0;
    if (b < 0x80) {
      c = b, n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, n = 4;
    } else {
      return false;
    }
    // Tested before the loop reads ahead, so a sequence cut off at the end of the text is refused
    // without reading past it.
    if (i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast[n] is the smallest code point that needs n bytes: C0 AF decodes to 0x2F, below 0x80,
    // and is refused as overlong. Zero is refused because callers pass c_str() on, where it would
    // end the text early.
    if (c == 0 || c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // The 20 bits left after the subtraction are split in two tens: U+1F600 leaves 0xF600,
      // giving D83D and DE00, the inverse of the joining in Output.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    i += n;
  }
  return true;
}

std::u16string_view DecimalText(std::uint64_t value, char16_t (&out)[24]) {
  char digits[24];
  // The largest 64-bit value has 20 digits, so 24 places suffice and ec needs no test. The result
  // has no zero at its end, and the view's length marks where it stops.
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  const std::size_t n = static_cast<std::size_t>(end - digits);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char16_t>(digits[i]);
  return {out, n};
}

}  // namespace qxfmt::tool
