// bytes, bits, byterate and bitrate.
#include <cstdint>
#include <optional>

#include "cli.h"
#include "commands.h"

namespace qxfmt::tool {
namespace {

Option UnitOption(std::optional<QXFMT_BYTES_FORMAT>& unit, std::string_view help) {
  return {"unit", "UNIT", help, [&unit](std::string_view v) {
            QXFMT_BYTES_FORMAT u = QXFMT_BYTES_AUTO;
            const char* e = ReadUnit(v, u);
            if (e == nullptr) unit = u;
            return e;
          }};
}

Option DecimalsOption(std::optional<int>& decimals, std::string_view help) {
  return {"decimals", "N", help, [&decimals](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            if (e == nullptr) decimals = n;
            return e;
          }};
}

constexpr std::string_view kSizeUnitHelp =
    "auto, B, KB, MB, GB or TB; a named unit groups\nwith \",\" (default: auto, no grouping)";

// bytes and bits: a 64-bit count.
template <bool kBytes>
int RunSize(std::span<char*> args) {
  std::optional<QXFMT_BYTES_FORMAT> unit;
  std::optional<int> decimals;
  const Subcommand command{
      kBytes ? "bytes" : "bits",
      "COUNT",
      kBytes ? "Show byte counts with a unit in steps of 1024 (B, KB, MB, GB, TB),\n"
               "chosen from the magnitude unless named."
             : "Show bit counts with a unit in steps of 1000 (b, Kb, Mb, Gb, Tb),\n"
               "chosen from the magnitude unless named.",
      {UnitOption(unit, kSizeUnitHelp), DecimalsOption(decimals, "decimals, 0 to 32 (default 2)"),
       kBytes ? UnitSettingOption("byte-format",
                                  "set the process-wide byte format: the unit\n"
                                  "that auto stands for (default auto)",
                                  QXFMT_SetByteFormat)
              : UnitSettingOption("bit-format",
                                  "set the process-wide bit format: the unit\n"
                                  "that auto stands for (default auto)",
                                  QXFMT_SetBitFormat)},
      kBytes ? "  qxfmt bytes 1536                        1.50 KB\n"
               "  qxfmt bytes 1234567890                  1.15 GB\n"
               "  qxfmt bytes --unit KB 1234567890        1,205,632.71 KB\n"
             : "  qxfmt bits 1500                         1.50 Kb\n"
               "  qxfmt bits --unit MB --decimals 3 123456789  123.457 Mb\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    std::uint64_t count = 0;
    if (const char* e = ReadUnsigned(value, count)) return Refuse(e);
    const int d = decimals.value_or(2);
    if constexpr (kBytes) {
      return LibraryText(unit ? f.FormatByte(count, *unit, d) : f.FormatByte(count, d));
    } else {
      return LibraryText(unit ? f.FormatBit(count, *unit, d) : f.FormatBit(count, d));
    }
  });
}

// Negative integer rates go the double way, which is exact up to
// kLargestExactDouble.
constexpr auto kMostNegativeExact = -static_cast<std::int64_t>(kLargestExactDouble);

// byterate and bitrate: an unsigned count or a decimal per second.
template <bool kBytes>
int RunRate(std::span<char*> args) {
  std::optional<QXFMT_BYTES_FORMAT> unit;
  std::optional<int> decimals;
  const Subcommand command{
      kBytes ? "byterate" : "bitrate",
      "RATE",
      kBytes ? "Show rates in bytes per second with a unit in steps of 1024 (Bps, KBps,\n"
               "MBps, GBps, TBps). A rate is a whole count or a decimal."
             : "Show rates in bits per second with a unit in steps of 1000 (bps, Kbps,\n"
               "Mbps, Gbps, Tbps). A rate is a whole count or a decimal.",
      {UnitOption(unit, kSizeUnitHelp),
       DecimalsOption(decimals, "decimals, 0 to 32 (default: the number decimal\nplaces, 2)"),
       kBytes ? UnitSettingOption("byterate-format",
                                  "set the process-wide byte-per-second format:\n"
                                  "the unit that auto stands for (default auto)",
                                  QXFMT_SetBytePerSecondFormat)
              : UnitSettingOption("bitrate-format",
                                  "set the process-wide bit-per-second format:\n"
                                  "the unit that auto stands for (default auto)",
                                  QXFMT_SetBitPerSecondFormat),
       NumberDecimalPlacesOption()},
      kBytes ? "  qxfmt byterate 1234567890               1.15 GBps\n"
               "  qxfmt byterate --unit MB --decimals 1 2.5e9   2,384.2 MBps\n"
             : "  qxfmt bitrate 1500000                   1.50 Mbps\n"
               "  qxfmt bitrate --unit GB 2.5e12          2,500.00 Gbps\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    std::uint64_t count = 0;
    double rate = 0;
    const bool whole = !LooksFractional(value) && !value.starts_with('-');
    if (whole) {
      if (const char* e = ReadUnsigned(value, count)) return Refuse(e);
    } else if (LooksFractional(value)) {
      if (const char* e = ReadDouble(value, rate)) return Refuse(e);
    } else {
      std::int64_t negative = 0;
      if (const char* e = ReadSigned(value, negative)) return Refuse(e);
      if (negative < kMostNegativeExact) return Refuse("out of range");
      rate = static_cast<double>(negative);
    }
    const bool explicit_form = unit.has_value() || decimals.has_value();
    const QXFMT_BYTES_FORMAT u = unit.value_or(QXFMT_BYTES_AUTO);
    const int d = decimals.has_value() ? *decimals : QXFMT_GetNumberDecimalPlaces();
    if constexpr (kBytes) {
      if (whole)
        return LibraryText(explicit_form ? f.FormatBytePerSecond(count, u, d)
                                         : f.FormatBytePerSecond(count));
      return LibraryText(explicit_form ? f.FormatBytePerSecond(rate, u, d)
                                       : f.FormatBytePerSecond(rate));
    } else {
      if (whole)
        return LibraryText(explicit_form ? f.FormatBitPerSecond(count, u, d)
                                         : f.FormatBitPerSecond(count));
      return LibraryText(explicit_form ? f.FormatBitPerSecond(rate, u, d)
                                       : f.FormatBitPerSecond(rate));
    }
  });
}

constexpr Command kCommands[] = {
    {"bytes", "byte counts with a unit (1536 -> 1.50 KB)", RunSize<true>},
    {"bits", "bit counts with a unit (1500 -> 1.50 Kb)", RunSize<false>},
    {"byterate", "bytes per second (1024 -> 1.00 KBps)", RunRate<true>},
    {"bitrate", "bits per second (1500000 -> 1.50 Mbps)", RunRate<false>},
};

}  // namespace

std::span<const Command> SizeCommands() { return kCommands; }

}  // namespace qxfmt::tool
