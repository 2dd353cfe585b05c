// bytes, bits, byterate and bitrate.
#include <qxfmt/text/sizes.h>

#include <cstdint>
#include <iterator>
#include <optional>

#include "cli.h"
#include "commands.h"

namespace qxfmt::tool {
namespace {

// How values are read (--from) and shown (--units): without either, whole
// counts and decimals shown by the members; --from reads size texts such
// as "1.5K" or "1.15 GiB" into counts, --units shows through the text
// face's sizes in that unit system.
struct SizeForm {
  // Kept apart from from_system because an empty from_system also stands for "auto"; this flag
  // tells whether ReadSizeText or the plain number readers take the value.
  bool from = false;
  std::optional<qxfmt::units> from_system;  // none: the automatic reading
  // Once set, even to classic, RunSize and RunRate format through FaceSize and no longer call the
  // CQXDataFormat members.
  std::optional<qxfmt::units> units;
};

// Returns nullptr when the name is known, else the accepted names as the text of the refusal, with
// `system` left as it was. "auto" is accepted just for callers that pass `automatic`: FromOption
// does, UnitsOption does not.
const char* ReadUnitSystem(std::string_view text, std::optional<qxfmt::units>& system,
                           bool automatic) {
  static constexpr std::pair<std::string_view, qxfmt::units> kSystems[] = {
      {"classic", qxfmt::units::classic}, {"iec", qxfmt::units::iec}, {"si", qxfmt::units::si}};
  for (const auto& [name, value] : kSystems)
    if (text == name) return system = value, nullptr;
  // Clearing matters when a system is already stored: "auto" then replaces it instead of leaving
  // it in force.
  if (automatic && text == "auto") return system.reset(), nullptr;
  return automatic ? "auto, iec, si or classic" : "classic, iec or si";
}

// The callback keeps a reference to `form`, so the form must outlive the returned Option; RunSize
// and RunRate hold it as a local for the whole run.
Option FromOption(SizeForm& form) {
  return {"from", "SYSTEM",
          "read values as size texts (1.5K, 1.5 KB, 1.15 GiB,\n"
          "1,205,632.71 KB): auto (KiB and the classic KB\n"
          "labels step by 1024, kB, Kb and bare K by 1000),\n"
          "iec (1024), si (1000) or classic (bytes and bare\n"
          "letters 1024, bits 1000)",
          [&form](std::string_view v) {
            // Set before the name is checked, so the flag is true after a refused name too; the
            // returned text is what signals the refusal.
            form.from = true;
            return ReadUnitSystem(v, form.from_system, true);
          }};
}

Option UnitsOption(SizeForm& form) {
  return {"units", "SYSTEM",
          "show in classic (KB, the default), iec (KiB)\n"
          "or si (kB) units",
          [&form](std::string_view v) { return ReadUnitSystem(v, form.units, false); }};
}

// A size text read into a count.
const char* ReadSizeText(std::string_view value, const SizeForm& form, std::uint64_t& count) {
  // With a system given, its steps apply to the text. Without one the label's spelling decides, so
  // "1.5K" is 1500 and "1.5KiB" is 1536.
  const qxfmt::parse_result<std::uint64_t> read =
      form.from_system ? qxfmt::parse_size(value, *form.from_system) : qxfmt::parse_size(value);
  switch (read.error()) {
    case qxfmt::parse_error::none:
      // `count` is written on this path alone, so a refused text leaves the caller's value
      // untouched.
      count = *read;
      return nullptr;
    case qxfmt::parse_error::empty:
      return "empty value";
    case qxfmt::parse_error::out_of_range:
      return "out of range (a count from 0 to 2^64 - 1)";
    default:
      return "not a size (such as 1536, 1.5K, 1.5 KB or 1.15 GiB)";
  }
}

// An absent unit, QXFMT_BYTES_AUTO and a value not listed here all end as automatic, which leaves
// the choice of unit to the face.
qxfmt::unit FaceUnit(std::optional<QXFMT_BYTES_FORMAT> unit) {
  switch (unit.value_or(QXFMT_BYTES_AUTO)) {
    case QXFMT_BYTES_B:
      return qxfmt::unit::b;
    case QXFMT_BYTES_KB:
      return qxfmt::unit::kb;
    case QXFMT_BYTES_MB:
      return qxfmt::unit::mb;
    case QXFMT_BYTES_GB:
      return qxfmt::unit::gb;
    case QXFMT_BYTES_TB:
      return qxfmt::unit::tb;
    default:
      return qxfmt::unit::automatic;
  }
}

// The text face's text of a size or rate, in `out`.
template <class Size, class Value>
Result FaceSize(Value value, std::optional<QXFMT_BYTES_FORMAT> unit, int decimals,
                qxfmt::units system, char16_t (&out)[qxfmt::max_length<Size>]) {
  // `out` is sized by max_length for the same Size, and its end is passed as the limit. The length
  // comes from written.ptr, so no terminator is relied on.
  const qxfmt::write_result<char16_t> written = qxfmt::write(
      out, std::end(out), Size(value).unit(FaceUnit(unit)).decimals(decimals).units(system));
  return Text({out, static_cast<std::size_t>(written.ptr - out)});
}

Option UnitOption(std::optional<QXFMT_BYTES_FORMAT>& unit, std::string_view help) {
  return {"unit", "UNIT", help, [&unit](std::string_view v) {
            // Read into a local first, so `unit` changes on success alone. A named "auto" still
            // fills the optional, and RunRate then takes the explicit form, unlike with no --unit
            // at all.
            QXFMT_BYTES_FORMAT u = QXFMT_BYTES_AUTO;
            const char* e = ReadUnit(v, u);
            if (e == nullptr) unit = u;
            return e;
          }};
}

constexpr std::string_view kSizeUnitHelp =
    "auto, B, KB, MB, GB or TB; a named unit groups\nwith \",\" (default: auto, no grouping)";

// bytes and bits: a 64-bit count.
template <bool kBytes>
int RunSize(std::span<char*> args) {
  using Face = std::conditional_t<kBytes, qxfmt::bytes, qxfmt::bits>;
  // The option callbacks fill these locals by reference and the value callback reads them, so they
  // must live until RunFormatting returns.
  std::optional<QXFMT_BYTES_FORMAT> unit;
  std::optional<int> decimals;
  SizeForm form;
  // Declared outside the value callback so that the text is still there once the callback has
  // returned; the next value overwrites it.
  char16_t face_text[qxfmt::max_length<Face>];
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
                                  QXFMT_SetBitFormat),
       FromOption(form), UnitsOption(form)},
      kBytes ? "  qxfmt bytes 1536                        1.50 KB\n"
               "  qxfmt bytes 1234567890                  1.15 GB\n"
               "  qxfmt bytes --unit KB 1234567890        1,205,632.71 KB\n"
               "  qxfmt bytes --units iec 1234567890      1.15 GiB\n"
               "  qxfmt bytes --from auto 1.5K 1.5KiB     1.46 KB, 1.50 KB\n"
             : "  qxfmt bits 1500                         1.50 Kb\n"
               "  qxfmt bits --unit MB --decimals 3 123456789  123.457 Mb\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    // With --from auto, "1.5K" is read as 1500, since a bare K steps by 1000, and is then shown in
    // steps of 1024: 1500 / 1024 gives 1.46 KB.
    std::uint64_t count = 0;
    if (const char* e = form.from ? ReadSizeText(value, form, count) : ReadUnsigned(value, count))
      return Refuse(e);
    const int d = decimals.value_or(2);
    if (form.units) return FaceSize<Face>(count, unit, d, *form.units, face_text);
    if constexpr (kBytes) {
      // Without --unit the overload that takes no unit is called, which leaves the unit to the
      // member: 1536 / 1024 gives 1.50 KB.
      return LibraryText(unit ? f.FormatByte(count, *unit, d) : f.FormatByte(count, d));
    } else {
      return LibraryText(unit ? f.FormatBit(count, *unit, d) : f.FormatBit(count, d));
    }
  });
}

