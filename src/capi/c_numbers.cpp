// Numbers for C: plain and grouped numbers, percentages, bit strings and
// hex, with their columns.
#include <cstdint>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/compact.h"
#include "qxfmt/text/hex.h"
#include "qxfmt/text/numbers.h"

namespace qxfmt::capi {
namespace {

// Shared body of the plain and grouped writers, for char and uint16_t buffers alike. The options
// are read and checked before a number is built, so a bad option returns its code without
// WriteText being reached; otherwise WriteText's result is returned as it is.
template <class Out, class Value>
int NumberText(Out* buf, std::size_t size, Value value, const qxfmt_number_options* opt,
               bool always_grouped) noexcept {
  // ReadNumberOptions fills this local struct, so the grouping forced below never touches the
  // caller's own options, which are const.
  qxfmt_number_options options = QXFMT_NUMBER_OPTIONS_INIT;
  if (const int error = ReadNumberOptions(opt, options)) return error;
  // Has to come after the read, which fills the same struct. It only ever turns grouping on: with
  // always_grouped false, the caller's own grouped field still decides.
  if (always_grouped) options.grouped = 1;
  // Value keeps its deduced type up to number's constructor, so a uint64_t of 18446744073709551615
  // is not squeezed through a signed type, where it would turn into -1.
  return WriteText(buf, size, Make<number>(options, value));
}

// Follows the same order as NumberText: options first, then the value, then the write. Ratio is a
// template parameter so that a float stays a float: widened to double, 0.1f is 0.10000000149...,
// not the double 0.1.
template <class Out, class Ratio>
int PercentText(Out* buf, std::size_t size, Ratio ratio,
                const qxfmt_percent_options* opt) noexcept {
  qxfmt_percent_options options = QXFMT_PERCENT_OPTIONS_INIT;
  // The number reader serves percentages too, because it is a template over the options struct and
  // checks only decimals, from -1 to 32.
  if (const int error = ReadNumberOptions(opt, options)) return error;
  return WriteText(buf, size, Make<percent>(options, ratio));
}

// Like NumberText, but with the options and the reader of compact counts, which have tighter
// limits.
template <class Out, class Count>
int CompactText(Out* buf, std::size_t size, Count count,
                const qxfmt_compact_options* opt) noexcept {
  qxfmt_compact_options options = QXFMT_COMPACT_OPTIONS_INIT;
  // ReadCompactOptions takes decimals from -1 to 3, so a value of 4, fine for qxfmt_number_i64,
  // returns QXFMT_E_OPTION_VALUE here.
  if (const int error = ReadCompactOptions(opt, options)) return error;
  return WriteText(buf, size, Make<compact>(options, count));
}

// Column form of CompactText. The options are read and checked once for the whole column, not once
// per row, so a bad option fails before WriteColumn starts. The int error code widens to the
// 64-bit return type, so one return value carries either an error or WriteColumn's result.
template <class Count, class Out>
std::int64_t CompactColumn(const Count* values, std::size_t n, const qxfmt_compact_options* opt,
                           Out* buf, std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_compact_options options = QXFMT_COMPACT_OPTIONS_INIT;
  if (const int error = ReadCompactOptions(opt, options)) return error;
  // The callback turns a row index into a configured value: for values {5, 1200}, index 1 builds a
  // compact from 1200. It captures options and values by reference, so it is valid only while this
  // call runs and must not be stored.
  return WriteColumn(values, n, buf, size, offsets,
                     [&](std::size_t i) { return Make<compact>(options, values[i]); });
}

// The value is taken as 64 bits whatever the caller had. A C caller passing an int32_t of -1 has
// it converted to 18446744073709551615, which is sixteen F digits; casting to uint32_t first keeps
// it to eight.
template <class Out>
int HexText(Out* buf, std::size_t size, std::uint64_t value,
            const qxfmt_hex_options* opt) noexcept {
  qxfmt_hex_options options = QXFMT_HEX_OPTIONS_INIT;
  // Digits are accepted from 0 to 16, and 16 hex digits are what a full 64-bit value needs.
  if (const int error = ReadHexOptions(opt, options)) return error;
  return WriteText(buf, size, Make<hex>(options, value));
}

// Column form of NumberText, but without an always_grouped switch: rows are grouped only when opt
// asks for it. Value and Out are both deduced, so one body serves signed, unsigned and double rows
// in either character type.
template <class Value, class Out>
std::int64_t NumberColumn(const Value* values, std::size_t n, const qxfmt_number_options* opt,
                          Out* buf, std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_number_options options = QXFMT_NUMBER_OPTIONS_INIT;
  // Runs before the callback exists, so all rows are built from the same checked options.
  if (const int error = ReadNumberOptions(opt, options)) return error;
  return WriteColumn(values, n, buf, size, offsets,
                     [&](std::size_t i) { return Make<number>(options, values[i]); });
}

// Rows are double only, while the single-value writers also take int64_t, uint64_t and float
// ratios. Other ratio types have to be converted to double by the caller.
template <class Out>
std::int64_t PercentColumn(const double* values, std::size_t n, const qxfmt_percent_options* opt,
                           Out* buf, std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_percent_options options = QXFMT_PERCENT_OPTIONS_INIT;
  if (const int error = ReadNumberOptions(opt, options)) return error;
  // Each value is built from the row's double when WriteColumn asks for it, so no array of percent
  // values is needed.
  return WriteColumn(values, n, buf, size, offsets,
                     [&](std::size_t i) { return Make<percent>(options, values[i]); });
}

}  // namespace
}  // namespace qxfmt::capi

