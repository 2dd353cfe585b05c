// qxfmt: display texts for the values a networking application deals in.
//
// A CQXDataFormat formats byte and bit counts and rates, integers and decimals
// with "," grouping, percentages, bit strings, timestamps, durations and
// IPv4/IPv6/MAC addresses into zero-terminated UTF-16 texts. Each text lives
// in a result slot of the formatter's own arena and stays valid and unchanged
// until Reset() or destruction; constant texts ("[MEM_ERR]" and the others)
// live as long as the library. Free QXFMT_ functions read address texts back
// into values, and sixteen QXFMT_Set/Get functions hold process-wide settings.
//
// Threads: a formatter must not be used by two threads at once; distinct
// formatters share only the constant texts and the settings (atomic, each call
// sees one whole value). The QXFMT_ readers keep no state.
//
// Locale: fixed-point texts use the C locale's decimal point as the calling
// thread sees it (setlocale, or uselocale for one thread); under a "."
// point grouped texts group with ",", under any other with the locale's
// own separator ("1.234.567,89" in de_DE), or "." for a "," point whose
// locale names none.
// Texts assume the default rounding mode: under fesetround the float
// percentage and the bit sizes and rates in a scaled unit may change.
//
// Full reference: docs/ in the source tree.
#ifndef QXFMT_QXFMT_H_
#define QXFMT_QXFMT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(_WIN32)
#define QXFMT_API __declspec(dllexport)
#else
#define QXFMT_API __attribute__((visibility("default")))
#endif

// ---------------------------------------------------------------------------
// Enumerations. Unscoped, 32-bit; out-of-range values may be passed with a
// cast and behave as each member documents.

// Unit of sizes and rates: bytes step by 1024 (B, KB, ...), bits by 1000.
enum QXFMT_BYTES_FORMAT : int {
  QXFMT_BYTES_AUTO = 0,  // chosen from the magnitude (or by the setting)
  QXFMT_BYTES_B = 1,
  QXFMT_BYTES_KB = 2,
  QXFMT_BYTES_MB = 3,
  QXFMT_BYTES_GB = 4,
  QXFMT_BYTES_TB = 5,
};

// Date style. 2020-06-01 shows as 2020/06/01, 2020/01/06, 06/01/2020,
// "Jun. 1, 2020" and 01/06/2020.
enum QXFMT_DATE_FORMAT : int {
  QXFMT_DATE_DEFAULT = 0,  // the process-wide date-time format
  QXFMT_DATE_YMD = 1,
  QXFMT_DATE_YDM = 2,
  QXFMT_DATE_MDY = 3,
  QXFMT_DATE_MONTH_NAME = 4,
  QXFMT_DATE_DMY = 5,
};

// Resolution of a nanosecond value.
enum QXFMT_TIME_ACCURACY : int {
  QXFMT_TIME_ACCURACY_SECOND = 0,
  QXFMT_TIME_ACCURACY_MSECOND = 1,
  QXFMT_TIME_ACCURACY_USECOND = 2,
  QXFMT_TIME_ACCURACY_NSECOND = 3,
};

// IPv6 text style. Any value other than FULL and MIXED is COMPRESSED.
enum QXFMT_IPV6_TYPE : int {
  QXFMT_IPV6_COMPRESSED = 0,
  QXFMT_IPV6_FULL = 1,
  QXFMT_IPV6_MIXED = 3,  // compressed first 12 bytes, then dotted decimal
};

namespace qxfmt::internal {
// The library's own way into a formatter's arena.
struct ArenaInternals;
}  // namespace qxfmt::internal

// ---------------------------------------------------------------------------
// The formatter's arena: bump allocation of result slots, all given back at
// once by Reset(). Internal to the library (its members are not exported);
// it is declared here only because a formatter holds it by value.
//
// The first 512 bytes live inside the object, so a formatter made for one
// call allocates nothing. Beyond them the arena takes heap blocks (4 KiB,
// doubling up to 64 KiB) and keeps them across Reset() for reuse. It hands
// out at most the constructor's byte count (1 MiB for a formatter) between
// two Resets; after that every slot request fails and members answer
// "[MEM_ERR]".
class CQXBlockBuffer {
 public:
  explicit CQXBlockBuffer(unsigned max_bytes);
  ~CQXBlockBuffer();
  CQXBlockBuffer(const CQXBlockBuffer&) = delete;
  CQXBlockBuffer& operator=(const CQXBlockBuffer&) = delete;

