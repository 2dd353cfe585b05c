// Every Format member, with arguments taken from the fuzz bytes (values,
// decimals, units, styles, flags, timestamps, durations, address bytes and
// the process-wide settings), in any order, with Resets and a squeezed arena
// in between. Properties:
// - every result is a terminated text shorter than the member's slot, of
//   printable ASCII only (under ASan the arena poisons everything outside the
//   slots, so reading an unterminated slot fails too);
// - every text returned since the last Reset is unchanged until that Reset;
// - integer texts are the plain decimal digits, grouped by threes when asked;
//   decimals are glibc's "%.*f" text (or the empty text when too long);
// - caller buffers and address bytes live in heap blocks of exactly their
//   size, so a member that reads or writes past them fails.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena_access.h"
#include "fuzz_support.h"
#include "members/constant_texts.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::testing::ArenaAccess;
namespace slots = qxfmt::detail::slots;
using qxfmt::fuzz::Check;

// Pairs a pointer the formatter handed out with a snapshot of its characters taken at that moment.
// The pointer is borrowed and good until the next Reset, so entries have to be compared and
// dropped before Reset runs.
struct Kept {
  const char16_t* text;
  std::u16string copy;
};

// Plays one fuzz input as a sequence of calls on one formatter. Step draws a call and its
// arguments, Keep applies the checks common to the results passed to it, and the model functions
// recompute the expected text independently. A second formatter supplies number and address texts
// that longer texts are built from.
class Run {
 public:
  // The provider reads the caller's bytes in place, so the data must outlive this object.
  explicit Run(const std::uint8_t* data, std::size_t size) : m_in(data, size) {}

  // Ends because a Step takes at least one byte for its operation number. If the bytes run out
  // within a step, the provider hands back the low end of the requested range, so the last call
  // still has defined arguments.
  void Go() {
    // The settings are process-wide and outlive a Run, so they are drawn again before the first
    // member call instead of being taken over from the previous input.
    SetSettings();
    while (m_in.remaining_bytes() > 0) Step();
    // Texts returned since the last Reset have not been compared again yet; without this call a
    // late overwrite would go unnoticed.
    CheckKept();
  }

 private:
  // --- Arguments ----------------------------------------------------------
  int SmallInt(int low, int high) {
    // One bit chooses between a value near the interesting range and an arbitrary int, so both
    // off-by-one arguments and extremes such as INT_MIN turn up. With no bytes left the bit is
    // false and the result is INT_MIN.
    return m_in.ConsumeBool() ? m_in.ConsumeIntegralInRange(low, high)
                              : m_in.ConsumeIntegral<int>();
  }
  // Goes past 32 on purpose of the cap: CheckFixed and ExactCountText treat 33 to 40 like 32, and
  // negative counts take their own path.
  int Decimals() { return SmallInt(-2, 40); }
  // The models take a nonzero flag as true, so -1 and 2 must act like 1. A member that compared
  // the flag with 1 would differ from them.
  int Flag() { return m_in.ConsumeIntegralInRange(-1, 2); }
  QXFMT_BYTES_FORMAT Unit() { return static_cast<QXFMT_BYTES_FORMAT>(SmallInt(-1, 7)); }
  QXFMT_DATE_FORMAT DateStyle() { return static_cast<QXFMT_DATE_FORMAT>(SmallInt(-1, 7)); }
  QXFMT_TIME_ACCURACY Accuracy() { return static_cast<QXFMT_TIME_ACCURACY>(SmallInt(-1, 5)); }
  QXFMT_IPV6_TYPE Ipv6Style() { return static_cast<QXFMT_IPV6_TYPE>(SmallInt(-1, 4)); }

