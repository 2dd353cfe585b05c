// The RFC 3339 reader, on bytes as UTF-8 and as UTF-16 units (bytes of 0x80
// and up stand for look-alike units), each in heap memory of exactly its
// length so that AddressSanitizer sees any read past the view. Checked:
// - both code units give the same answer;
// - the nanosecond reader accepts exactly the texts whose instant fits 64
//   bits of nanoseconds, with the same instant;
// - an accepted text's local date and time, as gmtime_r gives them for the
//   instant plus its offset, are the digits of the text;
// - an accepted text written back by utc_time at nanoseconds reads back to
//   the same instant.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text/rfc3339.h"
#include "qxfmt/text/time.h"

namespace {

using qxfmt::fuzz::Check;

// "YYYY-MM-DD hh:mm:ss" of gmtime_r for the local time of the reading.
std::string LocalFields(const qxfmt::rfc3339_time& t) {
  const std::time_t local =
      static_cast<std::time_t>(t.seconds.time_since_epoch().count() + t.utc_offset.count());
  std::tm f;
  if (gmtime_r(&local, &f) == nullptr) return "?";
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1,
                f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qxfmt::fuzz::ExactViews texts(data, size);
  const std::string_view text = texts.narrow();
  const std::u16string_view wide_text = texts.wide();
  const std::u16string shown(wide_text);

  const auto read = qxfmt::parse_rfc3339_time(text);
  const auto nanos = qxfmt::parse_rfc3339(text);
  // Every byte below 0x80 is the same unit in both texts; a byte of 0x80 or
  // more is refused by the narrow reader and a look-alike in the wide one.
  const auto read_wide = qxfmt::parse_rfc3339_time(wide_text);
  Check(read.error() == read_wide.error() && read.value() == read_wide.value(),
        "UTF-8 and UTF-16 readings differ", shown);
  if (!read) {
    Check(nanos.error() == read.error(), "the readers refuse differently", shown);
    return 0;
  }

  const qxfmt::rfc3339_time& t = *read;
  Check(t.subseconds.count() >= 0 && t.subseconds.count() < 1000000000 && t.fraction_digits <= 9,
        "fraction out of range", shown);
  const __int128 count = static_cast<__int128>(t.seconds.time_since_epoch().count()) * 1000000000 +
                         t.subseconds.count();
  const bool fits = count >= INT64_MIN && count <= INT64_MAX;
  Check(fits == nanos.has_value(), "nanosecond range wrong", shown);
  if (fits) Check(nanos->time_since_epoch().count() == count, "nanosecond instant differs", shown);

  // The text's own date and time fields, with "T" for the separator.
  std::string fields(text.substr(0, 19));
  fields[10] = ' ';
  Check(LocalFields(t) == fields, "fields differ from gmtime_r", shown);

  if (fits && t.seconds.time_since_epoch().count() > -62135596800) {
    const std::string again = qxfmt::to_string(qxfmt::utc_time(*nanos));
    const auto back = qxfmt::parse_rfc3339(again);
    Check(back && *back == *nanos, "utc_time's text does not read back", shown);
  }
  return 0;
}
