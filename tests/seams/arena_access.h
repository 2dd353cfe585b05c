// Test-only access to a formatter's arena: exhaust it, or leave room for
// exactly the slots a test names, to reach every "[MEM_ERR]" path cheaply.
// Built into the tests and fuzzers only, never into the library.
#ifndef QXFMT_TESTS_SEAMS_ARENA_ACCESS_H_
#define QXFMT_TESTS_SEAMS_ARENA_ACCESS_H_

#include <initializer_list>

#include "qxfmt/qxfmt.h"

namespace qxfmt::testing {

struct ArenaAccess {
  // Bytes handed out since the last Reset.
  static unsigned Handed(const CQXBlockBuffer& arena);
  // From now on the arena hands out exactly the slots of these sizes and
  // then nothing, until Restore (Reset starts counting again from zero
  // under the same cap).
  static void LeaveRoomFor(CQXDataFormat& formatter, std::initializer_list<unsigned> slot_bytes);
  static void Exhaust(CQXDataFormat& formatter) { LeaveRoomFor(formatter, {}); }
  // Puts the formatter's usual cap back.
  static void Restore(CQXDataFormat& formatter);
};

}  // namespace qxfmt::testing

#endif  // QXFMT_TESTS_SEAMS_ARENA_ACCESS_H_
