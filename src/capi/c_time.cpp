// Durations, timestamps, their readers and zone handles for C.
#include <cstdint>
#include <new>
#include <string_view>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/date_time_reader.h"
#include "qxfmt/text/duration.h"
#include "qxfmt/text/rfc3339.h"
#include "qxfmt/text/time.h"
#include "qxfmt/text/zone.h"
#include "zone/zone_files.h"

namespace qxfmt::capi {
namespace {

// Lets every zone entry point take a null err, for callers that need only the null handle as a
// sign of failure.
void SetError(qxfmt_error* err, int code) noexcept {
  if (err != nullptr) *err = code;
}

// Wraps a zone made by `find` in a handle; no exception leaves.
template <class Find>
qxfmt_zone* NewZone(qxfmt_error* err, Find find) noexcept {
  // The handlers run from the particular to the general, and the catch-all has to stay last.
  // Without it, an exception of another type would meet noexcept and end the process.
  try {
    // If find throws, the new-expression releases the memory meant for the handle, so no handler
    // has to.
    auto* handle = new qxfmt_zone{find()};
    SetError(err, QXFMT_OK);
    return handle;
  } catch (const std::bad_alloc&) {
    SetError(err, QXFMT_E_NO_MEMORY);
  } catch (const zone_error&) {
    // Means that the lookup itself failed. A name of the wrong form is caught earlier, in
    // qxfmt_zone_locate, and has a code of its own.
    SetError(err, QXFMT_E_ZONE_UNKNOWN);
  } catch (...) {
    SetError(err, QXFMT_E_INTERNAL);
  }
  // Reached only through a handler, each of which has already stored its code.
  return nullptr;
}

// Follows the pattern of the text writers here: defaults, then the caller's options, then
// WriteText. A null buf with size 0 writes nothing and returns the length the text needs, so a
// caller can measure first and allocate length + 1 units.
template <class Out>
int ClockText(Out* buf, std::size_t size, std::int64_t nanoseconds,
              const qxfmt_clock_options* opt) noexcept {
  qxfmt_clock_options options = QXFMT_CLOCK_OPTIONS_INIT;
  if (const int error = ReadClockOptions(opt, options)) return error;
  return WriteText(buf, size, ClockOf(nanoseconds, options));
}

// Takes its instant as a signed count of nanoseconds, so times before the epoch are negative.
template <class Out>
int UtcTimeText(Out* buf, std::size_t size, std::int64_t nanoseconds,
                const qxfmt_time_options* opt) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  return WriteText(buf, size, UtcTimeOf(nanoseconds, options));
}

// Options are judged before the zone: with a bad struct and a null zone, the caller gets the
// options error.
template <class Out>
int ZonedText(Out* buf, std::size_t size, std::int64_t nanoseconds, const qxfmt_zone* zone,
              const qxfmt_time_options* opt) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  // Has to stand before the dereference of zone below.
  if (zone == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, ZonedOf(nanoseconds, *zone, options));
}

// A zone name as a text value, so that qxfmt_zone_name is shaped like the
// writers.
struct ZoneName {
  // WriteText sizes its scratch array at compile time from the longest length, so a name needs a
  // fixed bound. For UTF-16 this comes to 4096 * 2 = 8192 bytes of stack.
  static constexpr std::size_t max_length = 4096;  // PATH_MAX: a TZ path is no longer
  // A view and not a copy, so the characters must stay alive until the write is done.
  std::string_view name;
};

// WriteText finds this overload through the namespace of ZoneName. It refuses a short buffer
// instead of cutting the text, because the cutting is WriteText's task. For "Europe/Paris" and
// size 8, the direct try has room for 7 of 12 units and is refused; WriteText then goes through
// its scratch text, keeps 7 units, adds the terminator and returns 12.
template <class Char>
write_result<Char> write(Char* first, Char* last, const ZoneName& value) noexcept {
  // The cap guarantees that the write into the scratch text succeeds, which WriteText takes for
  // granted and does not check. A name longer than 4096 loses its tail, and the length reported is
  // then 4096.
  const std::size_t length =
      value.name.size() < ZoneName::max_length ? value.name.size() : ZoneName::max_length;
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  // One byte becomes one unit, so the length is the same in both encodings.
  for (std::size_t i = 0; i < length; ++i) first[i] = static_cast<Char>(value.name[i]);
  return {first + length, std::errc{}};
}

