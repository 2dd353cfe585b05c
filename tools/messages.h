// Every message the tool writes to standard error: misuse (exit status 2)
// and reports about values, each naming where it comes from.
#ifndef QXFMT_TOOLS_MESSAGES_H_
#define QXFMT_TOOLS_MESSAGES_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace qxfmt::tool {

// Exit statuses, as GNU tools use them.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;  // some value could not be shown
inline constexpr int kExitMisuse = 2;    // unknown option, bad option value, ...

// Reports a usage error of `command` ("" for the tool itself) and returns
// kExitMisuse:
//   qxfmt bytes: unrecognized option '--colour'
//   Try 'qxfmt bytes --help' for more information.
// Output gathered so far goes out first, so in a batch the echoed command
// line comes before its message.
int Misuse(std::string_view command, std::string_view message);

// Reports a value that has no text:
//   qxfmt bytes: line 2: '12x': not a whole number
// `where` is "line 2", "value 3" or empty (a batch line names itself);
// `quoted` is the value as Quoted gives it, or empty.
void ReportValue(std::string_view command, std::string_view where, std::string_view quoted,
                 std::string_view reason);

// Any other failure of a run ("read error: ...").
void ReportFailure(std::string_view command, std::string_view message);

// A value or word of the user's as a message shows it: control bytes and
// "\" escaped ("12\x00x"), so a NUL or an escape sequence cannot cut or
// garble the message, and cut after 60 bytes with "…", so a huge word
// cannot flood it.
std::string Escaped(std::string_view value);
// The same in quotes: '12\x00x'.
std::string Quoted(std::string_view value);

// While `qxfmt batch` runs one of its lines, messages name that line
// ("file:7") in place of the input line or value position, and output
// lines start with two spaces.
struct BatchLine {
  std::string where;
};
void SetBatchLine(std::string_view where);
const BatchLine* CurrentBatchLine();  // null outside a batch

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_MESSAGES_H_
