// The {fmt} formatter's format field reader on arbitrary format fields, for several value
// types, with dynamic widths and precisions from positional and named
// arguments. Properties:
// - a format field is read only within its own bytes (the format string is a heap
//   block of exactly its size, so AddressSanitizer reports a read past it);
// - a refused format field is a fmt::format_error and nothing else;
// - a format field {fmt} also takes for a string, fill, align and width only, pads
//   the value's text exactly as {fmt} pads that text as a string (where
//   the alignment is given or both align left).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "qxfmt/fmt.h"

namespace {

// Formats `value` with `format` and its arguments; false when refused.
template <class T>
bool Format(fmt::string_view format, const T& value, std::string& out) {
  try {
    out = fmt::format(fmt::runtime(format), value, 7, fmt::arg("w", 9));
    return true;
  } catch (const fmt::format_error&) {
    return false;
  }
}

template <class V>
void CheckField(const V& value, fmt::string_view format, bool string_field) {
  std::string ours;
  if (!Format(format, value, ours) || !string_field) return;
  // A string aligns left unless told; numbers and sizes align right.
  const std::string_view field(format.data(), format.size());
  if (qxfmt::fmt_detail::DefaultAlign<V>() == '>' &&
      field.find_first_of("<>^") == std::string_view::npos) {
    return;
  }
  std::string theirs;
  const bool taken = Format(format, qxfmt::to_string(value), theirs);
  qxfmt::fuzz::Check(!taken || ours == theirs, "padded unlike {fmt} pads the string");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange(0, 5);
  const std::string field = input.ConsumeRemainingBytesAsString().substr(0, 40);
  // Widths past 9999 only make {fmt} and the formatter fill for long.
  std::size_t digits = 0;
  for (char c : field) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > 4) return 0;
  }
  const std::string text = "{:" + field + "}";
  auto exact = std::make_unique<char[]>(text.size());
  std::memcpy(exact.get(), text.data(), text.size());
  const fmt::string_view format(exact.get(), text.size());
  // Compared with {fmt}'s string padding: format fields of fill, align and width
  // alone. {fmt} gives a string's precision and 's' a meaning of their
  // own, and a brace may end the format field and start literal text.
  const bool string_field = field.find_first_of(".s{}") == std::string::npos;

  using namespace std::chrono;
  switch (kind) {
    case 0:
      CheckField(qxfmt::hex(0xbeefu), format, string_field);
      break;
    case 1:
      CheckField(qxfmt::bytes(1234567890), format, string_field);
      break;
    case 2:
      CheckField(qxfmt::ipv6(std::array<std::uint8_t, 16>{0x20, 0x01, 0x0d, 0xb8}), format,
                 string_field);
      break;
    case 3:
      CheckField(qxfmt::clock(milliseconds(3723004)), format, string_field);
      break;
    case 4:
      CheckField(qxfmt::grouped(-1234567.891, 2), format, string_field);
      break;
    default:
      CheckField(qxfmt::utc_time(sys_seconds{1591013045s}), format, string_field);
      break;
  }
  return 0;
}