  // The first heap block holds unit_bytes * units bytes.
  void SetBlockSize(unsigned unit_bytes, unsigned units);
  // A region of `size` bytes aligned for char16_t, or null.
  void* GetBuffer(unsigned size);
  void Reset();
  void ReleaseAll();

 private:
  friend struct qxfmt::internal::ArenaInternals;
  // The arena's pointers and counts, then its first 512 bytes, laid out by
  // the library.
  alignas(16) unsigned char m_state[576];
};

// ---------------------------------------------------------------------------
// The formatter. Every Format member returns a zero-terminated UTF-16 text:
// either in a fresh result slot of this formatter (valid until Reset() or
// destruction) or a constant text. Members never throw; when no slot can be
// had they return "[MEM_ERR]".
//
// Texts that would not fit a member's print limit come back as the empty
// text, never cut (a cut number would read as a different value).
class QXFMT_API CQXDataFormat {
  // An integer type wider than 64 bits (__int128, integral under GNU mode)
  // stops the build here rather than being cut to its low 64 bits. Checked
  // last in each test below, so that other types never instantiate it.
  template <class T>
  struct detail_refuse_wide {
    static_assert(sizeof(T) <= 8,
                  "qxfmt: 128-bit integers are refused, the texts hold at most 64 bits: convert "
                  "the value to std::int64_t or std::uint64_t");
    static constexpr bool value = true;
  };
  // Integer types other than the 64-bit ones, for the forwarding overloads.
  template <class T>
  using detail_if_unsigned = std::enable_if_t<
      std::conjunction_v<std::is_integral<T>, std::is_unsigned<T>,
                         std::negation<std::is_same<T, std::uint64_t>>, detail_refuse_wide<T>>,
      int>;
  template <class T>
  using detail_if_signed = std::enable_if_t<
      std::conjunction_v<std::is_integral<T>, std::is_signed<T>, detail_refuse_wide<T>>, int>;
  // Signed integer types other than std::int64_t, for the forwarding
  // overloads of sizes and rates.
  template <class T>
  using detail_if_narrow_signed = std::enable_if_t<
      std::conjunction_v<std::is_integral<T>, std::is_signed<T>,
                         std::negation<std::is_same<T, std::int64_t>>, detail_refuse_wide<T>>,
      int>;
  template <class T>
  using detail_if_floating = std::enable_if_t<std::is_floating_point_v<T>, int>;
  // A floating-point count cut toward zero, without the undefined
  // conversion of NaN or of values outside the target's range.
  template <class T>
  static std::uint64_t detail_cut_count(T count) {
    if (!(count >= 0)) return 0;
    if (count >= static_cast<T>(18446744073709551616.0)) return ~std::uint64_t{0};
    return static_cast<std::uint64_t>(count);
  }
  template <class T>
  static std::int64_t detail_cut_negative(T count) {
    if (count <= static_cast<T>(-9223372036854775808.0)) return INT64_MIN;
    return static_cast<std::int64_t>(count);
  }

 public:
  // Cheap: no allocation until the inline arena block is used up.
  CQXDataFormat();
  ~CQXDataFormat();
  // Neither copyable nor movable: texts may live inside the object itself
  // (the arena's first 512 bytes), so a formatter stays where it was built.
  // Construct it in place (a member, a local, std::deque::emplace_back) or
  // hold it by std::unique_ptr; std::vector<CQXDataFormat>(n) works, growing
  // that vector does not compile.
  CQXDataFormat(const CQXDataFormat&) = delete;
  // Assignment leaves both arenas as they are (the target's texts stay
  // valid) and returns the target.
  CQXDataFormat& operator=(const CQXDataFormat&);

  // Gives every slot back at once; texts returned so far become invalid.
  void Reset();

  // --- Core ---------------------------------------------------------------
  // The value with two decimals, correctly rounded from its exact value:
  // FormatDecimal(-3.14159) is "-3.14", FormatDecimal(1.005f) is "1.00".
  const char16_t* FormatDecimal(float value);
  const char16_t* FormatDecimal(double value);
  // Always "NOIMPLEMENT"; reads no argument and takes no slot.
  const char16_t* FormatIPXAddress(const unsigned char* address, int length);

