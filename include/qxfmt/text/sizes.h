// Byte and bit sizes and rates, and the reader of size texts.
//   to_string(bytes(1234567890))                        "1.15 GB"
//   to_string(bytes(1234567890).unit(unit::kb))         "1,205,632.71 KB"
//   to_string(bytes(1234567890).decimals(1))            "1.1 GB"
//   to_string(bytes(1234567890).units(units::iec))      "1.15 GiB"
//   to_string(bytes(1234567890).units(units::si))       "1.23 GB"
//   to_string(bit_rate(2.5e9))                          "2.50 Gbps"
//   parse_size("1.5 KB")                                1536
#ifndef QXFMT_TEXT_SIZES_H_
#define QXFMT_TEXT_SIZES_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qxfmt/text/core.h"

namespace qxfmt {

namespace detail {
// The library's own way to a size's fields.
struct SizeAccess;
}  // namespace detail

// The unit of a size: the plain unit (B, b) or a step of the unit system.
// `automatic` chooses the largest step the value reaches; in iec and si
// the value as rounded to the decimals shown, so that no number reaches
// the base below the largest unit (1048573 bytes are "1.00 MiB", not
// "1024.00 KiB").
enum class unit : std::uint8_t { automatic, b, kb, mb, gb, tb, pb, eb };

// The unit system.
//   classic  steps of 1024 for bytes (B, KB, MB, GB, TB) and of 1000 for
//            bits (b, Kb, Mb, Gb, Tb): exactly the CQXDataFormat members'
//            texts; a unit chosen from the value stops at TB, and a count of
//            2^63 or more stays plain, as the members do; PB and EB (Pb,
//            Eb) are there when named.
//   iec      steps of 1024 for both: B, KiB, MiB, GiB, TiB, PiB, EiB;
//            b, Kib, Mib, ...
//   si       steps of 1000 for both: B, kB, MB, GB, TB, PB, EB; b, kb, Mb, ...
// Rates add "ps" in classic ("KBps", "Kbps", as the members write) and
// "/s" to byte labels in iec and si ("KiB/s", "kB/s"); bit rates are
// "bps", "Kibps", "kbps", "Mbps", ... in every system.
enum class units : std::uint8_t { classic, iec, si };

// What a size value counts.
enum class size_kind : std::uint8_t { bytes, bits, byte_rate, bit_rate };

// A size or rate: an integer count (signed or unsigned, any width) or a
// double, taken as it is: a negative count is negative, never 2^64 - n.
// Options, with the members' defaults: the unit chosen from the value, 2
// decimals (0 to 32), the classic units. A named unit groups the integer
// part with ","; a chosen one does not. The number is the value divided
// by the step (1024^k or 1000^k): exactly for integer counts of bytes, and
// of bits in steps of 1024, rounded to the decimals with ties to even;
// bits in steps of 1000 and doubles are divided as doubles and the
// quotient rounded. With 0 decimals byte counts are cut toward zero
// (2047 bytes is "1 KB"); negative values and doubles are rounded. A
// negative value, NaN or infinity takes the plain unit when the unit is
// chosen. The point is always "." whatever the C locale.
// {fmt} letters: 'b' the plain unit, 'k' 'm' 'g' 't' 'p' 'e' a named step,
// 'c' classic, 'i' iec, 's' si; ".N" sets the decimals; right-aligned by
// default: "{:.1i}", "{:>12k}".
template <size_kind Kind>
class basic_size {
 public:
  static constexpr std::size_t max_label_length = Kind == size_kind::bytes  ? sizeof("KiB") - 1
                                                  : Kind == size_kind::bits ? sizeof("Kib") - 1
                                                  : Kind == size_kind::byte_rate
                                                      ? sizeof("KiB/s") - 1
                                                      : sizeof("Kibps") - 1;
  // The longest text: the largest double in a named plain unit with 32
  // decimals, "-", 309 digits, 102 separators, ".", 32 decimals, " ", label.
  static constexpr std::size_t max_length = 1 + 309 + 102 + 1 + 32 + 1 + max_label_length;
  static constexpr std::string_view format_letters = "bkmgtpecis";
  static constexpr bool align_right = true;

