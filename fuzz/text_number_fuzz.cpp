// The text face's number types written into caller memory of every size,
// in both code units, with values, options and room from the fuzz bytes.
// Properties:
// - a write never touches memory past `last` (each buffer is a heap block
//   of exactly the room, so AddressSanitizer reports a write past it);
// - it is refused exactly when the text is longer than the room, and then
//   points at `last`;
// - the text is the oracle's: glibc's "%.*f" for doubles and "%lld" /
//   "%llu" for integers, grouped by threes with "," by a pass of its own;
//   the UTF-16 text is the same as the UTF-8 one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "fuzz_support.h"
#include "qxfmt/text.h"

namespace {

using qxfmt::fuzz::Check;

std::string Grouped(std::string plain) {
  const std::size_t begin = !plain.empty() && plain[0] == '-' ? 1 : 0;
  std::size_t end = plain.find_first_not_of("0123456789", begin);
  if (end == std::string::npos) end = plain.size();
  for (std::size_t gap = end; gap > begin + 3; gap -= 3) plain.insert(gap - 3, ",");
  return plain;
}

std::u16string Widened(const std::string& text) { return {text.begin(), text.end()}; }

// Writes `value` into exactly `room` units of fresh heap memory and checks
// the result against `expected`.
template <class Char, class V>
void CheckWrite(const V& value, std::size_t room, const std::string& expected) {
  const std::unique_ptr<Char[]> memory(new Char[room > 0 ? room : 1]);
  Char* const first = memory.get();
  const qxfmt::write_result<Char> result = qxfmt::write(first, first + room, value);
  if (expected.size() > room) {
    Check(result.ec == std::errc::value_too_large && result.ptr == first + room,
          "a text longer than the room is refused at last", Widened(expected));
    return;
  }
  Check(result.ec == std::errc{}, "a text that fits is written", Widened(expected));
  const std::basic_string<Char> text(first, result.ptr);
  Check(text == std::basic_string<Char>(expected.begin(), expected.end()), "the oracle's text",
        std::u16string(text.begin(), text.end()));
}

template <class V>
void CheckBoth(const V& value, std::size_t room, const std::string& expected) {
  Check(expected.size() <= qxfmt::max_length<V>, "the text fits max_length", Widened(expected));
  CheckWrite<char>(value, room, expected);
  CheckWrite<char16_t>(value, room, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int kind = input.ConsumeIntegralInRange(0, 3);
  const int decimals = input.ConsumeIntegralInRange(-2, 40);
  const int shown = decimals < 0 ? 0 : (decimals > 32 ? 32 : decimals);
  const bool grouped = input.ConsumeBool();
  const std::size_t room = input.ConsumeIntegralInRange<std::size_t>(0, 460);
  char plain[512];
  if (kind == 0) {  // a double from its bits: every exponent, infinities and NaNs
    const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    std::snprintf(plain, sizeof plain, "%.*f", shown, value);
    std::string text = plain;
    if (text == "-nan") text = "nan";  // every NaN shows as "nan"
    CheckBoth(qxfmt::number(value).decimals(decimals).grouped(grouped), room,
              grouped ? Grouped(text) : text);
  } else if (kind == 1) {  // an integer, with zeros as decimals
    const auto value = input.ConsumeIntegral<std::int64_t>();
    std::string text = std::to_string(value);
    if (shown > 0) text += "." + std::string(static_cast<std::size_t>(shown), '0');
    CheckBoth(qxfmt::number(value).decimals(decimals).grouped(grouped), room,
              grouped ? Grouped(text) : text);
  } else if (kind == 2) {  // an integer percentage: the digits and "00"
    const auto value = input.ConsumeIntegral<std::uint64_t>();
    std::string text = value == 0 ? "0" : std::to_string(value) + "00";
    if (shown > 0) text += "." + std::string(static_cast<std::size_t>(shown), '0');
    CheckBoth(qxfmt::percent(value).decimals(decimals).grouped(grouped), room,
              (grouped ? Grouped(text) : text) + "%");
  } else {  // a bit string of 64 bits, checked against its own rule
    const auto value = input.ConsumeIntegral<std::uint64_t>();
    std::string text;
    for (int bit = 63; bit >= 0; --bit) {
      if (!text.empty() && text.size() % 4 == 0) text += ' ';
      text += (value >> bit) & 1 ? '1' : '0';
    }
    CheckBoth(qxfmt::binary(value), room, text);
  }
  return 0;
}
