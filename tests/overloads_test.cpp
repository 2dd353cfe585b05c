// Which argument types each member takes without a cast. Checked at
// compile time: a call that would be ambiguous, or that would reinterpret
// a signed count as unsigned, must not compile.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "qxfmt/qxfmt.h"

namespace {

template <class T>
constexpr bool kFormatNumber = requires(CQXDataFormat f, T v) {
  f.FormatNumber(v, 1);
};
template <class T>
constexpr bool kFormatNumberEx = requires(CQXDataFormat f, T v) {
  f.FormatNumberEx(v, 2, 1);
};
template <class T>
constexpr bool kByteRate = requires(CQXDataFormat f, T v) {
  f.FormatBytePerSecond(v);
  f.FormatBytePerSecond(v, QXFMT_BYTES_KB, 2);
};
template <class T>
constexpr bool kBitRate = requires(CQXDataFormat f, T v) {
  f.FormatBitPerSecond(v);
  f.FormatBitPerSecond(v, QXFMT_BYTES_KB, 2);
};
template <class T>
constexpr bool kSizes = requires(CQXDataFormat f, T v) {
  f.FormatByte(v, 2);
  f.FormatByte(v, QXFMT_BYTES_KB, 2);
  f.FormatBit(v, 2);
  f.FormatBit(v, QXFMT_BYTES_KB, 2);
};
template <class T>
constexpr bool kSingle64 = requires(CQXDataFormat f, T v) {
  f.FormatTime(v);
  f.FormatDate(v, QXFMT_DATE_YMD);
  f.FormatMaxHiResDateTime(v, QXFMT_DATE_YMD);
  f.FormatDurationMSecond(v, 1);
  f.FormatHiResTimeRange(v);
  f.FormatMacAddress(v);
};

// FormatNumber: every integer type and both floating types.
static_assert(kFormatNumber<std::int64_t> && kFormatNumber<std::uint64_t>);
static_assert(kFormatNumber<long long> && kFormatNumber<unsigned long long>);
static_assert(kFormatNumber<long> && kFormatNumber<unsigned long>);
static_assert(kFormatNumber<std::size_t> && kFormatNumber<int> && kFormatNumber<unsigned>);
static_assert(kFormatNumber<short> && kFormatNumber<unsigned short>);
static_assert(kFormatNumber<double> && kFormatNumber<float>);

// FormatNumberEx: every integer type and both floating types; a signed
// integer keeps its sign (the run-time texts are in number_decimal_test).
static_assert(kFormatNumberEx<std::uint64_t> && kFormatNumberEx<unsigned long long>);
static_assert(kFormatNumberEx<std::size_t> && kFormatNumberEx<unsigned>);
static_assert(kFormatNumberEx<unsigned short> && kFormatNumberEx<unsigned char>);
static_assert(kFormatNumberEx<double> && kFormatNumberEx<float>);
static_assert(kFormatNumberEx<std::int64_t> && kFormatNumberEx<long long>);
static_assert(kFormatNumberEx<long> && kFormatNumberEx<std::ptrdiff_t>);
static_assert(kFormatNumberEx<int> && kFormatNumberEx<short> && kFormatNumberEx<signed char>);

// Sizes and rates: every integer type, signed ones shown as they are (a
// negative count is never 2^64 - n), and floating-point values.
static_assert(kByteRate<std::uint64_t> && kByteRate<unsigned long long> && kByteRate<unsigned>);
static_assert(kByteRate<std::size_t> && kByteRate<unsigned short> && kByteRate<unsigned char>);
static_assert(kByteRate<std::int64_t> && kByteRate<long long> && kByteRate<long>);
static_assert(kByteRate<int> && kByteRate<short> && kByteRate<signed char>);
static_assert(kByteRate<double> && kByteRate<float>);
static_assert(kBitRate<std::uint64_t> && kBitRate<unsigned long long> && kBitRate<unsigned>);
static_assert(kBitRate<std::size_t> && kBitRate<unsigned short> && kBitRate<unsigned char>);
static_assert(kBitRate<std::int64_t> && kBitRate<long long> && kBitRate<long>);
static_assert(kBitRate<int> && kBitRate<short> && kBitRate<signed char>);
static_assert(kBitRate<double> && kBitRate<float>);
static_assert(kSizes<std::uint64_t> && kSizes<unsigned long long> && kSizes<std::size_t>);
static_assert(kSizes<unsigned> && kSizes<unsigned short> && kSizes<unsigned char>);
static_assert(kSizes<std::int64_t> && kSizes<long long> && kSizes<long>);
static_assert(kSizes<int> && kSizes<short> && kSizes<signed char>);
static_assert(kSizes<double> && kSizes<float>);  // cut toward zero, as a conversion cuts

// Members with a single 64-bit overload take any integer by conversion.
static_assert(kSingle64<int> && kSingle64<long> && kSingle64<long long>);
static_assert(kSingle64<unsigned> && kSingle64<std::uint64_t> && kSingle64<std::size_t>);
static_assert(kSingle64<unsigned long long> && kSingle64<short>);

// Percentages take int, float and (as float) double.
static_assert(requires(CQXDataFormat f) {
  f.FormatPercentage(1);
  f.FormatPercentage(0.5f);
  f.FormatPercentage(0.5);
});

}  // namespace