  // Mixes three sources: values at the edges where texts change shape, values up to 2^20, and
  // arbitrary 64-bit patterns. The edges include 999 and 1000 for digit grouping, 1023 and 1024
  // for byte units, and the two sides of the signed 64-bit limit.
  std::uint64_t U64() {
    static constexpr std::uint64_t kSpecial[] = {0,
                                                 1,
                                                 999,
                                                 1000,
                                                 1023,
                                                 1024,
                                                 1048575,
                                                 1048576,
                                                 1073741823,
                                                 1073741824,
                                                 999999999999ull,
                                                 1099511627775ull,
                                                 1099511627776ull,
                                                 0xFFFFFFFFull,
                                                 0x7FFFFFFFFFFFFFFFull,
                                                 0x8000000000000000ull,
                                                 ~0ull};
    switch (m_in.ConsumeIntegralInRange(0, 2)) {
      case 0:
        return kSpecial[m_in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
      case 1:
        return m_in.ConsumeIntegralInRange<std::uint64_t>(0, 1u << 20);
      default:
        return m_in.ConsumeIntegral<std::uint64_t>();
    }
  }
  std::int64_t I64() {  // the special values and their negations (modular)
    const std::uint64_t magnitude = U64();
    // Subtracting from 0 in unsigned arithmetic avoids signed overflow. 0x8000000000000000 is its
    // own negation and becomes the most negative value, while ~0 gives -1 as it stands and 1 when
    // negated.
    return static_cast<std::int64_t>(m_in.ConsumeBool() ? 0 - magnitude : magnitude);
  }

  // Covers a table of awkward values, raw bit patterns, scaled integers and the provider's own
  // spread over the finite range. The table holds 2^63 and 2^64 (the literal
  // 18446744073709551615.0 rounds up to 2^64), where a conversion to a 64-bit integer stops being
  // defined.
  double Double() {
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    static const double kSpecial[] = {0.0,
                                      -0.0,
                                      0.5,
                                      1.005,
                                      -1.5,
                                      1e20,
                                      1e300,
                                      -1e308,
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min(),
                                      18446744073709551615.0,
                                      9223372036854775808.0,
                                      kInf,
                                      -kInf,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      -std::numeric_limits<double>::quiet_NaN()};
    switch (m_in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return kSpecial[m_in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
      case 1: {
        const std::uint64_t bits = m_in.ConsumeIntegral<std::uint64_t>();
        double value;
        // Copying the bits instead of converting the number reaches NaNs with arbitrary payloads,
        // denormals and both infinities.
        std::memcpy(&value, &bits, sizeof value);
        return value;
      }
      case 2:
        // Dividing by a power of two adds no rounding here, so these are moderate values with up
        // to ten binary places, such as 1536 / 1024 = 1.5.
        return static_cast<double>(I64()) / 1024.0;
      default:
        return m_in.ConsumeFloatingPoint<double>();
    }
  }

  // Whole seconds near and inside the accepted timestamp range, or any count.
  std::int64_t Timestamp(std::int64_t units_per_second) {
    // The first and last accepted second, the same pair StampModel tests against. The draw below
    // goes two seconds beyond either end, so both sides of both limits are hit.
    constexpr std::int64_t kFirst = 31507200, kLast = 32503651200;
    switch (m_in.ConsumeIntegralInRange(0, 2)) {
      case 0: {
        const std::int64_t s = m_in.ConsumeIntegralInRange(kFirst - 2, kLast + 2);
        // Keeps the product below inside 64 bits. For nanoseconds the limit is 9223372036 - 1 =
        // 9223372035 seconds, far less than kLast; the - 1 leaves room for the sub-second part
        // added afterwards. For coarser units the limit exceeds kLast and changes nothing.
        const std::int64_t limit = std::numeric_limits<std::int64_t>::max() / units_per_second - 1;
        return (s > limit ? limit : s) * units_per_second +
               m_in.ConsumeIntegralInRange<std::int64_t>(0, units_per_second - 1);
      }
      case 1:
        // Zero has a text of its own (empty). The neighbours 1 and -1 become second 0 after
        // division by a finer unit, yet must be reported as out of range.
        return m_in.ConsumeIntegralInRange<std::int64_t>(-2, 2);
      default:
        return m_in.ConsumeIntegral<std::int64_t>();
    }
  }

  // Passes values on either side of the known ones as well. The models read the settings back
  // through the getters instead of remembering these arguments, so they need no assumption about
  // what a setter does with an unknown value.
  void SetSettings() {
    QXFMT_SetByteFormat(SmallInt(-1, 7));
    QXFMT_SetBitFormat(SmallInt(-1, 7));
    QXFMT_SetBytePerSecondFormat(SmallInt(-1, 7));
    QXFMT_SetBitPerSecondFormat(SmallInt(-1, 7));
    QXFMT_SetNumberDecimalPlaces(Decimals());
    QXFMT_SetPercentageDecimalPlaces(SmallInt(-1, 4));
    QXFMT_SetDateTimeFormat(DateStyle());
    QXFMT_SetTimeAccuracy(SmallInt(-1, 5));
  }

  // --- Results ------------------------------------------------------------
  // A result of a member that takes a slot of `slot`: a text within its
  // print limit.
  const char16_t* Keep(const char16_t* text, const qxfmt::detail::MemberSlot& slot) {
    // A slot has separate limits for plain and grouped digits. The larger one is used because this
    // function is not told which form was asked for.
    return Keep(text, static_cast<std::size_t>(std::max(slot.limit, slot.grouped_limit)));
  }
  // A result that ends inside `units` units.
  const char16_t* Keep(const char16_t* text, std::size_t units) {
    Check(text != nullptr, "null result");
    const std::size_t length = qxfmt::fuzz::Length(text);
    const std::u16string_view view(text, length);
    // Strictly less, because the terminator needs a unit of its own: 16 units hold at most 15
    // characters.
    Check(length < units, "text does not end inside its slot", view);
    for (char16_t c : view) Check(c >= 0x20 && c < 0x7F, "unit outside printable ASCII", view);
    // The copy must be taken now, before another member call has a chance to write over the slot.
    m_kept.push_back({text, std::u16string(view)});
    return text;
  }

  // Measures the text anew from its pointer, so a text that was cut short or lost its terminator
  // is noticed as well as one with changed characters.
  void CheckKept() {
    for (const Kept& k : m_kept) {
      Check(std::u16string_view(k.text) == k.copy, "a text changed before Reset", k.copy);
    }
  }

  // --- Oracles -------------------------------------------------------------
  static std::u16string Grouped(std::u16string_view digits) {
    // A comma goes in wherever the number of digits still to come is a multiple of three. For
    // "1234567" that is before index 1 (six left) and index 4 (three left), giving "1,234,567".
    // The input must hold digits alone: a sign would be counted as a digit, so callers strip it
    // first.
    std::u16string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
      out += digits[i];
    }
    return out;
  }

  template <class T>
  void CheckInteger(const char16_t* text, T value, int group) {
    if (text == qxfmt::detail::kMemErr) return;  // the arena was squeezed
    // Enough for the 20 digits of the largest 64-bit value. to_chars writes no terminator, hence
    // the explicit end pointer.
    char digits[24];
    const bool negative = value < 0;
    // Negating after the conversion to unsigned also works for the most negative value, where
    // -value would overflow. For -5 the conversion gives 2^64 - 5, and 0 minus that is 5.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const std::u16string plain(digits, end);
    const std::u16string expected = (negative ? u"-" : u"") + (group ? Grouped(plain) : plain);
    Check(text == expected, "integer text", text);
  }

  void CheckFixed(const char16_t* text, double value, int decimals, int group) {
    // Infinities, NaNs and negative decimal counts have no model here; for them the general checks
    // in Keep are what applies.
    if (!std::isfinite(value) || decimals < 0 || text == qxfmt::detail::kMemErr) return;
    const int places = decimals > 32 ? 32 : decimals;
    // The longest text is that of the largest double: a sign, 309 integer digits, a point and 32
    // decimals, 343 characters plus the terminator. If places could exceed 32, this size would
    // have to grow with it.
    std::vector<char> buffer(400);
    const int n = std::snprintf(buffer.data(), buffer.size(), "%.*f", places, value);
    std::u16string expected(buffer.data(), buffer.data() + n);
    if (group) {
      // Commas belong in the integer digits alone, so the sign and the fraction are cut off first.
      // For "-1234.50" sign is 1 and int_end is 5: "1234" becomes "1,234" and the result is
      // "-1,234.50".
      const std::size_t sign = expected[0] == u'-' ? 1 : 0;
      const std::size_t point = expected.find(u'.');
      const std::size_t int_end = point == std::u16string::npos ? expected.size() : point;
      expected = expected.substr(0, sign) + Grouped(expected.substr(sign, int_end - sign)) +
                 expected.substr(int_end);
    }
    const std::u16string_view got(text);
    // An empty text is accepted when the full one would pass 100 characters. For a shorter one it
    // counts as an error, so a member cannot satisfy this check by giving up early.
    Check(got == expected || (got.empty() && expected.size() > 100), "fixed-point text", got);
  }

  // A text that the member must give, unless the arena was squeezed.
  void Expect(const char16_t* text, std::u16string_view expected) {
    // In a squeezed arena a member may return "[MEM_ERR]" or build it into a longer text, so the
    // comparison is off until Restore. Reset does not turn it back on. CheckInteger and CheckFixed
    // do not look at this flag and go on comparing texts other than the error text.
    if (m_squeezed || text == expected) return;
    const std::string what =
        "text differs from its model \"" + qxfmt::fuzz::Printable(expected) + "\"";
    qxfmt::fuzz::Fail(what.c_str(), text);
  }

  // Widens one char to one UTF-16 unit, which is right for 7-bit text and nothing beyond it.
  static std::u16string Ascii(std::string_view text) { return {text.begin(), text.end()}; }
  static std::u16string Decimal(unsigned value) { return Ascii(std::to_string(value)); }
  static std::u16string Dotted(unsigned address) {
    return Decimal(address & 255) + u"." + Decimal(address >> 8 & 255) + u"." +
           Decimal(address >> 16 & 255) + u"." + Decimal(address >> 24);
  }
  // Prints the bytes in memory order as two upper-case digits with colons between: 0x0A, 0xFF
  // gives "0A:FF".
  static std::u16string HexPairs(const unsigned char* bytes, int count) {
    static const char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    for (int i = 0; i < count; ++i) {
      if (i > 0) out += u':';
      out += static_cast<char16_t>(kHex[bytes[i] >> 4]);
      out += static_cast<char16_t>(kHex[bytes[i] & 15]);
    }
    return out;
  }

  // Bits from the top, a blank after the first four and then after every
  // three: 0xA5 is "1010 010 1".
  template <class T>
  void Binary(T value, const qxfmt::detail::MemberSlot& slot) {
    // The bit count follows from the type, and so does the length: 8 bits take 2 blanks (10
    // characters), 16 bits take 4 (20) and 32 bits take 10 (42).
    const char16_t* text = Keep(m_format.FormatBinary(value), slot);
    constexpr int kBits = 8 * sizeof(T);
    std::u16string expected;
    for (int i = 0; i < kBits; ++i) {
      if (i >= 4 && (i - 4) % 3 == 0) expected += u' ';
      expected += (value >> (kBits - 1 - i) & 1) ? u'1' : u'0';
    }
    Expect(text, expected);
  }

  // The twelve size and rate members (`which`: bits when 6 or more; then
  // size (count, decimals), size (count, unit, decimals), rate (count), rate
  // (double), rate (count, unit, decimals), rate (double, unit, decimals)).
  // The text is the number (exact for counts of bytes and plain bits, else
  // the one FormatNumberEx gives for the scaled double), a blank and the
  // unit, or the empty text when that passes 62 characters or the number
  // is empty.
  void SizeOrRate(int which) {
    // Splits the number into bits or bytes and one of six shapes. For example 7 is bits with shape
    // 1, which makes the switch value 3, FormatBit(count, unit, decimals).
    const bool bits = which >= 6;
    const int shape = which % 6;
    // The four arguments are drawn whichever of them the shape uses, and in separate statements.
    // Inside one call the order of evaluation would be left to the compiler, and the same input
    // could then mean different arguments in different builds.
    const std::uint64_t count = U64();
    const double rate = Double();
    const QXFMT_BYTES_FORMAT unit = Unit();
    const int decimals_argument = Decimals();
    CQXDataFormat& f = m_format;
    const char16_t* text = nullptr;
    switch (shape * 2 + (bits ? 1 : 0)) {
      case 0:
        text = f.FormatByte(count, decimals_argument);
        break;
      case 1:
        text = f.FormatBit(count, decimals_argument);
        break;
      case 2:
        text = f.FormatByte(count, unit, decimals_argument);
        break;
      case 3:
        text = f.FormatBit(count, unit, decimals_argument);
        break;
      case 4:
        text = f.FormatBytePerSecond(count);
        break;
      case 5:
        text = f.FormatBitPerSecond(count);
        break;
      case 6:
        text = f.FormatBytePerSecond(rate);
        break;
      case 7:
        text = f.FormatBitPerSecond(rate);
        break;
      case 8:
        text = f.FormatBytePerSecond(count, unit, decimals_argument);
        break;
      case 9:
        text = f.FormatBitPerSecond(count, unit, decimals_argument);
        break;
      case 10:
        text = f.FormatBytePerSecond(rate, unit, decimals_argument);
        break;
      default:
        text = f.FormatBitPerSecond(rate, unit, decimals_argument);
        break;
    }
    Keep(text, slots::kSizeOrRate);

    const bool is_rate = shape >= 2;
    const bool from_double = shape == 3 || shape == 5;
    const bool unit_argument = shape == 1 || shape == 4 || shape == 5;
    // A unit argument other than auto fixes the unit and also switches on digit grouping, as the
    // two uses of `named` below show. Auto behaves as if no unit had been passed.
    const bool named = unit_argument && unit != QXFMT_BYTES_AUTO;
    // The two rate shapes without a decimals parameter take the number setting instead.
    const int decimals =
        shape == 2 || shape == 3 ? QXFMT_GetNumberDecimalPlaces() : decimals_argument;
    int chosen = unit;
    if (!named) {
      const int setting = bits ? (is_rate ? QXFMT_GetBitPerSecondFormat() : QXFMT_GetBitFormat())
                               : (is_rate ? QXFMT_GetBytePerSecondFormat() : QXFMT_GetByteFormat());
      // The unit from the magnitude compares the value as a signed integer;
      // a double is cut toward zero, and one outside that range is the most
      // negative integer.
      std::int64_t v = static_cast<std::int64_t>(count);
      if (from_double) {
        // Converting a NaN or an out-of-range double to an integer is undefined, so the range is
        // tested first. 2^63 itself is excluded by >=, while -2^63 fits and is let through by the
        // strict <.
        v = std::isnan(rate) || rate >= 9223372036854775808.0 || rate < -9223372036854775808.0
                ? std::numeric_limits<std::int64_t>::min()
                : static_cast<std::int64_t>(rate);
      }
      // A setting of 0 means the unit is picked by size. Byte count 1536 gets unit 2 and, with two
      // decimals, ends up as "1.50 KB"; a setting of 1 would keep it in plain bytes.
      chosen = setting != 0 ? setting : UnitFromMagnitude(v, bits);
    }
    // Values outside 2 to 5, including unknown ones such as -1 or 7, are shown unscaled with the
    // plain unit name.
    const bool scaled = chosen >= 2 && chosen <= 5;
    std::u16string expected;
    if (!from_double && (!bits || !scaled)) {
      expected = ExactCountText(count, scaled ? 10 * (chosen - 1) : 0, decimals, named);
    } else {
      double x;
      if (from_double) {
        // The two operations are not interchangeable. Scaling by 2^-10 and its powers has an exact
        // factor, but 1/1000 has no exact double, so bits are divided; multiplying by a rounded
        // reciprocal could change the last printed digit.
        x = !scaled ? rate : bits ? rate / kBitDivisor[chosen] : rate * kByteFactor[chosen];
      } else {
        x = static_cast<double>(count) / kBitDivisor[chosen];
      }
      // The assignment copies the characters, which must happen before the Reset on the next line
      // gives the slot back.
      expected = m_oracle.FormatNumberEx(x, decimals, named ? 1 : 0);
      m_oracle.Reset();
    }
    // Indexed by bits, by rate and by unit number. Unit numbers start at 1, so the first entry of
    // each row is a filler.
    static const char* const kUnits[2][2][6] = {
        {{"", "B", "KB", "MB", "GB", "TB"}, {"", "Bps", "KBps", "MBps", "GBps", "TBps"}},
        {{"", "b", "Kb", "Mb", "Gb", "Tb"}, {"", "bps", "Kbps", "Mbps", "Gbps", "Tbps"}}};
    expected += u' ';
    expected += Ascii(kUnits[bits][is_rate][scaled ? chosen : 1]);
    // The overflow rule; a number that overflowed its own slot leaves this
    // text empty too.
    if (expected.size() > 62 || expected[0] == u' ') expected.clear();
    Expect(text, expected);
  }

  // Counts of bytes, and of bits in the plain unit, are exact: a long
  // double holds every 64-bit count and its quotient by 1024^k, and glibc
  // prints it correctly rounded. With 0 or fewer decimals the fraction is
  // dropped.
  static std::u16string ExactCountText(std::uint64_t count, int shift, int decimals, bool grouped) {
    // Shifting drops the fraction, where printing would round it: 2047 bytes in KB with no
    // decimals is 2047 >> 10 = 1, although 1.999 would print as "2".
    const long double exact = decimals > 0 ? std::ldexp(static_cast<long double>(count), -shift)
                                           : static_cast<long double>(count >> shift);
    // Holds the worst case of 20 integer digits, a point, 32 decimals and the terminator, 54
    // characters.
    char buffer[80];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*Lf",
                                decimals < 0 ? 0 : (decimals > 32 ? 32 : decimals), exact);
    std::u16string plain(buffer, buffer + n);
    if (!grouped) return plain;
    const std::size_t point = plain.find(u'.');
    const std::size_t int_end = point == std::u16string::npos ? plain.size() : point;
    // Counts are unsigned, so unlike in CheckFixed there is no sign to step over before grouping.
    return Grouped(plain.substr(0, int_end)) + plain.substr(int_end);
  }

