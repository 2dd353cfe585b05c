// Address prefixes for C: "192.0.2.0/24", "2001:db8::/32", either family,
// and their readers.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "capi/c_options.h"
#include "capi/c_support.h"
#include "qxfmt/qxfmt_c.h"
#include "qxfmt/text/prefixes.h"

namespace qxfmt::capi {
namespace {

// Prefix can't be deduced from the arguments, so callers name it; the buffer and address types are
// deduced. Options are checked before the address, so when both are bad the option error is
// returned.
template <class Prefix, class Out, class Address>
int PrefixText(Out* buf, std::size_t size, const Address* address, std::int32_t bits,
               const qxfmt_prefix_options* opt) noexcept {
  qxfmt_prefix_options options = QXFMT_PREFIX_OPTIONS_INIT;
  if (const int error = ReadPrefixOptions(opt, options)) return error;
  // Has to precede the next line, which dereferences address.
  if (address == nullptr) return QXFMT_E_ARGUMENT;
  return WriteText(buf, size, Make<Prefix>(options, *address, bits));
}

// One reader for both families and both text types: Address picks the output conversion, and the
// read callable picks the parser. On any error out and bits keep what they held, as they are
// written only after a successful parse.
template <class Text, class Address, class Read>
int ParsePrefix(const Text* text, std::size_t len, std::int32_t reading, Address* out,
                std::int32_t* bits, Read read) noexcept {
  using View =
      std::conditional_t<std::is_same_v<Text, char>, std::string_view, std::u16string_view>;
  // Without this check, the choice below would quietly treat any unknown number as keep_host_bits.
  if (!InRange(reading, QXFMT_PREFIX_KEEP_HOST_BITS, QXFMT_PREFIX_STRICT)) {
    return QXFMT_E_OPTION_VALUE;
  }
  View view;
  // ViewOf sets view, so it runs first; the output pointers are tested here, before parsing,
  // because the end of the function writes through both.
  if (!ViewOf(text, len, view) || out == nullptr || bits == nullptr) return QXFMT_E_ARGUMENT;
  const auto result = read(view, reading == QXFMT_PREFIX_STRICT ? prefix_reading::strict
                                                                : prefix_reading::keep_host_bits);
  if (!result) return ErrorCode(result.error());
  // Settled at compile time: the discarded branch is not instantiated, so each family's address
  // type needs only its own conversion.
  if constexpr (std::is_same_v<Address, in_addr>) {
    *out = result->address().to_in_addr();
  } else {
    *out = result->address().to_in6_addr();
  }
  *bits = result->bits();
  return QXFMT_OK;
}

// A prefix of either family from the C struct; false for another family.
bool PrefixOf(const qxfmt_prefix_value& given, prefix& out) noexcept {
  // The family decides which address member is read, so it must match the member the caller filled
  // in.
  if (given.family == AF_INET) {
    out = ipv4_prefix(given.address.v4, given.bits);
    return true;
  }
  if (given.family == AF_INET6) {
    out = ipv6_prefix(given.address.v6, given.bits);
    return true;
  }
  // Reached by a struct left all zero, for example, as its family is then AF_UNSPEC; out is
  // unchanged and the caller reports QXFMT_E_ARGUMENT.
  return false;
}

// Sets the options by hand instead of through Make: the value comes from PrefixOf, not from
// constructor arguments, and c_options.h has no Configure for prefix.
template <class Out>
int AnyPrefixText(Out* buf, std::size_t size, const qxfmt_prefix_value* given,
                  const qxfmt_prefix_options* opt) noexcept {
  qxfmt_prefix_options options = QXFMT_PREFIX_OPTIONS_INIT;
  if (const int error = ReadPrefixOptions(opt, options)) return error;
  prefix value;
  // The null test must stay on the left, since the right side dereferences given.
  if (given == nullptr || !PrefixOf(*given, value)) return QXFMT_E_ARGUMENT;
  if (options.masked != 0) value.masked();
  // Both settings are applied whichever family value holds, unlike the Configure overloads, which
  // each set just one.
  value.netmask(options.netmask != 0).style(static_cast<ipv6_style>(options.style));
  return WriteText(buf, size, value);
}

// Works like ParsePrefix, but the text decides the family, so the result goes into one struct that
// records it.
template <class Text>
int ParseAnyPrefix(const Text* text, std::size_t len, std::int32_t reading,
                   qxfmt_prefix_value* out) noexcept {
  if (!InRange(reading, QXFMT_PREFIX_KEEP_HOST_BITS, QXFMT_PREFIX_STRICT)) {
    return QXFMT_E_OPTION_VALUE;
  }
  ViewFor<Text> view;
  if (!ViewOf(text, len, view) || out == nullptr) return QXFMT_E_ARGUMENT;
  const parse_result<prefix> read =
      parse_prefix(view, reading == QXFMT_PREFIX_STRICT ? prefix_reading::strict
                                                        : prefix_reading::keep_host_bits);
  if (!read) return ErrorCode(read.error());
  // Filled as a local and copied out whole at the end, so the caller never sees a family without
  // its address and bits.
  qxfmt_prefix_value value{};
  // Any kind other than v4 is taken as IPv6, so a third kind would need a branch of its own.
  if (read->which() == prefix::kind::v4) {
    value.family = AF_INET;
    value.address.v4 = read->ipv4_prefix().address().to_in_addr();
  } else {
    value.family = AF_INET6;
    value.address.v6 = read->ipv6_prefix().address().to_in6_addr();
  }
  value.bits = read->bits();
  *out = value;
  return QXFMT_OK;
}

// The auto parameter lets one object serve both string_view and u16string_view. The parser's bare
// name could not be passed instead, as ParsePrefix could not deduce Read from a name that covers
// both view types.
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

// The prefix type is spelled out because an in_addr pointer alone does not tell the template what
// to build.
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

// kReadIpv4 and the in_addr output must go together: the callable picks the parser, the pointer
// type the conversion.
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

// Takes the family from the struct at run time, where qxfmt_ipv4_prefix and qxfmt_ipv6_prefix fix
// it by name.
int qxfmt_prefix(char* buf, size_t size, const qxfmt_prefix_value* prefix,
                 const qxfmt_prefix_options* opt) noexcept {
  return AnyPrefixText(buf, size, prefix, opt);
}
int qxfmt_prefix_utf16(uint16_t* buf, size_t size, const qxfmt_prefix_value* prefix,
                       const qxfmt_prefix_options* opt) noexcept {
  return AnyPrefixText(buf, size, prefix, opt);
}
// Its output struct has the form qxfmt_prefix takes, so a parsed prefix can be passed straight
// back for writing.
int qxfmt_parse_prefix(const char* text, size_t len, int32_t reading,
                       qxfmt_prefix_value* out) noexcept {
  return ParseAnyPrefix(text, len, reading, out);
}
int qxfmt_parse_prefix_utf16(const uint16_t* text, size_t len, int32_t reading,
                             qxfmt_prefix_value* out) noexcept {
  return ParseAnyPrefix(text, len, reading, out);
}

}  // extern "C"
