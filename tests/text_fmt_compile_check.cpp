// Compiled by text_fmt_compile_check.cmake with QXFMT_FORMAT_FIELD set to one
// format string: a bad format field must stop the build, a good one must not.
#include <string>

#include "qxfmt/fmt.h"

std::string Format() { return fmt::format(QXFMT_FORMAT_FIELD, qxfmt::hex(1u), 4); }
