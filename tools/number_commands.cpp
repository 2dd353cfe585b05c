// number, percent and binary.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "cli.h"
#include "commands.h"

namespace qxfmt::tool {
namespace {

// Counts above kLargestExactDouble have no exact double: with more
// decimals than the count member's 6 they are refused rather than shown as
// a neighbouring value. Negative integers keep every digit through the
// signed member.

int RunNumber(std::span<char*> args) {
  std::optional<int> decimals;  // none given: the process-wide number decimal places
  int group = 0;
  // The option callbacks and the formatter below share the locals by reference. RunFormatting
  // reads all options before it formats the first value, so the formatter sees their final state
  // wherever they stand among the values.
  const Subcommand command{
      "number",
      "NUMBER",
      "Show integers and decimals, with \",\" thousands separators on request.\n"
      "An integer (64-bit, signed or not) prints exactly; a decimal (with a\n"
      "point or an exponent) prints in fixed notation, correctly rounded.",
      {DecimalsOption(decimals,
                      "decimals of a decimal, 0 to 32 (default 2);\nintegers take them too"),
       {"group", "", "group the integer part with \",\"",
        [&](std::string_view) {
          group = 1;
          return static_cast<const char*>(nullptr);
        }}},
      "  qxfmt number --group 1234567            1,234,567\n"
      "  qxfmt number --group 1234567.891        1,234,567.89\n"
      "  qxfmt number --decimals 3 -0.0005       -0.001\n"};
  // Called once per value or selected field. The spelling picks the type: 5.0 goes through double,
  // 5 through a 64-bit integer, so a long integer is not rounded on the way in.
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    if (LooksFractional(value)) {
      double d = 0;
      if (const char* e = ReadDouble(value, d)) return Refuse(e);
      return LibraryText(decimals ? f.FormatNumberEx(d, *decimals, group)
                                  : f.FormatNumber(d, group));
    }
    // A leading minus selects the signed reader and everything else, an empty value included, the
    // unsigned one. Counts above the int64 maximum, such as 18446744073709551615, can thus be read
    // whole.
    std::int64_t s = 0;
    std::uint64_t u = 0;
    const bool negative = !value.empty() && value.front() == '-';
    if (const char* e = negative ? ReadSigned(value, s) : ReadUnsigned(value, u))
      // number takes decimals too: "abc" is no number at all.
      return Refuse(std::string_view(e) == "not a whole number" ? "not a number" : e);
    if (!decimals)
      return LibraryText(negative ? f.FormatNumber(s, group) : f.FormatNumber(u, group));
    if (negative) return LibraryText(f.FormatNumberEx(s, *decimals, group));
    // A count with up to 6 decimals is exact through the count member.
    if (*decimals <= 6) return LibraryText(f.FormatNumberEx(u, *decimals, group));
    // Reached only by counts with 7 or more decimals. Past the limit the cast below could round:
    // 9007199254740993 has no double and would become 9007199254740992.
    if (u > kLargestExactDouble) return Refuse("too large to show with decimals exactly");
    return LibraryText(f.FormatNumberEx(static_cast<double>(u), *decimals, group));
  });
}

int RunPercent(std::span<char*> args) {
  std::optional<int> decimals;
  const Subcommand command{
      "percent",
      "RATIO",
      "Show a ratio as a percentage: 1 is 100%, 0.5 is 50.00%. An integer ratio\n"
      "prints without decimals, a decimal one (single precision) with the\n"
      "number decimal places. Both group with \",\" unless told not to.",
      {DecimalsOption(
           decimals,
           "decimals of a decimal ratio, 0 to 32 (default 2;\nthe number decimal places)"),
       {"no-group", "", "no \",\" separators (percentage decimal places 0)",
        [](std::string_view) {
          QXFMT_SetPercentageDecimalPlaces(0);
          return static_cast<const char*>(nullptr);
        }}},
      "  qxfmt percent 12                        1,200%\n"
      "  qxfmt percent 0.1234                    12.34%\n"
      "  qxfmt percent --decimals 0 12.3456      1,235%\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    if (LooksFractional(value)) {
      double d = 0;
      if (const char* e = ReadDouble(value, d)) return Refuse(e);
      // The member reads its decimals from the setting (a relaxed store).
      if (decimals) QXFMT_SetNumberDecimalPlaces(*decimals);
      const float ratio = static_cast<float>(d);
      // Bounds the product as well as the ratio: 1e37 fits a float, but 100 times that exceeds the
      // float maximum of about 3.4e38.
      if (std::fabs(d) > std::numeric_limits<float>::max() / 100 || !std::isfinite(ratio * 100.0f))
        return Refuse("out of range");
      return LibraryText(f.FormatPercentage(ratio));
    }
    std::int64_t ratio = 0;
    if (const char* e = ReadSigned(value, ratio)) return Refuse(e);
    // Checked in 64 bits before the narrowing cast: 3000000000 is refused here instead of turning
    // into another int.
    if (ratio > std::numeric_limits<int>::max() || ratio < std::numeric_limits<int>::min())
      return Refuse("out of range (an integer ratio is a 32-bit integer)");
    return LibraryText(f.FormatPercentage(static_cast<int>(ratio)));
  });
}

int RunBinary(std::span<char*> args) {
  unsigned width = 32;
  const Subcommand command{
      "binary",
      "VALUE",
      "Show the bits of an unsigned value (decimal or 0x hex), most significant\n"
      "first, in groups of 4, 3, 3, ... bits.",
      {{"width", "BITS", "8, 16 or 32 (default 32)",
        [&](std::string_view v) {
          if (v == "8" || v == "16" || v == "32") {
            width = v == "8" ? 8 : v == "16" ? 16 : 32;
            // The cast gives both returns of the lambda the type const char*; with a bare nullptr
            // the deduced types would differ and it would not compile.
            return static_cast<const char*>(nullptr);
          }
          return "8, 16 or 32";
        }}},
      "  qxfmt binary --width 8 0xA5             1010 010 1\n"
      "  qxfmt binary --width 16 4660            0001 001 000 110 100\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    std::uint64_t v = 0;
    if (const char* e = ReadUnsignedOrHex(value, v)) return Refuse(e);
    // A bit left after the shift lies outside the width: at width 8, 255 leaves 0 and passes, 256
    // leaves 1 and is refused.
    if (width < 64 && v >> width != 0) {
      return Refuse(width == 8    ? "does not fit 8 bits"
                    : width == 16 ? "does not fit 16 bits"
                                  : "does not fit 32 bits");
    }
    // The argument's type picks the overload and so the number of bits shown; the check above
    // ensures that the cast drops no set bit.
    if (width == 8) return LibraryText(f.FormatBinary(static_cast<unsigned char>(v)));
    if (width == 16) return LibraryText(f.FormatBinary(static_cast<unsigned short>(v)));
    return LibraryText(f.FormatBinary(static_cast<unsigned int>(v)));
  });
}

// The names here are separate from the ones in each Subcommand, which appear in help and messages,
// so a renaming has to touch both.
constexpr Command kCommands[] = {
    {"number", "integers and decimals, \",\" grouping on request", RunNumber},
    {"percent", "ratios as percentages", RunPercent},
    {"binary", "the bits of a value, grouped", RunBinary},
};

}  // namespace

std::span<const Command> NumberCommands() { return kCommands; }

}  // namespace qxfmt::tool
