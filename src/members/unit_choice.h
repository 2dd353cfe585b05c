// The members' units: the classic choice as a QXFMT_BYTES_FORMAT value.
#ifndef QXFMT_SRC_MEMBERS_UNIT_CHOICE_H_
#define QXFMT_SRC_MEMBERS_UNIT_CHOICE_H_

#include <cstdint>

#include "qxfmt/qxfmt.h"
#include "size/units.h"

namespace qxfmt::detail {

// Any unit outside KB..TB (B itself, AUTO once resolved, or a value no unit
// has) is the plain unit, unscaled.
constexpr int ScaledUnitOrPlain(int unit) {
  return unit >= QXFMT_BYTES_KB && unit <= QXFMT_BYTES_TB ? unit : QXFMT_BYTES_B;
}

// The unit a value chooses: the largest whose step does not exceed it.
constexpr int ChooseUnit(UnitSteps steps, std::int64_t value) {
  return QXFMT_BYTES_B + ClassicStep(steps, value);
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_UNIT_CHOICE_H_
