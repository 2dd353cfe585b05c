#include "members/settings.h"

#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {
Settings g_settings;
}  // namespace qxfmt::detail

namespace {
using qxfmt::detail::g_settings;
using qxfmt::detail::Read;

int Store(std::atomic<int>& setting, int value) {
  setting.store(value, std::memory_order_relaxed);
  return value;
}
}  // namespace

extern "C" {
int QXFMT_SetByteFormat(int v) { return Store(g_settings.byte_format, v); }
int QXFMT_GetByteFormat(void) { return Read(g_settings.byte_format); }
int QXFMT_SetBitFormat(int v) { return Store(g_settings.bit_format, v); }
int QXFMT_GetBitFormat(void) { return Read(g_settings.bit_format); }
int QXFMT_SetBytePerSecondFormat(int v) { return Store(g_settings.byte_per_second_format, v); }
int QXFMT_GetBytePerSecondFormat(void) { return Read(g_settings.byte_per_second_format); }
int QXFMT_SetBitPerSecondFormat(int v) { return Store(g_settings.bit_per_second_format, v); }
int QXFMT_GetBitPerSecondFormat(void) { return Read(g_settings.bit_per_second_format); }
int QXFMT_SetNumberDecimalPlaces(int v) { return Store(g_settings.number_decimal_places, v); }
int QXFMT_GetNumberDecimalPlaces(void) { return Read(g_settings.number_decimal_places); }
int QXFMT_SetPercentageDecimalPlaces(int v) {
  return Store(g_settings.percentage_decimal_places, v);
}
int QXFMT_GetPercentageDecimalPlaces(void) { return Read(g_settings.percentage_decimal_places); }
int QXFMT_SetDateTimeFormat(int v) { return Store(g_settings.date_time_format, v); }
int QXFMT_GetDateTimeFormat(void) { return Read(g_settings.date_time_format); }
int QXFMT_SetTimeAccuracy(int v) { return Store(g_settings.time_accuracy, v); }
int QXFMT_GetTimeAccuracy(void) { return Read(g_settings.time_accuracy); }
}
