// qxfmt text face: value types that write their texts as UTF-8 or UTF-16
// into caller memory, with no settings, no C locale and no arena.
//
// How a value type is made (every family follows these rules):
//
// 1. A value type is a small aggregate-like class in namespace qxfmt with
//    chained option setters, default-constructible (a failed reader holds
//    V{}), cheap to copy, e.g.
//        qxfmt::hex(0x1f).digits(4).upper()           // "001F"
//
// 2. It declares its longest text, written out, as a constant counted in
//    UTF-8 code units (a char16_t buffer of that many units holds it too):
//        static constexpr std::size_t max_length = sizeof("0xFFFFFFFFFFFFFFFF") - 1;
//    Users read it as qxfmt::max_length<V>.
//
// 3. Its two writers are exported functions in namespace qxfmt, declared
//    beside the type with QXFMT_TEXT_API:
//        QXFMT_TEXT_API write_result<char> write(char* first, char* last, const hex& v) noexcept;
//        QXFMT_TEXT_API write_result<char16_t> write(char16_t* first, char16_t* last,
//                                                    const hex& v) noexcept;
//    Like std::to_chars: no terminator; on success ptr is one past the
//    text, ec is std::errc{} and nothing at or past ptr was written (so
//    {fmt} may hand the writer its output memory); when [first, last) is
//    too short, ptr is `last`, ec is std::errc::value_too_large, nothing
//    is written past `last` and the contents of [first, last) are
//    unspecified. Texts are ASCII, so both code units give the same
//    length; the one exception, duration's "µs", is shorter in UTF-16.
//    A value with nothing to show (an address family the text cannot
//    hold, a time out of range) writes a constant text; that is not an
//    error.
//    Both writers run one append routine generic over the code unit. They
//    live in src/text/<family>.cpp; src/text/write_bounded.h holds the
//    helper that bounds an append routine by [first, last).
//
// 4. Nothing more is needed for to_string, to_u16string and operator<<:
//    the templates below serve every type that meets text_value.
//
// 5. {fmt} (qxfmt/fmt.h, one formatter for every value type) reads a format field
//    "[[fill]align][width][.precision][letters]" where fill, align and
//    width (also "{}", "{n}" and "{name}") are {fmt}'s own. The rest is the type's:
//      - letters: `static constexpr std::string_view format_letters = "xXp";`
//        lists the letters the type takes, and the member
//        `constexpr void apply_format_letter(char letter) noexcept;`
//        applies one of them (letters apply left to right, a later one
//        overrides an earlier one of the same option). Without
//        format_letters every letter is a format error.
//      - ".N" calls the type's `decimals(int)` setter; a type without one
//        refuses ".N".
//      - `static constexpr bool align_right = true;` makes a width pad on
//        the left when the format field names no alignment, as {fmt} does for its
//        numbers; without it the text is aligned left, as {fmt} does for
//        strings.
//    A format letter the type does not list is a format error, at compile
//    time where {fmt} checks the format string.
//
// 6. A reader returns parse_result<V>: the value, or a parse_error saying
//    why the text was refused. Readers take std::string_view and
//    std::u16string_view, need no terminator and never read past the view:
//        QXFMT_TEXT_API parse_result<ipv4> parse_ipv4(std::string_view text) noexcept;
//
// 7. Each family's header includes this one and is included by qxfmt/text.h;
//    its docs go into docs/text.md.
#ifndef QXFMT_TEXT_CORE_H_
#define QXFMT_TEXT_CORE_H_

#if __cplusplus < 202002L
#error "the qxfmt text face needs C++20"
#endif

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#if defined(_WIN32)
#define QXFMT_TEXT_API __declspec(dllexport)
#define QXFMT_TEXT_LOCAL
#else
#define QXFMT_TEXT_API __attribute__((visibility("default")))
// A member of an exported class that only the library itself calls.
#define QXFMT_TEXT_LOCAL __attribute__((visibility("hidden")))
#endif

namespace qxfmt {

// The outcome of a write: one past the last unit written, and the error.
template <class Char>
struct write_result {
  Char* ptr;
  std::errc ec;