template <class Out>
int DurationText(Out* buf, std::size_t size, std::int64_t nanoseconds,
                 const qxfmt_duration_options* opt) noexcept {
  qxfmt_duration_options options = QXFMT_DURATION_OPTIONS_INIT;
  if (const int error = ReadDurationOptions(opt, options)) return error;
  // The bare count is given its unit here, before the face sees it.
  return WriteText(buf, size, Make<duration>(options, std::chrono::nanoseconds(nanoseconds)));
}

// The syntax is judged first, then the pointers, then the text. *nanoseconds changes only when the
// reading succeeds.
template <class Text>
int ParseDuration(const Text* text, std::size_t len, std::int32_t syntax,
                  std::int64_t* nanoseconds) noexcept {
  using View =
      std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;
  if (!InRange(syntax, QXFMT_DURATION_SYNTAX_ANY, QXFMT_DURATION_SYNTAX_ISO8601)) {
    return QXFMT_E_OPTION_VALUE;
  }
  View view;
  // A null text is accepted with length 0 and handed on as an empty view; with any other length it
  // is an argument error.
  if (!ViewOf(text, len, view) || nanoseconds == nullptr) return QXFMT_E_ARGUMENT;
  const auto read = parse_duration(view, static_cast<duration_syntax>(syntax));
  if (read) *nanoseconds = read->count();
  // On success the error is none, which maps to QXFMT_OK, so one return serves both outcomes.
  return ErrorCode(read.error());
}

// Gives the instant as one 64-bit count. Such a count of nanoseconds reaches about 292 years to
// either side of 1970; ParseRfc3339Time splits the time instead and also keeps the offset that was
// written.
template <class Text>
int ParseRfc3339(const Text* text, std::size_t len, std::int64_t* nanoseconds) noexcept {
  using View =
      std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;
  View view;
  if (!ViewOf(text, len, view) || nanoseconds == nullptr) return QXFMT_E_ARGUMENT;
  const auto read = parse_rfc3339(view);
  if (read) *nanoseconds = read->time_since_epoch().count();
  return ErrorCode(read.error());
}

// The parts of a reading of seconds and nanoseconds past them, whose
// counts the readers bound (years 0 to 9999, under a second).
template <class Reading, class Out>
void StoreSplit(const Reading& read, Out& out) noexcept {
  // Whole seconds and the rest are kept apart so that far years fit. The rest counts forward from
  // the seconds, also before the epoch: 1969-12-31T23:59:59.5Z is stored as seconds -1 and
  // nanoseconds 500000000.
  out.seconds = read.seconds.time_since_epoch().count();
  // The narrowing loses nothing, as the largest value is 999999999 and an int32_t holds up to
  // 2147483647.
  out.nanoseconds = static_cast<std::int32_t>(read.subseconds.count());
  out.fraction_digits = read.fraction_digits;
}

template <class Text>
int ParseRfc3339Time(const Text* text, std::size_t len, qxfmt_rfc3339_time* out) noexcept {
  ViewFor<Text> view;
  if (!ViewOf(text, len, view) || out == nullptr) return QXFMT_E_ARGUMENT;
  const parse_result<rfc3339_time> read = parse_rfc3339_time(view);
  // Leaves before the first store, so a refused text changes no field of *out.
  if (!read) return ErrorCode(read.error());
  StoreSplit(*read, *out);
  out->utc_offset = static_cast<std::int32_t>(read->utc_offset.count());
  // Stored as 1 or 0, giving C callers a plain number in place of a bool.
  out->unknown_local_offset = read->unknown_local_offset ? 1 : 0;
  return QXFMT_OK;
}

