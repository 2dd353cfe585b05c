// {fmt} formatters for every qxfmt value type ({fmt} 9 or newer).
//   fmt::print("rx {} flags {:>6p}\n", qxfmt::hex(n), qxfmt::hex(f));
//
// Format field: "[[fill]align][width][.precision][letters]".
//   fill, align, width  as {fmt}'s own: "<" ">" "^", any fill code point but
//                       "{" and "}", width a number, "{}", "{n}" or "{name}"
//   .precision          the value's decimals (also ".{}"), 0 to 32, where
//                       it has any
//   letters             the value type's own options (docs/text.md), as
//                       many as wanted; a later one overrides an earlier one
// Anything else is a format error, at compile time where {fmt} checks the
// format string.
//
// Only {fmt}'s documented interface is used (the same in {fmt} 9, 10 and
// 11): the value's text is written into a local buffer of max_length units
// and copied out by a compiled "{}" (FMT_COMPILE); a padded text is
// composed with its fill in a local buffer first, and only a fill wider
// than that buffer goes through the output iterator.
#ifndef QXFMT_FMT_H_
#define QXFMT_FMT_H_

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "qxfmt/text.h"

// The formatter's own parts, in a namespace of their own so that no name
// here is mistaken for one of {fmt}'s detail namespace.
namespace qxfmt::fmt_detail {

using detail::WrittenLength;

// The most decimals a format field's ".N" gives: the most any value type
// keeps. A type may lower it with `static constexpr int max_decimals`.
inline constexpr int kMaxFormatDecimals = 32;

// A width or precision: fixed, or read from the argument `arg_id` or the
// named argument at `arg_name` (in the format string, which outlives the
// formatting call, as {fmt}'s own named widths assume; the name ends at the
// "}" that parse found there).
struct FormatCount {
  const char* arg_name = nullptr;
  int value = -1;  // -1: none given
  int arg_id = -1;

  constexpr bool is_dynamic() const { return arg_id >= 0 || arg_name != nullptr; }
  constexpr fmt::string_view name() const {
    std::size_t length = 0;
    while (arg_name[length] != '}') ++length;
    return fmt::string_view(arg_name, length);
  }
};

// Reads the integer argument of a dynamic width or precision.
struct DynamicCountReader {
  template <class T>
  constexpr int operator()(T value) const {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) {
      if (value < 0) throw fmt::format_error("negative width or precision");
      if (static_cast<unsigned long long>(value) >
          static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
        throw fmt::format_error("width or precision too big");
      }
      return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, fmt::monostate>) {
      throw fmt::format_error("argument not found");
    } else {
      throw fmt::format_error("width or precision is not an integer");
    }
  }
};

template <class Context>
int ResolveCount(const FormatCount& count, Context& ctx) {
  if (!count.is_dynamic()) return count.value;
  auto arg = count.arg_name == nullptr ? ctx.arg(count.arg_id) : ctx.arg(count.name());
  if constexpr (requires { arg.visit(DynamicCountReader{}); }) {
    return arg.visit(DynamicCountReader{});
  } else {
    return fmt::visit_format_arg(DynamicCountReader{}, arg);
  }
}

constexpr bool IsAlign(char c) { return c == '<' || c == '>' || c == '^'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Length of the UTF-8 sequence that starts with `lead`, as {fmt} counts a
// fill: 1 for a byte that starts no sequence.
constexpr int CodePointLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte >= 0xF8 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// Reads "123", "{}", "{n}" or "{name}" at `it`; the caller saw a digit or
// "{".
template <class ParseContext>
constexpr const char* ReadCount(const char* it, const char* end, ParseContext& ctx,
                                FormatCount& count) {
  if (IsDigit(*it)) {
    long long value = 0;
    for (; it != end && IsDigit(*it); ++it) {
      value = value * 10 + (*it - '0');
      if (value > std::numeric_limits<int>::max()) throw fmt::format_error("number is too big");
    }
    count.value = static_cast<int>(value);
    return it;
  }
  ++it;  // "{"
  if (it != end && *it == '}') {
    count.arg_id = ctx.next_arg_id();
  } else if (it != end && IsDigit(*it)) {
    int id = 0;
    for (; it != end && IsDigit(*it); ++it) {
      id = id * 10 + (*it - '0');
      if (id > 9999) throw fmt::format_error("argument index is too big");
    }
    ctx.check_arg_id(id);
    count.arg_id = id;
  } else if (it != end && IsNameStart(*it)) {
    const char* name = it;
    while (it != end && (IsNameStart(*it) || IsDigit(*it))) ++it;
    count.arg_name = name;
    ctx.check_arg_id(fmt::string_view(name, static_cast<std::size_t>(it - name)));
  } else {
    throw fmt::format_error("invalid dynamic width or precision");
  }
  if (it == end || *it != '}') throw fmt::format_error("invalid dynamic width or precision");
  if constexpr (requires { ctx.check_dynamic_spec(count.arg_id); }) {
    if (count.arg_name == nullptr) ctx.check_dynamic_spec(count.arg_id);
  }
  return it + 1;
}

// Display width of a UTF-8 text: its code points, the bytes less those
// that continue a sequence (10xxxxxx). The face writes no East Asian wide
// characters, so this is {fmt}'s width for every text. Eight bytes a step:
// a loop per byte cost as much as the rest of a padded field.
inline std::size_t CountCodePoints(const char* text, std::size_t length) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::uint64_t kLowBits = 0x0101010101010101u;
  std::size_t continuations = 0;
  std::size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + i, 8);
    // Bit 7 of each byte set where bit 7 is set and bit 6 is clear; the
    // product adds the eight bytes of 0 or 1 into the top byte.
    const std::uint64_t marks = (word & ~(word << 1) & kHighBits) >> 7;
    continuations += static_cast<std::size_t>((marks * kLowBits) >> 56);
  }
  for (; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++continuations;
  }
  return length - continuations;
}

