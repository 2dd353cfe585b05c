// The process-wide settings, read by members with one relaxed load each:
// a call that races a Set sees the old or the new value, never a torn one.
#ifndef QXFMT_SRC_MEMBERS_SETTINGS_H_
#define QXFMT_SRC_MEMBERS_SETTINGS_H_

#include <atomic>

namespace qxfmt::detail {

struct Settings {
  std::atomic<int> byte_format{0};
  std::atomic<int> bit_format{0};
  std::atomic<int> byte_per_second_format{0};
  std::atomic<int> bit_per_second_format{0};
  std::atomic<int> number_decimal_places{2};
  std::atomic<int> percentage_decimal_places{2};
  std::atomic<int> date_time_format{0};
  std::atomic<int> time_accuracy{2};  // stored for callers; no member reads it
};

extern Settings g_settings;

inline int Read(const std::atomic<int>& setting) { return setting.load(std::memory_order_relaxed); }

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_SETTINGS_H_
