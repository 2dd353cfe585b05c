// Compiled by text_fmt_compile_check.cmake with QXFMT_FORMAT_FIELD set to one
// format string and QXFMT_VALUE to the value shown (hex unless set): a bad
// format field must stop the build, a good one must not.
#include <string>

#include "qxfmt/fmt.h"

#ifndef QXFMT_VALUE
#define QXFMT_VALUE qxfmt::hex(1u)
#endif

std::string Format() { return fmt::format(QXFMT_FORMAT_FIELD, QXFMT_VALUE, 4); }
