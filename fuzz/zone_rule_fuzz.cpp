// zone::rule on arbitrary text, then the local-time and transition lookups
// of every rule it accepts: no crash, no read past the text, and every
// local time of an instant maps back to that instant.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text/zone.h"

namespace {

using qxfmt::fuzz::Check;

constexpr std::int64_t kProbes[] = {
    std::numeric_limits<std::int64_t>::min(), -62135596800, -2208988800, 0, 1593000000, 32503680000,
    std::numeric_limits<std::int64_t>::max()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) return 0;
  const std::unique_ptr<char[]> bytes(new char[size]);
  std::copy(data, data + size, bytes.get());
  std::optional<qxfmt::zone> z;
  try {
    z = qxfmt::zone::rule(std::string_view(bytes.get(), size));
  } catch (const qxfmt::zone_error&) {
    return 0;
  }
  for (std::int64_t t : kProbes) {
    const qxfmt::zone_offset o = z->at(t);
    if (auto next = z->next_transition(t)) Check(next->at > t, "next transition not after");
    if (auto prev = z->previous_transition(t)) Check(prev->at <= t, "previous transition after");
    std::int64_t local = 0;
    if (__builtin_add_overflow(t, std::int64_t{o.utc_offset}, &local)) continue;
    const qxfmt::zone_local_info info = z->local_info(local);
    if (info.kind == qxfmt::zone_local_info::out_of_range) continue;
    Check(info.kind != qxfmt::zone_local_info::nonexistent, "an instant's local time skipped");
    Check(info.earliest == t || info.latest == t, "local time does not map back");
    (void)z->dst_amount(t);
  }
  return 0;
}
