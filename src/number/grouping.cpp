#include "number/grouping.h"

namespace qxfmt::detail {
namespace {

struct IntegerPart {
  int begin;  // after the sign
  int end;    // the first unit that is not a digit
};

IntegerPart FindIntegerPart(const char16_t* plain, int length) {
  IntegerPart part{length > 0 && plain[0] == u'-' ? 1 : 0, 0};
  part.end = part.begin;
  while (part.end < length && plain[part.end] >= u'0' && plain[part.end] <= u'9') ++part.end;
  return part;
}

int SeparatorCount(int digits) { return digits > 0 ? (digits - 1) / 3 : 0; }

}  // namespace

int WriteGrouped(char16_t* out, int limit, const char16_t* plain, int length) {
  if (limit <= 0) return -1;
  const IntegerPart part = FindIntegerPart(plain, length);
  const int separators = SeparatorCount(part.end - part.begin);
  const int total = length + separators;
  if (total > limit - 1) {
    out[0] = 0;
    return -1;
  }
  const char16_t* from = plain;
  char16_t* to = out;
  if (part.begin == 1) *to++ = *from++;
  // The leading group holds 1 to 3 digits, every later one 3.
  for (int lead = part.end - part.begin - 3 * separators; lead > 0; --lead) *to++ = *from++;
  for (int group = 0; group < separators; ++group) {
    to[0] = u',';
    to[1] = from[0];
    to[2] = from[1];
    to[3] = from[2];
    to += 4;
    from += 3;
  }
  for (int i = part.end; i < length; ++i) *to++ = *from++;
  *to = 0;
  return total;
}

}  // namespace qxfmt::detail