template <class V>
constexpr bool kTakesDecimals = requires(V value) {
  value.decimals(1);
};

template <class V>
constexpr int MaxFormatDecimals() {
  if constexpr (requires { V::max_decimals; }) {
    return V::max_decimals;
  } else {
    return kMaxFormatDecimals;
  }
}

template <class V>
constexpr std::string_view FormatLetters() {
  if constexpr (requires { V::format_letters; }) {
    return V::format_letters;
  } else {
    return {};
  }
}

// The text of `value` into `text`, which holds max_length<V> units; its
// length.
template <class V>
std::size_t WriteText(char* text, const V& value) {
  return WrittenLength(text, write(text, text + qxfmt::max_length<V>, value));
}

// Copies a text to the output. A compiled "{}" of a string is one append
// where the output is one of {fmt}'s buffers, and a copy into any other
// iterator, with no format string read at run time (FMT_COMPILE and
// format_to of a compiled format are documented alike in {fmt} 9, 10 and
// 11). Measured against the other ways on {fmt}'s documented interface,
// for "{}" of an IPv4 text: {fmt}'s string formatter with an empty field
// runs its padding code around the same append, a fifth more instructions
// and time per field; std::copy into a buffer's iterator appends one char
// at a time, half as much again for an IPv6 text.
template <class Out>
Out CopyText(Out out, const char* text, std::size_t length) {
  return fmt::format_to(out, FMT_COMPILE("{}"), fmt::string_view(text, length));
}

template <class V>
constexpr char DefaultAlign() {
  if constexpr (requires { V::align_right; }) {
    return V::align_right ? '>' : '<';
  } else {
    return '<';
  }
}

}  // namespace qxfmt::fmt_detail

template <qxfmt::text_value V>
struct fmt::formatter<V, char> {
 public:
  // User-provided, so that {fmt}'s value-initialization per field runs the
  // member initializers alone instead of first zeroing the whole object.
  constexpr formatter() noexcept {}

