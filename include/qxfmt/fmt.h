// {fmt} formatters for every qxfmt value type ({fmt} 9 or newer).
//   fmt::print("rx {} flags {:>6p}\n", qxfmt::hex(n), qxfmt::hex(f));
//
// Format field: "[[fill]align][width][.precision][letters]".
//   fill, align, width  as {fmt}'s own: "<" ">" "^", any fill code point but
//                       "{" and "}", width a number, "{}", "{n}" or "{name}"
//   .precision          the value's decimals (also ".{}"), where it has any
//   letters             the value type's own options (docs/text.md)
// Anything else is a format error, at compile time where {fmt} checks the
// format string.
#ifndef QXFMT_FMT_H_
#define QXFMT_FMT_H_

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "qxfmt/text.h"

namespace qxfmt::detail {

// A width or precision: fixed, or read from the argument `arg_id` or the
// named argument `arg_name` (a view into the format string, which outlives
// the formatting call).
struct FormatCount {
  int value = -1;  // -1: none given
  int arg_id = -1;
  std::string_view arg_name;

  constexpr bool is_dynamic() const { return arg_id >= 0 || !arg_name.empty(); }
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
  auto arg = count.arg_name.empty()
                 ? ctx.arg(count.arg_id)
                 : ctx.arg(fmt::string_view(count.arg_name.data(), count.arg_name.size()));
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

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
constexpr int CodePointLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// Display width of a UTF-8 text: its code points. The face writes no
// East Asian wide characters, so this is {fmt}'s width for every text.
constexpr std::size_t CountCodePoints(const char* text, std::size_t length) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
  }
  return count;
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
    count.arg_name = std::string_view(name, static_cast<std::size_t>(it - name));
    ctx.check_arg_id(fmt::string_view(name, count.arg_name.size()));
  } else {
    throw fmt::format_error("invalid dynamic width or precision");
  }
  if (it == end || *it != '}') throw fmt::format_error("invalid dynamic width or precision");
  if constexpr (requires { ctx.check_dynamic_spec(count.arg_id); }) {
    if (count.arg_name.empty()) ctx.check_dynamic_spec(count.arg_id);
  }
  return it + 1;
}

// An output iterator over one of {fmt}'s own buffers, and that buffer:
// fmt::detail::get_container up to {fmt} 10, a friend of the appender
// (found by argument-dependent lookup) from {fmt} 11.
template <class Out>
concept OverFmtBufferQualified = requires(Out out) {
  fmt::detail::get_container(out).try_resize(0);
};
template <class Out>
concept OverFmtBuffer = OverFmtBufferQualified<Out> || requires(Out out) {
  get_container(out).try_resize(0);
};

template <OverFmtBuffer Out>
auto& FmtBufferOf(Out out) {
  if constexpr (OverFmtBufferQualified<Out>) {
    return fmt::detail::get_container(out);
  } else {
    return get_container(out);
  }
}

template <class V>
constexpr bool kTakesDecimals = requires(V value) {
  value.decimals(1);
};

template <class V>
constexpr std::string_view FormatLetters() {
  if constexpr (requires { V::format_letters; }) {
    return V::format_letters;
  } else {
    return {};
  }
}

template <class V>
constexpr bool AlignsRight() {
  if constexpr (requires { V::align_right; }) {
    return V::align_right;
  } else {
    return false;
  }
}

}  // namespace qxfmt::detail

template <qxfmt::text_value V>
struct fmt::formatter<V, char> {
 public:
  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
    namespace d = qxfmt::detail;
    const char* it = ctx.begin();
    const char* end = ctx.end();
    if (it == end || *it == '}') return it;

    // [[fill]align]: a fill is one code point, and never "{" or "}".
    const int fill_length = d::CodePointLength(*it);
    if (end - it > fill_length && d::IsAlign(it[fill_length])) {
      if (*it == '{' || *it == '}') throw fmt::format_error("invalid fill character");
      m_fill_length = static_cast<unsigned char>(fill_length);
      for (int i = 0; i < fill_length; ++i) m_fill[i] = it[i];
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
    }