  // Returns 1 to 5, moving up one unit for each bound the value reaches. 1048576 bytes passes 1024
  // and 1048576 but not 1073741824, giving 3 (MB). In bits 999 stays at 1 and 1000 gives 2.
  static int UnitFromMagnitude(std::int64_t v, bool bits) {
    static constexpr std::int64_t kByteBounds[] = {1024, 1048576, 1073741824, 1099511627776};
    static constexpr std::int64_t kBitBounds[] = {1000, 1000000, 1000000000, 1000000000000};
    const std::int64_t* bounds = bits ? kBitBounds : kByteBounds;
    // Counts of 2^63 or more arrive here as negative numbers, so they are given the plain unit and
    // not the largest one.
    if (v < 0) return 1;
    int unit = 1;
    while (unit <= 4 && v >= bounds[unit - 1]) ++unit;
    return unit;
  }

  // Both tables are indexed by unit number and read for scaled units, 2 to 5. The factors here are
  // powers of two and the divisors below are powers of ten up to 1e12; a double holds all of them
  // exactly.
  static constexpr double kByteFactor[] = {0, 1, 0x1p-10, 0x1p-20, 0x1p-30, 0x1p-40};
  static constexpr double kBitDivisor[] = {0, 1, 1e3, 1e6, 1e9, 1e12};