  // --- Integers: plain, or grouped with "," when `group` is not 0 ---------
  // FormatNumber(uint64_t(1234567), 1) is "1,234,567"; -123 stays "-123".
  // Every value of every width fits; only a missing slot gives "[MEM_ERR]".
  const char16_t* FormatNumber(std::uint64_t value, int group);
  const char16_t* FormatNumber(std::int64_t value, int group);
  const char16_t* FormatNumber(unsigned int value, int group);
  const char16_t* FormatNumber(int value, int group);
  const char16_t* FormatNumber(unsigned short value, int group);
  const char16_t* FormatNumber(short value, int group);
  // long long and unsigned long long take the 64-bit overloads.
  const char16_t* FormatNumber(long long value, int group) {
    return FormatNumber(static_cast<std::int64_t>(value), group);
  }
  const char16_t* FormatNumber(unsigned long long value, int group) {
    return FormatNumber(static_cast<std::uint64_t>(value), group);
  }

  // --- Decimals ------------------------------------------------------------
  // Fixed-point text with `decimals` (0 to 32; more give 32, negative 0)
  // decimals, correctly rounded (ties to even) from the double's exact
  // value, with the locale's decimal point, the integer part grouped when
  // `group` is not 0:
  // FormatNumberEx(1234567.891, 2, 1) is "1,234,567.89". Infinities and NaN
  // give "inf", "-inf" and "nan". A text of more than 119 characters plain
  // or 127 grouped (1e120) gives the empty text.
  const char16_t* FormatNumberEx(double value, int decimals, int group);
  // FormatNumberEx with the process-wide number decimal places.
  const char16_t* FormatNumber(double value, int group);
  // An unsigned 64-bit count followed by a point and `decimals` zeros (0 to
  // 6; more give 6, negative 0): FormatNumberEx(uint64_t(5000000000), 2, 1)
  // is "5,000,000,000.00".
  const char16_t* FormatNumberEx(std::uint64_t value, int decimals, int group);
  // A signed count: 0 and up give the unsigned member's text; a negative
  // value gives the double member's text for it (0 to 32 decimals), with
  // every digit exact: FormatNumberEx(int64_t(-5), 2, 1) is "-5.00",
  // FormatNumberEx(INT64_MIN, 0, 1) is "-9,223,372,036,854,775,808".
  const char16_t* FormatNumberEx(std::int64_t value, int decimals, int group);
  // Integers of other types take the 64-bit overload of their signedness.
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatNumberEx(T value, int decimals, int group) {
    return FormatNumberEx(static_cast<std::uint64_t>(value), decimals, group);
  }
  template <class T, detail_if_signed<T> = 0>
  const char16_t* FormatNumberEx(T value, int decimals, int group) {
    return FormatNumberEx(static_cast<std::int64_t>(value), decimals, group);
  }

  // --- Percentages and bit strings ------------------------------------------
  // ratio * 100 followed by "%": FormatPercentage(12) is "1,200%". Grouped
  // unless the percentage decimal places setting is 0 (it is a switch, not
  // a count). The int product is formed in 64 bits, so INT_MAX gives
  // "214,748,364,700%"; the float one in single precision, shown with the
  // number decimal places: 0.1234f with 8 gives "12.34000015%". "[MEM_ERR]"
  // comes back without "%".
  const char16_t* FormatPercentage(int ratio);
  const char16_t* FormatPercentage(float ratio);
  // A double ratio is taken as float, as the float member does.
  const char16_t* FormatPercentage(double ratio) {
    return FormatPercentage(static_cast<float>(ratio));
  }
  // Bits, most significant first, spaced 4-3-3-...: 0xA5 is "1010 010 1".
  const char16_t* FormatBinary(unsigned char value);
  const char16_t* FormatBinary(unsigned short value);
  const char16_t* FormatBinary(unsigned int value);