  constexpr basic_size() noexcept = default;
  // 128-bit integers (__int128) are refused at compile time.
  template <detail::any_integer T>
  constexpr explicit basic_size(T count) noexcept
      : m_magnitude(count < 0 ? 0 - static_cast<std::uint64_t>(count)
                              : static_cast<std::uint64_t>(count)),
        m_negative(count < 0) {
    detail::RefuseWideInteger<T>();
  }
  template <std::floating_point T>
  constexpr explicit basic_size(T value) noexcept
      : m_value(static_cast<double>(value)), m_is_double(true) {}

  constexpr basic_size& unit(qxfmt::unit named) noexcept {
    m_unit = named;
    return *this;
  }
  // Clamped to 0..32.
  constexpr basic_size& decimals(int count) noexcept {
    m_decimals = static_cast<std::uint8_t>(count < 0 ? 0 : count > 32 ? 32 : count);
    return *this;
  }
  constexpr basic_size& units(qxfmt::units system) noexcept {
    m_units = system;
    return *this;
  }

  constexpr void apply_format_letter(char letter) noexcept {
    switch (letter) {
      case 'c':
        units(qxfmt::units::classic);
        break;
      case 'i':
        units(qxfmt::units::iec);
        break;
      case 's':
        units(qxfmt::units::si);
        break;
      default: {
        constexpr std::string_view kSteps = "bkmgtpe";
        unit(static_cast<qxfmt::unit>(1 + kSteps.find(letter)));
      }
    }
  }

 private:
  friend struct detail::SizeAccess;
  std::uint64_t m_magnitude = 0;
  double m_value = 0;
  bool m_negative = false;
  bool m_is_double = false;
  qxfmt::unit m_unit = qxfmt::unit::automatic;
  std::uint8_t m_decimals = 2;
  qxfmt::units m_units = qxfmt::units::classic;
};

using bytes = basic_size<size_kind::bytes>;
using bits = basic_size<size_kind::bits>;
using byte_rate = basic_size<size_kind::byte_rate>;
using bit_rate = basic_size<size_kind::bit_rate>;

QXFMT_TEXT_API write_result<char> write(char* first, char* last, const bytes& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const bytes& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const bits& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const bits& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const byte_rate& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const byte_rate& value) noexcept;
QXFMT_TEXT_API write_result<char> write(char* first, char* last, const bit_rate& value) noexcept;
QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
                                            const bit_rate& value) noexcept;

// Reads a size text into a count: a number, an optional blank, an
// optional unit. The number is digits, or digits grouped by "," in threes
// ("1,205,632"), with an optional "." and decimals; the unit is a prefix
// letter, an optional "i", an optional "B" or "b", and after that an
// optional "ps" or "/s" (so rate texts read too). The count is the number
// times the prefix's step, rounded to the nearest integer, ties to even.
// Without `system` (the automatic reading) the prefixes read as:
//   "Ki", "KiB", "Kib" ...      1024^k (K M G T P E; "ki", "kiB" too)
//   "KB", "MB" ... "EB"         1024^k: the members' byte texts
//   "kB", "Kb", "kb", "Mb" ...  1000^k: SI bytes and every bit label
//   "K", "k", "M" ... "E"       1000^k (a bare letter, as numfmt reads it)
// With units::iec every prefix is 1024^k, with units::si 1000^k ("i" is
// refused), with units::classic the classic labels: upper-case prefixes,
// no "i", bytes and bare letters 1024^k, bits ("Kb") 1000^k.
//   parse_size("1.5K") is 1500, parse_size("1.5 KB") 1536,
//   parse_size("1.15 GiB") 1234803098, parse_size("1,205,632.71 KB")
//   1234567895; parse_size("1.5X") is parse_error::invalid, a count past
//   2^64 - 1 or a "-" in front parse_error::out_of_range.
QXFMT_TEXT_API parse_result<std::uint64_t> parse_size(std::string_view text) noexcept;
QXFMT_TEXT_API parse_result<std::uint64_t> parse_size(std::u16string_view text) noexcept;
QXFMT_TEXT_API parse_result<std::uint64_t> parse_size(std::string_view text, units system) noexcept;
QXFMT_TEXT_API parse_result<std::uint64_t> parse_size(std::u16string_view text,
                                                      units system) noexcept;

}  // namespace qxfmt

#endif  // QXFMT_TEXT_SIZES_H_
