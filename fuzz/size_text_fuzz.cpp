// The size reader on any text: it reads only its view (the text sits in a
// heap block of exactly its size), gives the same answer for UTF-8 and
// UTF-16, and every count it reads writes, in any unit system and named
// unit, a byte text that reads back to the same count and writes again
// the same text (but next to 2^64, where a text can round up past every
// count). The first byte picks the reading; the second the unit system,
// unit and decimals of the texts written back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "qxfmt/text.h"

namespace {

using qxfmt::fuzz::Check;

// A heap copy of exactly `text.size()` units, without a terminator.
template <class Char>
std::unique_ptr<Char[]> ExactCopy(std::basic_string_view<Char> text) {
  std::unique_ptr<Char[]> copy(new Char[text.size() == 0 ? 1 : text.size()]);
  text.copy(copy.get(), text.size());
  return copy;
}

template <class Char>
qxfmt::parse_result<std::uint64_t> Parse(std::basic_string_view<Char> text, int reading) {
  const auto copy = ExactCopy(text);
  const std::basic_string_view<Char> view(copy.get(), text.size());
  if (reading == 3) return qxfmt::parse_size(view);
  return qxfmt::parse_size(view, static_cast<qxfmt::units>(reading));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int reading = data[0] % 4;  // classic, iec, si, automatic
  const auto system = static_cast<qxfmt::units>(data[1] % 3);
  const auto named = static_cast<qxfmt::unit>(1 + (data[1] / 3) % 7);
  const int decimals = (data[1] / 21) % 12;
  const std::u16string wide = qxfmt::fuzz::TextOf(data + 2, size - 2);
  bool ascii = true;
  std::string narrow;
  for (char16_t c : wide) {
    ascii = ascii && c < 0x80;
    narrow += static_cast<char>(c);
  }

  const auto read = Parse(std::u16string_view(wide), reading);
  if (ascii) {
    const auto narrow_read = Parse(std::string_view(narrow), reading);
    Check(narrow_read.error() == read.error() && *narrow_read == *read,
          "UTF-8 and UTF-16 readings differ", wide);
  }
  if (!read) return 0;

  const std::string text =
      qxfmt::to_string(qxfmt::bytes(*read).units(system).unit(named).decimals(decimals));
  const auto back = qxfmt::parse_size(text, system);
  // A count within half a last decimal of 2^64 shows as 2^64 (2^64 - 1
  // in TB with 10 decimals is "16,777,216.0000000000 TB"), past every count.
  if (back.error() == qxfmt::parse_error::out_of_range && *read >> 62 == 3) return 0;
  Check(back.has_value(), "a written size text does not read", wide);
  const std::string again =
      qxfmt::to_string(qxfmt::bytes(*back).units(system).unit(named).decimals(decimals));
  Check(again == text, "a written size text reads back to another text", wide);
  const std::string plain = qxfmt::to_string(qxfmt::bytes(*read).unit(qxfmt::unit::b).decimals(0));
  Check(qxfmt::parse_size(plain).value_or(0) == *read, "a plain count reads back to another", wide);
  return 0;
}
