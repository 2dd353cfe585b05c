// Sizes and rates for C: the face's basic_size texts, columns and the size
// reader.
#include <cstdint>
#include <string_view>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/sizes.h"

namespace qxfmt::capi {
namespace {

// Size is named by the caller, while Count and Out are deduced. Keeping Count as a type of its own
// lets a signed count of -1 reach the face as -1; converted to uint64_t it would become
// 18446744073709551615.
template <class Size, class Count, class Out>
int SizeText(Out* buf, std::size_t size, Count count, const qxfmt_size_options* opt) noexcept {
  // Begins with the defaults, because reading the caller's struct overlays only the fields that
  // its size covers.
  qxfmt_size_options options = QXFMT_SIZE_OPTIONS_INIT;
  // A nonzero code leaves before buf is touched, so a refused options struct does not even produce
  // an empty text.
  if (const int error = ReadSizeOptions(opt, options)) return error;
  return WriteText(buf, size, Make<Size>(options, count));
}

// The options are read once, ahead of the loop, so a bad struct is refused before any entry is
// written. Offsets needs n + 1 entries, and offsets[0] is an input: the position where the first
// text starts. With offsets[0] = 0 and texts of 4 and 6 units, offsets ends as 0, 4, 10, and the
// texts stand side by side without terminators.
template <class Size, class Count, class Out>
std::int64_t SizeColumn(const Count* values, std::size_t n, const qxfmt_size_options* opt, Out* buf,
                        std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_size_options options = QXFMT_SIZE_OPTIONS_INIT;
  if (const int error = ReadSizeOptions(opt, options)) return error;
  // WriteColumn returns how many entries were written. If entry 2 does not fit, the result is 2
  // and offsets[2] already holds the end of entry 1, so a caller can go on from values + 2 and
  // offsets + 2 once there is more room. The lambda may capture by reference because it runs only
  // during this call.
  return WriteColumn(values, n, buf, size, offsets,
                     [&](std::size_t i) { return Make<Size>(options, values[i]); });
}

// A null system means that the caller named no unit system, which no value of units could express.
// The number is stored only after a successful read, so *out keeps its old value on every refusal.
template <class Text>
int ParseSize(const Text* text, std::size_t len, const units* system, std::uint64_t* out) noexcept {
  using View =
      std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;
  View view;
  // A null text with length 0 counts as an empty text and goes on to the reader, whereas a null
  // text with length 5 is refused here. ViewOf stands first in the test, so view is set before it
  // is used.
  if (!ViewOf(text, len, view) || out == nullptr) return QXFMT_E_ARGUMENT;
  // Without a system, the overload that takes none is called, leaving the choice to the reader
  // instead of repeating its default here.
  const parse_result<std::uint64_t> read =
      system == nullptr ? parse_size(view) : parse_size(view, *system);
  if (read) *out = *read;
  // Serves success as well: the error is then none, which ErrorCode turns into QXFMT_OK.
  return ErrorCode(read.error());
}

// Adds the check of a caller's system number in front of ParseSize. A bad number is therefore
// reported as QXFMT_E_OPTION_VALUE even if text or out is also null.
template <class Text>
int ParseSizeUnits(const Text* text, std::size_t len, std::int32_t system,
                   std::uint64_t* out) noexcept {
  // Relies on the C constants from classic to SI being consecutive and equal to the values of
  // units, since the number is cast unchanged. A system added at either end needs this range
  // widened.
  if (!InRange(system, QXFMT_UNITS_CLASSIC, QXFMT_UNITS_SI)) return QXFMT_E_OPTION_VALUE;
  const auto chosen = static_cast<units>(system);
  // The address of a local is enough, as ParseSize reads it before returning and does not keep it.
  return ParseSize(text, len, &chosen, out);
}

}  // namespace
}  // namespace qxfmt::capi

using qxfmt::capi::SizeColumn;
using qxfmt::capi::SizeText;

