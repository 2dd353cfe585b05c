// One zone indexed for lookups: every change of local time type from the
// zone file, then its rule evaluated over one 400-year cycle, with a bucket
// index over the instants. Built once, immutable, read without locks.
#ifndef QXFMT_SRC_ZONE_ZONE_TABLE_H_
#define QXFMT_SRC_ZONE_ZONE_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qxfmt/text/zone.h"
#include "time/civil_time.h"
#include "zone/zone_source.h"

namespace qxfmt::detail {

class ZoneTable {
 public:
  ZoneTable(std::string name, const ZoneSource& source);
  ZoneTable(const ZoneTable&) = delete;  // the types' views point into m_abbreviations
  ZoneTable& operator=(const ZoneTable&) = delete;

  std::string_view name() const noexcept { return m_name; }

  zone_offset At(std::int64_t unix_seconds) const noexcept {
    std::int64_t t = unix_seconds;
    if (t >= m_index_end) {
      if (!m_cycles) return m_types[m_change_type[m_final]];
      t = ReduceAfter(t);
    } else if (t < m_index_begin) {
      if (!m_cycles_back || t <= m_rule_after) return m_types[SearchBefore(t)];
      t = ReduceBefore(t);
    }
    std::size_t i = m_bucket[static_cast<std::uint64_t>(t - m_index_begin) >> m_bucket_shift];
    while (m_change_at[i + 1] <= t) ++i;  // the last entry is INT64_MAX
    return m_types[m_change_type[i]];
  }

 private:
  void AddRuleChanges(const PosixZone& rule, bool c_library_years, std::uint16_t std_type,
                      std::uint16_t dst_type);
  void BuildIndex();
  std::uint16_t SearchBefore(std::int64_t t) const noexcept;

  // Into [m_cycle_begin, m_cycle_end) by whole 400-year cycles, in
  // unsigned arithmetic so no instant overflows.
  std::int64_t ReduceAfter(std::int64_t t) const noexcept {
    const std::uint64_t past =
        static_cast<std::uint64_t>(t) - static_cast<std::uint64_t>(m_cycle_begin);
    return m_cycle_begin + static_cast<std::int64_t>(past % kCycleSeconds);
  }
  // Into [m_back_begin, m_back_end), the cycle of the years before 1969.
  std::int64_t ReduceBefore(std::int64_t t) const noexcept {
    const std::uint64_t ahead =
        static_cast<std::uint64_t>(m_back_begin) - static_cast<std::uint64_t>(t);
    const std::uint64_t rest = ahead % kCycleSeconds;
    return rest == 0 ? m_back_begin : m_back_end - static_cast<std::int64_t>(rest);
  }

  static constexpr auto kCycleSeconds = static_cast<std::uint64_t>(kSecondsPer400Years);

  std::string m_name;
  std::string m_abbreviations;  // every type's abbreviation, NUL-separated
  std::vector<zone_offset> m_types;
  std::vector<std::int64_t> m_change_at;  // ascending, then INT64_MAX
  std::vector<std::uint16_t> m_change_type;
  std::uint16_t m_initial = 0;    // before the first change
  std::size_t m_final = 0;        // the last real change, in force after it
  bool m_cycles = false;          // a rule with daylight saving time repeats
  bool m_cycles_back = false;     // ... into the past too, before the table
  std::int64_t m_rule_after = 0;  // the rule decides instants after this one
  std::int64_t m_back_begin = 0;
  std::int64_t m_back_end = 0;
  std::int64_t m_cycle_begin = 0;
  std::int64_t m_cycle_end = 0;
  std::int64_t m_index_begin = 0;
  std::int64_t m_index_end = 0;
  int m_bucket_shift = 0;
  std::vector<std::uint32_t> m_bucket;  // per bucket: the last change at or before its start
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_ZONE_TABLE_H_
