// An outside program: it knows only the installed header and library.
#include <qxfmt/qxfmt.h>

#include <cstdio>

int main() {
  CQXDataFormat format;
  const char16_t* text = format.FormatNumberEx(1234567.891, 2, 1);
  char narrow[64];
  int n = 0;
  for (; text[n] != 0 && n < 63; ++n) narrow[n] = static_cast<char>(text[n]);
  narrow[n] = 0;
  std::printf("%s places=%d\n", narrow, QXFMT_GetNumberDecimalPlaces());
  return QXFMT_SetByteFormat(3) == 3 ? 0 : 1;
}
