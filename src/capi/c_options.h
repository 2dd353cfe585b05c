// The C options structs read, checked and applied to the face's values:
// one place per struct, shared by the writers, the columns and printf.
#ifndef QXFMT_SRC_CAPI_C_OPTIONS_H_
#define QXFMT_SRC_CAPI_C_OPTIONS_H_

#include <chrono>
#include <cstdint>

#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/addresses.h"
#include "qxfmt/text/compact.h"
#include "qxfmt/text/duration.h"
#include "qxfmt/text/durations.h"
#include "qxfmt/text/hex.h"
#include "qxfmt/text/numbers.h"
#include "qxfmt/text/prefixes.h"
#include "qxfmt/text/sizes.h"
#include "qxfmt/text/time.h"
#include "qxfmt/text/zone.h"

// The handle behind qxfmt_zone: a face zone (copies share its table).
struct qxfmt_zone {
  qxfmt::zone zone;
};

namespace qxfmt::capi {

// Fills out first and then checks out, not given, so the values tested are the ones Configure will
// use. After an error out may already be overwritten and should not be used.
inline int ReadSizeOptions(const qxfmt_size_options* given, qxfmt_size_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  // Decimals start at 0 here, with no -1 for "not set" as in the number options, so Configure
  // passes them on without a test.
  if (!InRange(out.unit, QXFMT_UNIT_AUTO, QXFMT_UNIT_E) || !InRange(out.decimals, 0, 32) ||
      !InRange(out.units, QXFMT_UNITS_CLASSIC, QXFMT_UNITS_SI)) {
    return QXFMT_E_OPTION_VALUE;
  }
  return QXFMT_OK;
}

// The Configure functions set a value's options in place: a copy of a value
// just built field by field costs a stalled wide load per field group.
template <size_kind Kind>
constexpr basic_size<Kind>& Configure(basic_size<Kind>& value,
                                      const qxfmt_size_options& options) noexcept {
  // The casts work only while the C constants and the enumerators of unit and units have the same
  // numbers. The range checks in ReadSizeOptions come first because a cast would accept any
  // integer.
  return value.unit(static_cast<unit>(options.unit))
      .decimals(options.decimals)
      .units(static_cast<units>(options.units));
}

// Number and percent options share their fields' meaning.
template <class Options>
int ReadNumberOptions(const Options* given, Options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  // -1 is let through on purpose: Configure takes a negative count as "leave the value's own
  // setting".
  return InRange(out.decimals, -1, 32) ? QXFMT_OK : QXFMT_E_OPTION_VALUE;
}

// The requires clause keeps this open template to number and percent; without it, it would also
// compete for the other value types that Make configures.
template <class Value, class Options>
constexpr Value& Configure(Value& value, const Options& options) noexcept
    requires(std::same_as<Value, number> || std::same_as<Value, percent>) {
  // 0 is a real setting and is applied; only a negative count is skipped.
  if (options.decimals >= 0) value.decimals(options.decimals);
  return value.grouped(options.grouped != 0);
}

// The bound of 3 applies to compact counts only; -1 again stands for "not set".
inline int ReadCompactOptions(const qxfmt_compact_options* given,
                              qxfmt_compact_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  return InRange(out.decimals, -1, 3) ? QXFMT_OK : QXFMT_E_OPTION_VALUE;
}

constexpr compact& Configure(compact& value, const qxfmt_compact_options& options) noexcept {
  if (options.decimals >= 0) value.decimals(options.decimals);
  // The flags are plain integers with no range check in the reader: any nonzero value turns them
  // on, so 2 acts as 1.
  return value.long_form(options.long_form != 0).per_second(options.per_second != 0);
}

// Has no negative "not set" value: 0 is the lowest count, and Configure always hands digits on.
inline int ReadHexOptions(const qxfmt_hex_options* given, qxfmt_hex_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  return InRange(out.digits, 0, 16) ? QXFMT_OK : QXFMT_E_OPTION_VALUE;
}

constexpr hex& Configure(hex& value, const qxfmt_hex_options& options) noexcept {
  return value.digits(options.digits).upper(options.upper != 0).prefix(options.prefix != 0);
}

inline int ReadIpv6Options(const qxfmt_ipv6_options* given, qxfmt_ipv6_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  // Relies on the style constants running without gaps from RFC5952 to MIXED. A style added after
  // MIXED is refused until this bound moves, here and in ReadPrefixOptions.
  return InRange(out.style, QXFMT_IPV6_STYLE_RFC5952, QXFMT_IPV6_STYLE_MIXED)
             ? QXFMT_OK
             : QXFMT_E_OPTION_VALUE;
}

// One body for an address alone and for an endpoint, as both offer style and numeric_zone.
template <class Value>
constexpr Value& Configure(Value& value, const qxfmt_ipv6_options& options) noexcept
    requires(std::same_as<Value, ipv6> || std::same_as<Value, endpoint>) {
  return value.style(static_cast<ipv6_style>(options.style))
      .numeric_zone(options.numeric_zone != 0);
}

// Serves both families, so a style out of range is refused even for an IPv4 prefix, which never
// uses it.
inline int ReadPrefixOptions(const qxfmt_prefix_options* given,
                             qxfmt_prefix_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  return InRange(out.style, QXFMT_IPV6_STYLE_RFC5952, QXFMT_IPV6_STYLE_MIXED)
             ? QXFMT_OK
             : QXFMT_E_OPTION_VALUE;
}

constexpr ipv4_prefix& Configure(ipv4_prefix& value, const qxfmt_prefix_options& options) noexcept {
  // masked() takes no flag, so the test has to stand here; calling it regardless would mask each
  // prefix.
  if (options.masked != 0) value.masked();
  return value.netmask(options.netmask != 0);
}

// Sets the style but not netmask, which has no effect through this overload.
constexpr ipv6_prefix& Configure(ipv6_prefix& value, const qxfmt_prefix_options& options) noexcept {
  if (options.masked != 0) value.masked();
  return value.style(static_cast<ipv6_style>(options.style));
}

inline int ReadDurationOptions(const qxfmt_duration_options* given,
                               qxfmt_duration_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  // Each of the three fields must pass, since Configure casts the style and passes largest on
  // directly.
  const bool valid = InRange(out.style, QXFMT_DURATION_GO, QXFMT_DURATION_ISO8601) &&
                     InRange(out.largest, 0, 7) && InRange(out.rounding, 0, 1);
  return valid ? QXFMT_OK : QXFMT_E_OPTION_VALUE;
}

constexpr duration& Configure(duration& value, const qxfmt_duration_options& options) noexcept {
  // The rounding mode travels with largest in one call; any nonzero rounding means nearest, though
  // the reader lets only 0 and 1 through.
  return value.style(static_cast<duration_style>(options.style))
      .ascii(options.ascii != 0)
      .largest(options.largest,
               options.rounding != 0 ? duration_rounding::nearest : duration_rounding::toward_zero);
}

inline int ReadClockOptions(const qxfmt_clock_options* given, qxfmt_clock_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  return InRange(out.resolution, QXFMT_RESOLUTION_SECONDS, QXFMT_RESOLUTION_NANOSECONDS)
             ? QXFMT_OK
             : QXFMT_E_OPTION_VALUE;
}

// A nanosecond count at a resolution: durations truncated toward zero, as
// the face's clock does for a coarser type.
constexpr clock ClockOf(std::int64_t nanoseconds, const qxfmt_clock_options& options) noexcept {
  using std::chrono::duration_cast;
  const std::chrono::nanoseconds d(nanoseconds);
  clock value;
  switch (options.resolution) {
    case QXFMT_RESOLUTION_SECONDS:
      // For -1500000000 ns this gives -1 s, since duration_cast drops the fraction. TimePointOf's
      // floor would give -2 s for the same count.
      value = clock(duration_cast<std::chrono::seconds>(d));
      break;
    case QXFMT_RESOLUTION_MILLISECONDS:
      value = clock(duration_cast<std::chrono::milliseconds>(d));
      break;
    case QXFMT_RESOLUTION_MICROSECONDS:
      value = clock(duration_cast<std::chrono::microseconds>(d));
      break;
    // Nanoseconds need no conversion, so they share the branch with any value not listed above.
    default:
      value = clock(d);
      break;
  }
  // Comes after the switch because each case assigns a whole new clock, which would discard a form
  // set earlier.
  return value.short_form(options.short_form != 0);
}

inline int ReadTimeOptions(const qxfmt_time_options* given, qxfmt_time_options& out) noexcept {
  if (const int error = ReadOptions(given, out)) return error;
  // The upper bounds name the last constant of each group, so a new constant beyond one needs its
  // bound moved too.
  const bool valid =
      InRange(out.style, QXFMT_DATE_STYLE_RFC3339, QXFMT_DATE_STYLE_DMY) &&
      InRange(out.part, QXFMT_PART_DATE_TIME, QXFMT_PART_TIME) &&
      InRange(out.zero_offset, QXFMT_UTC_MARK_DEFAULT, QXFMT_UTC_MARK_NUMERIC) &&
      InRange(out.resolution, QXFMT_RESOLUTION_SECONDS, QXFMT_RESOLUTION_NANOSECONDS);
  return valid ? QXFMT_OK : QXFMT_E_OPTION_VALUE;
}

// An instant in nanoseconds at a resolution: floored toward the past, as
// the face's time points are.
template <class Make>
constexpr auto TimePointOf(std::int64_t nanoseconds, const qxfmt_time_options& options,
                           Make make) noexcept {
  using std::chrono::floor;
  const std::chrono::sys_time<std::chrono::nanoseconds> t{std::chrono::nanoseconds(nanoseconds)};
  // The branches pass time points of different types, yet a function returning auto needs one
  // return type. That is why make is called inside each branch and must give the same type for all
  // of them.
  switch (options.resolution) {
    case QXFMT_RESOLUTION_SECONDS:
      // Floor keeps instants before 1970 in order: -1 ns becomes -1 s, 23:59:59 on the last day of
      // 1969, where truncation would move it forward to 1970.
      return make(floor<std::chrono::seconds>(t));
    case QXFMT_RESOLUTION_MILLISECONDS:
      return make(floor<std::chrono::milliseconds>(t));
    case QXFMT_RESOLUTION_MICROSECONDS:
      return make(floor<std::chrono::microseconds>(t));
    default:
      return make(t);
  }
}

template <class Value>
Value& Configure(Value& value, const qxfmt_time_options& options) noexcept
    requires(std::same_as<Value, utc_time> || std::same_as<Value, zoned>) {
  value.style(static_cast<date_style>(options.style)).part(static_cast<time_part>(options.part));
  // The default mark matches neither test, so the value keeps the mark it was built with.
  if (options.zero_offset == QXFMT_UTC_MARK_Z) value.zero_offset(utc_mark::z);
  if (options.zero_offset == QXFMT_UTC_MARK_NUMERIC) value.zero_offset(utc_mark::numeric);
  return value;
}

// A value made and configured in place (returned by NRVO, never copied).
template <class Value, class Options, class... Arguments>
constexpr Value Make(const Options& options, const Arguments&... arguments) noexcept {
  Value value(arguments...);
  // Configure is found among the overloads declared above this template, since the arguments' own
  // namespaces do not include qxfmt::capi. A new overload must therefore also stand above Make.
  Configure(value, options);
  return value;
}

// Can't go through Make, because the constructor's argument type depends on the resolution.
// TimePointOf deals with the resolution and Configure with the other fields.
inline utc_time UtcTimeOf(std::int64_t nanoseconds, const qxfmt_time_options& options) noexcept {
  utc_time value = TimePointOf(nanoseconds, options, [](auto t) noexcept { return utc_time(t); });
  Configure(value, options);
  return value;
}

inline zoned ZonedOf(std::int64_t nanoseconds, const qxfmt_zone& zone,
                     const qxfmt_time_options& options) noexcept {
  zoned value =
      TimePointOf(nanoseconds, options, [&zone](auto t) noexcept { return zoned(t, zone.zone); });
  Configure(value, options);
  return value;
}

}  // namespace qxfmt::capi

#endif  // QXFMT_SRC_CAPI_C_OPTIONS_H_
