// ICU as the oracle of the humane texts: its English number and relative
// time formatters, with their UTF-16 results read as UTF-8.
#ifndef QXFMT_TESTS_ICU_ICU_SUPPORT_H_
#define QXFMT_TESTS_ICU_ICU_SUPPORT_H_

#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <string>

namespace qxfmt::testing {

inline std::string IcuUtf8(const UChar* text, int32_t length) {
  char buffer[1024];
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(buffer, sizeof buffer, &written, text, length, &status);
  return U_SUCCESS(status) ? std::string(buffer, static_cast<std::size_t>(written))
                           : std::string("<ICU error>");
}

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_ICU_ICU_SUPPORT_H_
