// The qxfmt text face (C++20): every value type with its writers and
// readers. Needs no {fmt}; include qxfmt/fmt.h for the formatters.
//   qxfmt::to_string(qxfmt::hex(0x1f).prefix())   // "0x1f"
// The protocol every value type follows is at the top of qxfmt/text/core.h.
#ifndef QXFMT_TEXT_H_
#define QXFMT_TEXT_H_

#include "qxfmt/text/addresses.h"
#include "qxfmt/text/age.h"
#include "qxfmt/text/compact.h"
#include "qxfmt/text/core.h"
#include "qxfmt/text/date_time_reader.h"
#include "qxfmt/text/duration.h"
#include "qxfmt/text/durations.h"
#include "qxfmt/text/hex.h"
#include "qxfmt/text/numbers.h"
#include "qxfmt/text/prefixes.h"
#include "qxfmt/text/rfc3339.h"
#include "qxfmt/text/services.h"
#include "qxfmt/text/sizes.h"
#include "qxfmt/text/time.h"
#include "qxfmt/text/time_pattern.h"
#include "qxfmt/text/vendors.h"
#include "qxfmt/text/zone.h"

#endif  // QXFMT_TEXT_H_