  friend bool operator==(const write_result&, const write_result&) = default;
};

// A type the face can show: its longest text and its two writers.
template <class V>
concept text_value = requires(const V& value, char* narrow, char16_t* wide) {
  { V::max_length } -> std::convertible_to<std::size_t>;
  { write(narrow, narrow, value) } -> std::same_as<write_result<char>>;
  { write(wide, wide, value) } -> std::same_as<write_result<char16_t>>;
};

// The longest text of V in code units: a buffer of this size always holds
// the text. Example: char buf[qxfmt::max_length<qxfmt::hex>];
template <text_value V>
inline constexpr std::size_t max_length = V::max_length;

namespace detail {

// The length of the text written from `first`; 0 when the write refused, so
// that a max_length too small never shows unwritten memory.
template <class Char>
constexpr std::size_t WrittenLength(const Char* first, write_result<Char> written) noexcept {
  return written.ec == std::errc{} ? static_cast<std::size_t>(written.ptr - first) : 0;
}

// g++'s and clang's 128-bit integers, integral types under GNU mode
// (-std=gnu++20) and not under -std=c++20.
template <class T>
concept int128_type =
#ifdef __SIZEOF_INT128__
    std::same_as<std::remove_cv_t<T>, __int128_t> || std::same_as<std::remove_cv_t<T>, __uint128_t>;
#else
    false;
#endif

// Integers wider than the 64 bits the texts hold.
template <class T>
concept wide_integer = (std::integral<T> && (sizeof(T) > 8)) || int128_type<T>;

// Every integer a value type's constructor takes: the wide ones only to
// refuse them (RefuseWideInteger) rather than fall to a double overload.
template <class T>
concept any_integer = std::integral<T> || wide_integer<T>;

// A value type's integer constructor calls this: a 128-bit value stops the
// build with a message instead of being cut to its low 64 bits.
template <class T>
constexpr void RefuseWideInteger() noexcept {
  static_assert(!wide_integer<T>,
                "qxfmt: 128-bit integers are refused, the texts hold at most 64 bits: convert "
                "the value to std::int64_t or std::uint64_t");
}

}  // namespace detail

// The text of `value` as UTF-8. Example: to_string(hex(255)) is "ff".
template <text_value V>
std::string to_string(const V& value) {
  char buffer[max_length<V>];
  return std::string(buffer,
                     detail::WrittenLength(buffer, write(buffer, buffer + max_length<V>, value)));
}

// The text of `value` as UTF-16.
template <text_value V>
std::u16string to_u16string(const V& value) {
  char16_t buffer[max_length<V>];
  return std::u16string(
      buffer, detail::WrittenLength(buffer, write(buffer, buffer + max_length<V>, value)));
}

// Streams the UTF-8 text; width and fill of the stream apply as to a string.
template <class Traits, text_value V>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out,
                                             const V& value) {
  char buffer[max_length<V>];
  return out << std::basic_string_view<char, Traits>(
             buffer, detail::WrittenLength(buffer, write(buffer, buffer + max_length<V>, value)));
}

// Why a reader refused a text.
enum class parse_error : std::uint8_t {
  none = 0,      // read
  empty,         // the text is empty
  invalid,       // not of the value's form, whatever its numbers: "1.2.3", "1.5X", "256"
  out_of_range,  // of the form, but a field is too large: "256.0.0.1", port 65536
  // Addresses with zones and prefixes:
  zone_too_long,        // a zone id of more than 15 bytes: "fe80::1%abcdefghijklmnop"
  zone_not_allowed,     // a zone where none may stand: "192.0.2.1%eth0", "fe80::%eth0/64"
  mask_not_contiguous,  // a netmask with a hole: "192.0.2.0/255.0.255.0"
  host_bits_set,        // a strict prefix with bits past its length: "10.1.2.3/8"
  no_such_interface,    // a zone naming no interface (ipv6::scope_id)
  // Lengths of time:
  missing_unit,     // a number without its unit: the duration "3"
  unknown_unit,     // a unit the value does not know: the duration "3x"
  no_fixed_length,  // a unit of no fixed length: the durations "P1Y", "2 months"
};

// A short English description, e.g. "not of the expected form".
constexpr std::string_view message(parse_error error) noexcept {
  switch (error) {
    case parse_error::none:
      return "no error";
    case parse_error::empty:
      return "empty text";
    case parse_error::invalid:
      return "not of the expected form";
    case parse_error::out_of_range:
      return "value out of range";
    case parse_error::zone_too_long:
      return "zone id longer than 15 bytes";
    case parse_error::zone_not_allowed:
      return "zone id not allowed here";
    case parse_error::mask_not_contiguous:
      return "netmask not contiguous";
    case parse_error::host_bits_set:
      return "host bits set past the prefix length";
    case parse_error::no_such_interface:
      return "no interface of that name";
    case parse_error::missing_unit:
      return "missing unit";
    case parse_error::unknown_unit:
      return "unknown unit";
    case parse_error::no_fixed_length:
      return "years and months have no fixed length";
  }
  return "unknown error";
}

// Streams message(error).
template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out,
                                             parse_error error) {
  const std::string_view text = message(error);
  return out << std::basic_string_view<char, Traits>(text.data(), text.size());
}

// The value a reader read, or why it read none. A failed result holds T{},
// so reading its value is never undefined, only meaningless.
//   if (auto a = qxfmt::parse_ipv4(text)) use(*a); else log(message(a.error()));
template <class T>
class parse_result {
 public:
  constexpr parse_result(const T& value) noexcept : m_value(value) {}
  // `error` is not parse_error::none.
  constexpr parse_result(parse_error error) noexcept : m_value(), m_error(error) {}

  constexpr bool has_value() const noexcept { return m_error == parse_error::none; }
  constexpr explicit operator bool() const noexcept { return has_value(); }
  constexpr const T& value() const noexcept { return m_value; }
  constexpr const T& operator*() const noexcept { return m_value; }
  constexpr const T* operator->() const noexcept { return &m_value; }
  constexpr T value_or(const T& fallback) const noexcept {
    return has_value() ? m_value : fallback;
  }
  constexpr parse_error error() const noexcept { return m_error; }

 private:
  T m_value;
  parse_error m_error = parse_error::none;
};

}  // namespace qxfmt

#endif  // QXFMT_TEXT_CORE_H_
