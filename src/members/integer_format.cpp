// The six FormatNumber overloads for integers, plain or grouped.
#include "core/digits.h"
#include "members/constant_texts.h"
#include "members/integer_text.h"
#include "members/member_slots.h"
#include "qxfmt/qxfmt.h"

namespace {

using qxfmt::detail::Magnitude;

namespace slots = qxfmt::detail::slots;
using qxfmt::detail::MemberSlot;

// WriteIntegerText (inline) bounds itself by the slot: a plain text to all units but
// the last, a grouped one to the whole slot, the last unit a terminator.
constexpr bool BoundsOfIntegerText(const MemberSlot& s) {
  return s.limit == s.units() - 1 && s.grouped_limit == s.units() &&
         s.terminator_at == s.units() - 1;
}
static_assert(BoundsOfIntegerText(slots::kNumber64) && BoundsOfIntegerText(slots::kNumber32) &&
              BoundsOfIntegerText(slots::kNumber16));

// The row is a template argument, so that each overload gets the path with
// its slot size and bounds fixed, inlined, instead of one shared routine
// reading them from the row at run time.
template <const MemberSlot& row>
[[gnu::always_inline]] inline const char16_t* FormatInteger(CQXBlockBuffer& arena,
                                                            std::uint64_t magnitude, bool negative,
                                                            int group) {
  // The writer is inlined too: left to the compiler it stayed a call of its
  // own from each overload.
  return qxfmt::detail::WriteInSlot(
      arena, row, [&](char16_t* slot) __attribute__((always_inline)) {
        qxfmt::detail::WriteIntegerText(slot, row.units(), magnitude, negative, group);
      });
}

}  // namespace

const char16_t* CQXDataFormat::FormatNumber(std::uint64_t value, int group) {
  return FormatInteger<slots::kNumber64>(m_buffer, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(std::int64_t value, int group) {
  return FormatInteger<slots::kNumber64>(m_buffer, Magnitude(value), value < 0, group);
}

const char16_t* CQXDataFormat::FormatNumber(unsigned int value, int group) {
  return FormatInteger<slots::kNumber32>(m_buffer, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(int value, int group) {
  return FormatInteger<slots::kNumber32>(m_buffer, Magnitude(value), value < 0, group);
}

const char16_t* CQXDataFormat::FormatNumber(unsigned short value, int group) {
  return FormatInteger<slots::kNumber16>(m_buffer, value, false, group);
}

const char16_t* CQXDataFormat::FormatNumber(short value, int group) {
  return FormatInteger<slots::kNumber16>(m_buffer, Magnitude(value), value < 0, group);
}
