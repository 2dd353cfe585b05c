// The zone-file reader on arbitrary bytes: no crash, no read outside the
// bytes (they sit in a buffer of exactly their size), and a file it accepts
// gives a table whose every lookup is one of the file's local time types.
// The same bytes also go in as a TZ rule string.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "zone/tzif_reader.h"
#include "zone/zone_files.h"
#include "zone/zone_table.h"

namespace {

using qxfmt::fuzz::Check;

constexpr std::int64_t kProbes[] = {std::numeric_limits<std::int64_t>::min(),
                                    -62135596800,
                                    -2208988800,
                                    -1,
                                    0,
                                    1593000000,
                                    2240611200,
                                    32503680000,
                                    253402300799,
                                    std::numeric_limits<std::int64_t>::max()};

bool IsOneOf(const qxfmt::zone_offset& got, const qxfmt::detail::ZoneSource& source) {
  auto same = [&](std::int32_t offset, bool dst, std::string_view name) {
    return got.utc_offset == offset && got.is_dst == dst && got.abbreviation == name;
  };
  for (const auto& type : source.types) {
    if (same(type.utc_offset, type.is_dst, type.abbreviation)) return true;
  }
  const auto& rule = source.rule;
  return rule && (same(rule->std_offset, false, rule->std_name) ||
                  (rule->has_dst && same(rule->dst_offset, true, rule->dst_name)));
}

void Probe(const qxfmt::detail::ZoneSource& source, std::int64_t extra) {
  const qxfmt::detail::ZoneTable table("fuzz", source);
  for (std::int64_t t : kProbes) Check(IsOneOf(table.At(t), source), "lookup outside the types");
  Check(IsOneOf(table.At(extra), source), "lookup outside the types");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<char[]> bytes(new char[size]);
  std::copy(data, data + size, bytes.get());
  const std::string_view view(bytes.get(), size);
  std::uint64_t last_bytes = 0;  // one more instant to look up: the last eight bytes
  for (std::size_t i = 0; i < size && i < 8; ++i) last_bytes = last_bytes << 8 | data[size - 1 - i];
  const auto extra = static_cast<std::int64_t>(last_bytes);

  if (const auto source = qxfmt::detail::ReadTzif(view)) Probe(*source, extra);
  if (size <= 256) Probe(qxfmt::detail::SourceForTzRule(view), extra);
  return 0;
}
