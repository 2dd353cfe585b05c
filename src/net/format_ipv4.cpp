// IPv4 addresses and address:port pairs in dotted decimal.
#include "core/constant_texts.h"
#include "core/member_slots.h"
#include "core/text_writer.h"
#include "net/format_address_text.h"
#include "qxfmt/qxfmt.h"

using qxfmt::detail::AppendIpv4;
using qxfmt::detail::kLongestIpv4;
using qxfmt::detail::kLongestIpv4Port;
using qxfmt::detail::TextWriter;
using qxfmt::detail::WriteInSlot;
namespace slots = qxfmt::detail::slots;

namespace {

// The caller's buffer holds 255.255.255.255 and its terminator.
constexpr int kMinCallerBuffer = kLongestIpv4 + 1;

static_assert(kLongestIpv4 == static_cast<int>(slots::kIpAddress.longest));
static_assert(kLongestIpv4Port == static_cast<int>(slots::kIpPort.longest));
static_assert(kMinCallerBuffer == 16);

}  // namespace

const char16_t* CQXDataFormat::FormatIpAddress(unsigned int address) {
  return WriteInSlot(m_buffer, slots::kIpAddress,
                     [&](TextWriter& out) { AppendIpv4(out, address); });
}

const char16_t* CQXDataFormat::FormatIpAddress(unsigned int address, char16_t* buffer, int length) {
  // Signed on purpose: a negative length is a short buffer too.
  if (length < kMinCallerBuffer) return qxfmt::detail::kBufLenErr;
  if (buffer == nullptr) return qxfmt::detail::kInputErrNull;
  // The text needs at most 16 units whatever the length, so the writer
  // never forms a pointer past them.
  TextWriter out(buffer, kMinCallerBuffer);
  AppendIpv4(out, address);
  out.Finish();
  return buffer;
}

const char16_t* CQXDataFormat::FormatIpPort(unsigned int address, unsigned short port) {
  return WriteInSlot(m_buffer, slots::kIpPort, [&](TextWriter& out) {
    AppendIpv4(out, address);
    out.Char(u':').Unsigned(port);
  });
}
