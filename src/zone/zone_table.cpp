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
  m_min_offset = m_types.front().utc_offset;
  m_max_offset = m_min_offset;
  for (const zone_offset& type : m_types) {
    m_min_offset = std::min(m_min_offset, type.utc_offset);
    m_max_offset = std::max(m_max_offset, type.utc_offset);
  }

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

namespace qxfmt::detail {
namespace {

constexpr std::int64_t kStart = std::numeric_limits<std::int64_t>::min();

bool SameType(const zone_offset& a, const zone_offset& b) {
  return a.utc_offset == b.utc_offset && a.is_dst == b.is_dst && a.abbreviation == b.abbreviation;
}

// a - b, held to the int64 range.
std::int64_t SubSaturated(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b > 0 ? kStart : std::numeric_limits<std::int64_t>::max();
}
std::int64_t AddOr(std::int64_t a, std::int64_t b, std::int64_t fallback) {
  std::int64_t out = 0;
  return __builtin_add_overflow(a, b, &out) ? fallback : out;
}

}  // namespace

ZoneTable::Stretch ZoneTable::StretchAt(std::int64_t t) const noexcept {
  if (t >= m_index_end) {
    if (!m_cycles) return {m_index_end, kNever, &m_types[m_change_type[m_final]]};
    // The same stretch one whole number of cycles earlier, moved back.
    const std::int64_t reduced = ReduceAfter(t);
    const std::int64_t shift = t - reduced;  // >= 0, and no overflow: reduced >= 0
    const std::size_t i = IndexedEntry(reduced);
    const std::int64_t begin = std::max(m_change_at[i], m_cycle_begin) + shift;
    const std::int64_t end = std::min(m_change_at[i + 1], m_cycle_end);
    return {std::max(begin, m_index_end), AddOr(end, shift, kNever), &m_types[m_change_type[i]]};
  }
  if (t < m_index_begin) {
    if (FromFileTypes(t)) {
      const auto real_end = m_change_at.begin() + static_cast<std::ptrdiff_t>(m_final + 1);
      const auto after = std::upper_bound(m_change_at.begin(), real_end, t);
      std::int64_t end = after == real_end ? kNever : *after;
      if (m_cycles_back) end = std::min(end, m_rule_after + 1);
      if (after == m_change_at.begin()) return {kStart, end, &m_types[m_initial]};
      const std::size_t i = static_cast<std::size_t>(after - m_change_at.begin() - 1);
      return {m_change_at[i], end, &m_types[m_change_type[i]]};
    }
    const std::int64_t reduced = ReduceBefore(t);
    const std::int64_t shift = t - reduced;  // <= 0; both are negative or small
    const std::size_t i = IndexedEntry(reduced);
    const std::int64_t floor = m_rule_after == kStart ? kStart : m_rule_after + 1;
    const std::int64_t begin = AddOr(std::max(m_change_at[i], m_back_begin), shift, kStart);
    const std::int64_t end = std::min(m_change_at[i + 1], m_back_end) + shift;
    return {std::max(begin, floor), std::min(end, m_back_begin), &m_types[m_change_type[i]]};
  }
  const std::size_t i = IndexedEntry(t);
  const std::int64_t begin =
      m_cycles_back ? std::max(m_change_at[i], m_index_begin) : m_change_at[i];
  return {begin, std::min(m_change_at[i + 1], m_cycles ? m_index_end : kNever),
          &m_types[m_change_type[i]]};
}

// Two cycles of a repeating rule without a change: it never changes (a
// rule whose daylight saving time lasts all year).
bool ZoneTable::PastTwoCycles(std::int64_t from, std::int64_t to) const noexcept {
  const std::uint64_t span =
      from < to ? static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from)
                : static_cast<std::uint64_t>(from) - static_cast<std::uint64_t>(to);
  return span > 2 * kCycleSeconds;
}

