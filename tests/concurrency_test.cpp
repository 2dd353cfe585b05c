// Many threads, each with its own formatter, format and read texts while
// another thread keeps changing every setting. Each call must give a text
// valid for some whole value of each setting it reads (never a mix within
// one call, never a torn value), and under ThreadSanitizer (the tsan preset)
// nothing is reported.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "time_zone.h"

namespace {

using qxfmt::testing::Rounds;
using qxfmt::testing::Utf8;

// Each setting flips between two values that change the texts that read it.
struct Setting {
  int (*set)(int);
  int (*get)(void);
  int a, b;
};

const Setting kSettings[] = {
    {QXFMT_SetByteFormat, QXFMT_GetByteFormat, 0, 3},
    {QXFMT_SetBitFormat, QXFMT_GetBitFormat, 0, 2},
    {QXFMT_SetBytePerSecondFormat, QXFMT_GetBytePerSecondFormat, 0, 4},
    {QXFMT_SetBitPerSecondFormat, QXFMT_GetBitPerSecondFormat, 0, 1},
    {QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, 2, 5},
    {QXFMT_SetPercentageDecimalPlaces, QXFMT_GetPercentageDecimalPlaces, 2, 0},
    {QXFMT_SetDateTimeFormat, QXFMT_GetDateTimeFormat, 0, 4},
    {QXFMT_SetTimeAccuracy, QXFMT_GetTimeAccuracy, 2, -0x789ABCDF},
};
constexpr int kSettingCount = sizeof kSettings / sizeof kSettings[0];

void SetCombination(unsigned bits) {
  for (int i = 0; i < kSettingCount; ++i) {
    kSettings[i].set((bits >> i & 1) ? kSettings[i].b : kSettings[i].a);
  }
}

constexpr std::int64_t kInstant = 1591013045;  // 2020-06-01 12:04:05 UTC
const unsigned char kIpv6[16] = {0x20, 0x01, 0x0d, 0xb8, 0,    0,    0,    0,
                                 0,    0,    0,    0,    0x01, 0x02, 0x03, 0x04};

using Call = std::function<const char16_t*(CQXDataFormat&)>;

// Members that read settings (the first kSettingReaders), and some that read
// none, for good measure.
constexpr std::size_t kSettingReaders = 19;
const std::vector<Call>& Calls() {
  static const std::vector<Call> calls = {
      [](CQXDataFormat& f) { return f.FormatByte(1610612736ull + 12345, 2); },
      [](CQXDataFormat& f) { return f.FormatByte(5000, QXFMT_BYTES_AUTO, 3); },
      [](CQXDataFormat& f) { return f.FormatBit(1234567890123ull, 2); },
      [](CQXDataFormat& f) { return f.FormatBit(987654321, QXFMT_BYTES_AUTO, 1); },
      [](CQXDataFormat& f) { return f.FormatBytePerSecond(std::uint64_t{3456789012}); },
      [](CQXDataFormat& f) { return f.FormatBytePerSecond(2345678.75); },
      [](CQXDataFormat& f) {
        return f.FormatBytePerSecond(std::uint64_t{77777777}, QXFMT_BYTES_AUTO, 2);
      },
      [](CQXDataFormat& f) { return f.FormatBitPerSecond(std::uint64_t{123456789}); },
      [](CQXDataFormat& f) { return f.FormatBitPerSecond(98765.4321); },
      [](CQXDataFormat& f) { return f.FormatBitPerSecond(4321.5, QXFMT_BYTES_AUTO, 1); },
      [](CQXDataFormat& f) { return f.FormatNumber(1234567.891234, 1); },
      [](CQXDataFormat& f) { return f.FormatPercentage(0.1234567f); },
      [](CQXDataFormat& f) { return f.FormatPercentage(12345); },
      [](CQXDataFormat& f) { return f.FormatDate(kInstant, QXFMT_DATE_DEFAULT); },
      [](CQXDataFormat& f) { return f.FormatDateTime(kInstant, QXFMT_DATE_DEFAULT); },
      [](CQXDataFormat& f) {
        return f.FormatMSecondDataTime(kInstant * 1000 + 123, QXFMT_DATE_DEFAULT);
      },
      [](CQXDataFormat& f) {
        return f.FormatHiResDateTime(kInstant * 1000000 + 42, QXFMT_DATE_DEFAULT);
      },
      [](CQXDataFormat& f) {
        return f.FormatMaxHiResDateTime(kInstant * 1000000000 + 7, QXFMT_DATE_DEFAULT);
      },
      [](CQXDataFormat& f) {
        return f.FormatAllDateTime(kInstant * 1000000000 + 123456789, QXFMT_TIME_ACCURACY_MSECOND,
                                   QXFMT_DATE_DEFAULT);
      },
      [](CQXDataFormat& f) { return f.FormatTime(kInstant); },
      [](CQXDataFormat& f) { return f.FormatNumber(std::int64_t{-1234567890123}, 1); },
      [](CQXDataFormat& f) { return f.FormatNumberEx(2.5, 3, 1); },
      [](CQXDataFormat& f) { return f.FormatDurationNSecond(3723004005006, 0); },
      [](CQXDataFormat& f) { return f.FormatIpv6Port(kIpv6, 443, QXFMT_IPV6_MIXED); },
      [](CQXDataFormat& f) { return f.FormatMacAddress(0x0000554433221100ull); },
  };
  return calls;
}

// Every text a call may give: its text under each combination of the two
// values of every setting (a call that reads no setting has one).
std::vector<std::set<std::u16string>> AllowedTexts() {
  std::vector<std::set<std::u16string>> allowed(Calls().size());
  CQXDataFormat format;
  for (unsigned bits = 0; bits < (1u << kSettingCount); ++bits) {
    SetCombination(bits);
    for (std::size_t i = 0; i < Calls().size(); ++i) allowed[i].insert(Calls()[i](format));
    format.Reset();
  }
  SetCombination(0);
  return allowed;
}

// Readers keep no state: the same answers on every thread.
bool ReadersAgree() {
  static const char16_t kV6[] = u"2001:db8::1.2.3.4";
  unsigned char bytes[16];
  int valid = 0;
  return QXFMT_GetIPv6Address(kV6, bytes) == 1 && std::memcmp(bytes, kIpv6, 16) == 0 &&
         QXFMT_IsValidIPv6Address(u"1::2::3") == 0 &&
         QXFMT_GetIpAddress(u"192.168.0.1", &valid) == 0x0100A8C0u && valid == 1 &&
         QXFMT_GetPortVal(u"8080", &valid) == 8080 && valid == 1 &&
         QXFMT_GetMacAddress(u"00:11:22:33:44:55", u':') == 0x0000554433221100ull &&
         QXFMT_IsValidIpMask(u"255.255.255.0") == 1 && QXFMT_GetHexValue(u"ff") == 255;
}

TEST(Concurrency, FormattersAndReadersWhileSettingsChange) {
  qxfmt::testing::ScopedZone utc("UTC0");  // before any thread starts
  const auto allowed = AllowedTexts();
  for (std::size_t i = 0; i < kSettingReaders; ++i) {  // each sees the settings change
    EXPECT_GT(allowed[i].size(), 1u) << "call " << i << " reads no setting";
  }

  std::atomic<bool> stop{false};
  std::atomic<long> changes{0};
  std::thread writer([&] {
    std::mt19937 rng(7);
    while (!stop.load(std::memory_order_relaxed)) {
      const Setting& s = kSettings[rng() % kSettingCount];
      s.set((rng() & 1) ? s.b : s.a);
      changes.fetch_add(1, std::memory_order_relaxed);
      std::this_thread::yield();  // valgrind runs one thread at a time
    }
  });

  std::mutex failure_lock;
  std::vector<std::string> failures;
  const auto fail = [&](std::string what) {
    std::lock_guard<std::mutex> hold(failure_lock);
    if (failures.size() < 10) failures.push_back(std::move(what));
  };
  const int kThreads = 8;
  const int rounds = Rounds(2000);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&] {
      // On a loaded machine the writer may not have run yet: start once the
      // settings are changing.
      while (changes.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
      CQXDataFormat format;
      for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < Calls().size(); ++i) {
          const std::u16string text = Calls()[i](format);
          if (allowed[i].count(text) == 0) {
            fail("call " + std::to_string(i) + " gave \"" + Utf8(text) + "\"");
          }
        }
        for (const Setting& s : kSettings) {
          const int v = s.get();
          if (v != s.a && v != s.b) fail("a setting read " + std::to_string(v));
        }
        if (!ReadersAgree()) fail("a reader answered differently");
        format.Reset();
      }
    });
  }
  for (auto& w : workers) w.join();
  stop = true;
  writer.join();
  SetCombination(0);

  EXPECT_GT(changes.load(), 0);
  for (const auto& f : failures) ADD_FAILURE() << f;
}

}  // namespace
