// An outside {fmt} user of the text face: installed headers and library only.
#include <qxfmt/fmt.h>
#include <qxfmt/text.h>

#include <string>

int main() {
  const std::string line = fmt::format("id {:>8Xp}|{}", qxfmt::hex(0xbeefu), qxfmt::hex(31u));
  const std::u16string wide = qxfmt::to_u16string(qxfmt::hex(31u));
  fmt::print("{} wide={}\n", line, wide.size());
  return line == "id   0xBEEF|1f" && wide == u"1f" ? 0 : 1;
}