  // "{}" and "{:}" stop at once: the usual field costs one compare here.
  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
    const char* it = ctx.begin();
    if (it == ctx.end() || *it == '}') return it;
    return ParseField(ctx);
  }

  // A field with no width, precision or letters copies the text as it is
  // (an align or fill alone pads nothing); every other field goes through
  // FormatField, out of this small body so that {fmt} can inline it.
  template <class FormatContext>
  auto format(const V& value, FormatContext& ctx) const -> decltype(ctx.out()) {
    if (m_plain) {
      char text[qxfmt::max_length<V>];
      return qxfmt::fmt_detail::CopyText(ctx.out(), text,
                                         qxfmt::fmt_detail::WriteText(text, value));
    }
    return FormatField(value, ctx);
  }

 private:
  template <class ParseContext>
  constexpr auto ParseField(ParseContext& ctx) -> decltype(ctx.begin()) {
    namespace d = qxfmt::fmt_detail;
    const char* it = ctx.begin();
    const char* end = ctx.end();

    // [[fill]align]: a fill is one code point, and never "{" or "}".
    const int fill_length = d::CodePointLength(*it);
    if (end - it > fill_length && d::IsAlign(it[fill_length])) {
      if (*it == '{' || *it == '}') throw fmt::format_error("invalid fill character");
      for (int i = 0; i < fill_length; ++i) m_fill[i] = it[i];
      m_fill_length = static_cast<unsigned char>(fill_length);
      m_align = it[fill_length];
      it += fill_length + 1;
    } else if (d::IsAlign(*it)) {
      m_align = *it++;
    }

    // [width]: {fmt}'s leading "0" means zero padding, which texts refuse.
    if (it != end && *it == '0') throw fmt::format_error("zero padding is not supported");
    if (it != end && (d::IsDigit(*it) || *it == '{')) it = d::ReadCount(it, end, ctx, m_width);

    // [.precision]: the value's decimals.
    if (it != end && *it == '.') {
      if constexpr (!d::kTakesDecimals<V>) {
        throw fmt::format_error("this value takes no precision");
      }
      ++it;
      if (it == end || !(d::IsDigit(*it) || *it == '{')) {
        throw fmt::format_error("missing precision");
      }
      it = d::ReadCount(it, end, ctx, m_precision);
      if (m_precision.value > d::MaxFormatDecimals<V>()) {
        throw fmt::format_error("precision is too big");
      }
    }

    // [letters]: kept as a view into the format string, applied in order.
    constexpr std::string_view letters = d::FormatLetters<V>();
    const char* first_letter = it;
    for (; it != end && *it != '}'; ++it) {
      if (letters.find(*it) == std::string_view::npos) {
        throw fmt::format_error("invalid format specifier");
      }
    }
    m_letters = std::string_view(first_letter, static_cast<std::size_t>(it - first_letter));

    m_plain = !m_width.is_dynamic() && m_width.value < 0 && !m_precision.is_dynamic() &&
              m_precision.value < 0 && m_letters.empty();
    return it;
  }

  template <class FormatContext>
  auto FormatField(const V& value, FormatContext& ctx) const -> decltype(ctx.out()) {
    namespace d = qxfmt::fmt_detail;
    char text[qxfmt::max_length<V>];
    const std::size_t length = WriteAdjusted(text, value, ctx);
    const int width = m_width.is_dynamic() ? d::ResolveCount(m_width, ctx) : m_width.value;
    const std::size_t columns = width > 0 ? d::CountCodePoints(text, length) : 0;
    if (width <= 0 || static_cast<std::size_t>(width) <= columns) {
      return d::CopyText(ctx.out(), text, length);
    }
    const std::size_t padding = static_cast<std::size_t>(width) - columns;
    const char align = m_align != 0 ? m_align : d::DefaultAlign<V>();
    const std::size_t before = align == '>' ? padding : align == '^' ? padding / 2 : 0;
    // A column of up to kPaddedRoom fill bytes is composed here and goes out
    // as one copy: through the output iterator each fill byte is an append
    // of its own (measured: twice the whole field of a short text). A wider
    // field writes its fill through the iterator.
    if (padding * m_fill_length <= kPaddedRoom) {
      char padded[qxfmt::max_length<V> + kPaddedRoom];
      char* last = Fill(std::copy_n(text, length, Fill(padded, before)), padding - before);
      return d::CopyText(ctx.out(), padded, static_cast<std::size_t>(last - padded));
    }
    auto out = d::CopyText(Fill(ctx.out(), before), text, length);
    return Fill(out, padding - before);
  }

  static constexpr std::size_t kPaddedRoom = 64;

  // The text with the field's letters and precision applied.
  template <class FormatContext>
  std::size_t WriteAdjusted(char* text, const V& value, FormatContext& ctx) const {
    if (m_letters.empty() && m_precision.value < 0 && !m_precision.is_dynamic()) {
      return qxfmt::fmt_detail::WriteText(text, value);
    }
    V adjusted = value;
    if constexpr (requires { adjusted.apply_format_letter('x'); }) {
      for (const char letter : m_letters) adjusted.apply_format_letter(letter);
    }
    if constexpr (qxfmt::fmt_detail::kTakesDecimals<V>) {
      const int decimals = qxfmt::fmt_detail::ResolveCount(m_precision, ctx);
      if (decimals > qxfmt::fmt_detail::MaxFormatDecimals<V>()) {
        throw fmt::format_error("precision is too big");
      }
      if (decimals >= 0) adjusted.decimals(decimals);
    }
    return qxfmt::fmt_detail::WriteText(text, adjusted);
  }

  template <class Out>
  Out Fill(Out out, std::size_t count) const {
    if constexpr (std::is_pointer_v<Out>) {
      if (m_fill_length == 1) return std::fill_n(out, count, m_fill[0]);
    }
    for (std::size_t i = 0; i < count; ++i) {
      for (unsigned char k = 0; k < m_fill_length; ++k) *out++ = m_fill[k];
    }
    return out;
  }

  qxfmt::fmt_detail::FormatCount m_width;
  qxfmt::fmt_detail::FormatCount m_precision;
  std::string_view m_letters;
  char m_fill[4] = {' ', 0, 0, 0};
  unsigned char m_fill_length = 1;
  char m_align = 0;     // 0: the value type's default
  bool m_plain = true;  // no width, precision or letters
};

// A reader's error as its message: "{}" of parse_error::invalid is
// "not of the expected form"; string format fields apply.
template <>
struct fmt::formatter<qxfmt::parse_error, char> : fmt::formatter<fmt::string_view, char> {
  template <class FormatContext>
  auto format(qxfmt::parse_error error, FormatContext& ctx) const -> decltype(ctx.out()) {
    const std::string_view text = qxfmt::message(error);
    return fmt::formatter<fmt::string_view, char>::format(
        fmt::string_view(text.data(), text.size()), ctx);
  }
};

#endif  // QXFMT_FMT_H_