// A repeating stretch of the table that shows no change over two cycles
// never changes (daylight saving time all year): it is stepped over whole
// instead of one cycle at a time.
std::int64_t ZoneTable::ChangeAfter(std::int64_t t) const noexcept {
  Stretch s = StretchAt(t);
  while (s.end != kNever) {
    if (m_cycles && s.end > m_index_end && PastTwoCycles(std::max(t, m_index_end), s.end)) {
      return kStart;
    }
    if (m_cycles_back && s.end < m_back_begin && PastTwoCycles(t, s.end)) {
      s = StretchAt(m_back_begin - 1);
      continue;
    }
    const Stretch next = StretchAt(s.end);
    if (!SameType(*s.type, *next.type)) return s.end;
    s = next;
  }
  return kStart;
}

std::int64_t ZoneTable::ChangeAtOrBefore(std::int64_t t) const noexcept {
  Stretch s = StretchAt(t);
  while (s.begin != kStart) {
    if (m_cycles_back && s.begin < m_back_begin &&
        PastTwoCycles(std::min(t, m_back_begin), s.begin)) {
      if (m_rule_after == kStart) return kStart;
      if (s.begin > m_rule_after + 1) {
        s = StretchAt(m_rule_after + 1);
        continue;
      }
    }
    if (m_cycles && s.begin > m_index_end && PastTwoCycles(t, s.begin)) {
      s = StretchAt(m_index_end);
      continue;
    }
    const Stretch before = StretchAt(s.begin - 1);
    if (!SameType(*s.type, *before.type)) return s.begin;
    s = before;
  }
  return kStart;
}

ZoneTable::LocalInstants ZoneTable::FromLocal(std::int64_t local) const noexcept {
  LocalInstants out{0, 0, 0, kStart};
  // Every instant of that local time lies within the spread of the zone's
  // offsets; each stretch there holds at most one of them.
  const std::int64_t low = SubSaturated(local, m_max_offset);
  const std::int64_t high = SubSaturated(local, m_min_offset);
  if (low >= m_index_begin && high < m_index_end) {
    // Inside the index, the common case: walk its entries directly.
    for (std::size_t i = IndexedEntry(low);; ++i) {
      const zone_offset& type = m_types[m_change_type[i]];
      const std::int64_t at = local - type.utc_offset;
      const std::int64_t end = m_change_at[i + 1];
      if (at >= m_change_at[i] && at < end && at >= low) {
        if (out.count++ == 0) out.earliest = at;
        out.latest = at;
      }
      if (end > high) return out;
      const std::int32_t next = m_types[m_change_type[i + 1]].utc_offset;
      if (next > type.utc_offset && local >= end + type.utc_offset && local < end + next) {
        out.gap_at = end;
      }
    }
  }
  std::int64_t t = low;
  for (;;) {
    const Stretch s = StretchAt(t);
    std::int64_t at = 0;
    if (!__builtin_sub_overflow(local, std::int64_t{s.type->utc_offset}, &at) && at >= t &&
        at < s.end) {
      if (out.count++ == 0) out.earliest = at;
      out.latest = at;
    }
    if (s.end == kNever || s.end > high) break;
    // A gap: the local time was skipped at this change.
    const zone_offset& next = *StretchAt(s.end).type;
    if (next.utc_offset > s.type->utc_offset && local >= AddOr(s.end, s.type->utc_offset, kNever) &&
        local < AddOr(s.end, next.utc_offset, kNever)) {
      out.gap_at = s.end;
    }
    t = s.end;
  }
  return out;
}

std::int32_t ZoneTable::SaveOf(std::int64_t t) const noexcept {
  const zone_offset now = At(t);
  if (!now.is_dst) return 0;
  // Against the nearest standard time before, else after (zone files do
  // not say which standard time a daylight type belongs to).
  std::int64_t at = t;
  for (int step = 0; step < 16; ++step) {
    at = ChangeAtOrBefore(at);
    if (at == kStart) break;
    const zone_offset before = At(at - 1);
    if (!before.is_dst) return now.utc_offset - before.utc_offset;
    at = at - 1;
  }
  at = t;
  for (int step = 0; step < 16; ++step) {
    at = ChangeAfter(at);
    if (at == kStart) break;
    const zone_offset after = At(at);
    if (!after.is_dst) return now.utc_offset - after.utc_offset;
  }
  return 3600;  // daylight saving time without a standard time: an hour
}

}  // namespace qxfmt::detail
