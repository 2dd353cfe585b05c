// One zone indexed for lookups: every change of local time type from the
// zone file, then its rule evaluated over one 400-year cycle, with a bucket
// index over the instants. Built once, immutable, read without locks.
#ifndef QXFMT_SRC_ZONE_ZONE_TABLE_H_
#define QXFMT_SRC_ZONE_ZONE_TABLE_H_

#include <cstdint>
#include <limits>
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
      if (FromFileTypes(t)) return m_types[SearchBefore(t)];
      t = ReduceBefore(t);
    }
    return m_types[m_change_type[IndexedEntry(t)]];
  }

  // A stretch of one local time type: the instants [begin, end) hold
  // `type`. Its ends are changes of type or edges of the table's regions,
  // where the type may stay the same.
  struct Stretch {
    std::int64_t begin;  // INT64_MIN: from the start of time
    std::int64_t end;    // INT64_MAX: to the end of time
    const zone_offset* type;
  };
  Stretch StretchAt(std::int64_t t) const noexcept;

  // The first change of offset, daylight saving flag or abbreviation after
  // `t`, and the last at or before it; INT64_MIN when there is none.
  std::int64_t ChangeAfter(std::int64_t t) const noexcept;
  std::int64_t ChangeAtOrBefore(std::int64_t t) const noexcept;

  // The instants whose local time is `local` (seconds since 1970-01-01
  // 00:00 local): none, one, or two and more where clocks went back.
  struct LocalInstants {
    int count;              // 0: in a gap (or beyond int64)
    std::int64_t earliest;  // count > 0
    std::int64_t latest;
    std::int64_t gap_at;  // count 0: the change that skipped `local`, or INT64_MIN
  };
  LocalInstants FromLocal(std::int64_t local) const noexcept;

  // How far `type` is ahead of the standard time in force with it.
  std::int32_t SaveOf(std::int64_t t) const noexcept;

 private:
  // Before the table: the file's own types decide `t` (else the rule's
  // cycles do; a zone of a rule alone has them at every instant).
  bool FromFileTypes(std::int64_t t) const noexcept {
    return !m_cycles_back ||
           (t <= m_rule_after && m_rule_after != std::numeric_limits<std::int64_t>::min());
  }

  // The entry in force at `t`, which lies in [m_index_begin, m_index_end).
  std::size_t IndexedEntry(std::int64_t t) const noexcept {
    std::size_t i = m_bucket[static_cast<std::uint64_t>(t - m_index_begin) >> m_bucket_shift];
    while (m_change_at[i + 1] <= t) ++i;  // the last entry is INT64_MAX
    return i;
  }

  void AddRuleChanges(const PosixZone& rule, bool c_library_years, std::uint16_t std_type,
                      std::uint16_t dst_type);
  void BuildIndex();
  bool PastTwoCycles(std::int64_t from, std::int64_t to) const noexcept;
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
  std::int32_t m_min_offset = 0;        // of all types, to bound local time lookups
  std::int32_t m_max_offset = 0;
};

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_ZONE_ZONE_TABLE_H_