// The result carries no offset, because the reading is of local time; turning it into an instant
// is left to the caller. *out is untouched on refusal.
template <class Text>
int ParseLocalDateTime(const Text* text, std::size_t len, std::int32_t style,
                       qxfmt_local_date_time* out) noexcept {
  // Guards the cast to date_style below, and so depends on the style constants being consecutive
  // from RFC 3339 to DMY.
  if (!InRange(style, QXFMT_DATE_STYLE_RFC3339, QXFMT_DATE_STYLE_DMY)) return QXFMT_E_OPTION_VALUE;
  ViewFor<Text> view;
  if (!ViewOf(text, len, view) || out == nullptr) return QXFMT_E_ARGUMENT;
  const parse_result<local_date_time> read =
      parse_local_date_time(view, static_cast<date_style>(style));
  if (!read) return ErrorCode(read.error());
  StoreSplit(*read, *out);
  return QXFMT_OK;
}

// Reads the options once for the whole column. The result is the number of entries written, which
// is below n when the buffer runs full; the end of the last text written is then in offsets at
// that index.
template <class Out>
std::int64_t ClockColumn(const std::int64_t* nanoseconds, std::size_t n,
                         const qxfmt_clock_options* opt, Out* buf, std::size_t size,
                         std::uint32_t* offsets) noexcept {
  qxfmt_clock_options options = QXFMT_CLOCK_OPTIONS_INIT;
  if (const int error = ReadClockOptions(opt, options)) return error;
  // WriteColumn tests the nanoseconds pointer before it calls the lambda, so a null array with n =
  // 0 is fine and one with n = 3 is refused.
  return WriteColumn(nanoseconds, n, buf, size, offsets,
                     [&](std::size_t i) { return ClockOf(nanoseconds[i], options); });
}

// Like ClockColumn, needs n + 1 offsets, with offsets[0] set by the caller to the starting
// position. Text i lies between offsets[i] and offsets[i + 1] and has no terminator.
template <class Out>
std::int64_t DurationColumn(const std::int64_t* nanoseconds, std::size_t n,
                            const qxfmt_duration_options* opt, Out* buf, std::size_t size,
                            std::uint32_t* offsets) noexcept {
  qxfmt_duration_options options = QXFMT_DURATION_OPTIONS_INIT;
  if (const int error = ReadDurationOptions(opt, options)) return error;
  return WriteColumn(nanoseconds, n, buf, size, offsets, [&](std::size_t i) {
    return Make<duration>(options, std::chrono::nanoseconds(nanoseconds[i]));
  });
}

// With a null buf and size 0, WriteColumn returns 0 and measures nothing, unlike the single-text
// writers, which return the length needed.
template <class Out>
std::int64_t UtcTimeColumn(const std::int64_t* nanoseconds, std::size_t n,
                           const qxfmt_time_options* opt, Out* buf, std::size_t size,
                           std::uint32_t* offsets) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  return WriteColumn(nanoseconds, n, buf, size, offsets,
                     [&](std::size_t i) { return UtcTimeOf(nanoseconds[i], options); });
}

template <class Out>
std::int64_t ZonedColumn(const std::int64_t* nanoseconds, std::size_t n, const qxfmt_zone* zone,
                         const qxfmt_time_options* opt, Out* buf, std::size_t size,
                         std::uint32_t* offsets) noexcept {
  qxfmt_time_options options = QXFMT_TIME_OPTIONS_INIT;
  if (const int error = ReadTimeOptions(opt, options)) return error;
  // Checked here because WriteColumn knows nothing of the zone that the lambda dereferences. An
  // empty column with a null zone is refused too.
  if (zone == nullptr) return QXFMT_E_ARGUMENT;
  return WriteColumn(nanoseconds, n, buf, size, offsets,
                     [&](std::size_t i) { return ZonedOf(nanoseconds[i], *zone, options); });
}

}  // namespace
}  // namespace qxfmt::capi

