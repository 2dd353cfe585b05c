#include "number/grouping.h"

namespace qxfmt::detail {
namespace {

struct IntegerPart {
  int begin;  // after the sign
  int end;    // the first unit that is not a digit
};

int SignLength(const char16_t* plain, int length) { return length > 0 && plain[0] == u'-' ? 1 : 0; }

// The one grouping pass: copies the sign, the integer digits with a ","
// before every later group of three, then the rest as it is.
int CopyGrouped(char16_t* out, int limit, const char16_t* plain, int length, IntegerPart part) {
  if (limit <= 0) return -1;
  const int digits = part.end - part.begin;
  const int separators = digits > 0 ? (digits - 1) / 3 : 0;
  const int total = length + separators;
  if (total > limit - 1) {
    out[0] = 0;
    return -1;
  }
  const char16_t* from = plain;
  char16_t* to = out;
  if (part.begin == 1) *to++ = *from++;
  // The leading group holds 1 to 3 digits, every later one 3.
  for (int lead = digits - 3 * separators; lead > 0; --lead) *to++ = *from++;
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

}  // namespace

int WriteGrouped(char16_t* out, int limit, const char16_t* plain, int length) {
  IntegerPart part{SignLength(plain, length), 0};
  part.end = part.begin;
  while (part.end < length && plain[part.end] >= u'0' && plain[part.end] <= u'9') ++part.end;
  return CopyGrouped(out, limit, plain, length, part);
}

int WriteGroupedInteger(char16_t* out, int limit, const char16_t* plain, int length) {
  return CopyGrouped(out, limit, plain, length, IntegerPart{SignLength(plain, length), length});
}

}  // namespace qxfmt::detail
