/*
 * Builds each message as one string and sends it to standard error in a single write. Prefix puts
 * the tool, the command and any current batch line in front, reading the one static slot that
 * SetBatchLine fills. Misuse alone flushes standard output first.
 */
#include "messages.h"

#include <cstdio>
#include <optional>

#include "output.h"

namespace qxfmt::tool {
namespace {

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

void WriteError(const std::string& message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

int Misuse(std::string_view command, std::string_view message) {
  Out().Flush();
  std::string m = Prefix(command);
  m.append(message).append("\nTry 'qxfmt ");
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
  WriteError(Prefix(command).append(message).append("\n"));
}

std::string Quoted(std::string_view value) {
  // Counts input bytes, not escaped ones: 60 control bytes print as 240 characters.
  constexpr std::size_t kShown = 60;
  std::string q = "'";
  for (const char c : value.substr(0, kShown)) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly pass the b < 0x20
    // test.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      if (b == '\\')
        q += "\\\\";
      else
        q.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
    } else {
      q += c;
    }
  }
  if (value.size() > kShown) q += "...";
  return q + "'";
}

// Keeps its own copy, so the caller's text need not outlive the call.
void SetBatchLine(std::string_view where) { Batch() = BatchLine{std::string(where)}; }

const BatchLine* CurrentBatchLine() { return Batch() ? &*Batch() : nullptr; }

}  // namespace qxfmt::tool
