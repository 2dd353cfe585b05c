// Ages ("5 minutes ago") and instants through time patterns for C, with
// the pattern handle and their columns.
#include <chrono>
#include <cstdint>
#include <new>
#include <string_view>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/age.h"
#include "qxfmt/text/time_pattern.h"

// The handle behind qxfmt_time_pattern: a pattern read once.
struct qxfmt_time_pattern {
  // Held by value, so deleting the handle destroys the pattern with it. The formatting functions
  // take the handle as const and leave it unchanged.
  qxfmt::time_pattern pattern;
};

namespace qxfmt::capi {
namespace {

// Gives age options the same calling form as ReadTimeOptions: a nonzero result is an error code to
// return as it is.
inline int ReadAgeOptions(const qxfmt_age_options* given, qxfmt_age_options& out) noexcept {
  return ReadOptions(given, out);
}

using Instant = std::chrono::sys_time<std::chrono::nanoseconds>;

// Both instants are nanoseconds since the Unix epoch, which in 64 bits reach about 292 years
// either side of 1970. Their order is not checked here.
age AgeOf(std::int64_t then, std::int64_t now, const qxfmt_zone* zone,
          const qxfmt_age_options& options) noexcept {
  age value{Instant(std::chrono::nanoseconds(then)), Instant(std::chrono::nanoseconds(now))};
  // The zone is optional: without one, the age is built from the two instants alone.
  if (zone != nullptr) value.in(zone->zone);
  // C has an integer flag here, and any nonzero value turns the short form on.
  return value.short_form(options.short_form != 0);
}

template <class Out>
int AgeText(Out* buf, std::size_t size, std::int64_t then, std::int64_t now, const qxfmt_zone* zone,
            const qxfmt_age_options* opt) noexcept {
  qxfmt_age_options options = QXFMT_AGE_OPTIONS_INIT;
  // Stops before anything is formatted, so buf is not written when the options are refused.
  if (const int error = ReadAgeOptions(opt, options)) return error;
  return WriteText(buf, size, AgeOf(then, now, zone, options));
}

template <class Out>
std::int64_t AgeColumn(const std::int64_t* then, std::size_t n, std::int64_t now,
                       const qxfmt_zone* zone, const qxfmt_age_options* opt, Out* buf,
                       std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_age_options options = QXFMT_AGE_OPTIONS_INIT;
  // Read once, ahead of the rows, so bad options fail the whole column and not a single row.
  if (const int error = ReadAgeOptions(opt, options)) return error;
  // Only then[i] changes from row to row. All rows share one now, so the ages in a column are
  // measured from the same moment and can be compared.
  return WriteColumn(then, n, buf, size, offsets,
                     [&](std::size_t i) { return AgeOf(then[i], now, zone, options); });
}

// An instant at the options' resolution through the pattern, in the zone
// or in UTC.
patterned_time PatternedOf(std::int64_t nanoseconds, const qxfmt_zone* zone,
                           const qxfmt_time_pattern& pattern,
                           const qxfmt_time_options& options) noexcept {
  // Two branches are needed because utc_time and zoned are different types; calling pattern on
  // either gives the patterned_time returned here.
  if (zone == nullptr) {
    // The lambda takes auto because the type of the time point depends on the resolution chosen in
    // the options.
    return TimePointOf(nanoseconds, options,
                       [&](auto t) noexcept { return utc_time(t).pattern(pattern.pattern); });
  }
  // The zone is dereferenced only on this path, after the null case has returned.
  return TimePointOf(nanoseconds, options, [&](auto t) noexcept {
    return zoned(t, zone->zone).pattern(pattern.pattern);
  });
}

template <class Out>
int PatternedText(Out* buf, std::size_t size, std::int64_t nanoseconds, const qxfmt_zone* zone,
                  const qxfmt_time_pattern* pattern, const qxfmt_time_options* opt) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  // Comes after the options check, so bad options win over a null pattern, and before *pattern is
  // formed below.
  if (pattern == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, PatternedOf(nanoseconds, zone, *pattern, options));
}

template <class Out>
std::int64_t PatternedColumn(const std::int64_t* nanoseconds, std::size_t n, const qxfmt_zone* zone,
                             const qxfmt_time_pattern* pattern, const qxfmt_time_options* opt,
                             Out* buf, std::size_t size, std::uint32_t* offsets) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  // Checked once before the rows, so a null pattern is refused even when n is 0.
  if (pattern == nullptr) return QXFMT_E_ARGUMENT;
  // Captures by reference, the local options included, so the callback is good only while this
  // call runs.
  return WriteColumn(nanoseconds, n, buf, size, offsets, [&](std::size_t i) {
    return PatternedOf(nanoseconds[i], zone, *pattern, options);
  });
}