  // --- Time models -----------------------------------------------------------
  enum StampKind { kDateOnly, kTimeOnly, kDateTime };

  // The attribute lets the compiler check the arguments against the format. The text must stay
  // below 128 characters, because n is the length that was wanted, not the length that was stored,
  // and it is used as the size.
  static std::u16string Printf(const char* format, ...) __attribute__((format(printf, 1, 2))) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return Ascii(std::string_view(buffer, static_cast<std::size_t>(n)));
  }

  // A timestamp of `divisor` units per second: the empty text for 0,
  // "TIME_OUT_RANGE" outside 1970-12-31 16:00:00 to 2999-12-31 16:00:00 UTC,
  // else the local date and time (glibc's localtime_r) with the sub-second
  // digits of the unit.
  static std::u16string StampModel(std::int64_t stamp, std::int64_t divisor, StampKind kind,
                                   int style) {
    // Tested on the raw stamp, before division. A stamp of 2 ms is not zero, so it goes on with s
    // = 0 and is reported as out of range instead of giving the empty text.
    if (stamp == 0) return u"";
    const std::int64_t s = stamp / divisor;
    // One unsigned comparison covers both ends: a smaller or negative s wraps round to a huge
    // number. 31507200 + 32472144000 = 32503651200 is the last accepted second, so both limits are
    // inclusive.
    if (static_cast<std::uint64_t>(s) - 31507200u > 32472144000u) return u"TIME_OUT_RANGE";
    const time_t t = static_cast<time_t>(s);
    struct tm local;
    if (localtime_r(&t, &local) == nullptr) return u"";
    const int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
    // Style 0 defers to the process-wide setting, read now, so the settings must not change
    // between the member call and this model.
    if (style == 0) style = QXFMT_GetDateTimeFormat();
    static const char* const kMonths[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May",  "Jun.",
                                          "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    std::u16string date;
    switch (style) {
      case 2:
        // This style puts the day before the month: 5 March 2024 is "2024/05/03".
        date = Printf("%d/%02d/%02d", y, d, m);
        break;
      case 3:
        date = Printf("%02d/%02d/%d", m, d, y);
        break;
      case 4:
        date = Printf("%s %d, %d", kMonths[local.tm_mon], d, y);
        break;
      case 5:
        date = Printf("%02d/%02d/%d", d, m, y);
        break;
      // Takes style 1, values outside 2 to 5, and a setting that is itself 0.
      default:
        date = Printf("%d/%02d/%02d", y, m, d);
        break;
    }
    if (kind == kDateOnly) return date;
    std::u16string text = Printf("%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    if (kind == kDateTime) text = date + u" " + text;
    // Cannot be negative, since the range test has already turned negative stamps away.
    // 1700000000005 ms leaves 5, and the zero padding makes it ".005"; for whole seconds none of
    // the three lines applies.
    const auto remainder = static_cast<long long>(stamp - s * divisor);
    if (divisor == 1000) text += Printf(".%03lld", remainder);
    if (divisor == 1000000) text += Printf(".%06lld", remainder);
    if (divisor == 1000000000) text += Printf(".%09lld", remainder);
    return text;
  }

  // The flag matters below one minute and nowhere else: 5 gives "05" or "00:00:05", while 65 is
  // "00:01:05" either way. Zero in the short form is a single "0". Hours have no upper limit of
  // two digits: 4294967295 seconds is "1193046:28:15".
  static std::u16string SecondsModel(unsigned seconds, int full) {
    const unsigned h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (seconds == 0) return full ? u"00:00:00" : u"0";
    if (seconds < 60) return full ? Printf("00:00:%02u", s) : Printf("%02u", s);
    if (seconds < 3600) return Printf("00:%02u:%02u", m, s);
    return Printf("%02u:%02u:%02u", h, m, s);
  }

  // `unit` 1, 2, 3: milli-, micro-, nanoseconds. Nothing for magnitudes of
  // 2^32 seconds or more, whose text is left open.
  static std::optional<std::u16string> SubSecondModel(std::int64_t count, int unit, int full) {
    static constexpr std::uint64_t kDivisor[] = {0, 1000, 1000000, 1000000000};
    static constexpr int kDigits[] = {0, 3, 6, 9};
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const std::uint64_t seconds = magnitude / kDivisor[unit];
    // An empty optional tells the caller to skip the comparison. The checks in Keep have been made
    // by then, so such a text must still be short and printable.
    if (seconds > 0xFFFFFFFFu) return std::nullopt;
    const auto fraction = static_cast<unsigned long long>(magnitude % kDivisor[unit]);
    const int digits = kDigits[unit];
    if (count == 0) {
      return (full ? u"00:00:00." : u"0.") + std::u16string(static_cast<std::size_t>(digits), u'0');
    }
    const auto h = static_cast<unsigned>(seconds / 3600),
               m = static_cast<unsigned>(seconds / 60 % 60),
               s = static_cast<unsigned>(seconds % 60);
    std::u16string text = count < 0 ? u"-" : u"";
    if (seconds < 60) {
      // The * takes the fraction width from `digits`, so one format serves 3, 6 and 9 places.
      text += full ? Printf("00:00:%02u.%0*llu", s, digits, fraction)
                   : Printf("%u.%0*llu", s, digits, fraction);
    } else if (seconds < 3600) {
      text += full ? Printf("00:%02u:%02u.%0*llu", m, s, digits, fraction)
                   : Printf("%02u:%02u.%0*llu", m, s, digits, fraction);
    } else {
      text += Printf("%02u:%02u:%02u.%0*llu", h, m, s, digits, fraction);
    }
    return text;
  }

  // Hours, minutes and seconds are shown even when zero, unlike in the short form of
  // SubSecondModel: 3723004 ms is "01:02:03.004" and 4 ms is "00:00:00.004".
  static std::optional<std::u16string> TimeRangeModel(std::int64_t ms) {
    const std::uint64_t magnitude =
        ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
    // This is 2^32 seconds in milliseconds. Below it the hours are at most 1193046, so the casts
    // to unsigned lose nothing.
    if (magnitude >= 4294967296000u) return std::nullopt;  // left open
    return (ms < 0 ? u"-" : u"") + Printf("%02u:%02u:%02u.%03u",
                                          static_cast<unsigned>(magnitude / 3600000),
                                          static_cast<unsigned>(magnitude / 60000 % 60),
                                          static_cast<unsigned>(magnitude / 1000 % 60),
                                          static_cast<unsigned>(magnitude % 1000));
  }

  // --- One step: a member call, a Reset, or a change of the arena's room ---
  void Step() {
    // Draws one operation and carries it out. The case numbers are part of how an input is read:
    // renumbering them, or changing the order in which a case draws its arguments, gives saved
    // inputs a different meaning.
    CQXDataFormat& f = m_format;
    const int op = m_in.ConsumeIntegralInRange(0, 60);
    switch (op) {
      // Core
      case 0:
        Keep(f.FormatDecimal(static_cast<float>(Double())), slots::kDecimalFloat);
        break;
      case 1:
        Keep(f.FormatDecimal(Double()), slots::kDecimalDouble);
        break;
      case 2:
        // The address is null here while the length varies, so what is tested is that the member
        // copes without reading it and returns a text of at most 15 characters.
        Keep(f.FormatIPXAddress(nullptr, SmallInt(-1, 20)), 16);
        break;
      // Integers
      case 3: {
        // The value and flag are stored first because the model needs the same ones the member
        // got, and because separate statements fix the order in which they are drawn.
        const std::uint64_t v = U64();
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber64), v, g);
        break;
      }
      case 4: {
        const std::int64_t v = I64();
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber64), v, g);
        break;
      }
      case 5: {
        // Narrowing keeps the low 32 bits, so 0xFFFFFFFF and ~0 from the table both arrive as the
        // largest unsigned int. The signed and 16-bit cases below narrow in the same way.
        const auto v = static_cast<unsigned int>(U64());
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber32), v, g);
        break;
      }
      case 6: {
        const auto v = static_cast<int>(I64());
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber32), v, g);
        break;
      }
      case 7: {
        const auto v = static_cast<unsigned short>(U64());
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber16), v, g);
        break;
      }
      case 8: {
        const auto v = static_cast<short>(I64());
        const int g = Flag();
        CheckInteger(Keep(f.FormatNumber(v, g), slots::kNumber16), v, g);
        break;
      }
      // Decimals, percentages, bit strings
      case 9: {
        const double v = Double();
        const int d = Decimals(), g = Flag();
        CheckFixed(Keep(f.FormatNumberEx(v, d, g), slots::kNumberEx), v, d, g);
        break;
      }
      case 10: {
        const double v = Double();
        const int g = Flag();
        // This overload has no decimals parameter; the places come from the process-wide number
        // setting, which the model reads back.
        CheckFixed(Keep(f.FormatNumber(v, g), slots::kNumberEx), v, QXFMT_GetNumberDecimalPlaces(),
                   g);
        break;
      }
      case 11: {
        const std::uint64_t v = U64();
        const int d = Decimals(), g = Flag();
        // The integer overload has no exact model here, so its text is held to the length,
        // character and stability checks.
        Keep(f.FormatNumberEx(v, d, g), slots::kNumberEx);
        break;
      }
      case 12: {
        // The product is taken in 64 bits: 32 would overflow.
        const auto ratio = static_cast<int>(I64());
        const char16_t* text = Keep(f.FormatPercentage(ratio), slots::kPercentageInt);
        const std::int64_t product = std::int64_t{ratio} * 100;
        const std::uint64_t magnitude = product < 0 ? 0 - static_cast<std::uint64_t>(product)
                                                    : static_cast<std::uint64_t>(product);
        const std::u16string digits = Ascii(std::to_string(magnitude));
        // The percentage setting acts as an on/off switch for grouping and not as a number of
        // places: a ratio of 15 is "1500%" when it is 0 and "1,500%" otherwise.
        const bool group = QXFMT_GetPercentageDecimalPlaces() != 0;
        Expect(text, (product < 0 ? u"-" : u"") + (group ? Grouped(digits) : digits) + u"%");
        break;
      }
      case 13: {
        const auto ratio = static_cast<float>(Double());
        const char16_t* text = Keep(f.FormatPercentage(ratio), slots::kNumberEx);
        // The product is taken in float and widened afterwards. Widening first would give a
        // slightly different number for many ratios and so different last digits. The places come
        // from the number setting, the grouping from the percentage setting.
        std::u16string expected = m_oracle.FormatNumberEx(
            static_cast<double>(ratio * 100.0f), QXFMT_GetNumberDecimalPlaces(),
            QXFMT_GetPercentageDecimalPlaces() != 0 ? 1 : 0);
        m_oracle.Reset();
        // A number too long for its slot is empty, and the percentage then has to be empty too,
        // not a lone "%".
        if (!expected.empty()) expected += u'%';
        Expect(text, expected);
        break;
      }
      case 14:
        Binary(static_cast<unsigned char>(U64()), slots::kBinary8);
        break;
      case 15:
        Binary(static_cast<unsigned short>(U64()), slots::kBinary16);
        break;
      case 16:
        Binary(static_cast<unsigned int>(U64()), slots::kBinary32);
        break;
      // Sizes and rates: the twelve members
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
      case 22:
      case 23:
      case 24:
      case 25:
      case 26:
      case 27:
      case 28:
        SizeOrRate(op - 17);
        break;
      // Timestamps: seconds, then date-time and time at each finer unit
      case 29: {
        const auto t = Timestamp(1);
        const auto style = DateStyle();
        Expect(Keep(f.FormatDate(t, style), slots::kDate), StampModel(t, 1, kDateOnly, style));
        break;
      }
      case 30: {
        const auto t = Timestamp(1);
        Expect(Keep(f.FormatTime(t), slots::kTime), StampModel(t, 1, kTimeOnly, 0));
        break;
      }
      case 31:
      case 32:
      case 33:
      case 34:
      case 35:
      case 36:
      case 37: {
        // Units per second for cases 31 to 37: seconds, then milli-, micro- and nanoseconds twice
        // each, once with the date and once without. It must stay in step with the case numbers
        // and with with_date.
        static constexpr std::int64_t kDivisors[] = {1,       1000,       1000,      1000000,
                                                     1000000, 1000000000, 1000000000};
        const std::int64_t divisor = kDivisors[op - 31];
        const bool with_date = op == 31 || op == 32 || op == 34 || op == 36;
        const auto t = Timestamp(divisor);
        const auto style = DateStyle();
        const char16_t* text = nullptr;
        switch (op) {
          case 31:
            text = f.FormatDateTime(t, style);
            break;
          case 32:
            text = f.FormatMSecondDataTime(t, style);
            break;
          case 33:
            text = f.FormatMSecondTime(t);
            break;
          case 34:
            text = f.FormatHiResDateTime(t, style);
            break;
          case 35:
            text = f.FormatHiResTime(t);
            break;
          case 36:
            text = f.FormatMaxHiResDateTime(t, style);
            break;
          default:
            text = f.FormatMaxHiResTime(t);
            break;
        }
        Expect(Keep(text, slots::kStamp),
               StampModel(t, divisor, with_date ? kDateTime : kTimeOnly, style));
        break;
      }
      case 38:
      case 39: {
        const auto t = Timestamp(1000000000);
        const auto a = Accuracy();
        const auto style = DateStyle();
        std::u16string expected;  // an unknown accuracy gives the empty text
        // The nanosecond stamp is cut to the chosen accuracy before it is modelled, and that
        // changes what counts as zero. A stamp of 2 ns is 0 at second accuracy and gives the empty
        // text, but at nanosecond accuracy it stays 2 and is out of range.
        if (a >= 0 && a <= 3) {
          static constexpr std::int64_t kScale[] = {1000000000, 1000000, 1000, 1};
          expected = StampModel(t / kScale[a], 1000000000 / kScale[a],
                                op == 38 ? kDateTime : kTimeOnly, style);
        }
        const char16_t* text = op == 38 ? f.FormatAllDateTime(t, a, style) : f.FormatAllTime(t, a);
        // A time without date at second accuracy has no fraction and is held to the smaller time
        // slot; the other combinations use the general stamp slot.
        Expect(
            Keep(text, a == QXFMT_TIME_ACCURACY_SECOND && op == 39 ? slots::kTime : slots::kStamp),
            expected);
        break;
      }
      // Durations
      case 40: {
        const auto seconds = static_cast<unsigned int>(U64());
        const int full = Flag();
        Expect(Keep(f.FormatDurationSecond(seconds, full), slots::kDuration),
               SecondsModel(seconds, full));
        break;
      }
      case 41:
      case 42:
      case 43: {
        const auto v = I64();
        const int full = Flag();
        const char16_t* text = op == 41   ? f.FormatDurationMSecond(v, full)
                               : op == 42 ? f.FormatDurationUSecond(v, full)
                                          : f.FormatDurationNSecond(v, full);
        Keep(text, op == 41 ? slots::kDurationMSecond : slots::kDuration);
        // Cases 41, 42 and 43 map to units 1, 2 and 3 of the model.
        if (auto expected = SubSecondModel(v, op - 40, full)) Expect(text, *expected);
        break;
      }
      case 44: {
        const auto v = I64();
        const auto a = Accuracy();
        const int full = Flag();
        const char16_t* text = Keep(f.FormatDurationAllSecond(v, a, full), slots::kDuration);
        if (a < 0 || a > 3) {
          Expect(text, u"");
        } else if (a == 0) {
          // Whole seconds pass as an unsigned 32-bit count; what a negative
          // count or one of 2^32 seconds or more gives is left open.
          const std::int64_t seconds = v / 1000000000;
          if (seconds >= 0 && seconds <= 0xFFFFFFFF) {
            Expect(text, SecondsModel(static_cast<unsigned>(seconds), full));
          }
        } else {
          static constexpr std::int64_t kScale[] = {0, 1000000, 1000, 1};
          // The division cuts toward zero, so -1 ns at millisecond accuracy becomes 0 and is
          // expected as "0.000" with no minus sign.
          if (auto expected = SubSecondModel(v / kScale[a], a, full)) Expect(text, *expected);
        }
        break;
      }
      case 45: {
        const auto v = I64();
        const char16_t* text = Keep(f.FormatHiResTimeRange(v), slots::kDuration);
        if (auto expected = TimeRangeModel(v)) Expect(text, *expected);
        break;
      }
      // IPv4, port and MAC
      case 46: {
        const auto a = static_cast<unsigned int>(U64());
        Expect(Keep(f.FormatIpAddress(a), slots::kIpAddress), Dotted(a));
        break;
      }
      case 47:
        IpIntoBuffer();
        break;
      case 48: {
        const auto a = static_cast<unsigned int>(U64());
        const auto port = static_cast<unsigned short>(U64());
        Expect(Keep(f.FormatIpPort(a, port), slots::kIpPort), Dotted(a) + u":" + Decimal(port));
        break;
      }
      case 49: {
        const std::uint64_t mac = U64();
        unsigned char bytes[6];
        // The lowest byte comes first and the top 16 bits of the value are ignored: 0x060504030201
        // is "01:02:03:04:05:06".
        for (int i = 0; i < 6; ++i) bytes[i] = static_cast<unsigned char>(mac >> (8 * i));
        Expect(Keep(f.FormatMacAddress(mac), slots::kMacValue), HexPairs(bytes, 6));
        break;
      }
      case 50:
        MacBytes();
        break;
      // IPv6
      case 51:
      case 52:
        Ipv6(op == 52);
        break;
      // Arena and settings
      case 53:
        Squeeze();
        break;
      case 54:
        // The flag has to be cleared together with the restore; otherwise Expect would go on
        // skipping its comparisons.
        ArenaAccess::Restore(f);
        m_squeezed = false;
        break;
      case 55:
        SetSettings();
        break;
      case 56:
        // The order matters: Reset gives the slots up for reuse, so the texts are compared while
        // they are still owed to the caller, then forgotten, and the arena is emptied last.
        CheckKept();
        m_kept.clear();
        f.Reset();
        break;
      // Takes operations 57 to 60, four of the 61 numbers, with grouping switched on.
      default: {  // the integer members most others build on, more often
        const std::int64_t v = I64();
        CheckInteger(Keep(f.FormatNumber(v, 1), slots::kNumber64), v, 1);
        break;
      }
    }
  }

  // A caller buffer of exactly `length` units on the heap (or null).
  void IpIntoBuffer() {
    const auto address = static_cast<unsigned int>(U64());
    const int length = m_in.ConsumeIntegralInRange(-2, 40);
    const bool null_buffer = m_in.ConsumeIntegralInRange(0, 15) == 0;
    // Lengths of 0 or less get no block at all, so a write through such a buffer would hit a null
    // pointer.
    std::unique_ptr<char16_t[]> buffer(length > 0 ? new char16_t[static_cast<std::size_t>(length)]
                                                  : nullptr);
    char16_t* into = null_buffer ? nullptr : buffer.get();
    const char16_t* text = m_format.FormatIpAddress(address, into, length);
    if (length < 16) {
      Check(text == qxfmt::detail::kBufLenErr, "short buffer not refused", text);
      return;
    }
    // With a sufficient length but no buffer, nothing is required of the result beyond being
    // non-null.
    if (into == nullptr) {
      Check(text != nullptr, "null buffer gave a null result");
      return;
    }
    Check(text == into, "buffer not returned", text);
    // The search stops at the end of the block, so a missing terminator is reported by the next
    // check instead of causing a read beyond the buffer.
    std::size_t n = 0;
    while (n < static_cast<std::size_t>(length) && into[n] != 0) ++n;
    Check(n < static_cast<std::size_t>(length), "buffer text not terminated");
    // Asks for the same address through the slot overload, whose text case 46 compares with a
    // model. That call may find the arena squeezed, so the error text is let through.
    const char16_t* in_slot = Keep(m_format.FormatIpAddress(address), slots::kIpAddress);
    Check(in_slot == qxfmt::detail::kMemErr || std::u16string_view(into, n) == in_slot,
          "buffer text differs from the slot text", into);
  }

  // Exactly `count` bytes (1 to 8), or a null pointer.
  void MacBytes() {
    const int count = SmallInt(-1, 9);
    const bool null_bytes = m_in.ConsumeIntegralInRange(0, 15) == 0;
    // A count outside 1 to 8 gets a one-byte block, so a member that reads several bytes before
    // rejecting the count runs off its end.
    const std::size_t n = count >= 1 && count <= 8 ? static_cast<std::size_t>(count) : 1;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[n]);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = m_in.ConsumeIntegral<unsigned char>();
    const unsigned char* from = null_bytes ? nullptr : bytes.get();
    const char16_t* text = Keep(m_format.FormatMacAddress(from, count), slots::kMacBytes);
    if (count < 1 || count > 8) {
      Expect(text, u"???");
    } else if (from != nullptr) {
      Expect(text, HexPairs(from, count));
    }
  }

  void Ipv6(bool with_port) {
    const bool null_address = m_in.ConsumeIntegralInRange(0, 15) == 0;
    std::unique_ptr<unsigned char[]> address(new unsigned char[16]);
    for (std::size_t i = 0; i < 16; ++i) {
      // About half the bytes are forced to zero, which produces the runs of zero groups that IPv6
      // notation can shorten to "::". Independent random bytes would seldom do so.
      address[i] = m_in.ConsumeBool() ? 0 : m_in.ConsumeIntegral<unsigned char>();
    }
    const unsigned char* from = null_address ? nullptr : address.get();
    const QXFMT_IPV6_TYPE style = Ipv6Style();
    if (with_port) {
      const auto port = static_cast<unsigned short>(U64());
      const char16_t* text = Keep(m_format.FormatIpv6Port(from, port, style), slots::kIpv6Port);
      // The address part comes from the other formatter and is copied before its Reset. This name
      // hides the byte block declared above, but the block stays alive and `from` still points
      // into it. The text without a port has no model of its own.
      const std::u16string address = m_oracle.FormatIPv6Address(from, style);
      m_oracle.Reset();
      Expect(text, u"[" + address + u"]:" + Decimal(port));
    } else {
      Keep(m_format.FormatIPv6Address(from, style), slots::kIpv6Address);
    }
  }

  // Room for a few slots of the sizes members take, then "[MEM_ERR]".
  void Squeeze() {
    // Set before the arena is touched, so no later text is compared with a full model until case
    // 54 restores the room.
    m_squeezed = true;
    static constexpr unsigned kSizes[] = {slots::kIpAddress.bytes, slots::kMacValue.bytes,
                                          slots::kTime.bytes,      slots::kIpv6Address.bytes,
                                          slots::kStamp.bytes,     slots::kNumberEx.bytes};
    // The upper bound 5 is the last index of kSizes and has to change with the table.
    const auto pick = [&] { return kSizes[m_in.ConsumeIntegralInRange<std::size_t>(0, 5)]; };
    switch (m_in.ConsumeIntegralInRange(0, 3)) {
      case 0:
        ArenaAccess::Exhaust(m_format);
        break;
      case 1:
        ArenaAccess::LeaveRoomFor(m_format, {pick()});
        break;
      case 2:
        // The elements of a braced list are evaluated left to right, so the draws keep a fixed
        // order here, which they would not as plain function arguments.
        ArenaAccess::LeaveRoomFor(m_format, {pick(), pick()});
        break;
      default:
        ArenaAccess::LeaveRoomFor(m_format, {pick(), pick(), pick()});
        break;
    }
  }

  FuzzedDataProvider m_in;
  CQXDataFormat m_format;
  // Kept apart from m_format so that it can be reset after each use without ending the life of the
  // texts in m_kept. It is not squeezed either, so the models do not pick up "[MEM_ERR]" from it.
  CQXDataFormat m_oracle;   // for texts that other members are built from
  bool m_squeezed = false;  // "[MEM_ERR]" may stand anywhere, also inside a text
  // Points at texts handed out by m_format, which is why case 56 empties it before the Reset.
  std::vector<Kept> m_kept;
};

}  // namespace

// libFuzzer calls this many times in one process. A new Run per call gives fresh formatters and an
// empty list of kept texts, so the process-wide settings are what can carry over, and Go draws
// those first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(data, size).Go();
  return 0;
}