using qxfmt::capi::NumberText;
using qxfmt::capi::PercentText;

extern "C" {

// C has neither overloads nor templates, so each value type and buffer type gets a function name
// of its own, and the argument types pick the NumberText instance. The functions are noexcept, so
// an exception would end the process rather than unwind into C frames.
int qxfmt_number_i64(char* buf, size_t size, int64_t value,
                     const qxfmt_number_options* opt) noexcept {
  // Passing false leaves grouping to opt, so this still groups when opt has grouped set.
  return NumberText(buf, size, value, opt, false);
}
// Needed beside the signed entry for values above 9223372036854775807, which int64_t can't hold.
int qxfmt_number_u64(char* buf, size_t size, uint64_t value,
                     const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, false);
}
int qxfmt_number_f64(char* buf, size_t size, double value,
                     const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, false);
}
// Differs from qxfmt_number_i64 only in the last argument. With grouped already set in opt, the
// two take the same path with the same settings.
int qxfmt_grouped_i64(char* buf, size_t size, int64_t value,
                      const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}
int qxfmt_grouped_u64(char* buf, size_t size, uint64_t value,
                      const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}
int qxfmt_grouped_f64(char* buf, size_t size, double value,
                      const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}
// The UTF-16 entries differ from the char ones only in the type of buf, from which Out is deduced;
// reading the options and building the value are the same code.
int qxfmt_number_i64_utf16(uint16_t* buf, size_t size, int64_t value,
                           const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, false);
}
int qxfmt_number_u64_utf16(uint16_t* buf, size_t size, uint64_t value,
                           const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, false);
}
int qxfmt_number_f64_utf16(uint16_t* buf, size_t size, double value,
                           const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, false);
}
int qxfmt_grouped_i64_utf16(uint16_t* buf, size_t size, int64_t value,
                            const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}
int qxfmt_grouped_u64_utf16(uint16_t* buf, size_t size, uint64_t value,
                            const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}
int qxfmt_grouped_f64_utf16(uint16_t* buf, size_t size, double value,
                            const qxfmt_number_options* opt) noexcept {
  return NumberText(buf, size, value, opt, true);
}

