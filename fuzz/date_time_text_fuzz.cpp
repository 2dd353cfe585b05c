// The reader of the member styles' local date-time texts. The first byte
// picks the style, the rest is the text, as UTF-8 and as UTF-16 units (bytes
// of 0x80 and up stand for look-alike units), each in heap memory of
// exactly its length. Checked:
// - both code units give the same answer;
// - an accepted text with 0, 3, 6 or 9 fraction digits is the writer's
//   text for that local time in that style, character for character (the
//   reader reads nothing the writer would not write, but for other counts
//   of fraction digits);
// - in the RFC 3339 style, the local time is the instant plus its offset.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text/date_time_reader.h"
#include "qxfmt/text/rfc3339.h"
#include "qxfmt/text/time.h"

namespace {

using qxfmt::fuzz::Check;

// The writer's text for `local` as if it were UTC, at `digits` digits.
std::string Written(const qxfmt::local_date_time& local, qxfmt::date_style style) {
  using namespace std::chrono;
  const sys_seconds s{local.seconds.time_since_epoch()};
  switch (local.fraction_digits) {
    case 0:
      return qxfmt::to_string(qxfmt::utc_time(s).style(style));
    case 3:
      return qxfmt::to_string(
          qxfmt::utc_time(s + floor<milliseconds>(local.subseconds)).style(style));
    case 6:
      return qxfmt::to_string(
          qxfmt::utc_time(s + floor<microseconds>(local.subseconds)).style(style));
    default:
      return qxfmt::to_string(
          qxfmt::utc_time(time_point_cast<nanoseconds>(s) + local.subseconds).style(style));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto style = static_cast<qxfmt::date_style>(data[0] % 6);
  ++data;
  --size;
  const qxfmt::fuzz::ExactViews texts(data, size);
  const std::string_view text = texts.narrow();
  const std::u16string shown(texts.wide());
  const auto read = qxfmt::parse_local_date_time(text, style);
  const auto read_wide = qxfmt::parse_local_date_time(texts.wide(), style);
  Check(read.error() == read_wide.error() && read.value() == read_wide.value(),
        "UTF-8 and UTF-16 readings differ", shown);
  if (!read) return 0;
  Check(read->subseconds.count() >= 0 && read->subseconds.count() < 1000000000,
        "fraction out of range", shown);

  if (style == qxfmt::date_style::rfc3339) {
    const auto instant = qxfmt::parse_rfc3339_time(text);
    Check(instant && read->seconds.time_since_epoch() ==
                         instant->seconds.time_since_epoch() + instant->utc_offset,
          "local time is not the instant plus its offset", shown);
    return 0;
  }
  const int digits = read->fraction_digits;
  // Nine digits are written back from nanoseconds, which hold 1678 to 2261.
  const std::int64_t seconds = read->seconds.time_since_epoch().count();
  const bool nanoseconds_fit = seconds > -9223372036 && seconds < 9223372036;
  if (digits == 0 || digits == 3 || digits == 6 || (digits == 9 && nanoseconds_fit)) {
    Check(Written(*read, style) == text, "not the writer's text", shown);
  }
  return 0;
}
