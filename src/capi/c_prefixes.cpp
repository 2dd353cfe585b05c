// Address prefixes for C: "192.0.2.0/24", "2001:db8::/32" and their readers.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/prefixes.h"

namespace qxfmt::capi {
namespace {

template <class Prefix, class Out, class Address>
int PrefixText(Out* buf, std::size_t size, const Address* address, std::int32_t bits,
               const qxfmt_prefix_options* opt) noexcept {
  qxfmt_prefix_options options = QXFMT_PREFIX_OPTIONS_INIT;
  if (const int error = ReadPrefixOptions(opt, options)) return error;
  if (address == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, Make<Prefix>(options, *address, bits));
}

template <class Text, class Address, class Read>
int ParsePrefix(const Text* text, std::size_t len, std::int32_t reading, Address* out,
                std::int32_t* bits, Read read) noexcept {
  using View =
      std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;
  if (!InRange(reading, QXFMT_PREFIX_KEEP_HOST_BITS, QXFMT_PREFIX_STRICT)) {
    return QXFMT_E_OPTION_VALUE;
  }
  View view;
  if (!ViewOf(text, len, view) || out == nullptr || bits == nullptr) return QXFMT_E_ARGUMENT;
  const auto result = read(view, reading == QXFMT_PREFIX_STRICT ? prefix_reading::strict
                                                                : prefix_reading::keep_host_bits);
  if (!result) return ErrorCode(result.error());
  if constexpr (std::is_same_v<Address, in_addr>) {
    *out = result->address().to_in_addr();
  } else {
    *out = result->address().to_in6_addr();
  }
  *bits = result->bits();
  return QXFMT_OK;
}

const auto kReadIpv4 = [](auto view, prefix_reading reading) {
  return parse_ipv4_prefix(view, reading);
};
const auto kReadIpv6 = [](auto view, prefix_reading reading) {
  return parse_ipv6_prefix(view, reading);
};

}  // namespace
}  // namespace qxfmt::capi

using namespace qxfmt::capi;

extern "C" {

int qxfmt_ipv4_prefix(char* buf, size_t size, const struct in_addr* address, int32_t bits,
                      const qxfmt_prefix_options* opt) noexcept {
  return PrefixText<qxfmt::ipv4_prefix>(buf, size, address, bits, opt);
}
int qxfmt_ipv4_prefix_utf16(uint16_t* buf, size_t size, const struct in_addr* address, int32_t bits,
                            const qxfmt_prefix_options* opt) noexcept {
  return PrefixText<qxfmt::ipv4_prefix>(buf, size, address, bits, opt);
}
int qxfmt_ipv6_prefix(char* buf, size_t size, const struct in6_addr* address, int32_t bits,
                      const qxfmt_prefix_options* opt) noexcept {
  return PrefixText<qxfmt::ipv6_prefix>(buf, size, address, bits, opt);
}
int qxfmt_ipv6_prefix_utf16(uint16_t* buf, size_t size, const struct in6_addr* address,
                            int32_t bits, const qxfmt_prefix_options* opt) noexcept {
  return PrefixText<qxfmt::ipv6_prefix>(buf, size, address, bits, opt);
}

int qxfmt_parse_ipv4_prefix(const char* text, size_t len, int32_t reading, struct in_addr* out,
                            int32_t* bits) noexcept {
  return ParsePrefix(text, len, reading, out, bits, kReadIpv4);
}
int qxfmt_parse_ipv6_prefix(const char* text, size_t len, int32_t reading, struct in6_addr* out,
                            int32_t* bits) noexcept {
  return ParsePrefix(text, len, reading, out, bits, kReadIpv6);
}
int qxfmt_parse_ipv4_prefix_utf16(const uint16_t* text, size_t len, int32_t reading,
                                  struct in_addr* out, int32_t* bits) noexcept {
  return ParsePrefix(text, len, reading, out, bits, kReadIpv4);
}
int qxfmt_parse_ipv6_prefix_utf16(const uint16_t* text, size_t len, int32_t reading,
                                  struct in6_addr* out, int32_t* bits) noexcept {
  return ParsePrefix(text, len, reading, out, bits, kReadIpv6);
}

}  // extern "C"