  // --- Sizes ---------------------------------------------------------------
  // A count and its unit: bytes step by 1024 (B, KB, MB, GB, TB), bits by
  // 1000 (b, Kb, ...). With no unit or QXFMT_BYTES_AUTO the unit is the byte
  // (bit) format setting or, while that is 0, chosen from the count compared
  // as signed (2^63 and up, and negative counts, stay plain), and the number
  // is not grouped; a named unit groups. A unit outside 0..5 is the plain
  // unit, unscaled. Byte numbers are the exact quotient count / 1024^k,
  // rounded to the decimals (0 to 32) with ties to even; with 0 or fewer
  // decimals they are cut (2047 is "1 KB"). Bits in the plain unit show the
  // count's own digits; scaled bits are the double count / 1000^k, rounded.
  // FormatByte(1536, 2) is "1.50 KB";
  // FormatByte(1234567890, QXFMT_BYTES_KB, 2) is "1,205,632.71 KB";
  // FormatByte(18446744073709551615u, 2) is "18446744073709551615.00 B".
  // A signed count of 0 or more gives the unsigned count's text; a negative
  // one is never cut but rounded, as a negative double rate is:
  // FormatByte(std::int64_t(-1536), QXFMT_BYTES_KB, 2) is "-1.50 KB".
  // No slot: "[MEM_ERR]"; no slot for the number: "[MEM_ERR] KB".
  const char16_t* FormatByte(std::uint64_t count, int decimals);
  const char16_t* FormatByte(std::uint64_t count, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBit(std::uint64_t count, int decimals);
  const char16_t* FormatBit(std::uint64_t count, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatByte(std::int64_t count, int decimals);
  const char16_t* FormatByte(std::int64_t count, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBit(std::int64_t count, int decimals);
  const char16_t* FormatBit(std::int64_t count, QXFMT_BYTES_FORMAT unit, int decimals);

  // --- Rates ---------------------------------------------------------------
  // Sizes per second ("KBps", "Kbps") under the byte- and bit-per-second
  // format settings; overloads without decimals take the number decimal
  // places. Integer rates are counts as above. A double rate's unit follows
  // the rate cut toward zero while its number keeps the fraction:
  // FormatBytePerSecond(1023.999) is "1024.00 Bps". Negative, NaN, infinite
  // and 2^63 or more stay plain while the unit is chosen from the value (no
  // unit or QXFMT_BYTES_AUTO, and the setting 0); a named unit or a setting
  // scales them too: after QXFMT_SetBytePerSecondFormat(2),
  // FormatBytePerSecond(-5000.0) is "-4.88 KBps". A negative integer rate
  // gives the double rate's text, with exact digits: FormatBytePerSecond(-5)
  // is "-5.00 Bps".
  // A text over 62 characters (1e55 Bps with 2 decimals; a 20-digit count
  // in a named plain unit with 32 decimals) is the empty text.
  const char16_t* FormatBytePerSecond(std::uint64_t rate);
  const char16_t* FormatBytePerSecond(double rate);
  const char16_t* FormatBytePerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBytePerSecond(double rate, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBitPerSecond(std::uint64_t rate);
  const char16_t* FormatBitPerSecond(double rate);
  const char16_t* FormatBitPerSecond(std::uint64_t rate, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBitPerSecond(double rate, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBytePerSecond(std::int64_t rate);
  const char16_t* FormatBytePerSecond(std::int64_t rate, QXFMT_BYTES_FORMAT unit, int decimals);
  const char16_t* FormatBitPerSecond(std::int64_t rate);
  const char16_t* FormatBitPerSecond(std::int64_t rate, QXFMT_BYTES_FORMAT unit, int decimals);

  // Integers of other types take the 64-bit overload of their signedness
  // (an int literal, Qt's qint64, std::size_t).
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatByte(T count, int decimals) {
    return FormatByte(static_cast<std::uint64_t>(count), decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatByte(T count, int decimals) {
    return FormatByte(static_cast<std::int64_t>(count), decimals);
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatByte(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatByte(static_cast<std::uint64_t>(count), unit, decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatByte(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatByte(static_cast<std::int64_t>(count), unit, decimals);
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBit(T count, int decimals) {
    return FormatBit(static_cast<std::uint64_t>(count), decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBit(T count, int decimals) {
    return FormatBit(static_cast<std::int64_t>(count), decimals);
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBit(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBit(static_cast<std::uint64_t>(count), unit, decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBit(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBit(static_cast<std::int64_t>(count), unit, decimals);
  }
  // A floating-point count is cut toward zero to a whole count, as the
  // conversion to an integer count always cut it (NaN is 0; beyond the
  // 64-bit range the nearest end).
  template <class T, detail_if_floating<T> = 0>
  const char16_t* FormatByte(T count, int decimals) {
    return count < 0 ? FormatByte(detail_cut_negative(count), decimals)
                     : FormatByte(detail_cut_count(count), decimals);
  }
  template <class T, detail_if_floating<T> = 0>
  const char16_t* FormatByte(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return count < 0 ? FormatByte(detail_cut_negative(count), unit, decimals)
                     : FormatByte(detail_cut_count(count), unit, decimals);
  }
  template <class T, detail_if_floating<T> = 0>
  const char16_t* FormatBit(T count, int decimals) {
    return count < 0 ? FormatBit(detail_cut_negative(count), decimals)
                     : FormatBit(detail_cut_count(count), decimals);
  }
  template <class T, detail_if_floating<T> = 0>
  const char16_t* FormatBit(T count, QXFMT_BYTES_FORMAT unit, int decimals) {
    return count < 0 ? FormatBit(detail_cut_negative(count), unit, decimals)
                     : FormatBit(detail_cut_count(count), unit, decimals);
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBytePerSecond(T rate) {
    return FormatBytePerSecond(static_cast<std::uint64_t>(rate));
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBytePerSecond(T rate) {
    return FormatBytePerSecond(static_cast<std::int64_t>(rate));
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBytePerSecond(T rate, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBytePerSecond(static_cast<std::uint64_t>(rate), unit, decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBytePerSecond(T rate, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBytePerSecond(static_cast<std::int64_t>(rate), unit, decimals);
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBitPerSecond(T rate) {
    return FormatBitPerSecond(static_cast<std::uint64_t>(rate));
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBitPerSecond(T rate) {
    return FormatBitPerSecond(static_cast<std::int64_t>(rate));
  }
  template <class T, detail_if_unsigned<T> = 0>
  const char16_t* FormatBitPerSecond(T rate, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBitPerSecond(static_cast<std::uint64_t>(rate), unit, decimals);
  }
  template <class T, detail_if_narrow_signed<T> = 0>
  const char16_t* FormatBitPerSecond(T rate, QXFMT_BYTES_FORMAT unit, int decimals) {
    return FormatBitPerSecond(static_cast<std::int64_t>(rate), unit, decimals);
  }

  // --- Calendar timestamps (host local time, TZ honoured) ---------------------
  // Timestamps count seconds (or ms, us, ns) since 1970-01-01 00:00:00 UTC.
  // 0 gives the empty text; a whole-second count outside 31507200 to
  // 32503651200 gives "TIME_OUT_RANGE". Local time is localtime_r's: the TZ
  // of the last tzset (or the system zone), daylight saving included.
  // Style QXFMT_DATE_DEFAULT takes the process-wide date-time format; styles
  // outside 1 to 5 are QXFMT_DATE_YMD. Date-time members keep their date part
  // in a second slot; without one it reads "[MEM_ERR]". The All members take
  // nanoseconds: an accuracy outside 0 to 3 gives the empty text.
  // Example: FormatHiResDateTime(1591013045000042, QXFMT_DATE_YMD) in UTC is
  // "2020/06/01 12:04:05.000042".
  const char16_t* FormatDate(std::int64_t seconds, QXFMT_DATE_FORMAT style);
  const char16_t* FormatTime(std::int64_t seconds);
  const char16_t* FormatDateTime(std::int64_t seconds, QXFMT_DATE_FORMAT style);
  const char16_t* FormatMSecondDataTime(std::int64_t milliseconds, QXFMT_DATE_FORMAT style);
  const char16_t* FormatMSecondTime(std::int64_t milliseconds);
  const char16_t* FormatHiResDateTime(std::int64_t microseconds, QXFMT_DATE_FORMAT style);
  const char16_t* FormatHiResTime(std::int64_t microseconds);
  const char16_t* FormatMaxHiResDateTime(std::int64_t nanoseconds, QXFMT_DATE_FORMAT style);
  const char16_t* FormatMaxHiResTime(std::int64_t nanoseconds);
  const char16_t* FormatAllDateTime(std::int64_t nanoseconds, QXFMT_TIME_ACCURACY accuracy,
                                    QXFMT_DATE_FORMAT style);
  const char16_t* FormatAllTime(std::int64_t nanoseconds, QXFMT_TIME_ACCURACY accuracy);

  // --- Durations ------------------------------------------------------------
  // `full` not 0 always shows hours and minutes: 1500 ms is "00:00:01.500"
  // in full and "1.500" short. Zero is a constant ("00:00:00" / "0",
  // "00:00:00.000" / "0.000", ...); the ms, us and ns members still take
  // their slot for it. Negative counts lead with "-". Hours have no cap and
  // come from 64-bit arithmetic, so counts of 2^32 s and more show their
  // true value (INT64_MIN ms is "-2562047788015:12:55.808"). At second
  // accuracy FormatDurationAllSecond keeps the sign and all bits of the whole
  // seconds (-5 s short is "-05"). FormatHiResTimeRange refuses no value.
  const char16_t* FormatDurationSecond(unsigned int seconds, int full);
  const char16_t* FormatDurationMSecond(std::int64_t milliseconds, int full);
  const char16_t* FormatDurationUSecond(std::int64_t microseconds, int full);
  const char16_t* FormatDurationNSecond(std::int64_t nanoseconds, int full);
  const char16_t* FormatDurationAllSecond(std::int64_t nanoseconds, QXFMT_TIME_ACCURACY accuracy,
                                          int full);
  const char16_t* FormatHiResTimeRange(std::int64_t milliseconds);

  // --- IPv4, port and MAC -----------------------------------------------------
  // The address value's lowest byte is the first octet: 0x0100A8C0 is
  // "192.168.0.1".
  const char16_t* FormatIpAddress(unsigned int address);
  // Writes into the caller's buffer of `length` units (at least 16) and
  // returns it. A shorter or negative length gives "[BUF_LEN_ERR]", a null
  // buffer "[INPUT_ERR_NULL]"; nothing is written then. Takes no slot.
  const char16_t* FormatIpAddress(unsigned int address, char16_t* buffer, int length);
  // "192.168.0.1:8080".
  const char16_t* FormatIpPort(unsigned int address, unsigned short port);
  // The MAC value's lowest byte is the first; bits 48 to 63 are not shown:
  // 0x0000554433221100 is "00:11:22:33:44:55".
  const char16_t* FormatMacAddress(std::uint64_t mac);
  // One to eight bytes, upper-case hex: "0A:1B:2C". Any other count gives
  // "???" and reads no byte; null bytes with a count of 1 to 8 give
  // "[INPUT_ERR_NULL]".
  const char16_t* FormatMacAddress(const unsigned char* bytes, int count);

  // --- IPv6 ------------------------------------------------------------------
  // 16 bytes in network order; null gives "[INPUT_ERR_NULL]". COMPRESSED
  // writes the longest run of zero BYTES, cut to whole groups, as "::", a
  // single zero group included: "2001:db8::1:1:1:1:1". FULL is eight groups
  // of four digits; MIXED ends in dotted decimal: "::ffff:1.2.3.4".
  const char16_t* FormatIPv6Address(const unsigned char* address, QXFMT_IPV6_TYPE style);
  // "[" address "]:" port, such as "[::1]:80"; the address text may be a
  // constant one: "[[INPUT_ERR_NULL]]:443".
  const char16_t* FormatIpv6Port(const unsigned char* address, unsigned short port,
                                 QXFMT_IPV6_TYPE style);

 private:
  friend struct qxfmt::internal::ArenaInternals;
  CQXBlockBuffer m_buffer;
};

// ---------------------------------------------------------------------------
// Process-wide settings: stored and returned unchanged, never validated.
// Set returns the value it was given.
extern "C" {
QXFMT_API int QXFMT_SetByteFormat(int format);  // default 0
QXFMT_API int QXFMT_GetByteFormat(void);
QXFMT_API int QXFMT_SetBitFormat(int format);  // default 0
QXFMT_API int QXFMT_GetBitFormat(void);
QXFMT_API int QXFMT_SetBytePerSecondFormat(int format);  // default 0
QXFMT_API int QXFMT_GetBytePerSecondFormat(void);
QXFMT_API int QXFMT_SetBitPerSecondFormat(int format);  // default 0
QXFMT_API int QXFMT_GetBitPerSecondFormat(void);
QXFMT_API int QXFMT_SetNumberDecimalPlaces(int places);  // default 2
QXFMT_API int QXFMT_GetNumberDecimalPlaces(void);
QXFMT_API int QXFMT_SetPercentageDecimalPlaces(int places);  // default 2
QXFMT_API int QXFMT_GetPercentageDecimalPlaces(void);
QXFMT_API int QXFMT_SetDateTimeFormat(int format);  // default 0
QXFMT_API int QXFMT_GetDateTimeFormat(void);
QXFMT_API int QXFMT_SetTimeAccuracy(int accuracy);  // default 2
QXFMT_API int QXFMT_GetTimeAccuracy(void);
}

// ---------------------------------------------------------------------------
// Address readers and checks. Texts are zero-terminated UTF-16; a null text
// is a bad text. Checks return 1 or 0; readers return 0 on a bad text (all
// ones for a MAC text) and set *valid (when not null) to 0, or to 1 on
// success.

// The value of the first one or two hex digits: "ff" is 255, "1Z" is 1.
QXFMT_API unsigned char QXFMT_GetHexValue(const char16_t* text);
// Four to six two-digit hex pairs joined by ":". The value form is always 1;
// the byte form is 1 unless `bytes` is null.
QXFMT_API int QXFMT_IsValidMacAddress(const char16_t* text);
QXFMT_API int QXFMT_IsValidMacAddress(std::uint64_t mac);
QXFMT_API int QXFMT_IsValidMacAddress(const unsigned char* bytes, int count);
// "00:11:22:33:44:55" is 0x0000554433221100 when split at u':'; all ones for
// a bad text, and for a separator such as u'-' that the text does not use.
QXFMT_API std::uint64_t QXFMT_GetMacAddress(const char16_t* text, char16_t separator);
// Six bytes (count 6) or eight (any other count); all ones for a null pointer.
QXFMT_API std::uint64_t QXFMT_GetMacAddress(const unsigned char* bytes, int count);
// Strict dotted decimal: four groups of 1 to 3 digits, each at most 255.
QXFMT_API int QXFMT_IsValidIpAddress(const char16_t* text);
// Lenient reader; *valid is 1 when the text had exactly three dots.
// "192.168.0.1" is 0x0100A8C0; "1.2.3" gives 0x00030201 with *valid 0; empty
// groups read as 0 ("1..2.3"); a four-digit group is read by value ("0012").
QXFMT_API unsigned int QXFMT_GetIpAddress(const char16_t* text, int* valid);
// 1 to 5 digits, value at most 65535 ("00080" is 80).
QXFMT_API unsigned short QXFMT_GetPortVal(const char16_t* text, int* valid);
QXFMT_API int QXFMT_IsValidPort(const char16_t* text);
QXFMT_API int QXFMT_IsValidPort(unsigned short port);
// 24 gives 0x00FFFFFF (255.255.255.0); more than 32 gives 0.
QXFMT_API unsigned int QXFMT_BitsToMask(unsigned char bits);
// The leading one bits in address order: 255.0.255.0 gives 8.
QXFMT_API unsigned char QXFMT_MaskToBits(unsigned int mask);
// Nonzero, and each octet on its own one of 0, 128, 192, ..., 254, 255.
QXFMT_API int QXFMT_IsValidIpMask(unsigned int mask);
QXFMT_API int QXFMT_IsValidIpMask(const char16_t* text);
// Reads an IPv6 text into 16 bytes (when `address` is not null); returns 1,
// or 0 with `address` untouched. Takes RFC 4291 texts with one "::" and an
// IPv4 tail, and spaces anywhere but inside "::" ("20 01:db8::1").
QXFMT_API int QXFMT_GetIPv6Address(const char16_t* text, unsigned char* address);
QXFMT_API int QXFMT_IsValidIPv6Address(const char16_t* text);

// ---------------------------------------------------------------------------
// UTF-8 from a member's UTF-16 text, for a terminal, a log or an API of
// std::string: qxfmt::to_utf8(format.FormatByte(1536, 2)) is "1.50 KB".
// A surrogate pair (a decimal point or separator past U+FFFF takes two
// units) becomes its code point's four bytes; an unpaired surrogate becomes
// U+FFFD. A null pointer gives "".
namespace qxfmt {
QXFMT_API std::string to_utf8(const char16_t* text);
QXFMT_API std::string to_utf8(std::u16string_view text);
}  // namespace qxfmt

#endif  // QXFMT_QXFMT_H_