int qxfmt_percent_i64(char* buf, size_t size, int64_t ratio,
                      const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
// A negative argument wraps on conversion: -1 arrives as 18446744073709551615, so signed ratios
// need the i64 entry.
int qxfmt_percent_u64(char* buf, size_t size, uint64_t ratio,
                      const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
// Keeps the ratio in float all the way to percent, instead of passing it on to the f64 entry.
int qxfmt_percent_f32(char* buf, size_t size, float ratio,
                      const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
int qxfmt_percent_f64(char* buf, size_t size, double ratio,
                      const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
int qxfmt_percent_i64_utf16(uint16_t* buf, size_t size, int64_t ratio,
                            const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
int qxfmt_percent_u64_utf16(uint16_t* buf, size_t size, uint64_t ratio,
                            const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
int qxfmt_percent_f32_utf16(uint16_t* buf, size_t size, float ratio,
                            const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}
int qxfmt_percent_f64_utf16(uint16_t* buf, size_t size, double ratio,
                            const qxfmt_percent_options* opt) noexcept {
  return PercentText(buf, size, ratio, opt);
}

// The helper is named in full here, as only NumberText and PercentText have using declarations
// above.
int qxfmt_compact_i64(char* buf, size_t size, int64_t count,
                      const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
int qxfmt_compact_u64(char* buf, size_t size, uint64_t count,
                      const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
int qxfmt_compact_f64(char* buf, size_t size, double count,
                      const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
int qxfmt_compact_i64_utf16(uint16_t* buf, size_t size, int64_t count,
                            const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
int qxfmt_compact_u64_utf16(uint16_t* buf, size_t size, uint64_t count,
                            const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
int qxfmt_compact_f64_utf16(uint16_t* buf, size_t size, double count,
                            const qxfmt_compact_options* opt) noexcept {
  return qxfmt::capi::CompactText(buf, size, count, opt);
}
// In the column functions opt comes before buf, while the single-value writers take it last. Both
// n and size are size_t, so swapping them compiles without an error: n counts the values, size
// belongs to buf.
int64_t qxfmt_compact_column_u64(const uint64_t* values, size_t n, const qxfmt_compact_options* opt,
                                 char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::CompactColumn(values, n, opt, buf, size, offsets);
}
// Together with the u64 column this covers compact columns; there is no int64_t one. Signed counts
// can go through double, which holds whole numbers exactly up to 9007199254740992 in magnitude.
int64_t qxfmt_compact_column_f64(const double* values, size_t n, const qxfmt_compact_options* opt,
                                 char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::CompactColumn(values, n, opt, buf, size, offsets);
}

// There is no options struct, so no option error can arise before the write. The value reaches
// binary with its own width, which is why there is one function per width; a wider argument is cut
// by the conversion, so 256 arrives as 0.
int qxfmt_binary_u8(char* buf, size_t size, uint8_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
int qxfmt_binary_u16(char* buf, size_t size, uint16_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
int qxfmt_binary_u32(char* buf, size_t size, uint32_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
// Takes any unsigned value of the narrower entries without loss, but binary then receives a 64-bit
// type instead of the narrow one.
int qxfmt_binary_u64(char* buf, size_t size, uint64_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
// The width still comes from the value's type and the character type from buf; the two choices are
// independent.
int qxfmt_binary_u8_utf16(uint16_t* buf, size_t size, uint8_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
int qxfmt_binary_u16_utf16(uint16_t* buf, size_t size, uint16_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
int qxfmt_binary_u32_utf16(uint16_t* buf, size_t size, uint32_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}
int qxfmt_binary_u64_utf16(uint16_t* buf, size_t size, uint64_t value) noexcept {
  return qxfmt::capi::WriteText(buf, size, qxfmt::binary(value));
}

// One entry is enough for all widths, unlike the binary functions, because the number of digits is
// an option and not a matter of the argument's type.
int qxfmt_hex(char* buf, size_t size, uint64_t value, const qxfmt_hex_options* opt) noexcept {
  return qxfmt::capi::HexText(buf, size, value, opt);
}
int qxfmt_hex_utf16(uint16_t* buf, size_t size, uint64_t value,
                    const qxfmt_hex_options* opt) noexcept {
  return qxfmt::capi::HexText(buf, size, value, opt);
}

// Returns int64_t where the single-value writers return int. There are no grouped column
// functions, so a grouped column is asked for through opt.
int64_t qxfmt_number_column_i64(const int64_t* values, size_t n, const qxfmt_number_options* opt,
                                char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_number_column_u64(const uint64_t* values, size_t n, const qxfmt_number_options* opt,
                                char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_number_column_f64(const double* values, size_t n, const qxfmt_number_options* opt,
                                char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
// Takes its arguments in the same order as the number columns but a different options struct; the
// defaults come from the percent initializer.
int64_t qxfmt_percent_column_f64(const double* values, size_t n, const qxfmt_percent_options* opt,
                                 char* buf, size_t size, uint32_t* offsets) noexcept {
  return qxfmt::capi::PercentColumn(values, n, opt, buf, size, offsets);
}

// Only buf changes type from the char column. The offsets stay uint32_t, and the values and
// options are handled by the same NumberColumn template.
int64_t qxfmt_number_column_i64_utf16(const int64_t* values, size_t n,
                                      const qxfmt_number_options* opt, uint16_t* buf, size_t size,
                                      uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_number_column_u64_utf16(const uint64_t* values, size_t n,
                                      const qxfmt_number_options* opt, uint16_t* buf, size_t size,
                                      uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_number_column_f64_utf16(const double* values, size_t n,
                                      const qxfmt_number_options* opt, uint16_t* buf, size_t size,
                                      uint32_t* offsets) noexcept {
  return qxfmt::capi::NumberColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_compact_column_u64_utf16(const uint64_t* values, size_t n,
                                       const qxfmt_compact_options* opt, uint16_t* buf, size_t size,
                                       uint32_t* offsets) noexcept {
  return qxfmt::capi::CompactColumn(values, n, opt, buf, size, offsets);
}
int64_t qxfmt_compact_column_f64_utf16(const double* values, size_t n,
                                       const qxfmt_compact_options* opt, uint16_t* buf, size_t size,
                                       uint32_t* offsets) noexcept {
  return qxfmt::capi::CompactColumn(values, n, opt, buf, size, offsets);
}
// Shares PercentColumn with the char version, so a change to how ratios are read or checked
// reaches both.
int64_t qxfmt_percent_column_f64_utf16(const double* values, size_t n,
                                       const qxfmt_percent_options* opt, uint16_t* buf, size_t size,
                                       uint32_t* offsets) noexcept {
  return qxfmt::capi::PercentColumn(values, n, opt, buf, size, offsets);
}

}  // extern "C"
