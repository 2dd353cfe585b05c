// The time pattern reader and writer. The first 9 bytes are an instant (a
// 64-bit count and its resolution), the rest the pattern, held in heap
// memory of exactly its length so that AddressSanitizer sees any read past
// it. Checked:
// - the constructor throws exactly when parse refuses;
// - an accepted pattern's texts, in UTF-8 and UTF-16, are equal, no longer
//   than its longest_text() (or "[TIME_OUT_RANGE]"), and refused without a
//   write past the room when the room is one unit short;
// - with neither %f nor %:z, the text at whole seconds is strftime's for
//   gmtime_r's fields (with "UTC" for the zone).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_support.h"
#include "qxfmt/text/time.h"
#include "qxfmt/text/time_pattern.h"

namespace {

using qxfmt::fuzz::Check;

std::u16string Wide(std::string_view narrow) { return {narrow.begin(), narrow.end()}; }

template <class Char>
void CheckShortRoom(const qxfmt::patterned_time& value, std::size_t length) {
  if (length == 0) return;
  std::unique_ptr<Char[]> memory(new Char[length - 1 > 0 ? length - 1 : 1]);
  const auto r = qxfmt::write(memory.get(), memory.get() + (length - 1), value);
  Check(r.ec == std::errc::value_too_large && r.ptr == memory.get() + (length - 1),
        "short room not refused");
}

const bool kUtcZone = [] {
  setenv("TZ", "UTC0", 1);  // strftime's %s reads the process zone
  tzset();
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)kUtcZone;
  std::int64_t count = 0;
  std::uint8_t resolution = 0;
  if (size >= 9) {
    std::memcpy(&count, data, 8);
    resolution = static_cast<std::uint8_t>(data[8] % 4);
    data += 9;
    size -= 9;
  }
  std::unique_ptr<char[]> exact(new char[size > 0 ? size : 1]);
  std::memcpy(exact.get(), data, size);
  const std::string_view text(exact.get(), size);

  const auto parsed = qxfmt::time_pattern::parse(text);
  bool threw = false;
  try {
    const qxfmt::time_pattern built(text);
    Check(built.longest_text() == parsed->longest_text(), "constructor and parse differ");
  } catch (const qxfmt::pattern_error&) {
    threw = true;
  }
  Check(threw == !parsed.has_value(), "constructor and parse disagree", Wide(text));
  if (!parsed) return 0;
  const qxfmt::time_pattern& pattern = *parsed;
  Check(pattern.longest_text() <= qxfmt::time_pattern::max_text_length, "too long a pattern");

  using namespace std::chrono;
  qxfmt::utc_time stamp;
  switch (resolution) {
    case 0:
      stamp = qxfmt::utc_time(sys_seconds(seconds(count)));
      break;
    case 1:
      stamp = qxfmt::utc_time(sys_time<milliseconds>(milliseconds(count)));
      break;
    case 2:
      stamp = qxfmt::utc_time(sys_time<microseconds>(microseconds(count)));
      break;
    default:
      stamp = qxfmt::utc_time(sys_time<nanoseconds>(nanoseconds(count)));
      break;
  }
  const qxfmt::patterned_time value = stamp.pattern(pattern);
  const std::string narrow = qxfmt::to_string(value);
  Check(qxfmt::to_u16string(value) == Wide(narrow), "UTF-16 differs from UTF-8", Wide(text));
  Check(narrow.size() <= pattern.longest_text() || narrow == "[TIME_OUT_RANGE]",
        "longer than longest_text()", Wide(text));
  CheckShortRoom<char>(value, narrow.size());
  CheckShortRoom<char16_t>(value, narrow.size());

  // strftime's text for gmtime_r's fields, where it has the conversions.
  const bool in_years = count >= -62135596800 && count <= 253402300799;
  if (resolution == 0 && in_years && text.find("%f") == std::string_view::npos &&
      text.find("%:") == std::string_view::npos) {
    const std::time_t when = static_cast<std::time_t>(count);
    std::tm fields{};
    if (gmtime_r(&when, &fields) == nullptr) return 0;
    fields.tm_zone = "UTC";
    const std::string format(text);
    char want[1024];
    const std::size_t n = std::strftime(want, sizeof want, format.c_str(), &fields);
    // strftime gives 0 for an empty text too.
    Check(std::string(want, n) == narrow, "differs from strftime", Wide(text));
  }
  return 0;
}
