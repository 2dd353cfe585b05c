// The values of the commands' shared options, and the process-wide
// settings as options.
#include <utility>

#include "cli.h"

namespace qxfmt::tool {

// Null means the text was taken; otherwise the return is the phrase that ends the "expected ..."
// message, and the output parameter is left untouched. ReadUnsigned's own reason is dropped for
// one that names the range: 32 passes, 33 does not.
const char* ReadDecimals(std::string_view text, int& decimals) {
  std::uint64_t v = 0;
  if (ReadUnsigned(text, v) != nullptr || v > 32) return "a whole number from 0 to 32";
  decimals = static_cast<int>(v);
  return nullptr;
}

const char* ReadUnit(std::string_view text, QXFMT_BYTES_FORMAT& unit) {
  static constexpr std::pair<std::string_view, QXFMT_BYTES_FORMAT> kUnits[] = {
      {"auto", QXFMT_BYTES_AUTO}, {"B", QXFMT_BYTES_B},   {"KB", QXFMT_BYTES_KB},
      {"MB", QXFMT_BYTES_MB},     {"GB", QXFMT_BYTES_GB}, {"TB", QXFMT_BYTES_TB}};
  // Names match exactly and in full, so "kb" is refused. The comma expression stores the value and
  // then yields the null that signals success.
  for (const auto& [name, value] : kUnits)
    if (text == name) return unit = value, nullptr;
  return "auto, B, KB, MB, GB or TB";
}

const char* ReadDateStyle(std::string_view text, QXFMT_DATE_FORMAT& style) {
  static constexpr std::pair<std::string_view, QXFMT_DATE_FORMAT> kStyles[] = {
      {"ymd", QXFMT_DATE_YMD},
      {"ydm", QXFMT_DATE_YDM},
      {"mdy", QXFMT_DATE_MDY},
      {"month", QXFMT_DATE_MONTH_NAME},
      {"dmy", QXFMT_DATE_DMY}};
  for (const auto& [name, value] : kStyles)
    if (text == name) return style = value, nullptr;
  return "ymd, ydm, mdy, month or dmy";
}

const char* ReadResolution(std::string_view text, QXFMT_TIME_ACCURACY& resolution) {
  static constexpr std::pair<std::string_view, QXFMT_TIME_ACCURACY> kResolutions[] = {
      {"s", QXFMT_TIME_ACCURACY_SECOND},
      {"ms", QXFMT_TIME_ACCURACY_MSECOND},
      {"us", QXFMT_TIME_ACCURACY_USECOND},
      {"ns", QXFMT_TIME_ACCURACY_NSECOND}};
  for (const auto& [name, value] : kResolutions)
    if (text == name) return resolution = value, nullptr;
  return "s, ms, us or ns";
}

// The callback writes through the captured reference, so the caller's optional must outlive the
// option and its copies. It is assigned only after a successful read, so a refused value leaves it
// as it was.
Option DecimalsOption(std::optional<int>& decimals, std::string_view help) {
  return {"decimals", "N", help, [&decimals](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            if (e == nullptr) decimals = n;
            return e;
          }};
}

// Takes effect as soon as the option is read, and changes the process-wide setting instead of a
// variable of the command.
Option NumberDecimalPlacesOption() {
  return {"number-decimal-places", "N", "set the process-wide number decimal places (default 2)",
          [](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            if (e == nullptr) QXFMT_SetNumberDecimalPlaces(n);
            return e;
          }};
}

Option PercentageDecimalPlacesOption() {
  return {"percentage-decimal-places", "N",
          "set the process-wide percentage decimal places;\n"
          "0 turns the \",\" grouping off (default 2: grouped)",
          [](std::string_view v) {
            int n = 0;
            const char* e = ReadDecimals(v, n);
            if (e == nullptr) QXFMT_SetPercentageDecimalPlaces(n);
            return e;
          }};
}

// The caller supplies the setter, so one body can serve different byte-unit settings. The name and
// help are kept as views, so their characters must outlive the option; the setter's result is
// ignored.
Option UnitSettingOption(std::string_view name, std::string_view help, int (*set)(int)) {
  return {name, "UNIT", help, [set](std::string_view v) {
            QXFMT_BYTES_FORMAT unit = QXFMT_BYTES_AUTO;
            const char* e = ReadUnit(v, unit);
            if (e == nullptr) set(unit);
            return e;
          }};
}

Option DateFormatSettingOption() {
  return {"date-format", "STYLE",
          "set the process-wide date format, used when no\n--style is given (default ymd)",
          [](std::string_view v) {
            // A placeholder: the setter runs only after ReadDateStyle has replaced it.
            QXFMT_DATE_FORMAT style = QXFMT_DATE_DEFAULT;
            const char* e = ReadDateStyle(v, style);
            if (e == nullptr) QXFMT_SetDateTimeFormat(style);
            return e;
          }};
}

}  // namespace qxfmt::tool
