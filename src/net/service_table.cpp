#include "net/service_table.h"

#include <limits>

#include "core/utf8_text.h"

namespace qxfmt::detail {

namespace {

// isspace in the C locale.
constexpr bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The port field as the C library reads it: strtoul with base 0 (blanks,
// a sign, "0x" for hex, a leading "0" for octal), refused when nothing is
// read or the value is past 32 bits (which refuses every negative number
// but "-0", and any overflow); the port is the value modulo 2^16.
struct PortField {
  bool read = false;
  std::uint16_t port = 0;
  std::size_t end = 0;
};

constexpr int DigitValue(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

PortField ReadPortField(std::string_view line, std::size_t at) noexcept {
  std::size_t i = at;
  while (i < line.size() && IsSpace(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  int base = 10;
  if (i < line.size() && line[i] == '0') {
    // "0x" counts only when a hex digit follows: "0x/" reads as 0.
    if (i + 2 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X') &&
        DigitValue(line[i + 2]) < 16) {
      base = 16;
      i += 2;
    } else {
      base = 8;
    }
  }
  const std::size_t digits = i;
  std::uint64_t value = 0;
  bool overflow = false;
  for (; i < line.size() && DigitValue(line[i]) < base; ++i) {
    const auto digit = static_cast<std::uint64_t>(DigitValue(line[i]));
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / static_cast<unsigned>(base)) {
      overflow = true;
    }
    if (!overflow) value = value * static_cast<unsigned>(base) + digit;
  }
  if (i == digits) return {};  // nothing read
  if (negative) value = 0 - value;
  if (overflow || value > 0xFFFFFFFFu) return {};
  return {true, static_cast<std::uint16_t>(value & 0xFFFFu), i};
}

// One line, "name port/protocol [aliases]" with the comment already cut:
// the name up to a blank, the port up to "/" (or the end), the protocol
// up to a blank. Anything else after the port refuses the line
// ("http 80x/tcp").
struct ServiceLine {
  std::string_view name;
  std::uint16_t port;
  std::string_view protocol;
};

bool ReadServiceLine(std::string_view line, ServiceLine& out) noexcept {
  std::size_t i = 0;
  while (i < line.size() && !IsSpace(line[i])) ++i;
  out.name = line.substr(0, i);
  while (i < line.size() && IsSpace(line[i])) ++i;
  const PortField port = ReadPortField(line, i);
  if (!port.read) return false;
  i = port.end;
  if (i < line.size()) {
    if (line[i] != '/') return false;
    ++i;
  }
  out.port = port.port;
  std::size_t end = i;
  while (end < line.size() && !IsSpace(line[end])) ++end;
  out.protocol = line.substr(i, end - i);
  return true;
}

}  // namespace

std::shared_ptr<const ServiceTable> ServiceTable::FromText(std::string_view text) {
  auto table = std::make_shared<ServiceTable>();
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

    // The C library reads a line as a C string (it ends at a NUL), skips
    // leading blanks, and ignores what follows a "#".
    line = line.substr(0, line.find('\0'));
    std::size_t start = 0;
    while (start < line.size() && IsSpace(line[start])) ++start;
    line.remove_prefix(start);
    line = line.substr(0, line.find('#'));
    if (line.empty()) continue;

    ServiceLine entry;
    if (!ReadServiceLine(line, entry)) continue;
    int transport;
    if (entry.protocol == "tcp") {
      transport = 0;
    } else if (entry.protocol == "udp") {
      transport = 1;
    } else {
      continue;
    }
    std::uint32_t& slot = table->m_index[static_cast<std::size_t>(transport)][entry.port];
    if (slot != 0) continue;  // an earlier line named this port
    // A name the face cannot show still takes the port, which then shows
    // as its number: a later line's name would not be the C library's.
    const bool shown = entry.name.size() <= kLongestServiceName && IsValidUtf8(entry.name);
    if (shown) {
      table->m_names.push_back({static_cast<std::uint32_t>(table->m_pool.size()),
                                static_cast<std::uint32_t>(entry.name.size())});
      table->m_pool.append(entry.name);
      ++table->m_named;
    } else {
      table->m_names.push_back({0, 0});
    }
    slot = static_cast<std::uint32_t>(table->m_names.size());
  }
  return table;
}

}  // namespace qxfmt::detail
