// What every C entry point shares: reading an options struct of any
// version, the snprintf-shaped copy of a face text, the column loop and the
// reader's error code.
#ifndef QXFMT_SRC_CAPI_C_SUPPORT_H_
#define QXFMT_SRC_CAPI_C_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/core.h"

namespace qxfmt::capi {

// The size of an options struct's first version: a caller built against it
// passes this size. When a field is added to a struct, specialise this with
// the size the struct had before, so that older callers keep working.
template <class Options>
inline constexpr std::size_t kFirstVersionSize = sizeof(Options);

// A size field above this is no struct of ours but an unset field: reading
// that far could run off the caller's memory.
inline constexpr std::size_t kMaxOptionsSize = 256;

// Overlays the caller's options on `out`, which holds the defaults. Fields
// past the caller's size keep their defaults; bytes past the fields this
// library knows must be zero (a newer caller asking for something this
// library cannot do is told so, not ignored).
template <class Options>
int ReadOptions(const Options* given, Options& out) noexcept {
  if (given == nullptr) return QXFMT_OK;
  const std::size_t size = given->size;
  if (size < kFirstVersionSize<Options> || size > kMaxOptionsSize) return QXFMT_E_OPTION_SIZE;
  const auto* bytes = reinterpret_cast<const unsigned char*>(given);
  for (std::size_t i = sizeof(Options); i < size; ++i) {
    if (bytes[i] != 0) return QXFMT_E_OPTION_UNKNOWN;
  }
  std::memcpy(&out, given, size < sizeof(Options) ? size : sizeof(Options));
  out.size = sizeof(Options);
  return QXFMT_OK;
}

constexpr bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) noexcept {
  return value >= low && value <= high;
}

// The face's code unit for a C code unit: char, or char16_t for uint16_t.
template <class Out>
using FaceChar = std::conditional_t<std::is_same_v<Out, char>, char, char16_t>;
static_assert(sizeof(char16_t) == sizeof(std::uint16_t));

// Writes the text of `value` as snprintf does: at most `size` units, the
// text cut to size - 1 and terminated; returns the whole text's length.
// UTF-8 goes straight into the caller's buffer when it fits there (the
// common case); otherwise, and for UTF-16, the face writes into a scratch
// text of its longest length and the kept part is copied, so a caller's
// uint16_t memory is only ever written by memcpy.
template <class Out, class Value>
int WriteText(Out* buf, std::size_t size, const Value& value) noexcept {
  if (buf == nullptr && size != 0) return QXFMT_E_ARGUMENT;
  using Char = FaceChar<Out>;
  constexpr std::size_t kMax = max_length<Value>;
  static_assert(kMax < static_cast<std::size_t>(std::numeric_limits<int>::max()));
  if constexpr (std::is_same_v<Out, char>) {
    if (size != 0) {
      const write_result<char> direct = write(buf, buf + (size - 1), value);
      if (direct.ec == std::errc{}) {
        *direct.ptr = '\0';
        return static_cast<int>(direct.ptr - buf);
      }
    }
  }
  Char scratch[kMax];
  const write_result<Char> written = write(scratch, scratch + kMax, value);
  const auto length = static_cast<std::size_t>(written.ptr - scratch);
  if (size != 0) {
    const std::size_t kept = length < size ? length : size - 1;
    std::memcpy(buf, scratch, kept * sizeof(Out));
    buf[kept] = Out{0};
  }
  return static_cast<int>(length);
}

// The column loop of qxfmt_bytes_column's contract: `value_at(i)` gives
// the face value of entry i. UTF-8 texts are written in place; UTF-16
// texts go through a scratch text and memcpy, as WriteText's do.
template <class Out, class ValueAt>
std::int64_t WriteColumn(const void* values, std::size_t n, Out* buf, std::size_t size,
                         std::uint32_t* offsets, ValueAt value_at) noexcept {
  if (offsets == nullptr || (values == nullptr && n != 0) || (buf == nullptr && size != 0)) {
    return QXFMT_E_ARGUMENT;
  }
  // Offsets are 32 bits: texts end below 4 GiB (4 Gi units for UTF-16).
  const std::size_t limit = size < UINT32_MAX ? size : UINT32_MAX;
  std::size_t position = offsets[0];
  if (position > limit) return QXFMT_E_ARGUMENT;
  if (buf == nullptr) return 0;
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (std::is_same_v<Out, char>) {
      const write_result<char> written = write(buf + position, buf + limit, value_at(i));
      if (written.ec != std::errc{}) return static_cast<std::int64_t>(i);
      position = static_cast<std::size_t>(written.ptr - buf);
    } else {
      using Value = std::remove_cvref_t<decltype(value_at(i))>;
      char16_t scratch[max_length<Value>];
      const write_result<char16_t> written =
          write(scratch, scratch + max_length<Value>, value_at(i));
      const auto length = static_cast<std::size_t>(written.ptr - scratch);
      if (length > limit - position) return static_cast<std::int64_t>(i);
      std::memcpy(buf + position, scratch, length * sizeof(Out));
      position += length;
    }
    offsets[i + 1] = static_cast<std::uint32_t>(position);
  }
  return static_cast<std::int64_t>(n);
}

// The face's text view for a C reader's code unit.
template <class Text>
using ViewFor =
    std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;

// A reader's text as a view; false for a null text with a length.
template <class In, class View>
bool ViewOf(const In* text, std::size_t len, View& view) noexcept {
  if (text == nullptr) {
    view = View();
    return len == 0;
  }
  // A uint16_t text is read as char16_t, the same units; the caller's
  // memory is on the far side of the library's boundary.
  view = View(reinterpret_cast<const typename View::value_type*>(text), len);
  return true;
}

// The error code of a reader's refusal. Exhaustive, so that a new kind of
// refusal is given its own code (the build warns until it is).
constexpr int ErrorCode(parse_error error) noexcept {
  switch (error) {
    case parse_error::none:
      return QXFMT_OK;
    case parse_error::empty:
      return QXFMT_E_EMPTY;
    case parse_error::invalid:
      return QXFMT_E_INVALID;
    case parse_error::out_of_range:
      return QXFMT_E_RANGE;
    case parse_error::zone_too_long:
      return QXFMT_E_ZONE_TOO_LONG;
    case parse_error::zone_not_allowed:
      return QXFMT_E_ZONE_NOT_ALLOWED;
    case parse_error::mask_not_contiguous:
      return QXFMT_E_MASK_NOT_CONTIGUOUS;
    case parse_error::host_bits_set:
      return QXFMT_E_HOST_BITS_SET;
    case parse_error::no_such_interface:
      return QXFMT_E_NO_SUCH_INTERFACE;
    case parse_error::missing_unit:
      return QXFMT_E_MISSING_UNIT;
    case parse_error::unknown_unit:
      return QXFMT_E_UNKNOWN_UNIT;
    case parse_error::no_fixed_length:
      return QXFMT_E_NO_FIXED_LENGTH;
  }
  return QXFMT_E_INVALID;
}

// The refusal of an error code, for its message; none for the C
// interface's own codes.
constexpr parse_error ParseErrorOf(int code) noexcept {
  for (int kind = 1; kind <= UINT8_MAX; ++kind) {
    if (ErrorCode(static_cast<parse_error>(kind)) == code) return static_cast<parse_error>(kind);
  }
  return parse_error::none;
}

}  // namespace qxfmt::capi

#endif  // QXFMT_SRC_CAPI_C_SUPPORT_H_
