// The text of a text face value as a command's result.
#ifndef QXFMT_TOOLS_FACE_TEXT_H_
#define QXFMT_TOOLS_FACE_TEXT_H_

#include <qxfmt/text.h>

#include <string>

#include "cli.h"

namespace qxfmt::tool {

// The value's UTF-16 text in `buffer`, which must outlive the result.
template <class V>
Result FaceText(const V& value, std::u16string& buffer) {
  buffer.resize(max_length<V>);
  const auto written = write(buffer.data(), buffer.data() + buffer.size(), value);
  if (written.ec != std::errc{}) return Refuse("has no text");
  return Text(
      std::u16string_view(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data())));
}

}  // namespace qxfmt::tool

#endif  // QXFMT_TOOLS_FACE_TEXT_H_
