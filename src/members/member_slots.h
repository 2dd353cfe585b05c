// The result slot of every member, in one table: its size, its print limit,
// the unit that always ends it, and the longest text it must hold, checked
// at compile time row by row. WriteInSlot is the one routine that takes a
// slot, runs the member's writer, finishes the text and terminates the slot.
#ifndef QXFMT_SRC_MEMBERS_MEMBER_SLOTS_H_
#define QXFMT_SRC_MEMBERS_MEMBER_SLOTS_H_

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "core/text_writer.h"
#include "members/constant_texts.h"
#include "members/slot.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {

// The slot's own terminator is the text's: nothing is stored at a fixed unit.
inline constexpr int kAfterText = -1;

struct MemberSlot {
  unsigned bytes;  // slot size in bytes; the slot holds bytes / 2 units
  int limit;       // print limit: units the text may use, terminator included
  // Number members group into a second limit (0: the member never groups).
  int grouped_limit;
  int terminator_at;    // unit that is set to 0 after every write, or kAfterText
  std::size_t longest;  // characters of the longest text the member must hold

  constexpr int units() const { return static_cast<int>(bytes / 2); }
};

constexpr std::size_t Chars(std::u16string_view text) { return text.size(); }

// The longest text fits the print limit (with its terminator), the limits fit
// the slot, and the fixed terminator lies inside it.
constexpr bool Holds(const MemberSlot& s) {
  const int widest = s.grouped_limit > s.limit ? s.grouped_limit : s.limit;
  return s.bytes % 2 == 0 && s.limit > 0 && s.longest < static_cast<std::size_t>(s.limit) &&
         widest <= s.units() && s.terminator_at < s.units();
}

namespace slots {

// clang-format off
// Row: {bytes, limit, grouped limit, terminator at, longest text}.

// FormatDecimal(float): the most negative finite float.
inline constexpr MemberSlot kDecimalFloat{128, 63, 0, 63, Chars(u"-340282346638528859811704183484516925440.00")};
static_assert(Holds(kDecimalFloat));
// FormatDecimal(double): every text of at most 126 characters (123 integer
// digits for a positive value); longer ones come back empty.
inline constexpr MemberSlot kDecimalDouble{256, 127, 0, 127, 126};
static_assert(Holds(kDecimalDouble));

// FormatNumber for integers: a plain text may use all units but the last, a
// grouped one the whole slot; the last unit is always the terminator.
inline constexpr MemberSlot kNumber64{256, 127, 128, 127, Chars(u"-9,223,372,036,854,775,808")};
static_assert(Holds(kNumber64));
inline constexpr MemberSlot kNumber32{128, 63, 64, 63, Chars(u"-2,147,483,648")};
static_assert(Holds(kNumber32));
inline constexpr MemberSlot kNumber16{64, 31, 32, 31, Chars(u"-32,768")};
static_assert(Holds(kNumber16));

// FormatNumberEx (double and counts) and FormatNumber(double, int). The
// count members' longest text: the most negative count grouped, a decimal
// point of up to 4 units and 32 zeros (a negative count takes the double
// member's decimals). Double texts fit while plain in 119 characters and
// grouped in 127 (1e95 with 2 decimals: 99 plain, 130 grouped, so empty).
inline constexpr MemberSlot kNumberEx{256, 120, 128, 127, Chars(u"-9,223,372,036,854,775,808") + 4 + 32};
static_assert(Holds(kNumberEx));

// FormatPercentage(int) keeps the slot of FormatNumber(int, int); the
// product is formed in 64 bits. FormatPercentage(float) writes into the slot
// of FormatNumberEx.
inline constexpr MemberSlot kPercentageInt{128, 63, 64, 63, Chars(u"-214,748,364,800%")};
static_assert(Holds(kPercentageInt));

// FormatBinary: written unit by unit, a space at every fourth position.
inline constexpr MemberSlot kBinary8{64, 32, 0, kAfterText, Chars(u"1111 111 1")};
static_assert(Holds(kBinary8));
inline constexpr MemberSlot kBinary16{64, 32, 0, kAfterText, Chars(u"1111 111 111 111 111")};
static_assert(Holds(kBinary16));
inline constexpr MemberSlot kBinary32{128, 64, 0, kAfterText, Chars(u"1111 111 111 111 111 111 111 111 111 111 1")};
static_assert(Holds(kBinary32));

// FormatByte, FormatBit, FormatBytePerSecond, FormatBitPerSecond: the
// largest count in a named plain unit with 32 decimals. Longer rates give
// the empty text. The number comes from a kNumberEx slot of its own.
inline constexpr MemberSlot kSizeOrRate{128, 63, 0, 63, Chars(u"18,446,744,073,709,551,615.00000000000000000000000000000000 B")};
static_assert(Holds(kSizeOrRate));

// FormatDate, and the date part of every date-time member.
inline constexpr MemberSlot kDate{128, 63, 0, 63, Chars(u"Sep. 30, 2999")};
static_assert(Holds(kDate));
// FormatTime.
inline constexpr MemberSlot kTime{64, 31, 0, 31, Chars(u"23:59:60")};
static_assert(Holds(kTime));
// Every other timestamp member; the date comes from a kDate slot.
inline constexpr MemberSlot kStamp{128, 63, 0, 63, Chars(u"Sep. 30, 2999 23:59:59.999999999")};
static_assert(Holds(kStamp));

// FormatDurationMSecond: the most negative count.
inline constexpr MemberSlot kDurationMSecond{128, 60, 0, 60, Chars(u"-2562047788015:12:55.808")};
static_assert(Holds(kDurationMSecond));
// Every other duration member and FormatHiResTimeRange.
inline constexpr MemberSlot kDuration{128, 63, 0, 63, Chars(u"-2562047788:00:54.775808")};
static_assert(Holds(kDuration));

// FormatIpAddress(unsigned int) and FormatIpPort.
inline constexpr MemberSlot kIpAddress{40, 20, 0, kAfterText, Chars(u"255.255.255.255")};
static_assert(Holds(kIpAddress));
inline constexpr MemberSlot kIpPort{128, 63, 0, 63, Chars(u"255.255.255.255:65535")};
static_assert(Holds(kIpPort));

// FormatMacAddress of a value (six bytes shown) and of 1 to 8 bytes.
inline constexpr MemberSlot kMacValue{50, 24, 0, kAfterText, Chars(u"FF:FF:FF:FF:FF:FF")};
static_assert(Holds(kMacValue));
inline constexpr MemberSlot kMacBytes{64, 31, 0, 31, Chars(u"FF:FF:FF:FF:FF:FF:FF:FF")};
static_assert(Holds(kMacBytes));

// FormatIPv6Address (the mixed style is the longest) and FormatIpv6Port,
// whose address comes from a kIpv6Address slot of its own.
inline constexpr MemberSlot kIpv6Address{100, 50, 0, kAfterText, Chars(u"ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255")};
static_assert(Holds(kIpv6Address));
inline constexpr MemberSlot kIpv6Port{128, 63, 0, 63, Chars(u"[ffff:ffff:ffff:ffff:ffff:ffff:255.255.255.255]:65535")};
static_assert(Holds(kIpv6Port));
// clang-format on

}  // namespace slots

