// The text face's durations and timestamps: any count, resolution, option
// and offset, written into heap buffers of exactly the room given, so that
// AddressSanitizer sees any write past `last`. Checked: the text fits
// max_length, UTF-8 and UTF-16 agree, a short buffer is refused without a
// write, and an RFC 3339 UTC text has gmtime_r's fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <system_error>

#include "fuzz_support.h"
#include "qxfmt/text/durations.h"
#include "qxfmt/text/time.h"
#include "text/timestamp_form.h"

namespace {

using qxfmt::fuzz::Check;

// Reads fixed-size fields from the fuzz bytes, zeros once they run out.
class Fields {
 public:
  Fields(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  template <class T>
  T Take() {
    T value{};
    const std::size_t n = m_size - m_at < sizeof(T) ? m_size - m_at : sizeof(T);
    std::memcpy(&value, m_data + m_at, n);
    m_at += n;
    return value;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

std::u16string Wide(const std::string& narrow) { return {narrow.begin(), narrow.end()}; }

// Writes `value` into exactly `room` units of fresh heap memory; returns the
// text, or checks the refusal when it does not fit.
template <class Char, class V>
std::basic_string<Char> WriteInto(const V& value, std::size_t room, std::size_t length) {
  std::unique_ptr<Char[]> memory(new Char[room > 0 ? room : 1]);
  Char* first = memory.get();
  const qxfmt::write_result<Char> r = write(first, first + room, value);
  if (room < length) {
    Check(r.ec == std::errc::value_too_large && r.ptr == first + room, "short room not refused");
    return {};
  }
  Check(r.ec == std::errc{} && r.ptr >= first && r.ptr <= first + room, "bad write result");
  return std::basic_string<Char>(first, r.ptr);
}

template <class V>
void CheckWrites(const V& value, std::size_t room) {
  const std::string text = qxfmt::to_string(value);
  Check(text.size() <= qxfmt::max_length<V>, "longer than max_length", Wide(text));
  Check(qxfmt::to_u16string(value) == Wide(text), "UTF-16 differs from UTF-8", Wide(text));
  const std::string narrow = WriteInto<char>(value, room, text.size());
  const std::u16string wide = WriteInto<char16_t>(value, room, text.size());
  if (room >= text.size()) {
    Check(narrow == text && wide == Wide(text), "bounded write differs", Wide(text));
  }
}

// "YYYY-MM-DDTHH:MM:SS" of gmtime_r, or empty outside years 1 to 9999.
std::string GmtimeText(std::int64_t seconds) {
  if (seconds < -62135596800 || seconds > 253402300799) return {};
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm f;
  if (gmtime_r(&t, &f) == nullptr) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1,
                f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fields in(data, size);
  const auto count = in.Take<std::int64_t>();
  const auto resolution = static_cast<std::uint8_t>(in.Take<std::uint8_t>() % 4);
  const auto options = in.Take<std::uint8_t>();
  const auto offset = in.Take<std::int32_t>();
  const std::size_t room = in.Take<std::uint8_t>() % 48;

  using namespace std::chrono;
  qxfmt::utc_time stamp;
  qxfmt::clock duration;
  switch (resolution) {
    case 0:
      stamp = qxfmt::utc_time(sys_seconds(seconds(count)));
      duration = qxfmt::clock(seconds(count));
      break;
    case 1:
      stamp = qxfmt::utc_time(sys_time<milliseconds>(milliseconds(count)));
      duration = qxfmt::clock(milliseconds(count));
      break;
    case 2:
      stamp = qxfmt::utc_time(sys_time<microseconds>(microseconds(count)));
      duration = qxfmt::clock(microseconds(count));
      break;
    default:
      stamp = qxfmt::utc_time(sys_time<nanoseconds>(nanoseconds(count)));
      duration = qxfmt::clock(nanoseconds(count));
      break;
  }
  duration.short_form((options & 1) != 0);
  CheckWrites(duration, room);

  // The RFC 3339 UTC text at whole seconds against gmtime_r.
  if (resolution == 0) {
    const std::string want = GmtimeText(count);
    const std::string got = qxfmt::to_string(stamp);
    Check(want.empty() ? got == "[TIME_OUT_RANGE]" : got == want + "Z", "differs from gmtime_r",
          Wide(got));
  }

  stamp.style(static_cast<qxfmt::date_style>(options % 6))
      .part(static_cast<qxfmt::time_part>(options / 6 % 3))
      .zero_offset(options & 0x80 ? qxfmt::utc_mark::numeric : qxfmt::utc_mark::z);
  CheckWrites(stamp, room);

  // Any offset, through the routine the zoned writers share.
  char text[qxfmt::max_length<qxfmt::utc_time>];
  const char* end = qxfmt::detail::AppendTimePoint(text, stamp.text(), offset);
  Check(end > text && end <= text + sizeof text, "offset text out of bounds");
  return 0;
}
