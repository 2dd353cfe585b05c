#include "messages.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "output.h"

namespace qxfmt::tool {
namespace {

// A value or word in a message shows its first 60 bytes.
constexpr std::size_t kShownBytes = 60;

std::optional<BatchLine>& Batch() {
  static std::optional<BatchLine> batch;
  return batch;
}

// "qxfmt bytes: " or "qxfmt: ", then the batch line when there is one.
std::string Prefix(std::string_view command) {
  std::string p = "qxfmt";
  if (!command.empty()) p.append(" ").append(command);
  p += ": ";
  if (Batch()) p.append(Batch()->where).append(": ");
  return p;
}

bool IsControlByte(unsigned char b) { return b < 0x20 || b == 0x7F; }

// "\x1b" for ESC.
void AppendHexEscape(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
}

// A message with any control byte left in it escaped: the words a user
// gave are Quoted already, this keeps a missed one from reaching the
// terminal raw.
std::string WithoutControlBytes(std::string_view message) {
  std::string out;
  for (const char c : message) {
    if (IsControlByte(static_cast<unsigned char>(c)))
      AppendHexEscape(out, static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}

void WriteError(const std::string& message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

int Misuse(std::string_view command, std::string_view message) {
  Out().Flush();
  std::string m = Prefix(command);
  m.append(WithoutControlBytes(message)).append("\nTry 'qxfmt ");
  if (!command.empty()) m.append(command).append(" ");
  m.append("--help' for more information.\n");
  WriteError(m);
  return kExitMisuse;
}

void ReportValue(std::string_view command, std::string_view where, std::string_view quoted,
                 std::string_view reason) {
  std::string m = Prefix(command);
  // In a batch the prefix already names the line, so the position is dropped.
  if (!Batch() && !where.empty()) m.append(where).append(": ");
  if (!quoted.empty()) m.append(quoted).append(": ");
  m.append(reason).append("\n");
  WriteError(m);
}

void ReportFailure(std::string_view command, std::string_view message) {
  WriteError(Prefix(command).append(WithoutControlBytes(message)).append("\n"));
}

std::string Escaped(std::string_view value) {
  // Cut on a character's first byte, so that the UTF-8 stays whole.
  std::size_t shown = std::min(value.size(), kShownBytes);
  while (shown > 0 && shown < value.size() &&
         (static_cast<unsigned char>(value[shown]) & 0xC0) == 0x80)
    --shown;
  std::string out;
  for (const char c : value.substr(0, shown)) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\')
      out += "\\\\";
    else if (IsControlByte(b))
      AppendHexEscape(out, b);
    else
      out += c;
  }
  if (shown < value.size()) out += "\xE2\x80\xA6";  // "…"
  return out;
}

std::string Quoted(std::string_view value) { return "'" + Escaped(value) + "'"; }

void SetBatchLine(std::string_view where) { Batch() = BatchLine{WithoutControlBytes(where)}; }

const BatchLine* CurrentBatchLine() { return Batch() ? &*Batch() : nullptr; }

}  // namespace qxfmt::tool
