// The library's constant failure texts, told from formatted values.
#include "cli.h"

namespace qxfmt::tool {
namespace {

constexpr std::u16string_view kFailureTexts[] = {
    u"[MEM_ERR]",     u"TIME_OUT_RANGE", u"[TIME_OUT_RANGE]",
    u"[BUF_LEN_ERR]", u"NOIMPLEMENT",    u"[INPUT_ERR_NULL]",
};

}  // namespace

Result LibraryText(const char16_t* text) {
  const std::u16string_view t(text);
  if (t.empty()) return Refuse("has no text (out of range)");
  // Every failure text starts with "[", "T" or "N"; no formatted value does.
  if (t.front() != u'[' && t.front() != u'T' && t.front() != u'N') return Text(t);
  for (std::u16string_view failure : kFailureTexts)
    if (t == failure) return Refuse(t == u"[MEM_ERR]" ? "out of memory" : "out of range");
  return Text(t);
}

}  // namespace qxfmt::tool
