// IPv6 addresses in the compressed, full and mixed styles, and in brackets
// with a port.
#include "core/constant_texts.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

namespace qxfmt::detail {
namespace {

constexpr int kAddressBytes = 16;
constexpr int kMixedHexBytes = 12;  // the last four bytes show in dotted decimal

// The groups that "::" stands for: [begin, end), empty when nothing is
// compressed.
struct GroupRun {
  int begin;
  int end;
};

// The zero run of the first `n` (even) bytes, chosen by zero BYTES rather
// than zero groups (unlike RFC 5952 section 4.2.3): the longest run of zero
// bytes wins, the first of equal ones, and is then cut to the whole groups
// inside it. A kept run that holds no whole group compresses nothing, even
// when a later run of the same length would. A single zero group is
// compressed too, which RFC 4291 section 2.2 allows.
GroupRun ZeroRun(const unsigned char* bytes, int n) {
  int best_begin = 0;
  int best_end = 0;
  for (int i = 0; i < n;) {
    if (bytes[i] != 0) {
      ++i;
      continue;
    }
    const int begin = i;
    while (i < n && bytes[i] == 0) ++i;
    if (i - begin > best_end - best_begin) {
      best_begin = begin;
      best_end = i;
    }
  }
  const int begin = best_begin + (best_begin & 1);
  const int end = best_end - (best_end & 1);
  if (end - begin < 2) return {0, 0};
  return {begin / 2, end / 2};
}

void AppendGroup(TextWriter& out, const unsigned char* bytes, int group) {
  const unsigned value = (unsigned{bytes[2 * group]} << 8) | bytes[2 * group + 1];
  out.Hex(value, 1, false);  // shortest lower-case form: 0 is "0", 0x0100 is "100"
}

void AppendGroups(TextWriter& out, const unsigned char* bytes, int begin, int end) {
  for (int group = begin; group < end; ++group) {
    if (group != begin) out.Char(u':');
    AppendGroup(out, bytes, group);
  }
}

// The first `n` bytes with their zero run as "::". Returns true when the
// text ends in "::".
bool AppendCompressed(TextWriter& out, const unsigned char* bytes, int n) {
  const int groups = n / 2;
  const GroupRun run = ZeroRun(bytes, n);
  if (run.begin == run.end) {
    AppendGroups(out, bytes, 0, groups);
    return false;
  }
  AppendGroups(out, bytes, 0, run.begin);
  out.Char(u':').Char(u':');
  AppendGroups(out, bytes, run.end, groups);
  return run.end == groups;
}

void AppendFull(TextWriter& out, const unsigned char* bytes) {
  for (int i = 0; i < kAddressBytes; i += 2) {
    if (i != 0) out.Char(u':');
    out.Hex((unsigned{bytes[i]} << 8) | bytes[i + 1], 4, false);
  }
}

void AppendMixed(TextWriter& out, const unsigned char* bytes) {
  if (!AppendCompressed(out, bytes, kMixedHexBytes)) out.Char(u':');
  const unsigned int tail = unsigned{bytes[12]} | (unsigned{bytes[13]} << 8) |
                            (unsigned{bytes[14]} << 16) | (unsigned{bytes[15]} << 24);
  AppendIpv4(out, tail);
}

}  // namespace

void AppendIpv6(TextWriter& out, const unsigned char* address, QXFMT_IPV6_TYPE style) {
  switch (style) {
    case QXFMT_IPV6_FULL:
      AppendFull(out, address);
      break;
    case QXFMT_IPV6_MIXED:
      AppendMixed(out, address);
      break;
    default:
      AppendCompressed(out, address, kAddressBytes);
      break;
  }
}

}  // namespace qxfmt::detail

using qxfmt::detail::TextWriter;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

static_assert(qxfmt::detail::kLongestIpv6 == static_cast<int>(slots::kIpv6Address.longest));
static_assert(qxfmt::detail::kLongestIpv6Port == static_cast<int>(slots::kIpv6Port.longest));

const char16_t* CQXDataFormat::FormatIPv6Address(const unsigned char* address,
                                                 QXFMT_IPV6_TYPE style) {
  if (address == nullptr) return qxfmt::detail::kInputErrNull;  // before any slot
  return WriteInSlot(m_buffer, slots::kIpv6Address,
                     [&](TextWriter& out) { qxfmt::detail::AppendIpv6(out, address, style); });
}

const char16_t* CQXDataFormat::FormatIpv6Port(const unsigned char* address, unsigned short port,
                                              QXFMT_IPV6_TYPE style) {
  return WriteInSlot(m_buffer, slots::kIpv6Port, [&](TextWriter& out) {
    // The address text takes a slot of its own after this one, and may be
    // one of its constant texts: [[INPUT_ERR_NULL]]:443, [[MEM_ERR]]:80.
    const char16_t* text = FormatIPv6Address(address, style);
    out.Char(u'[').Text(text).Char(u']').Char(u':').Unsigned(port);
  });
}