// Takes the member's slot and fills it: `write` gets either a TextWriter
// bound by the row's print limit, which this routine then finishes, or, for
// a writer that bounds itself by the row, the slot. The row's terminator is
// stored last, whatever the writer did. Without a slot the answer is
// "[MEM_ERR]" and `write` does not run.
template <class Write>
[[gnu::always_inline]] inline const char16_t* WriteInSlot(CQXBlockBuffer& arena,
                                                          const MemberSlot& row, Write&& write) {
  char16_t* slot = TakeSlot(arena, row.bytes);
  if (slot == nullptr) return kMemErr;
  if constexpr (std::is_invocable_v<Write&, TextWriter&>) {
    TextWriter out(slot, row.limit);
    write(out);
    out.Finish();
  } else {
    write(slot);
  }
  if (row.terminator_at != kAfterText) slot[row.terminator_at] = 0;
  return slot;
}

// WriteInSlot for a member that holds a second span of `held_bytes` behind
// its slot (TakeSlotHolding): `write(out, held)` gets the bounded writer and
// whether that span was had.
template <class Write>
[[gnu::always_inline]] inline const char16_t* WriteInSlotHolding(CQXBlockBuffer& arena,
                                                                 const MemberSlot& row,
                                                                 unsigned held_bytes,
                                                                 Write&& write) {
  bool held = false;
  char16_t* slot = TakeSlotHolding(arena, row.bytes, held_bytes, held);
  if (slot == nullptr) return kMemErr;
  TextWriter out(slot, row.limit);
  write(out, held);
  out.Finish();
  if (row.terminator_at != kAfterText) slot[row.terminator_at] = 0;
  return slot;
}

}  // namespace qxfmt::detail

#endif  // QXFMT_SRC_MEMBERS_MEMBER_SLOTS_H_
