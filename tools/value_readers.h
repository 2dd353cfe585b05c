// Strict readers of the values on the command line and in input lines: the
// whole text must be the value, range checked. Each returns null on
// success, else the reason the text was refused ("not a whole number").
#ifndef QXFMT_TOOLS_VALUE_READERS_H_
#define QXFMT_TOOLS_VALUE_READERS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace qxfmt::tool {

// Integers up to this magnitude have an exact double; beyond it a value that
// goes the double way would show as a neighbouring one.
inline constexpr std::uint64_t kLargestExactDouble = std::uint64_t{1} << 53;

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

#endif  // QXFMT_TOOLS_VALUE_READERS_H_
