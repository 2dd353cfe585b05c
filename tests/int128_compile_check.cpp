// Compiled by int128_compile_check.cmake under -std=c++20 and -std=gnu++20
// with QXFMT_CASE set: case 0 (every value type and member with integers of
// 64 bits and less) must compile; every other case hands a 128-bit integer
// to one of them and must stop the build rather than cut it to 64 bits.
#include <cstdint>
#include <string>

#include "qxfmt/qxfmt.h"
#include "qxfmt/text.h"

using Int128 = __int128_t;
using Uint128 = __uint128_t;

std::string Text(CQXDataFormat& f) {
  const Int128 wide = Int128{1} << 64;
  const Uint128 uwide = Uint128{1} << 64;
  static_cast<void>(wide);
  static_cast<void>(uwide);
#if QXFMT_CASE == 0
  std::string out =
      qxfmt::to_string(qxfmt::number(std::int64_t{-5})) +
      qxfmt::to_string(qxfmt::grouped(std::uint64_t{5})) + qxfmt::to_string(qxfmt::percent(5)) +
      qxfmt::to_string(qxfmt::bytes(std::uint64_t{5})) + qxfmt::to_string(qxfmt::bit_rate(5LL)) +
      qxfmt::to_string(qxfmt::hex(std::uint64_t{5})) +
      qxfmt::to_string(qxfmt::binary(std::uint8_t{5}));
  f.FormatNumberEx(5LL, 2, 1);
  f.FormatNumberEx(5u, 2, 1);
  f.FormatByte(short{5}, 2);
  f.FormatBitPerSecond(std::size_t{5});
  return out;
#elif QXFMT_CASE == 1
  return qxfmt::to_string(qxfmt::number(wide));
#elif QXFMT_CASE == 2
  return qxfmt::to_string(qxfmt::grouped(uwide));
#elif QXFMT_CASE == 3
  return qxfmt::to_string(qxfmt::percent(wide));
#elif QXFMT_CASE == 4
  return qxfmt::to_string(qxfmt::bytes(uwide));
#elif QXFMT_CASE == 5
  return qxfmt::to_string(qxfmt::bit_rate(wide));
#elif QXFMT_CASE == 6
  return qxfmt::to_string(qxfmt::hex(uwide));
#elif QXFMT_CASE == 7
  return qxfmt::to_string(qxfmt::binary(uwide));
#elif QXFMT_CASE == 8
  f.FormatNumberEx(wide, 2, 1);
  return {};
#elif QXFMT_CASE == 9
  f.FormatNumberEx(uwide, 2, 1);
  return {};
#elif QXFMT_CASE == 10
  f.FormatByte(uwide, QXFMT_BYTES_KB, 2);
  return {};
#elif QXFMT_CASE == 11
  f.FormatBytePerSecond(wide);
  return {};
#endif
}