// Each kind of size: the three count types, UTF-8 and UTF-16, and columns of both.
#define QXFMT_C_SIZE_FUNCTIONS(name, Kind)                                                         \
  int qxfmt_##name(char* buf, size_t size, uint64_t count,                                         \
                   const qxfmt_size_options* opt) noexcept {                                       \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int qxfmt_##name##_i64(char* buf, size_t size, int64_t count,                                    \
                         const qxfmt_size_options* opt) noexcept {                                 \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int qxfmt_##name##_f64(char* buf, size_t size, double count,                                     \
                         const qxfmt_size_options* opt) noexcept {                                 \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int qxfmt_##name##_utf16(uint16_t* buf, size_t size, uint64_t count,                             \
                           const qxfmt_size_options* opt) noexcept {                               \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int qxfmt_##name##_i64_utf16(uint16_t* buf, size_t size, int64_t count,                          \
                               const qxfmt_size_options* opt) noexcept {                           \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int qxfmt_##name##_f64_utf16(uint16_t* buf, size_t size, double count,                           \
                               const qxfmt_size_options* opt) noexcept {                           \
    return SizeText<qxfmt::Kind>(buf, size, count, opt);                                           \
  }                                                                                                \
  int64_t qxfmt_##name##_column(const uint64_t* values, size_t n, const qxfmt_size_options* opt,   \
                                char* buf, size_t size, uint32_t* offsets) noexcept {              \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }                                                                                                \
  int64_t qxfmt_##name##_column_i64(const int64_t* values, size_t n,                               \
                                    const qxfmt_size_options* opt, char* buf, size_t size,         \
                                    uint32_t* offsets) noexcept {                                  \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }                                                                                                \
  int64_t qxfmt_##name##_column_f64(const double* values, size_t n, const qxfmt_size_options* opt, \
                                    char* buf, size_t size, uint32_t* offsets) noexcept {          \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }                                                                                                \
  int64_t qxfmt_##name##_column_utf16(const uint64_t* values, size_t n,                            \
                                      const qxfmt_size_options* opt, uint16_t* buf, size_t size,   \
                                      uint32_t* offsets) noexcept {                                \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }                                                                                                \
  int64_t qxfmt_##name##_column_i64_utf16(const int64_t* values, size_t n,                         \
                                          const qxfmt_size_options* opt, uint16_t* buf,            \
                                          size_t size, uint32_t* offsets) noexcept {               \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }                                                                                                \
  int64_t qxfmt_##name##_column_f64_utf16(const double* values, size_t n,                          \
                                          const qxfmt_size_options* opt, uint16_t* buf,            \
                                          size_t size, uint32_t* offsets) noexcept {               \
    return SizeColumn<qxfmt::Kind>(values, n, opt, buf, size, offsets);                            \
  }

extern "C" {

// Each line defines twelve functions: three count types, each in two encodings, as a single text
// and as a column. The first argument forms the C name and the second picks the face type, so
// bytes gives qxfmt_bytes, qxfmt_bytes_i64, qxfmt_bytes_column_f64_utf16 and so on. The expansion
// has to stay inside extern "C" to get unmangled names.
QXFMT_C_SIZE_FUNCTIONS(bytes, bytes)
QXFMT_C_SIZE_FUNCTIONS(bits, bits)
QXFMT_C_SIZE_FUNCTIONS(byte_rate, byte_rate)
QXFMT_C_SIZE_FUNCTIONS(bit_rate, bit_rate)

int qxfmt_parse_size(const char* text, size_t len, uint64_t* out) noexcept {
  // The null system asks for the reader's own choice of units; qxfmt_parse_size_units is the way
  // to fix it.
  return qxfmt::capi::ParseSize(text, len, nullptr, out);
}

// Here len counts 16-bit units, not bytes; ViewOf then reads them as char16_t.
int qxfmt_parse_size_utf16(const uint16_t* text, size_t len, uint64_t* out) noexcept {
  return qxfmt::capi::ParseSize(text, len, nullptr, out);
}

// The plain int32_t is range-checked in ParseSizeUnits before it becomes an enum value.
int qxfmt_parse_size_units(const char* text, size_t len, int32_t units, uint64_t* out) noexcept {
  return qxfmt::capi::ParseSizeUnits(text, len, units, out);
}

int qxfmt_parse_size_units_utf16(const uint16_t* text, size_t len, int32_t units,
                                 uint64_t* out) noexcept {
  return qxfmt::capi::ParseSizeUnits(text, len, units, out);
}

}  // extern "C"
