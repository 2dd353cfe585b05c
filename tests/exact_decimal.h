// Exact decimal texts for the oracles of the number and size tests, made
// with string arithmetic and glibc's printf (whose "%.*f" prints a double's
// exact value, correctly rounded), never with the library's routines.
#ifndef QXFMT_TESTS_EXACT_DECIMAL_H_
#define QXFMT_TESTS_EXACT_DECIMAL_H_

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace qxfmt::testing {

// "," between groups of three digits of the integer part of a plain
// number text ("-1234567.5" is "-1,234,567.5"); "inf" and "nan" as they are.
inline std::string GroupIntegerPart(const std::string& plain) {
  const std::size_t sign = plain[0] == '-' ? 1 : 0;
  if (plain.size() <= sign || plain[sign] < '0' || plain[sign] > '9') return plain;
  std::size_t end = plain.find('.');
  if (end == std::string::npos) end = plain.size();
  std::string out = plain.substr(0, sign);
  for (std::size_t i = sign; i < end; ++i) {
    out += plain[i];
    const std::size_t after = end - i - 1;
    if (after > 0 && after % 3 == 0) out += ',';
  }
  return out + plain.substr(end);
}

// `digits` (a decimal string) times a small factor.
inline std::string TimesSmall(const std::string& digits, unsigned factor) {
  std::string out;
  unsigned carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const unsigned v = static_cast<unsigned>(*it - '0') * factor + carry;
    out.insert(out.begin(), static_cast<char>('0' + v % 10));
    carry = v / 10;
  }
  for (; carry != 0; carry /= 10) out.insert(out.begin(), static_cast<char>('0' + carry % 10));
  return out;
}

// The decimal number `digits` / 10^point (digits a string of decimal
// digits), rounded to `decimals` (0 to 32) decimals with ties to even, or
// cut to its integer part; "-" in front when `negative`, even where it
// rounds to zero.
inline std::string RoundedDecimal(bool negative, std::string digits, int point, int decimals,
                                  bool cut) {
  decimals = std::clamp(decimals, 0, 32);
  const auto shift = static_cast<std::size_t>(point);
  if (digits.size() <= shift) digits.insert(0, shift + 1 - digits.size(), '0');
  std::string integer = digits.substr(0, digits.size() - shift);
  const std::string fraction = digits.substr(integer.size()) + std::string(40, '0');
  if (cut) return (negative ? "-" : "") + integer;
  std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
  const std::string rest = fraction.substr(static_cast<std::size_t>(decimals));
  const bool above_half =
      rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool at_half = rest[0] == '5' && !above_half;
  if (above_half || (at_half && (kept.back() - '0') % 2 == 1)) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  const std::size_t integer_digits = kept.size() - static_cast<std::size_t>(decimals);
  std::string text = (negative ? "-" : "") + kept.substr(0, integer_digits);
  if (decimals > 0) text += "." + kept.substr(integer_digits);
  return text;
}

// count / 2^shift, exactly: count * 5^shift with the point `shift` from
// the right.
inline std::string ExactQuotient(bool negative, std::uint64_t count, int shift, int decimals,
                                 bool cut) {
  std::string digits = std::to_string(count);
  for (int i = 0; i < shift; ++i) digits = TimesSmall(digits, 5);
  return RoundedDecimal(negative, digits, shift, decimals, cut);
}

// count / 10^exponent, exactly.
inline std::string ExactDecimalQuotient(bool negative, std::uint64_t count, int exponent,
                                        int decimals, bool cut) {
  return RoundedDecimal(negative, std::to_string(count), exponent, decimals, cut);
}

// printf's exact, correctly rounded text of a double with `decimals`
// (0 to 32) decimals; every NaN is "nan".
inline std::string PrintfFixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 32), value);
  return text;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_EXACT_DECIMAL_H_
