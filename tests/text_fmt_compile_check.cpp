// Compiled by text_fmt_compile_check.cmake with QXFMT_SPEC set to one
// format string: a bad spec must stop the build, a good one must not.
#include <string>

#include "qxfmt/fmt.h"

std::string Format() { return fmt::format(QXFMT_SPEC, qxfmt::hex(1u), 4); }
