// How a formatter sets up its arena.
#ifndef QXFMT_SRC_MEMBERS_FORMATTER_ARENA_H_
#define QXFMT_SRC_MEMBERS_FORMATTER_ARENA_H_

namespace qxfmt::detail {

// Cap on the bytes one formatter hands out between two Resets, so that a
// formatter that is never reset cannot grow without limit.
inline constexpr unsigned kFormatterArenaBytes = 1048576;
// The first heap block: 1024 * 4 bytes, doubling from there.
inline constexpr unsigned kBlockUnitBytes = 1024;
inline constexpr unsigned kFirstBlockUnits = 4;

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_FORMATTER_ARENA_H_
