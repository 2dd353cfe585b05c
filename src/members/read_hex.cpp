// The two-unit hex reader.
#include "net/read_digits.h"
#include "qxfmt/qxfmt.h"

unsigned char QXFMT_GetHexValue(const char16_t* text) {
  if (text == nullptr || text[0] == 0) return 0;
  // The second unit is read only once the first is known not to end the text.
  return qxfmt::detail::HexPairValue(text[0], text[1]);
}