    // [letters]
    constexpr std::string_view letters = d::FormatLetters<V>();
    for (; it != end && *it != '}'; ++it) {
      if (letters.find(*it) == std::string_view::npos) {
        throw fmt::format_error("invalid format specifier");
      }
      if (m_letter_count == sizeof(m_letters)) throw fmt::format_error("too many letters");
      m_letters[m_letter_count++] = *it;
    }
    return it;
  }

  template <class FormatContext>
  auto format(const V& value, FormatContext& ctx) const -> decltype(ctx.out()) {
    if (m_letter_count == 0 && m_precision.value < 0 && !m_precision.is_dynamic()) {
      return Show(value, ctx);
    }
    V adjusted = value;
    if constexpr (requires { adjusted.apply_format_letter('x'); }) {
      for (unsigned char i = 0; i < m_letter_count; ++i) adjusted.apply_format_letter(m_letters[i]);
    }
    if constexpr (qxfmt::detail::kTakesDecimals<V>) {
      const int decimals = qxfmt::detail::ResolveCount(m_precision, ctx);
      if (decimals >= 0) adjusted.decimals(decimals);
    }
    return Show(adjusted, ctx);
  }

 private:
  static constexpr std::size_t kMax = qxfmt::max_length<V>;

  template <class FormatContext>
  auto Show(const V& value, FormatContext& ctx) const -> decltype(ctx.out()) {
    const int width =
        m_width.is_dynamic() ? qxfmt::detail::ResolveCount(m_width, ctx) : m_width.value;
    if (width <= 0) {
      // The text is written in place into {fmt}'s buffer where it fits the
      // room left (a copy through a local text cost a quarter of a short
      // text's call),
      // else through a local text below. The buffer is not grown for it,
      // since some of {fmt}'s buffers resize the container they wrap to
      // their capacity.
      auto out = ctx.out();
      if constexpr (qxfmt::detail::OverFmtBuffer<decltype(out)>) {
        auto& buffer = qxfmt::detail::FmtBufferOf(out);
        const std::size_t size = buffer.size();
        const std::size_t room = std::min(buffer.capacity() - size, kMax);
        // A buffer with no room left may not have storage yet: {fmt}'s
        // buffer over a container leaves its data pointer unset until it
        // first grows, so it is only read when there is room.
        if (room > 0) {
          char* first = buffer.data() + size;
          const qxfmt::write_result<char> written = write(first, first + room, value);
          if (written.ec == std::errc{}) {
            buffer.try_resize(size + static_cast<std::size_t>(written.ptr - first));
            return out;
          }
        }
      }
    }
    char text[kMax];
    const std::size_t length = qxfmt::detail::WrittenLength(text, write(text, text + kMax, value));
    const fmt::string_view shown(text, length);
    const std::size_t columns = qxfmt::detail::CountCodePoints(text, length);
    if (width <= 0 || static_cast<std::size_t>(width) <= columns) {
      return fmt::formatter<fmt::string_view, char>().format(shown, ctx);
    }
    const std::size_t padding = static_cast<std::size_t>(width) - columns;
    char align = m_align;
    if (align == 0) align = qxfmt::detail::AlignsRight<V>() ? '>' : '<';
    const std::size_t before = align == '>' ? padding : align == '^' ? padding / 2 : 0;
    auto out = Fill(ctx.out(), before);
    ctx.advance_to(out);
    out = fmt::formatter<fmt::string_view, char>().format(shown, ctx);
    return Fill(out, padding - before);
  }

  template <class Out>
  Out Fill(Out out, std::size_t count) const {
    for (std::size_t i = 0; i < count; ++i) {
      for (unsigned char k = 0; k < m_fill_length; ++k) *out++ = m_fill[k];
    }
    return out;
  }

  qxfmt::detail::FormatCount m_width;
  qxfmt::detail::FormatCount m_precision;
  char m_fill[4] = {' ', 0, 0, 0};
  unsigned char m_fill_length = 1;
  char m_align = 0;  // 0: the value type's default
  char m_letters[8] = {};
  unsigned char m_letter_count = 0;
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