// byterate and bitrate: an unsigned count or a decimal per second.
template <bool kBytes>
int RunRate(std::span<char*> args) {
  using Face = std::conditional_t<kBytes, qxfmt::byte_rate, qxfmt::bit_rate>;
  std::optional<QXFMT_BYTES_FORMAT> unit;
  std::optional<int> decimals;
  SizeForm form;
  char16_t face_text[qxfmt::max_length<Face>];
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
       NumberDecimalPlacesOption(), FromOption(form), UnitsOption(form)},
      kBytes ? "  qxfmt byterate 1234567890               1.15 GBps\n"
               "  qxfmt byterate --unit MB --decimals 1 2.5e9   2,384.2 MBps\n"
             : "  qxfmt bitrate 1500000                   1.50 Mbps\n"
               "  qxfmt bitrate --unit GB 2.5e12          2,500.00 Gbps\n"};
  return RunFormatting(command, args, [&](std::string_view value, CQXDataFormat& f) -> Result {
    // Either option is enough to leave the member's short overload. The one not given is filled in
    // below: auto for the unit, the number decimal places for the decimals.
    const bool explicit_form = unit.has_value() || decimals.has_value();
    const QXFMT_BYTES_FORMAT u = unit.value_or(QXFMT_BYTES_AUTO);
    // Looked up for each value inside the callback, not when the command is built, so a setting
    // changed in between is seen.
    const int d = decimals.has_value() ? *decimals : QXFMT_GetNumberDecimalPlaces();
    // A count, a negative count or a decimal rate, each through its own
    // overload (the signed ones keep every digit).
    const auto show = [&](auto rate) -> Result {
      // `rate` keeps the type it was read as: std::uint64_t, std::int64_t or double. Turning
      // counts into double first would round those above 2^53.
      if (form.units) return FaceSize<Face>(rate, unit, d, *form.units, face_text);
      if constexpr (kBytes) {
        return LibraryText(explicit_form ? f.FormatBytePerSecond(rate, u, d)
                                         : f.FormatBytePerSecond(rate));
      } else {
        return LibraryText(explicit_form ? f.FormatBitPerSecond(rate, u, d)
                                         : f.FormatBitPerSecond(rate));
      }
    };
    // --from takes the value whatever its shape, since "1.5K" has a point but is no plain decimal.
    // Otherwise this branch gets texts without a point, an exponent or a leading minus.
    if (form.from || (!LooksFractional(value) && !value.starts_with('-'))) {
      std::uint64_t count = 0;
      if (const char* e = form.from ? ReadSizeText(value, form, count) : ReadUnsigned(value, count))
        return Refuse(e);
      return show(count);
    }
    // Tested before the sign matters, so "-1.5" is read as a double and not refused by ReadSigned.
    // "2.5e9" comes here too, for its point and its exponent.
    if (LooksFractional(value)) {
      double rate = 0;
      if (const char* e = ReadDouble(value, rate)) return Refuse(e);
      return show(rate);
    }
    // What is left starts with '-' and has no point or exponent, such as "-1024", so a signed
    // 64-bit read fits it.
    std::int64_t negative = 0;
    if (const char* e = ReadSigned(value, negative)) return Refuse(e);
    return show(negative);
  });
}

// Each entry points to its own instance of RunSize or RunRate; the bool picks steps of 1024 or
// 1000, the members called and the help text.
constexpr Command kCommands[] = {
    {"bytes", "byte counts with a unit (1536 -> 1.50 KB)", RunSize<true>},
    {"bits", "bit counts with a unit (1500 -> 1.50 Kb)", RunSize<false>},
    {"byterate", "bytes per second (1024 -> 1.00 KBps)", RunRate<true>},
    {"bitrate", "bits per second (1500000 -> 1.50 Mbps)", RunRate<false>},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const Command> SizeCommands() { return kCommands; }

}  // namespace qxfmt::tool