// The error slot is optional: callers may pass null and judge by the returned handle alone.
void SetError(qxfmt_error* err, int code) noexcept {
  if (err != nullptr) *err = code;
}

}  // namespace
}  // namespace qxfmt::capi

using namespace qxfmt::capi;

extern "C" {

// Replaces the whole struct, so it belongs before the caller sets fields of its own. Null is
// ignored.
void qxfmt_age_options_init(qxfmt_age_options* opt) noexcept {
  if (opt != nullptr) *opt = QXFMT_AGE_OPTIONS_INIT;
}

// A null zone is accepted, while the age options go through ReadAgeOptions first.
int qxfmt_age(char* buf, size_t size, int64_t then, int64_t now, const qxfmt_zone* zone,
              const qxfmt_age_options* opt) noexcept {
  return AgeText(buf, size, then, now, zone, opt);
}
int qxfmt_age_utf16(uint16_t* buf, size_t size, int64_t then, int64_t now, const qxfmt_zone* zone,
                    const qxfmt_age_options* opt) noexcept {
  return AgeText(buf, size, then, now, zone, opt);
}
int64_t qxfmt_age_column(const int64_t* then, size_t n, int64_t now, const qxfmt_zone* zone,
                         const qxfmt_age_options* opt, char* buf, size_t size,
                         uint32_t* offsets) noexcept {
  return AgeColumn(then, n, now, zone, opt, buf, size, offsets);
}
int64_t qxfmt_age_column_utf16(const int64_t* then, size_t n, int64_t now, const qxfmt_zone* zone,
                               const qxfmt_age_options* opt, uint16_t* buf, size_t size,
                               uint32_t* offsets) noexcept {
  return AgeColumn(then, n, now, zone, opt, buf, size, offsets);
}

// Returns a handle the caller owns and must give to qxfmt_time_pattern_free, or null on failure.
// When err is given it is written on every path, with QXFMT_OK on success, so an old value in it
// never lingers.
qxfmt_time_pattern* qxfmt_time_pattern_new(const char* pattern, size_t len,
                                           qxfmt_error* err) noexcept {
  std::string_view view;
  if (!ViewOf(pattern, len, view)) {
    SetError(err, QXFMT_E_ARGUMENT);
    return nullptr;
  }
  // The text is parsed before any allocation, so a bad pattern leaves nothing to release.
  const qxfmt::parse_result<qxfmt::time_pattern> read = qxfmt::time_pattern::parse(view);
  if (!read) {
    SetError(err, ErrorCode(read.error()));
    return nullptr;
  }
  // The nothrow form gives null when memory runs out; a bad_alloc leaving this noexcept function
  // would end the program instead of reaching the C caller as a code.
  auto* handle = new (std::nothrow) qxfmt_time_pattern{*read};
  SetError(err, handle == nullptr ? QXFMT_E_NO_MEMORY : QXFMT_OK);
  return handle;
}

// Null is fine, since deleting it does nothing. Any other pointer must come from
// qxfmt_time_pattern_new and be freed once, after its last use.
void qxfmt_time_pattern_free(qxfmt_time_pattern* pattern) noexcept { delete pattern; }

// A null zone means UTC, but a null pattern is an error: there is no default pattern to fall back
// on.
int qxfmt_patterned_time(char* buf, size_t size, int64_t nanoseconds, const qxfmt_zone* zone,
                         const qxfmt_time_pattern* pattern,
                         const qxfmt_time_options* opt) noexcept {
  return PatternedText(buf, size, nanoseconds, zone, pattern, opt);
}
int qxfmt_patterned_time_utf16(uint16_t* buf, size_t size, int64_t nanoseconds,
                               const qxfmt_zone* zone, const qxfmt_time_pattern* pattern,
                               const qxfmt_time_options* opt) noexcept {
  return PatternedText(buf, size, nanoseconds, zone, pattern, opt);
}
// One pattern, zone and set of options serve the whole column; only the instant differs by row. A
// refusal comes back as an error code in the int64_t result.
int64_t qxfmt_patterned_time_column(const int64_t* nanoseconds, size_t n, const qxfmt_zone* zone,
                                    const qxfmt_time_pattern* pattern,
                                    const qxfmt_time_options* opt, char* buf, size_t size,
                                    uint32_t* offsets) noexcept {
  return PatternedColumn(nanoseconds, n, zone, pattern, opt, buf, size, offsets);
}
int64_t qxfmt_patterned_time_column_utf16(const int64_t* nanoseconds, size_t n,
                                          const qxfmt_zone* zone, const qxfmt_time_pattern* pattern,
                                          const qxfmt_time_options* opt, uint16_t* buf, size_t size,
                                          uint32_t* offsets) noexcept {
  return PatternedColumn(nanoseconds, n, zone, pattern, opt, buf, size, offsets);
}

}  // extern "C"
