// Numbers of the text face, written by the members' number routines with
// "." and "," in place of the C locale's style.
#include "qxfmt/text/numbers.h"

#include <cstddef>
#include <system_error>

#include "core/text_writer.h"
#include "number/number_text.h"
#include "text/write_bounded.h"

namespace qxfmt {
namespace {

using detail::BasicTextWriter;
using detail::kDotCommaStyle;

// The kind decides which accessors are read: a floating number goes by value(), any other by its
// magnitude with the sign apart, since an unsigned magnitude can hold 2^63 and a signed 64-bit
// integer cannot.
template <class Char>
void AppendNumber(BasicTextWriter<Char>& out, const number& value) {
  if (value.value_kind() == number::kind::floating) {
    detail::AppendDecimal(out, value.value(), value.decimal_count(), value.is_grouped(),
                          kDotCommaStyle<Char>);
  } else {
    detail::AppendCount(out, value.magnitude(), value.is_negative(), value.decimal_count(),
                        value.is_grouped(), kDotCommaStyle<Char>);
  }
}

// An integer ratio times 100, exact for every width: the ratio's digits
// and "00", grouped as one number. m * 100 is (m / 10) * 1000 + (m % 10) *
// 100, so the last group is the ratio's last digit and "00".
template <class Char>
void AppendHundredfold(BasicTextWriter<Char>& out, const number& ratio) {
  // The product itself is never formed, as m * 100 would wrap for large 64-bit ratios. 12345
  // grouped: 1234 gives "1,234", then the separator, then "5" and "00", so "1,234,500".
  const std::uint64_t m = ratio.magnitude();
  // Char(0) stands for no grouping, so it must be tested before it is written by hand below.
  const Char separator = ratio.is_grouped() ? Char(',') : Char(0);
  // From 10 up, AppendInteger gets the sign along with the leading digits. Below 10 there are no
  // leading digits, so the sign is written here: -7 gives "-700".
  if (m >= 10) {
    detail::AppendInteger(out, m / 10, ratio.is_negative(), separator);
    if (separator != 0) out.Char(separator);
  } else if (ratio.is_negative()) {
    out.Char(Char('-'));
  }
  // Zero is a case of its own, or it would come out as "000".
  if (m == 0) {
    out.Char(Char('0'));
  } else {
    // A last digit of 0 is still written: 10 gives "1", then "000".
    out.Char(static_cast<Char>('0' + m % 10)).Ascii("00");
  }
  // An integer times 100 is whole, so its decimals can only be zeros.
  detail::AppendZeroDecimals(out, ratio.decimal_count(), detail::kDotPoint<Char>);
}

template <class Char>
void AppendPercent(BasicTextWriter<Char>& out, const percent& value) {
  // For a floating kind this is already the product and is not scaled again; for the others it is
  // still the ratio, which AppendHundredfold scales in text.
  const number& n = value.ratio_or_product();
  if (n.value_kind() == number::kind::floating) {
    // A float ratio's product is a float's value.
    detail::AppendDecimalOfFloat(out, n.value(), n.decimal_count(), n.is_grouped(),
                                 kDotCommaStyle<Char>);
  } else {
    AppendHundredfold(out, n);
  }
  out.Char(Char('%'));
}

}  // namespace

write_result<char> write(char* first, char* last, const number& value) noexcept {
  return detail::WriteWith<number::max_length>(
      first, last, [&](BasicTextWriter<char>& out) { AppendNumber(out, value); });
}

write_result<char16_t> write(char16_t* first, char16_t* last, const number& value) noexcept {
  return detail::WriteWith<number::max_length>(
      first, last, [&](BasicTextWriter<char16_t>& out) { AppendNumber(out, value); });
}

write_result<char> write(char* first, char* last, const percent& value) noexcept {
  return detail::WriteWith<percent::max_length>(
      first, last, [&](BasicTextWriter<char>& out) { AppendPercent(out, value); });
}

write_result<char16_t> write(char16_t* first, char16_t* last, const percent& value) noexcept {
  return detail::WriteWith<percent::max_length>(
      first, last, [&](BasicTextWriter<char16_t>& out) { AppendPercent(out, value); });
}

// Bits go straight to AppendBits with their count; no number style is passed.
write_result<char> write(char* first, char* last, const binary& value) noexcept {
  return detail::WriteWith<binary::max_length>(first, last, [&](BasicTextWriter<char>& out) {
    detail::AppendBits(out, value.value(), value.bit_count());
  });
}

write_result<char16_t> write(char16_t* first, char16_t* last, const binary& value) noexcept {
  return detail::WriteWith<binary::max_length>(first, last, [&](BasicTextWriter<char16_t>& out) {
    detail::AppendBits(out, value.value(), value.bit_count());
  });
}

}  // namespace qxfmt
