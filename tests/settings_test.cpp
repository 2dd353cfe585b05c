// The process-wide settings: defaults, stored unchanged, Set returns its
// argument.
#include <gtest/gtest.h>

#include <climits>

#include "qxfmt/qxfmt.h"

namespace {

struct Setting {
  const char* name;
  int (*set)(int);
  int (*get)();
  int initial;
};

const Setting kSettings[] = {
    {"byte format", QXFMT_SetByteFormat, QXFMT_GetByteFormat, 0},
    {"bit format", QXFMT_SetBitFormat, QXFMT_GetBitFormat, 0},
    {"byte per second format", QXFMT_SetBytePerSecondFormat, QXFMT_GetBytePerSecondFormat, 0},
    {"bit per second format", QXFMT_SetBitPerSecondFormat, QXFMT_GetBitPerSecondFormat, 0},
    {"number decimal places", QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, 2},
    {"percentage decimal places", QXFMT_SetPercentageDecimalPlaces,
     QXFMT_GetPercentageDecimalPlaces, 2},
    {"date time format", QXFMT_SetDateTimeFormat, QXFMT_GetDateTimeFormat, 0},
    {"time accuracy", QXFMT_SetTimeAccuracy, QXFMT_GetTimeAccuracy, 2},
};

// Every test that changes a setting puts it back, so the defaults still
// hold in this test whatever order the tests run in.
TEST(Settings, DefaultsAtLoad) {
  for (const auto& s : kSettings) EXPECT_EQ(s.get(), s.initial) << s.name;
}

TEST(Settings, StoreAnyValueUnchangedAndReturnIt) {
  for (const auto& s : kSettings) {
    for (int value : {7, -1, 0, INT_MIN, INT_MAX, 3}) {
      EXPECT_EQ(s.set(value), value) << s.name;
      EXPECT_EQ(s.get(), value) << s.name;
    }
    s.set(s.initial);
  }
}

TEST(Settings, SettingsAreIndependent) {
  QXFMT_SetByteFormat(7);
  for (const auto& s : kSettings) {
    if (s.set != QXFMT_SetByteFormat) {
      EXPECT_EQ(s.get(), s.initial) << s.name;
    }
  }
  QXFMT_SetByteFormat(0);
}

}  // namespace
