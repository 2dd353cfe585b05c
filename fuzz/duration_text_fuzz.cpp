// parse_duration on any bytes, in every syntax, and the writers' round
// trip. Texts are in heap memory of exactly their length, so that
// AddressSanitizer sees any read past the view. Checked:
// - what Go's syntax reads, the words syntax and `any` read to the same
//   value (they widen Go's grammar, never change it);
// - an ASCII text reads the same as UTF-8 and as UTF-16;
// - every value read, and the value of the first eight bytes, written in
//   each form (and cut to its largest units) into exactly its room reads
//   back to the same value; a room one unit short is refused.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_support.h"
#include "qxfmt/text/duration.h"

namespace {

using qxfmt::duration;
using qxfmt::duration_syntax;
using qxfmt::fuzz::Check;
using std::chrono::nanoseconds;

// The text of `d` written into exactly its room of fresh heap memory, after
// checking that one unit less is refused.
template <class Char>
std::basic_string<Char> WriteExactly(const duration& d, std::u16string_view shown) {
  Char probe[qxfmt::max_length<duration>];
  const auto full = write(probe, probe + qxfmt::max_length<duration>, d);
  Check(full.ec == std::errc{}, "longer than max_length", shown);
  const auto length = static_cast<std::size_t>(full.ptr - probe);
  std::unique_ptr<Char[]> exact(new Char[length > 0 ? length : 1]);
  const auto fits = write(exact.get(), exact.get() + length, d);
  Check(fits.ec == std::errc{} && fits.ptr == exact.get() + length, "exact room refused", shown);
  if (length > 0) {
    std::unique_ptr<Char[]> short_room(new Char[length - 1 > 0 ? length - 1 : 1]);
    const auto refused = write(short_room.get(), short_room.get() + (length - 1), d);
    Check(refused.ec == std::errc::value_too_large, "short room not refused", shown);
  }
  return std::basic_string<Char>(exact.get(), length);
}

// Every form of `ns` reads back to it, in its syntax and in `any`; a cut
// to the largest units reads back the same in every form.
void RoundTrip(std::int64_t ns, int largest, std::u16string_view shown) {
  static constexpr qxfmt::duration_style kStyles[] = {
      qxfmt::duration_style::go, qxfmt::duration_style::words, qxfmt::duration_style::long_form,
      qxfmt::duration_style::iso8601};
  static constexpr duration_syntax kSyntaxes[] = {duration_syntax::go, duration_syntax::words,
                                                  duration_syntax::words, duration_syntax::iso8601};
  std::int64_t cut = 0;
  for (int i = 0; i < 4; ++i) {
    duration d = duration(nanoseconds(ns)).style(kStyles[i]);
    const std::string text = WriteExactly<char>(d, shown);
    const std::u16string wide = WriteExactly<char16_t>(d, shown);
    Check(qxfmt::parse_duration(text, kSyntaxes[i]).value_or(nanoseconds(-7)).count() == ns,
          "a written text reads back otherwise", shown);
    Check(qxfmt::parse_duration(wide).value_or(nanoseconds(-7)).count() == ns,
          "a written UTF-16 text reads back otherwise", shown);
    // Cut, the forms agree on one value (it may not fit 64 bits once
    // rounded up: then none reads).
    d.largest(largest, largest % 2 == 0 ? qxfmt::duration_rounding::nearest
                                        : qxfmt::duration_rounding::toward_zero);
    const auto read = qxfmt::parse_duration(WriteExactly<char>(d, shown));
    const std::int64_t value = read ? read->count() : -7;
    if (i == 0) cut = value;
    Check(value == cut, "the forms of a cut value differ", shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qxfmt::fuzz::ExactViews texts(data, size);
  const std::string_view text = texts.narrow();
  const std::u16string_view wide_text = texts.wide();
  const std::u16string shown(wide_text);

  const auto go = qxfmt::parse_duration(text, duration_syntax::go);
  const auto words = qxfmt::parse_duration(text, duration_syntax::words);
  const auto iso = qxfmt::parse_duration(text, duration_syntax::iso8601);
  const auto any = qxfmt::parse_duration(text);
  if (go) {
    Check(words && words->count() == go->count(), "words reads Go's text otherwise", shown);
    Check(any && any->count() == go->count(), "any reads Go's text otherwise", shown);
  }
  if (texts.ascii()) {
    for (const auto syntax : {duration_syntax::go, duration_syntax::words, duration_syntax::iso8601,
                              duration_syntax::any}) {
      const auto a = qxfmt::parse_duration(text, syntax);
      const auto b = qxfmt::parse_duration(wide_text, syntax);
      Check(a.error() == b.error() && a.value() == b.value(), "UTF-8 and UTF-16 differ", shown);
    }
  }
  const int largest = size > 0 ? data[0] % 8 : 0;
  for (const auto* read : {&go, &words, &iso, &any}) {
    if (*read) RoundTrip((*read)->count(), largest, shown);
  }
  std::int64_t bits = 0;
  std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  RoundTrip(bits, largest, shown);
  return 0;
}
