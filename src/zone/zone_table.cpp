#include "zone/zone_table.h"

#include <algorithm>
#include <limits>

#include "time/civil_time.h"

namespace qxfmt::detail {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t YearStart(std::int64_t year) { return DaysFromCivil(year, 1, 1) * kSecondsPerDay; }

std::int64_t YearOf(std::int64_t unix_seconds) {
  return CivilFromDays(FloorDiv(unix_seconds, kSecondsPerDay)).year;
}

// Instants before this (1901-12-13, the reach of 32-bit zone data) are found
// by binary search, so the bucket index stays a few kilobytes.
constexpr std::int64_t kIndexFloor = std::numeric_limits<std::int32_t>::min();
// Buckets of 2^22 s (48.5 days) hold at most a few changes even in zones
// that change four times a year; the shift grows only for absurd spans.
constexpr int kMinBucketShift = 22;
constexpr std::int64_t kMaxBuckets = 1 << 16;

// A rule gives the same changes every 400 years, but the C library reads
// years before 1970 differently (see ChangeInstant), so the past has a
// cycle of its own: 1569 to 1968 (1969 may hold a change from 1970's rule).
constexpr std::int64_t kBackCycleYear = 1569;
constexpr std::int64_t kFirstModernYear = 1970;

}  // namespace

ZoneTable::ZoneTable(std::string name, const ZoneSource& source) : m_name(std::move(name)) {
  std::vector<LocalTimeType> types = source.types;
  std::uint16_t std_type = 0;
  std::uint16_t dst_type = 0;
  if (source.rule) {
    std_type = static_cast<std::uint16_t>(types.size());
    types.push_back({source.rule->std_offset, false, source.rule->std_name});
    dst_type = static_cast<std::uint16_t>(types.size());
    types.push_back({source.rule->dst_offset, true, source.rule->dst_name});
  }
  // The views are taken once the characters have their final place.
  std::vector<std::size_t> starts;
  for (const LocalTimeType& type : types) {
    starts.push_back(m_abbreviations.size());
    m_abbreviations += type.abbreviation;
    m_abbreviations += '\0';
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    m_types.push_back(
        {types[i].utc_offset, types[i].is_dst,
         std::string_view(m_abbreviations).substr(starts[i], types[i].abbreviation.size())});
  }

  m_initial = source.initial_type;
  m_change_at = source.transition_at;
  m_change_type.assign(source.transition_type.begin(), source.transition_type.end());
  if (source.rule && source.rule->has_dst) {
    AddRuleChanges(*source.rule, source.c_library_years, std_type, dst_type);
  } else if (source.rule && m_change_at.empty()) {
    m_initial = std_type;
  } else if (source.rule) {
    m_change_type.back() = std_type;  // the rule from the last transition on, as below
  }
  if (m_change_at.empty()) {  // one offset for all time
    m_change_at.push_back(std::numeric_limits<std::int64_t>::min());
    m_change_type.push_back(m_initial);
  }
  BuildIndex();
}

// The rule decides each UTC year on its own, as the C library evaluates it:
// daylight saving time from the start instant to the end instant of that
// year (or outside the end-to-start span, south of the equator).
void ZoneTable::AddRuleChanges(const PosixZone& rule, bool c_library_years, std::uint16_t std_type,
                               std::uint16_t dst_type) {
  // The rule decides from the last transition on, that instant included:
  // the C library shows the rule's names there, even where the file's last
  // type differs (measured with TZ values that borrow a file's changes).
  const bool rule_only = m_change_at.empty();
  const std::int64_t last =
      rule_only ? std::numeric_limits<std::int64_t>::min() : m_change_at.back();
  if (!rule_only) {
    m_change_at.pop_back();
    m_change_type.pop_back();
  }
  m_rule_after = rule_only ? last : last - 1;
  const std::int64_t rule_year = rule_only ? kBackCycleYear : YearOf(last);
  m_cycles = true;
  m_back_begin = YearStart(kBackCycleYear);
  m_back_end = YearStart(kBackCycleYear + 400);
  m_cycles_back = m_rule_after < m_back_begin;
  const std::int64_t cycle_year = std::max(kFirstModernYear, rule_year + 1);
  m_cycle_begin = YearStart(cycle_year);
  m_cycle_end = YearStart(cycle_year + 400);

  std::int64_t after = m_rule_after;
  for (std::int64_t year = std::max(rule_year, kBackCycleYear); year < cycle_year + 400; ++year) {
    const std::int64_t begin = YearStart(year);
    const std::int64_t end = YearStart(year + 1);
    const std::int64_t start_at = ChangeInstant(rule.start, year, rule.std_offset, c_library_years);
    const std::int64_t end_at = ChangeInstant(rule.end, year, rule.dst_offset, c_library_years);
    auto dst_at = [&](std::int64_t t) {
      return start_at < end_at ? t >= start_at && t < end_at : !(t >= end_at && t < start_at);
    };
    std::int64_t points[4] = {begin, start_at, end_at, last};
    std::sort(points, points + 4);
    for (std::int64_t t : points) {
      if (t < begin || t >= end || t <= after) continue;
      const std::uint16_t type = dst_at(t) ? dst_type : std_type;
      if (m_change_type.empty() || type != m_change_type.back()) {
        m_change_at.push_back(t);
        m_change_type.push_back(type);
      }
      after = t;
    }
  }
}

void ZoneTable::BuildIndex() {
  m_final = m_change_at.size() - 1;
  m_index_begin = std::max(m_change_at.front(), kIndexFloor);
  if (m_cycles_back) m_index_begin = std::min(m_index_begin, m_back_begin);
  m_index_end = m_cycles ? m_cycle_end : m_change_at.back();
  m_index_begin = std::min(m_index_begin, m_index_end);
  m_change_at.push_back(kNever);
  m_change_type.push_back(m_change_type.back());

  const auto span = static_cast<std::uint64_t>(m_index_end - m_index_begin);
  m_bucket_shift = kMinBucketShift;
  while ((span >> m_bucket_shift) >= kMaxBuckets) ++m_bucket_shift;
  const std::size_t buckets = static_cast<std::size_t>(span >> m_bucket_shift) + 1;
  m_bucket.resize(buckets);
  std::size_t i = 0;
  for (std::size_t k = 0; k < buckets; ++k) {
    const std::int64_t start = m_index_begin + static_cast<std::int64_t>(k << m_bucket_shift);
    while (m_change_at[i + 1] <= start) ++i;
    m_bucket[k] = static_cast<std::uint32_t>(i);
  }
}

std::uint16_t ZoneTable::SearchBefore(std::int64_t t) const noexcept {
  const auto real_end = m_change_at.begin() + static_cast<std::ptrdiff_t>(m_final + 1);
  const auto after = std::upper_bound(m_change_at.begin(), real_end, t);
  if (after == m_change_at.begin()) return m_initial;
  return m_change_type[static_cast<std::size_t>(after - m_change_at.begin() - 1)];
}

}  // namespace qxfmt::detail
