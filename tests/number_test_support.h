// Oracles for the number tests: plain texts come from snprintf, and the
// grouping rule is applied by a routine of its own, written differently from
// the library's (it inserts separators right to left into a std::string).
#ifndef QXFMT_TESTS_NUMBER_TEST_SUPPORT_H_
#define QXFMT_TESTS_NUMBER_TEST_SUPPORT_H_

#include <cstdio>
#include <string>

namespace qxfmt::testing {

inline std::string GroupIntegerPart(std::string plain) {
  const std::size_t begin = !plain.empty() && plain[0] == '-' ? 1 : 0;
  std::size_t end = plain.find_first_not_of("0123456789", begin);
  if (end == std::string::npos) end = plain.size();
  for (std::size_t gap = end; gap > begin + 3; gap -= 3) plain.insert(gap - 3, ",");
  return plain;
}

inline std::string PrintfFixed(double value, int decimals) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_NUMBER_TEST_SUPPORT_H_