using namespace qxfmt::capi;

extern "C" {

// Failures are told apart by stage: a null name gives QXFMT_E_ARGUMENT, a name of the wrong form
// QXFMT_E_ZONE_NAME, and one that is well formed but cannot be found QXFMT_E_ZONE_UNKNOWN. The
// caller frees the handle with qxfmt_zone_free.
qxfmt_zone* qxfmt_zone_locate(const char* name, qxfmt_error* err) noexcept {
  // Must precede the string_view, whose construction from a null pointer is undefined.
  if (name == nullptr) {
    SetError(err, QXFMT_E_ARGUMENT);
    return nullptr;
  }
  const std::string_view view(name);
  // Keeps names of the wrong form away from the lookup.
  if (!qxfmt::detail::IsDatabaseName(view)) {
    SetError(err, QXFMT_E_ZONE_NAME);
    return nullptr;
  }
  // The view over the caller's characters is captured by value and used before this function
  // returns.
  return NewZone(err, [view] { return qxfmt::zone::locate(view); });
}

// Takes no name, so its failures are those NewZone reports. The handle is the caller's to free,
// just like a located one.
qxfmt_zone* qxfmt_zone_current(qxfmt_error* err) noexcept {
  return NewZone(err, [] { return qxfmt::zone::current(); });
}

// Null is accepted, since deleting it does nothing.
void qxfmt_zone_free(qxfmt_zone* zone) noexcept { delete zone; }

// Behaves like the text writers: the name is cut to size - 1 units and terminated, and the full
// length is returned, so a result of size or more means that it was cut.
int qxfmt_zone_name(char* buf, size_t size, const qxfmt_zone* zone) noexcept {
  if (zone == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, ZoneName{zone->zone.name()});
}

int qxfmt_duration(char* buf, size_t size, int64_t nanoseconds,
                   const qxfmt_duration_options* opt) noexcept {
  return DurationText(buf, size, nanoseconds, opt);
}
// The type of buf alone selects UTF-16 here; size and the result count 16-bit units.
int qxfmt_duration_utf16(uint16_t* buf, size_t size, int64_t nanoseconds,
                         const qxfmt_duration_options* opt) noexcept {
  return DurationText(buf, size, nanoseconds, opt);
}
int qxfmt_parse_duration(const char* text, size_t len, int32_t syntax,
                         int64_t* nanoseconds) noexcept {
  return ParseDuration(text, len, syntax, nanoseconds);
}
// Takes len in 16-bit units, not bytes.
int qxfmt_parse_duration_utf16(const uint16_t* text, size_t len, int32_t syntax,
                               int64_t* nanoseconds) noexcept {
  return ParseDuration(text, len, syntax, nanoseconds);
}
int qxfmt_parse_rfc3339(const char* text, size_t len, int64_t* nanoseconds) noexcept {
  return ParseRfc3339(text, len, nanoseconds);
}
int qxfmt_parse_rfc3339_utf16(const uint16_t* text, size_t len, int64_t* nanoseconds) noexcept {
  return ParseRfc3339(text, len, nanoseconds);
}

int qxfmt_clock(char* buf, size_t size, int64_t nanoseconds,
                const qxfmt_clock_options* opt) noexcept {
  return ClockText(buf, size, nanoseconds, opt);
}
int qxfmt_clock_utf16(uint16_t* buf, size_t size, int64_t nanoseconds,
                      const qxfmt_clock_options* opt) noexcept {
  return ClockText(buf, size, nanoseconds, opt);
}
int qxfmt_utc_time(char* buf, size_t size, int64_t nanoseconds,
                   const qxfmt_time_options* opt) noexcept {
  return UtcTimeText(buf, size, nanoseconds, opt);
}
int qxfmt_utc_time_utf16(uint16_t* buf, size_t size, int64_t nanoseconds,
                         const qxfmt_time_options* opt) noexcept {
  return UtcTimeText(buf, size, nanoseconds, opt);
}
// The zone is only read, so one handle can serve many calls until it is freed.
int qxfmt_zoned(char* buf, size_t size, int64_t nanoseconds, const qxfmt_zone* zone,
                const qxfmt_time_options* opt) noexcept {
  return ZonedText(buf, size, nanoseconds, zone, opt);
}
int qxfmt_zoned_utf16(uint16_t* buf, size_t size, int64_t nanoseconds, const qxfmt_zone* zone,
                      const qxfmt_time_options* opt) noexcept {
  return ZonedText(buf, size, nanoseconds, zone, opt);
}

int64_t qxfmt_clock_column(const int64_t* nanoseconds, size_t n, const qxfmt_clock_options* opt,
                           char* buf, size_t size, uint32_t* offsets) noexcept {
  return ClockColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_duration_column(const int64_t* nanoseconds, size_t n,
                              const qxfmt_duration_options* opt, char* buf, size_t size,
                              uint32_t* offsets) noexcept {
  return DurationColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_utc_time_column(const int64_t* nanoseconds, size_t n, const qxfmt_time_options* opt,
                              char* buf, size_t size, uint32_t* offsets) noexcept {
  return UtcTimeColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_zoned_column(const int64_t* nanoseconds, size_t n, const qxfmt_zone* zone,
                           const qxfmt_time_options* opt, char* buf, size_t size,
                           uint32_t* offsets) noexcept {
  return ZonedColumn(nanoseconds, n, zone, opt, buf, size, offsets);
}
// For the UTF-16 columns, size and offsets count 16-bit units; a text from offset 4 to 10 takes 12
// bytes.
int64_t qxfmt_clock_column_utf16(const int64_t* nanoseconds, size_t n,
                                 const qxfmt_clock_options* opt, uint16_t* buf, size_t size,
                                 uint32_t* offsets) noexcept {
  return ClockColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_duration_column_utf16(const int64_t* nanoseconds, size_t n,
                                    const qxfmt_duration_options* opt, uint16_t* buf, size_t size,
                                    uint32_t* offsets) noexcept {
  return DurationColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_utc_time_column_utf16(const int64_t* nanoseconds, size_t n,
                                    const qxfmt_time_options* opt, uint16_t* buf, size_t size,
                                    uint32_t* offsets) noexcept {
  return UtcTimeColumn(nanoseconds, n, opt, buf, size, offsets);
}
int64_t qxfmt_zoned_column_utf16(const int64_t* nanoseconds, size_t n, const qxfmt_zone* zone,
                                 const qxfmt_time_options* opt, uint16_t* buf, size_t size,
                                 uint32_t* offsets) noexcept {
  return ZonedColumn(nanoseconds, n, zone, opt, buf, size, offsets);
}

// Suited to callers who need the written offset or years beyond the reach of a single nanosecond
// count; qxfmt_parse_rfc3339 gives just the instant.
int qxfmt_parse_rfc3339_time(const char* text, size_t len, qxfmt_rfc3339_time* out) noexcept {
  return ParseRfc3339Time(text, len, out);
}
int qxfmt_parse_rfc3339_time_utf16(const uint16_t* text, size_t len,
                                   qxfmt_rfc3339_time* out) noexcept {
  return ParseRfc3339Time(text, len, out);
}
// The caller has to name the style, since the reader is not asked to guess the order of day and
// month.
int qxfmt_parse_local_date_time(const char* text, size_t len, int32_t style,
                                qxfmt_local_date_time* out) noexcept {
  return ParseLocalDateTime(text, len, style, out);
}
int qxfmt_parse_local_date_time_utf16(const uint16_t* text, size_t len, int32_t style,
                                      qxfmt_local_date_time* out) noexcept {
  return ParseLocalDateTime(text, len, style, out);
}

}  // extern "C"
