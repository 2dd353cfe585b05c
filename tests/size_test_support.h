// Shared by the size and rate tests: short unit names for tables, a
// setting held for one scope, and one call of any of the twelve members.
#ifndef QXFMT_TESTS_SIZE_TEST_SUPPORT_H_
#define QXFMT_TESTS_SIZE_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "test_support.h"

namespace qxfmt::testing {

inline constexpr int kAuto = QXFMT_BYTES_AUTO;
inline constexpr int kB = QXFMT_BYTES_B;
inline constexpr int kKB = QXFMT_BYTES_KB;
inline constexpr int kMB = QXFMT_BYTES_MB;
inline constexpr int kGB = QXFMT_BYTES_GB;
inline constexpr int kTB = QXFMT_BYTES_TB;

inline QXFMT_BYTES_FORMAT Unit(int value) { return static_cast<QXFMT_BYTES_FORMAT>(value); }

// Sets a process-wide setting and puts the old value back at scope end.
class ScopedSetting {
 public:
  ScopedSetting(int (*set)(int), int (*get)(), int value) : m_set(set), m_old(get()) {
    m_set(value);
  }
  ~ScopedSetting() { m_set(m_old); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  int (*m_set)(int);
  int m_old;
};

enum class Member { kByte, kBit, kByteRate, kBitRate };

// One table row: a count (std::uint64_t) or a double rate, the unit
// argument (none: the overload without one) and the decimals.
template <class Amount>
struct SizeCase {
  Amount amount;
  std::optional<int> unit;
  // The decimals argument; for a rate overload without one, the number
  // decimal places in force during the call.
  int decimals;
  const char* text;
};

inline const char16_t* Call(CQXDataFormat& f, Member member, std::uint64_t count,
                            std::optional<int> unit, int decimals) {
  switch (member) {
    case Member::kByte:
      return unit ? f.FormatByte(count, Unit(*unit), decimals) : f.FormatByte(count, decimals);
    case Member::kBit:
      return unit ? f.FormatBit(count, Unit(*unit), decimals) : f.FormatBit(count, decimals);
    case Member::kByteRate:
      if (unit) return f.FormatBytePerSecond(count, Unit(*unit), decimals);
      break;
    case Member::kBitRate:
      if (unit) return f.FormatBitPerSecond(count, Unit(*unit), decimals);
      break;
  }
  ScopedSetting places(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, decimals);
  return member == Member::kByteRate ? f.FormatBytePerSecond(count) : f.FormatBitPerSecond(count);
}

inline const char16_t* Call(CQXDataFormat& f, Member member, double rate, std::optional<int> unit,
                            int decimals) {
  const bool bytes = member == Member::kByteRate;
  if (unit) {
    return bytes ? f.FormatBytePerSecond(rate, Unit(*unit), decimals)
                 : f.FormatBitPerSecond(rate, Unit(*unit), decimals);
  }
  ScopedSetting places(QXFMT_SetNumberDecimalPlaces, QXFMT_GetNumberDecimalPlaces, decimals);
  return bytes ? f.FormatBytePerSecond(rate) : f.FormatBitPerSecond(rate);
}

// Runs a table against one member, on a fresh formatter per row.
template <class Amount, std::size_t N>
void ExpectTexts(Member member, const SizeCase<Amount> (&cases)[N]) {
  CQXDataFormat f;
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8(Call(f, member, c.amount, c.unit, c.decimals)), c.text)
        << "amount " << c.amount << ", unit " << (c.unit ? std::to_string(*c.unit) : "none")
        << ", decimals " << c.decimals;
    f.Reset();
  }
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_SIZE_TEST_SUPPORT_H_
