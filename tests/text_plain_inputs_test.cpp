// Plain inputs whose texts a one-character slip in the face changes while
// the broader tests still pass: a floating or odd-ratio clock, a double
// size at a unit's edge, a tie at an SI step, an address field with a
// leading zero or four digits.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ratio>
#include <string>

#include "qxfmt/text.h"

namespace {

using namespace std::chrono;

TEST(TextPlainInputs, UtcTimeOfAnyDurationType) {
  // A clock of double seconds is read whole, not cut to its integer part
  // of some other unit.
  EXPECT_EQ(qxfmt::to_string(qxfmt::utc_time(sys_time<duration<double>>(1591013045.0s))),
            "2020-06-01T12:04:05Z");
  // One third of a second: the ratio's own fraction, in milliseconds.
  using thirds = duration<long long, std::ratio<1, 3>>;
  EXPECT_EQ(qxfmt::to_string(qxfmt::utc_time(sys_time<thirds>(thirds(1)))),
            "1970-01-01T00:00:00.333Z");
}

TEST(TextPlainInputs, SizesAtTheEdgeOfAUnit) {
  struct Case {
    qxfmt::bytes value;
    const char* text;
  };
  const Case cases[] = {
      {qxfmt::bytes(1024.0).units(qxfmt::units::iec), "1.00 KiB"},
      {qxfmt::bytes(1023.0).units(qxfmt::units::iec), "1023.00 B"},
      {qxfmt::bytes(INFINITY).units(qxfmt::units::iec), "inf B"},  // no unit to divide into
      {qxfmt::bytes(-INFINITY).units(qxfmt::units::si), "-inf B"},
      {qxfmt::bytes(1005).units(qxfmt::units::si), "1.00 kB"},  // 1.005 exactly: ties to even
      {qxfmt::bytes(1015).units(qxfmt::units::si), "1.02 kB"},
  };
  for (const Case& c : cases) EXPECT_EQ(qxfmt::to_string(c.value), c.text);
}

TEST(TextPlainInputs, AddressFieldsOfTheWrongForm) {
  // A leading zero reads as octal to some readers: refused, never 1.2.3.4.
  EXPECT_EQ(qxfmt::parse_endpoint("01.2.3.4:80").error(), qxfmt::parse_error::invalid);
  EXPECT_EQ(qxfmt::parse_ipv4("01.2.3.4").error(), qxfmt::parse_error::invalid);
  // Digits of the form, a number past 255.
  EXPECT_EQ(qxfmt::parse_ipv4("1000.0.0.1").error(), qxfmt::parse_error::out_of_range);
  EXPECT_EQ(qxfmt::parse_endpoint("1000.0.0.1:80").error(), qxfmt::parse_error::out_of_range);
}

}  // namespace
